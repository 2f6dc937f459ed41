/*
 * Two measures of how far apart two pictures are, both taken after conversion to RGB32 so that the
 * stored formats need not match. MeanDifference averages over the whole area, while
 * InkDifferenceShare looks only at pixels that stand out from the background, so a large blank
 * page does not dilute a small change.
 */
#include "PictureCompare.h"

#include <algorithm>
#include <cstdlib>

double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return 1e9;
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const quint32*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const quint32*>(y.constScanLine(row));
        // Shifts 0, 8 and 16 pick blue, green and red; the unused top byte is left out.
        for (int col = 0; col < x.width(); ++col)
            for (int shift = 0; shift < 24; shift += 8)
                sum += std::abs(static_cast<int>(p[col] >> shift & 0xFF) -
                                static_cast<int>(q[col] >> shift & 0xFF));
    }
    return sum / (3.0 * x.width() * x.height());
}

namespace {

// The largest channel gap decides: (10, 20, 30) against (15, 80, 30) gives 60.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Clamping repeats the border pixels, so a neighbourhood at an edge never reads outside the
// picture.
bool MatchesNear(QRgb colour, const QImage& image, int x, int y, int threshold)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (ChannelDistance(colour, image.pixel(std::clamp(x + dx, 0, image.width() - 1),
                                                    std::clamp(y + dy, 0, image.height() - 1))) <= threshold)
                return true;
    return false;
}

} // namespace

double InkDifferenceShare(const QImage& a, const QImage& b, int threshold)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size() || x.isNull())
        return 1.0;
    const QRgb background = x.pixel(0, 0);
    long long inked = 0;
    long long differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // Skipped only when both pixels are near the background, so ink present in just one
            // picture still counts.
            if (ChannelDistance(p, background) <= threshold && ChannelDistance(q, background) <= threshold)
                continue;
            ++inked;
            // Both directions are needed: a background pixel of one picture easily finds
            // background beside a thin extra stroke in the other, and only the stroke's own
            // colour, looked up the other way, shows the difference.
            if (!MatchesNear(p, y, col, row, threshold) || !MatchesNear(q, x, col, row, threshold))
                ++differing;
        }
    // Two blank pictures have no ink and count as equal; 10 differing of 200 inked give 0.05.
    return inked ? static_cast<double>(differing) / static_cast<double>(inked) : 0.0;
}
