#pragma once
// A font cut down to the glyphs a drawing uses, for files that carry their fonts (the SVG's
// @font-face data): every glyph keeps its number, the outlines of the others are left out, and the
// character map holds only the characters given. A font of PostScript outlines is carried whole.

#include <QByteArray>
#include <QRawFont>
#include <QSet>

// The font file, or empty when the font's tables cannot be read (a bitmap-only font).
[[nodiscard]] QByteArray SubsetFont(const QRawFont& font, const QSet<quint32>& glyphs,
                                    const QSet<char32_t>& characters);
