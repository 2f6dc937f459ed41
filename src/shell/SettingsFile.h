#pragma once
// The settings file "Nembrisca.ini" in the Settings folder: the person's preferences between runs
// of the program (section "Settings") and the recent-file lists (section "Files"). A project file
// keeps the settings of one glossel; this file keeps the preferences of the program.

#include "base/IniFile.h"
#include "base/TextFile.h"
#include "model/ProgramSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct Workspace;

inline constexpr int kRecentTextFileKeys = 8;       // "TextFile1" .. "TextFile8"
inline constexpr int kRecentExclusionFileKeys = 10; // "ExclusionFile1" .. "ExclusionFile10"

// Every value the program takes from the settings file, read from an INI object: the preferences,
// the language's name and the four controls the file keeps. Absent keys and values that are not
// whole numbers take their defaults.
void ReadSettingsValues(const IniFile& ini, Workspace& ws);
// The pass phrase alone (the command line deciphers raw data files with it).
[[nodiscard]] QString ReadRawDataPassPhrase(const IniFile& ini);

// Start-up: opens the settings file and keeps it open in ws.SettingsIni until CloseSettingsFile,
// counts the start, reads every value, sets the window's caption and makes the built-in text the
// working text. A missing file shows an error box that names where it was looked for and asks
// the program to end (ws.TerminateRequested); start-up then goes on with the defaults, and false
// is returned.
bool ReadSettingsFile(Workspace& ws);
void CloseSettingsFile(Workspace& ws);
// Shutdown: opens the file anew and writes the preferences in their fixed order. The file is
// replaced whole or not at all; keys it holds that are not written stay as they are.
[[nodiscard]] Result<void> WriteSettingsFile(Workspace& ws);
