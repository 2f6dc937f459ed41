/*
 * Decodes a picture file into the workspace and later lets that picture colour a finished canvas.
 * OpenPicture stores the pixels and their size once decoding has succeeded. ApplyPictureColours
 * centres the picture on a canvas-sized image through FittedPicture and FitPictureRect, then
 * blends pixel by pixel with PictureColourPixel. The canvas's red channel decides how much of the
 * picture shows, which relies on a canvas drawn in greys.
 */
#include "PictureColours.h"

#include "base/Numbers.h"
#include "model/Workspace.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

// What a picture that would not decode was short of.
ErrorKind PictureReadErrorKind(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return ErrorKind::NotFound;
    case QImageReader::DeviceError:
        return ErrorKind::Unreadable;
    case QImageReader::UnsupportedFormatError:
    case QImageReader::InvalidDataError:
        return ErrorKind::BadData;
    case QImageReader::UnknownError:
        break;
    }
    return ErrorKind::Failed;
}

} // namespace

QString PictureDialogFilter()
{
    return QStringLiteral("All (*.jpg;*.bmp;*.png;*.ico;*.emf;*.wmf)|*.jpg;*.bmp;*.png;*.ico;*.emf;*.wmf|"
                          "Compressed bitmap (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|"
                          "Portable Network Graphics (*.png)|*.png|Icons (*.ico)|*.ico|"
                          "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

Result<void> OpenPicture(Workspace& ws, const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // A picture the size of a wall is more than a glossel can use; refuse it before decoding.
    const QSize size = reader.size();
    // A format that cannot tell its size ahead of decoding passes this check. The product is taken
    // in 64 bits, and exactly 10000 x 10000 is still accepted.
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > 100'000'000LL) {
        return Error{
            ErrorKind::NoMemory,
            QStringLiteral("the picture is too large (%1 x %2)").arg(size.width()).arg(size.height())};
    }
    QImage image = reader.read();
    if (image.isNull())
        return Error{PictureReadErrorKind(reader.error()), reader.errorString()};
    // Asked before the conversion, because ARGB32 has an alpha channel whatever the file held.
    ws.PictureHasAlpha = image.hasAlphaChannel();
    ws.Picture.Image() = image.convertToFormat(QImage::Format_ARGB32);
    ws.PictureFile = path;
    ws.PictureWidth = image.width();
    ws.PictureHeight = image.height();
    ws.Settings.CBAsMask = false;
    return {};
}

// The side that limits the picture keeps the canvas length and the other follows the proportions.
// A 400 x 400 picture on a 1000 x 500 canvas compares 400000 with 200000, so the width becomes 500
// and the result is 500 x 500 at (250, 0).
QRect FitPictureRect(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight)
{
    if (canvasWidth <= 0 || canvasHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    int width = canvasWidth;
    int height = canvasHeight;
    // Compared as products, so equal proportions count as "at least as wide".
    if (static_cast<long long>(canvasWidth) * pictureHeight >=
        static_cast<long long>(pictureWidth) * canvasHeight)
        width = RoundHalfEven(static_cast<double>(canvasHeight) * pictureWidth / pictureHeight);
    else
        height = RoundHalfEven(static_cast<double>(canvasWidth) * pictureHeight / pictureWidth);
    // A very thin picture can round to nothing: 1 x 5000 on 1000 x 1000 gives a width of 0.2,
    // raised here to 1.
    width = std::max(1, width);
    height = std::max(1, height);
    return {RoundHalfEven((canvasWidth - width) / 2.0), RoundHalfEven((canvasHeight - height) / 2.0), width,
            height};
}

QImage FittedPicture(const QImage& picture, int canvasWidth, int canvasHeight, PackedColor fill)
{
    QImage merged(canvasWidth, canvasHeight, QImage::Format_ARGB32);
    merged.fill(QColor(PackedRed(fill), PackedGreen(fill), PackedBlue(fill)));
    const QRect target = FitPictureRect(canvasWidth, canvasHeight, picture.width(), picture.height());
    if (target.isEmpty())
        return merged;
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drawn over the opaque fill, so transparent parts of the picture show the fill colour.
    QPainter painter(&merged);
    painter.drawImage(target.topLeft(), scaled);
    painter.end();
    return merged;
}

// In black mode a picture channel of 200 gives 200 under v = 255, 45 under v = 100 and 0 under v =
// 0. In white mode v = 0 gives 200 and v = 255 gives 255. The limits keep each result within 8
// bits, so no channel spills into its neighbour.
ArgbColor PictureColourPixel(ArgbColor picturePixel, int v, bool blackMode)
{
    if (blackMode && v == 0)
        return 0xFF000000u;
    const auto channel = [&](int shift) {
        const int c = static_cast<int>((picturePixel >> shift) & 0xFF);
        const int result = blackMode ? std::max(0, c + v - 255) : std::min(255, c + v);
        return static_cast<ArgbColor>(result) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

void ApplyPictureColours(Raster& canvas, const QImage& picture, PackedColor fill, bool blackMode)
{
    const int w = canvas.Width();
    const int h = canvas.Height();
    if (w <= 0 || h <= 0)
        return;
    const QImage merged = FittedPicture(picture, w, h, fill);
    for (int y = 0; y < h; ++y) {
        // FittedPicture returns Format_ARGB32, one 32-bit value per pixel, which is what allows
        // this cast.
        const auto* source = reinterpret_cast<const ArgbColor*>(merged.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int v = static_cast<int>((canvas.Pixel(x, y) >> 16) & 0xFF);
            canvas.SetPixel(x, y, PictureColourPixel(source[x], v, blackMode));
        }
    }
}
