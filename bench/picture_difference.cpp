// The share of a glossel's pixels that another file's picture of it shows otherwise: the other
// picture (a PDF page, an SVG or a metafile as a reader drew it) is scaled to the reference's
// size (one within two pixels of it is taken as it is), and a pixel differs when one of its channels is off
// by more than a threshold from every pixel of the other picture within one pixel of it, either way: an edge
// that two rasterisers anti-alias or hint a little differently does not count, a word that sits off its
// place, a missing glyph, a box or another font does. The share is of the pixels inked in either picture
// (those that are not the background), so that an empty canvas does not water it down.
//
//   picture_difference REFERENCE.png OTHER.png [--crop] [--diff OUT.png]
// --crop: the other picture is first cut to the box of its pixels that are not white (the glossel
// on a printed page). --diff: a picture of the differing pixels, in red over the reference.
#include <QCoreApplication>
#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kThreshold = 64;

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRect NonWhiteBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (ChannelDistance(row[x], qRgb(255, 255, 255)) > 8) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            box |= QRect(first, y, last - first + 1, 1);
    }
    return box;
}

// Whether a colour is within the threshold of a pixel of the picture within one pixel of (x, y).
bool MatchesNear(QRgb colour, const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = std::clamp(x + dx, 0, image.width() - 1);
            const int py = std::clamp(y + dy, 0, image.height() - 1);
            if (ChannelDistance(colour, image.pixel(px, py)) <= kThreshold)
                return true;
        }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: picture_difference REFERENCE.png OTHER.png [--crop] [--diff OUT.png]\n");
        return 2;
    }
    const QImage reference = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
    QImage other = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull() || other.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(reference.isNull() ? args[1] : args[2]));
        return 1;
    }
    if (args.contains(QStringLiteral("--crop")))
        other = other.copy(NonWhiteBox(other));
    // A page a pixel short of the canvas (the PDF page is rounded to whole points) is the canvas at
    // the same scale, cut: it is laid on the background rather than stretched.
    if (std::abs(other.width() - reference.width()) <= 2 &&
        std::abs(other.height() - reference.height()) <= 2) {
        QImage same(reference.size(), QImage::Format_RGB32);
        same.fill(reference.pixel(0, 0));
        for (int y = 0; y < std::min(other.height(), same.height()); ++y)
            for (int x = 0; x < std::min(other.width(), same.width()); ++x)
                same.setPixel(x, y, other.pixel(x, y));
        other = same;
    } else {
        other = other.scaled(reference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRgb background = reference.pixel(0, 0);
    QImage diff = reference.copy();
    long long inked = 0;
    long long differing = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb a = reference.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            if (ChannelDistance(a, background) <= kThreshold && ChannelDistance(b, background) <= kThreshold)
                continue;
            ++inked;
            if (!MatchesNear(a, other, x, y) || !MatchesNear(b, reference, x, y)) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--diff")));
    if (at > 0 && at + 1 < args.size())
        diff.save(args[at + 1]);
    std::printf("%.1f\n", inked ? 100.0 * static_cast<double>(differing) / static_cast<double>(inked) : 0.0);
    return 0;
}
