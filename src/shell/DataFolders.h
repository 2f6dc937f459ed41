#pragma once
// The program's folders: the data root (NEMBRISCA_DATA, else the per-user data location) and the
// data folders beneath it, the languages folder and the temporary work folder.

#include <QString>

struct DataFolders
{
    QString Root;
    QString Projects;
    QString Masks;
    QString Fonts;
    QString Colours;
    QString Sources;
    QString Pictures;
    QString Settings;
    QString Languages;
    QString Temp;

    // The folders beneath a given data root; the languages live in the root's "Languages" too.
    [[nodiscard]] static DataFolders ForRoot(const QString& root);
    // NEMBRISCA_DATA when set, else the per-user data location + "Orvane/Nembrisca".
    [[nodiscard]] static QString DefaultRoot();
    // The temporary work folder: the system temporary folder + "Nembrisca".
    [[nodiscard]] static QString DefaultTemp();
};
