#pragma once
// Palette pictures as GIF files: the colours a palette picture offers, in the order a person
// reads them, and writing a picture of few colours as a GIF.

#include "base/Colors.h"
#include "base/Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

struct PaletteGifContents
{
    int tableSize = 0;                // entries of the colour table (N0)
    std::vector<PackedColor> colours; // tableSize entries: see ReadPaletteGif
};

// Reads the first picture of a GIF as 24-bit colour. When it holds at most as many distinct
// colours as its colour table has entries, the list is those colours in order of first
// occurrence (rows from the top, each row from the left) and the entries left over are black.
// When it holds more (a frame with its own, larger table), a median cut brings it down to the
// table's size, and the reduced colours are listed in order of first occurrence.
Result<PaletteGifContents> ReadPaletteGif(const QByteArray& bytes);

// The palette colours of such a list: the first min(tableSize, 242) entries without pure black
// and pure white, at most `limit` of them.
[[nodiscard]] std::vector<PackedColor> UsablePaletteColours(const std::vector<PackedColor>& colours,
                                                            int tableSize, int limit);

// The picture as GIF bytes with an exact colour table (at most 256 distinct colours; the alpha
// channel is ignored). BadData when the picture has more colours or no pixels.
Result<QByteArray> EncodePaletteGif(const QImage& picture);
// Writes the picture as a GIF file through a temporary file, so an old file stays whole on failure.
Result<void> WritePaletteGif(const QString& path, const QImage& picture);
