#pragma once
// The preferences of the program that the settings file keeps between runs and that no run reads.

#include <QString>
#include <QStringList>

#include <cstdint>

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
    bool LiveGlossel = true;          // " Live glossel": the glossel follows its settings as they change
    std::uint16_t ActualFont = 0;     // the FontsBox entry chosen at the end of start-up
    // The largest text read whole, in MB; a larger one is left to supersize.
    std::int32_t TextLimitMB = 1024;
    // The desktop program's arrangement of its panels (open, docked or floating), as it keeps it.
    QString WindowLayout;
    // The raw data cipher's pass phrase. Never shown and never written to any output.
    QString RawDataPassPhrase = DefaultRawDataPassPhrase();
    // Section "Files" as start-up found it: one text per key, empty where a key is absent.
    QStringList TextFileKeys;
    QStringList ExclusionFileKeys;
};
