#pragma once
// The program's session: the language texts, the settings of the controls, the folders and the
// settings file, and the project and raw data file in hand.

#include "base/IniFile.h"
#include "model/DataFolders.h"
#include "model/GenerationSettings.h"
#include "model/LanguageTexts.h"
#include "model/ProgramSettings.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <cstdint>

struct SessionState
{
    LanguageTexts Texts = LanguageTexts::BuiltInEnglish();
    GenerationSettings Settings;

    // The language text [section] key.
    [[nodiscard]] QString Lang(const QString& section, int key) const { return Texts.Text(section, key); }

    QString ProgramTitle = QStringLiteral("Nembrisca");

    // The program's folders; the temporary work folder is created on demand.
    DataFolders Folders = DataFolders::ForRoot(DataFolders::DefaultRoot());
    QString TempFolder;
    [[nodiscard]] QString TempFile(const QString& name) const;

    // The settings file: the preferences it keeps, and the file itself while start-up reads it.
    ProgramSettings Preferences;
    IniFile SettingsIni;
    bool SettingsIniOpen = false;
    bool TerminateRequested = false; // start-up found no settings file: the program ends
    QElapsedTimer StartTime;         // started at the end of start-up

    // Projects and raw data: the 107 slots of a project (element 0 unused), the current
    // project's name, and the raw data file to write or read next.
    std::array<std::int32_t, 108> ProjectValues{};
    QString ProjectName;
    QString RawDataPath;
};
