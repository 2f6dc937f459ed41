#pragma once
// The language texts of the colour panels, with the English words the program shows while no
// language file has supplied them.

#include "model/Workspace.h"

#include <QString>

// [section] key of the current language, or the English fallback when the language lacks it.
[[nodiscard]] inline QString ColourText(const Workspace& ws, const QString& section, int key,
                                        const char* english)
{
    const QString text = ws.Lang(section, key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

// The keys, for the language files.
namespace ColourTextKeys {
inline constexpr int kColorDistance = 11;     // [interface] "Color distance"
inline constexpr int kColors = 12;            // [interface] "Colors"
inline constexpr int kNumberOfColors = 13;    // [interface] "Number of colors"
inline constexpr int kRandomness = 28;        // [interface] "Randomness"
inline constexpr int kPlainName = 38;         // [messages] a colour set name with a folder in it
inline constexpr int kPaletteUnreadable = 39; // [messages] a palette picture that cannot be read
inline constexpr int kSaveCaption = 47;       // [messages] caption of the name dialog
inline constexpr int kSavePrompt = 48;        // [messages] its prompt
inline constexpr int kExists1 = 49;           // [messages] "The colour set" "name"
inline constexpr int kExists2 = 50;           // [messages] "already exists."
inline constexpr int kExists3 = 51;           // [messages] "Do you want to replace it?"
} // namespace ColourTextKeys
