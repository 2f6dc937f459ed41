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

// Where a word goes: its font, its box (the advance by the extent of every font its glyphs come
// from), the baseline below the box's top, and the box's top-left corner in whole pixels such
// that the box, turned clockwise by tenths / 10 degrees about its centre, is centred on (x, y).
// The picture and every vector file place their words through here, so that each file shows the
// footprint the placement search saw.
struct WordPlacement
{
    QFont font;
    int width = 0;
    int height = 0;
    int ascent = 0;
    int originX = 0;
    int originY = 0;
};
[[nodiscard]] WordPlacement PlaceWord(const RasterFont& font, const WordStyle& style, const QString& text,
                                      int tenths, float x, float y);

// Draws text in the raster's current font so that its box, turned clockwise by angleTenths / 10
// degrees about its centre, is centred on (x, y). Pixels outside the glyphs stay as they were.
// Without antialiasing the font is made 0.1 degree off the axis angles, as the plain path always
// did.
void DrawWord(Raster& target, const QString& text, float angleTenths, float x, float y,
              const WordStyle& style);
