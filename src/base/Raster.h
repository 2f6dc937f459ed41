#pragma once
// A 32-bit ARGB picture (0xAARRGGBB) with a current font, on which the engine measures and draws
// words. Reading outside the picture gives 0.
//
// The raster knows whether its picture is opaque (every alpha 255) as long as the picture has not
// changed since it last looked: an opaque picture holds the same bytes in the premultiplied form,
// which the painter draws on without converting every span to and from it.

#include "Colors.h"

#include <QImage>
#include <QString>

#include <new>

struct RasterFont
{
    QString face = QStringLiteral("DejaVu Sans");
    int sizePoints = 10;
    PackedColor color = 0;
    bool bold = false;
    bool italic = false;
};

class Raster
{
public:
    Raster() = default;
    Raster(int width, int height) { SetSize(width, height); }

    // Resizes; the content is undefined afterwards (callers clear it). Sizes below 0 count as 0.
    // Throws std::bad_alloc when the memory for the picture cannot be had.
    void SetSize(int width, int height);
    [[nodiscard]] int Width() const { return image.width(); }
    [[nodiscard]] int Height() const { return image.height(); }
    [[nodiscard]] bool IsEmpty() const { return image.isNull(); }

    [[nodiscard]] ArgbColor Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return 0;
        return reinterpret_cast<const ArgbColor*>(image.constScanLine(y))[x];
    }
    void SetPixel(int x, int y, ArgbColor color)
    {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return;
        uchar* row = image.scanLine(y);
        // A shared picture is copied on its first write; without the memory for the copy the row
        // is null, and the run's protected block reports the lack of memory.
        if (!row)
            throw std::bad_alloc();
        reinterpret_cast<ArgbColor*>(row)[x] = color;
    }
    void Clear(ArgbColor color);

    // Whether every pixel's alpha is 255. Looks at the pixels only when the picture changed since
    // it was last seen (or cleared); a null picture is not opaque.
    [[nodiscard]] bool IsOpaque() const;
    // Notes that the picture as it is now is opaque, as drawing opaque ink on an opaque picture
    // leaves it, so that the next question need not look at the pixels.
    void NoteOpaque();

    [[nodiscard]] QImage& Image() { return image; }
    [[nodiscard]] const QImage& Image() const { return image; }

    RasterFont font;

private:
    QImage image;
    // The picture's cache key when its opacity was last found, and what was found.
    mutable qint64 seenKey = 0;
    mutable bool seenOpaque = false;
};
