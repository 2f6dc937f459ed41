/*
 * Computes new pictures from old ones pixel by pixel, on rows read as 0xAARRGGBB numbers. Inputs
 * are brought to one 32-bit format before the work or, for nearest-pixel resampling, after it, and
 * a null picture gives a null one at once. Fitting a picture into the normal form takes its place
 * from NormalisedPictureRect and its pixels from one of the two resamplers. Edge detection and the
 * black-and-white threshold share one integer brightness.
 */
#include "PictureOps.h"

#include "Numbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A picture already in the format comes back sharing its pixels with the caller's, so code that
// writes takes a copy or fills a new image.
QImage AsArgb(const QImage& picture)
{
    return picture.format() == QImage::Format_ARGB32 ? picture
                                                     : picture.convertToFormat(QImage::Format_ARGB32);
}

// For writing: scanLine first detaches the image from any other that shares its pixels. Const
// images take the overload below, which does not detach.
ArgbColor* Line(QImage& image, int y)
{
    return reinterpret_cast<ArgbColor*>(image.scanLine(y));
}

const ArgbColor* Line(const QImage& image, int y)
{
    return reinterpret_cast<const ArgbColor*>(image.constScanLine(y));
}

constexpr ArgbColor kOpaqueBlack = 0xFF000000u;
constexpr ArgbColor kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

int PixelBrightness(ArgbColor pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xFF);
    const int g = static_cast<int>((pixel >> 8) & 0xFF);
    const int b = static_cast<int>(pixel & 0xFF);
    // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure red
    // gives 76745 / 1000 = 76.
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

QImage ResampleNearest(const QImage& picture, int width, int height)
{
    if (picture.isNull())
        return {};
    return AsArgb(picture.scaled(std::max(1, width), std::max(1, height), Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation));
}

QImage ResampleBilinear(const QImage& picture, int width, int height)
{
    if (picture.isNull())
        return {};
    // Converted before scaling so that colours, not palette indices, are blended, and again after
    // it, because smooth scaling may return another format.
    return AsArgb(AsArgb(picture).scaled(std::max(1, width), std::max(1, height), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation));
}

QRect NormalisedPictureRect(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const double root2 = std::sqrt(2.0);
    const double proportion = root2 * height / width;
    if (proportion >= 0.98 && proportion <= 1.02)
        return {0, 0, kMaskNormalWidth, kMaskNormalHeight};
    int w = kMaskNormalWidth;
    int h = kMaskNormalHeight;
    // The wider shape keeps the full width, the taller one the full height; the other side
    // shrinks, to no less than 1. For 2000 x 1000 the height is 362.5, rounded to 362, and the top
    // is (513 - 362) / 2 = 75.5, rounded to 76.
    if (width >= height * root2)
        h = std::max(1, RoundHalfEven(static_cast<double>(height) / width * kMaskNormalWidth));
    else
        w = std::max(1, RoundHalfEven(static_cast<double>(width) / height * kMaskNormalHeight));
    return {RoundHalfEven((kMaskNormalWidth - w) / 2.0), RoundHalfEven((kMaskNormalHeight - h) / 2.0), w, h};
}

QImage NormaliseMaskPicture(const QImage& picture, ArgbColor fill)
{
    if (picture.isNull())
        return {};
    const QRect target = NormalisedPictureRect(picture.width(), picture.height());
    if (target.size() == QSize(kMaskNormalWidth, kMaskNormalHeight))
        return ResampleNearest(picture, kMaskNormalWidth, kMaskNormalHeight);
    QImage frame(kMaskNormalWidth, kMaskNormalHeight, QImage::Format_ARGB32);
    frame.fill(fill);
    const QImage scaled = ResampleBilinear(picture, target.width(), target.height());
    QPainter painter(&frame);
    // Source mode copies the scaled pixels with their alpha instead of blending them over the fill
    // colour.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(target.topLeft(), scaled);
    painter.end();
    return frame;
}

QImage SobelEdges(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage source = AsArgb(picture);
    const int w = source.width();
    const int h = source.height();
    std::vector<int> grey(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const ArgbColor* line = Line(source, y);
        for (int x = 0; x < w; ++x)
            grey[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                PixelBrightness(line[x]);
    }
    // Coordinates outside the picture are clamped to its edge, so the border pixels need no case
    // of their own.
    const auto at = [&](int x, int y) {
        return grey[static_cast<size_t>(std::clamp(y, 0, h - 1)) * static_cast<size_t>(w) +
                    static_cast<size_t>(std::clamp(x, 0, w - 1))];
    };
    QImage edges(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        ArgbColor* out = Line(edges, y);
        for (int x = 0; x < w; ++x) {
            const int gx = (at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x - 1, y) + at(x - 1, y + 1));
            const int gy = (at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1)) -
                           (at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1));
            // A step of 10 between flat columns gives gx = 40 and v = 40; a step of 255 gives
            // 1020, cut to 255.
            const int v = std::min(255, RoundHalfEven(std::sqrt(static_cast<double>(gx * gx + gy * gy))));
            const auto c = static_cast<ArgbColor>(v);
            out[x] = kOpaqueBlack | (c << 16) | (c << 8) | c;
        }
    }
    return edges;
}

