#pragma once
// Colour: the palette table (0 the button face, 1..N the palette, N + 1 white, N + 2 black), the
// personal colours, the variation and scheme tables, and the picture opened last.

#include "base/Colors.h"
#include "base/Raster.h"

#include <QString>
#include <QStringList>

#include <array>

struct ColourState
{
    int PaletteCursor = 1;
    QStringList PaletteNames; // the entries of GifColorBox
    std::array<PackedColor, 27> PaletteTable{PackRgb(240, 240, 240), PackRgb(255, 255, 255),
                                             PackRgb(0, 0, 0)};
    int PaletteCount = 0; // N, at most 24
    std::array<PackedColor, 8> PersonalColors{};
    std::array<int, 10> VariationHues{};
    std::array<PackedColor, 21> SchemeShades{}; // entries 1..20; hue j owns 5j + 1 .. 5j + 5
    int SchemeHueCount = 1;
    Raster Picture;
    QString PictureFile;
    bool PictureHasAlpha = false; // its alpha channel can serve as a mask
};
