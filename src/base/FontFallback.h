#pragma once
// The fonts a word falls back on: every word's font names its own family first and then, in a
// fixed order, the installed families of the fonts we ship for other scripts (Greek, Cyrillic,
// Hebrew and Arabic, Devanagari, Chinese, Japanese and Korean, emoji). The glyphs of a word then
// never depend on how many fonts a machine has: the platform's own fallback stops after a few
// hundred fonts, and on a machine with many families the Chinese or emoji font is never reached.

#include <QFont>
#include <QString>
#include <QStringList>

// The fallback families in the order they are tried, those of them installed on this machine.
[[nodiscard]] QStringList FallbackFamilies();

// The family the platform draws a face in (the face itself when installed, else its substitute,
// as a font of that face alone would be drawn), followed by the fallback families. A face that is
// a fallback family itself keeps its place first.
[[nodiscard]] QStringList FamiliesWithFallbacks(const QString& face, bool bold, bool italic);

// Gives a font its family list: its face as resolved, then the fallbacks.
void AddFallbackFamilies(QFont& font);
