#pragma once
// Drawing one word on a raster, turned by a free angle about the centre of its box. The probe of
// the placement search and the final picture both go through here, so the pixels a probe shows
// are the pixels the glossel gets.

#include "base/Raster.h"
#include "model/WordStyle.h"

#include <QFont>
#include <QSize>
#include <QString>

// Points to pixels at 96 pixels per inch, rounded as the platform's MulDiv rounds.
[[nodiscard]] int PointsToPixels(int points);
// The font a word is drawn in: the raster font's face and size with the style flags.
[[nodiscard]] QFont WordFont(const RasterFont& font, const WordStyle& style);
// The unrotated box of the text: advance width by ascent + descent.
[[nodiscard]] QSize MeasureWord(const RasterFont& font, const WordStyle& style, const QString& text);

// Draws text in the raster's current font so that its box, turned clockwise by angleTenths / 10
// degrees about its centre, is centred on (x, y). Pixels outside the glyphs stay as they were.
// Without antialiasing the font is made 0.1 degree off the axis angles, as the plain path always
// did.
void DrawWord(Raster& target, const QString& text, float angleTenths, float x, float y,
              const WordStyle& style);
