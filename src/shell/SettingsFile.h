#pragma once
// The settings file "Nembrisca.ini" in the Settings folder: the person's preferences between runs
// of the program (section "Settings") and the recent-file lists (section "Files"). A project file
// keeps the settings of one glossel; this file keeps the preferences of the program.

#include "base/IniFile.h"
#include "base/TextFile.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct Workspace;

inline constexpr int kRecentTextFileKeys = 8;       // "TextFile1" .. "TextFile8"
inline constexpr int kRecentExclusionFileKeys = 10; // "ExclusionFile1" .. "ExclusionFile10"

// The pass phrase the raw data files are enciphered with when the settings file names none.
[[nodiscard]] QString DefaultRawDataPassPhrase();

// The preferences that the settings file keeps and that no run reads. The paper size,
// " Educational", " No colours" and the minimum word length are controls of GenerationSettings
// (CBMetric, CBEducat, CBNoCols, WordCutBar); the language's name lives with LanguageTexts.
struct ProgramSettings
{
    std::uint8_t Skin = 0;            // the skin index, held in 8 bits
    std::uint8_t Codec = 0;           // the video codec index, held in 8 bits
    bool ShowAdmin = false;           // the start-up notice is not shown when on
    bool ColorVariationState = false; // roll-up state of GroupBox4 ("  Color variations ")
    bool ColorSchemeState = false;    // roll-up state of GroupBox7 ("  Color schemes ")
    bool CBSysfonts = false;          // " Load system fonts"
    bool CBConfirmUndo = false;       // " Ask for undo confirmation"
    bool CBUpdate = true;             // " Check for update at start"
    std::uint16_t ActualFont = 0;     // the FontsBox entry chosen at the end of start-up
    // The raw data cipher's pass phrase. Never shown and never written to any output.
    QString RawDataPassPhrase = DefaultRawDataPassPhrase();
    // Section "Files" as start-up found it: one text per key, empty where a key is absent.
    QStringList TextFileKeys;
    QStringList ExclusionFileKeys;
};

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
[[nodiscard]] WriteResult WriteSettingsFile(Workspace& ws);
