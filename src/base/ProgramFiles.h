#pragma once
// Where the program's own files lie: its version, the data folders it ships with and the folder of
// the libraries it loads on demand. All of them are found from the folder of the running program,
// so that an installation can be moved as a whole and no folder of the machine that built it is
// written into the program.

#include <QString>
#include <QStringList>

// The one version number of both programs ("5.0.0.140"), the build's project version.
[[nodiscard]] QString ProgramVersion();

// The data folders as shipped (Settings, Projects, Masks, Colours, Languages, ...) for a program in
// `programFolder`: an installation's share/nembrisca beside its bin/, else, for a program of a build
// tree (in its top folder or one folder below, as the tests are), the tree's share/nembrisca, which
// configuring links to the source tree's data/. When there is neither, the installation's folder
// all the same, in which nothing is found.
[[nodiscard]] QString ShippedDataRootFor(const QString& programFolder);
// The folder of the running program's file.
[[nodiscard]] QString RunningProgramFolder();
// The shipped data of the running program.
[[nodiscard]] QString ShippedDataRoot();
// One folder of the shipped data ("Masks"), of the running program.
[[nodiscard]] QString ShippedDataFolder(const QString& name);

// The folders, first to last, where the libraries loaded on demand are looked for by a program in
// `programFolder`: the installation's library folder, then the top of the build tree the program
// lies in.
[[nodiscard]] QStringList ModuleFoldersFor(const QString& programFolder);
