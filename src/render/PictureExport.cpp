/*
 * Turns the workspace's glossel into a raster picture and writes it to disk as JPEG, BMP or PNG.
 * The opaque formats take the picture that the viewer shows; the transparent PNG is drawn anew
 * from the placed words, once for opacity and once for colour. SavePicture forces the extension
 * and hands over to WritePictureTo, which picks the pixels, stamps the resolution and then encodes
 * inside the temporary-file writer's callback. The remaining functions map between filter indexes,
 * file names and formats.
 */
#include "PictureExport.h"

#include "base/PngWriter.h"
#include "base/SaveFolders.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <string_view>

namespace {

constexpr int kDotsPerInch = 150;

QImage Opaque24(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

// The picture's own pixels read as opaque, without a copy, for the writers that take 32-bit rows
// and write 24-bit pixels (PNG, JPEG); other pictures converted.
QImage OpaqueView(const QImage& image)
{
    // The view borrows the pixels, so the source image has to outlive it and stay unchanged while
    // it is in use. Reading ARGB32 rows as RGB32 works because both keep the colour in the same
    // three bytes and RGB32 ignores the fourth.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        return Opaque24(image);
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  QImage::Format_RGB32);
}

void SetResolution(QImage& image)
{
    // Qt counts dots per metre: 150 / 0.0254 is 5905.5, rounded to 5906.
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

// Draws the placed words, numbered from 1, in their stored order. For the coverage each word is
// white whatever its own colour; position, font, size and angle are the same in both passes, so
// that the two rasters match pixel for pixel.
void DrawPlacedWords(Workspace& ws, Raster& target, bool coverage)
{
    const WordStyle style = ws.CurrentWordStyle();
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& placed = ws.PlacedWords[n];
        target.font.face = ws.FontName(placed.FontIndex);
        target.font.sizePoints = placed.Size;
        target.font.color = coverage ? PackRgb(255, 255, 255) : placed.Color;
        // DrawWord takes tenths of a degree, so an angle of 45 goes in as 450; DrawBendedWord gets
        // the stored angle as it is.
        if (ws.Settings.BendBox)
            DrawBendedWord(ws, target, placed.X, placed.Y, placed.Word, placed.FontIndex, placed.Angle);
        else
            DrawWord(target, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                     static_cast<float>(placed.Y), style);
    }
}

} // namespace

PictureFormat FormatForFilterIndex(int index)
{
    switch (index) {
    case 2:
        return PictureFormat::Bmp;
    case 3:
        return PictureFormat::Png;
    case 4:
        return PictureFormat::TransparentPng;
    // Index 1, index 5 and any number outside the list end here.
    default:
        return PictureFormat::Jpeg;
    }
}

QString PathWithFormatExtension(const QString& path, PictureFormat format)
{
    const QFileInfo info(path);
    QString base = path;
    // Cuts the last extension with its dot: "cloud.png" saved as BMP becomes "cloud" and then
    // "cloud.bmp". A name without an extension only gains the new one.
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    switch (format) {
    case PictureFormat::Jpeg:
        return base + QStringLiteral(".jpg");
    case PictureFormat::Bmp:
        return base + QStringLiteral(".bmp");
    case PictureFormat::Png:
    case PictureFormat::TransparentPng:
        return base + QStringLiteral(".png");
    }
    return path;
}

// The case of the extension does not matter, and ".png" yields the opaque PNG: a name alone never
// asks for the transparent one.
PictureFormat FormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFormat::Bmp;
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    return PictureFormat::Jpeg;
}

bool ResolveSaveFolder(Workspace& ws, QString& path, const QString& firstText, const QString& secondText)
{
    return ResolveSaveFolder(ws.host, path, firstText, secondText);
}

QImage RenderTransparent(Workspace& ws)
{
    const int w = ws.Canvas.Width();
    const int h = ws.Canvas.Height();
    Raster coverage(w, h);
    // White words on black: untouched pixels give opacity 0, fully covered ones 255, and smoothed
    // edges something between.
    coverage.Clear(0xFF000000u);
    Raster colours(w, h);
    colours.Clear(0xFFFFFFFFu);
    // The coverage raster first, then the colours, word by word, as the picture was made.
    DrawPlacedWords(ws, coverage, true);
    DrawPlacedWords(ws, colours, false);
    QImage result(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const auto* c = reinterpret_cast<const ArgbColor*>(colours.Image().constScanLine(y));
        const auto* a = reinterpret_cast<const ArgbColor*>(coverage.Image().constScanLine(y));
        auto* out = reinterpret_cast<ArgbColor*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Grey level of the coverage becomes the opacity.
            const ArgbColor grey =
                ((a[x] >> 16 & 0xFF) * 299 + (a[x] >> 8 & 0xFF) * 587 + (a[x] & 0xFF) * 114) / 1000;
            // The weights above add up to 1000, so white gives 255 and the grey fits the byte that
            // is shifted into the alpha place; the colour's own alpha is masked off to make room
            // for it.
            out[x] = (grey << 24) | (c[x] & 0x00FFFFFFu);
        }
    }
    return result;
}

Result<QString> SavePicture(Workspace& ws, const QString& requested, PictureFormat format)
{
    return WritePictureTo(ws, PathWithFormatExtension(requested, format), format);
}

Result<QString> WritePictureTo(Workspace& ws, const QString& path, PictureFormat format)
{
    // Checked before any file is opened, so that a workspace without a picture leaves the disk
    // alone.
    if (ws.Canvas.IsEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("there is no glossel to save")};
    // The opaque forms are the picture as the viewer shows it, filled areas and recoloured words
    // included.
    const QImage& shown = ws.Viewer.Picture.IsEmpty() ? ws.Canvas.Image() : ws.Viewer.Picture.Image();
    QImage picture;
    const char* kind = "JPEG";
    switch (format) {
    case PictureFormat::Jpeg:
        picture = OpaqueView(shown);
        kind = "JPEG";
        break;
    case PictureFormat::Bmp:
        picture = Opaque24(shown);
        kind = "BMP";
        break;
    case PictureFormat::Png:
        picture = OpaqueView(shown);
        kind = "PNG";
        break;
    case PictureFormat::TransparentPng:
        picture = RenderTransparent(ws);
        kind = "PNG";
        break;
    }
    // Comes before the writing because the resolution travels with the image: WriteOpaquePng is
    // handed it, and QImageWriter reads it from the picture.
    SetResolution(picture);

    const Result<void> written = WriteThroughTemporaryFile(path, [&](QIODevice& device) -> Result<void> {
        // A picture that OpaqueView had to convert to RGB888 has no 32-bit rows and goes through
        // Qt's encoder like the other formats.
        if (format == PictureFormat::Png && (picture.format() == QImage::Format_RGB32))
            return WriteOpaquePng(device, picture, picture.dotsPerMeterX());
        // The encoder writes into memory, where no write fails, and the bytes then go to the file:
        // an encoder stopped by a full disk in the middle of its work leaks what it held.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, kind);
        // The kind is compared as text below, since comparing two char pointers would compare
        // addresses.
        if (format == PictureFormat::Jpeg)
            writer.setQuality(100);
        else if (kind == std::string_view("PNG"))
            writer.setQuality(80); // zlib's fastest level: the same pixels, written in a fraction of the time
        if (!writer.write(picture))
            return Error{ErrorKind::Unwritable, writer.errorString()};
        // A short write counts as a failure too, so that a truncated file is not reported as
        // saved.
        if (device.write(encoded) != encoded.size())
            return Error{ErrorKind::Unwritable, device.errorString()};
        return {};
    });
    if (!written)
        return written.Failure();
    return path;
}