QImage Negative(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage result = AsArgb(picture).copy();
    for (int y = 0; y < result.height(); ++y) {
        // Flipping all bits of a channel is the same as 255 minus it: 0x80102030 becomes
        // 0x80EFDFCF.
        ArgbColor* line = Line(result, y);
        for (int x = 0; x < result.width(); ++x)
            line[x] ^= 0x00FFFFFFu;
    }
    return result;
}

QImage BlackAndWhite(const QImage& picture, int threshold)
{
    if (picture.isNull())
        return {};
    const QImage source = AsArgb(picture);
    QImage result(source.width(), source.height(), QImage::Format_ARGB32);
    // Brightness equal to the threshold turns white, so a threshold of 0 makes the whole picture
    // white and 256 makes it black. Alpha plays no part.
    for (int y = 0; y < source.height(); ++y) {
        const ArgbColor* in = Line(source, y);
        ArgbColor* out = Line(result, y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = PixelBrightness(in[x]) < threshold ? kOpaqueBlack : kOpaqueWhite;
    }
    return result;
}

QImage ThickenDark(const QImage& picture, int radius)
{
    if (picture.isNull())
        return {};
    const QImage source = AsArgb(picture);
    const int w = source.width();
    const int h = source.height();
    QImage result = source.copy();
    for (int y = 0; y < h; ++y) {
        ArgbColor* line = Line(result, y);
        for (int x = 0; x < w; ++x)
            line[x] |= kOpaqueBlack;
    }
    // Row by row: the dark pixels of the source rows y - r + 1 .. y + r blacken row y, each over
    // x - r .. x + r - 1 (the square's right and bottom edges excluded).
    std::vector<int> columnDark(static_cast<size_t>(w), 0); // dark pixels per column in the window
    // Reads the source, not the result, so pixels blackened on the way do not spread further.
    const auto isDark = [&](int x, int y) { return (Line(source, y)[x] & 0x00FFFFFFu) != 0x00FFFFFFu; };
    const auto addRow = [&](int y, int step) {
        if (y < 0 || y >= h)
            return;
        for (int x = 0; x < w; ++x)
            if (isDark(x, y))
                columnDark[static_cast<size_t>(x)] += step;
    };
    // Row y is covered by a dark pixel at row yy when yy - r <= y < yy + r, i.e. y - r < yy <= y + r.
    for (int yy = -radius + 1; yy <= radius; ++yy)
        addRow(yy, 1);
    for (int y = 0; y < h; ++y) {
        ArgbColor* out = Line(result, y);
        // Column x is covered by a dark column xx when x - r < xx <= x + r.
        int count = 0;
        const auto col = [&](int xx) {
            return xx < 0 || xx >= w ? 0 : (columnDark[static_cast<size_t>(xx)] > 0 ? 1 : 0);
        };
        for (int xx = -radius + 1; xx <= radius; ++xx)
            count += col(xx);
        for (int x = 0; x < w; ++x) {
            if (count > 0)
                out[x] = kOpaqueBlack;
            // Slides the window on to x + 1 by one column in and one out. With radius 2, a dark
            // column 5 counts for x = 3 to 6.
            count += col(x + radius + 1) - col(x - radius + 1);
        }
        // Row y + 1 needs the rows y - r + 2 .. y + r + 1, so one enters and one leaves. addRow
        // skips rows outside the picture both times, which keeps the counts balanced.
        addRow(y + radius + 1, 1);
        addRow(y - radius + 1, -1);
    }
    return result;
}

QImage AlphaAsGrey(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage source = AsArgb(picture);
    QImage result(source.width(), source.height(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        const ArgbColor* in = Line(source, y);
        ArgbColor* out = Line(result, y);
        for (int x = 0; x < source.width(); ++x) {
            // An alpha of 0x80 becomes the grey 0xFF808080.
            const ArgbColor a = in[x] >> 24;
            out[x] = kOpaqueBlack | (a << 16) | (a << 8) | a;
        }
    }
    return result;
}
