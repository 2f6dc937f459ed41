/*
 * Sizes and fills the picture and remembers whether it is opaque under the image's cache key, so
 * that pixels are scanned again only after that key changes.
 */
#include "Raster.h"

void Raster::SetSize(int width, int height)
{
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == image.width() && height == image.height() && !image.isNull())
        return;
    // One zero side is enough: 5 by 0 leaves a null picture whose width is 0 too.
    if (width == 0 || height == 0) {
        image = QImage();
        return;
    }
    image = QImage(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        throw std::bad_alloc();
}

void Raster::Clear(ArgbColor color)
{
    if (image.isNull())
        return;
    image.fill(color);
    // Read after the fill, which changes the key.
    seenKey = image.cacheKey();
    seenOpaque = (color >> 24) == 0xFFu || image.format() == QImage::Format_RGB32;
}

bool Raster::IsOpaque() const
{
    if (image.isNull())
        return false;
    if (image.format() == QImage::Format_RGB32)
        return true;
    const qint64 key = image.cacheKey();
    if (key == seenKey)
        return seenOpaque;
    bool opaque =
        image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
    const qsizetype width = image.width();
    for (int y = 0; opaque && y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const ArgbColor*>(image.constScanLine(y));
        // ANDed over a row, the top byte stays 0xFF only if every alpha is 0xFF; a single 0x80
        // leaves 0x80 and ends the scan.
        ArgbColor all = 0xFFFFFFFFu;
        for (qsizetype x = 0; x < width; ++x)
            all &= line[x];
        opaque = (all >> 24) == 0xFFu;
    }
    seenKey = key;
    seenOpaque = opaque;
    return opaque;
}

void Raster::NoteOpaque()
{
    if (image.isNull())
        return;
    // No pixel is checked here, so the caller must be sure.
    seenKey = image.cacheKey();
    seenOpaque = true;
}
