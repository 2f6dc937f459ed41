#pragma once
// The program's folders: the data root (NEMBRISCA_DATA, else the per-user data location) and the
// data folders beneath it, the languages folder, the temporary work folder and the person's own
// pictures and documents folders. They are fixed once at start-up and never change afterwards.

#include <QString>

struct DataFolders
{
    QString Program; // the folder of the program file, with a trailing separator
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
    QString UserPictures;  // empty when the system names none
    QString UserDocuments; // the home folder when the system names no documents folder

    // The folders beneath a given data root; the languages live in the root's "Languages" too.
    [[nodiscard]] static DataFolders ForRoot(const QString& root);
    // NEMBRISCA_DATA when set, else the per-user data location + "Orvane/Nembrisca".
    [[nodiscard]] static QString DefaultRoot();
    // The temporary work folder: the system temporary folder + "Nembrisca".
    [[nodiscard]] static QString DefaultTemp();

    // The folders as start-up fixes them: ForRoot(DefaultRoot()), with the temporary folder
    // created when it is missing. No other folder is ever created by the program: a missing
    // Projects or Masks folder simply lists no files.
    [[nodiscard]] static DataFolders AtStartup();
    // Removes the parts of videos that killed runs left in the temporary folder, those that have not
    // changed for quietSeconds.
    static void RemoveAbandonedVideoParts(const QString& folder, qint64 quietSeconds = 600);
    // Creates the temporary folder when it does not exist; false when it cannot be made.
    bool MakeTempFolder() const;

    // The settings file, Settings + "Nembrisca.ini".
    [[nodiscard]] QString SettingsFile() const;
    // A file of the Projects folder ("Default.mpr").
    [[nodiscard]] QString ProjectFile(const QString& name) const;
};
