#include "Masks.h"

#include "base/Numbers.h"
#include "model/Workspace.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

void MakeOpaque(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<ArgbColor*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
}

} // namespace

void ResampleBitmap32(Raster& bitmap, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (bitmap.IsEmpty()) {
        bitmap.SetSize(width, height);
        bitmap.Clear(0xFF000000u);
        return;
    }
    // As 24-bit colour: the alpha is dropped before scaling, so it cannot darken the colours.
    QImage opaque = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    MakeOpaque(opaque);
    QImage scaled = opaque.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    bitmap.Image() = scaled;
}

void FitMaskToFrame(Raster& mask, int canvasWidth, int canvasHeight)
{
    if (mask.IsEmpty() || canvasWidth <= 0 || canvasHeight <= 0)
        return;
    const int w = mask.Width();
    const int h = mask.Height();
    QImage framed;
    QPoint at;
    if (static_cast<double>(w) / h >= static_cast<double>(canvasWidth) / canvasHeight) {
        const int newHeight = RoundHalfEven(static_cast<double>(w) * canvasHeight / canvasWidth);
        framed = QImage(w, std::max(1, newHeight), QImage::Format_ARGB32);
        at = QPoint(0, RoundHalfEven((newHeight - h) / 2.0));
    } else {
        const int newWidth = RoundHalfEven(static_cast<double>(h) * canvasWidth / canvasHeight);
        framed = QImage(std::max(1, newWidth), h, QImage::Format_ARGB32);
        at = QPoint(RoundHalfEven((newWidth - w) / 2.0), 0);
    }
    framed.fill(0xFF000000u);
    QPainter painter(&framed);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, mask.Image());
    painter.end();
    mask.Image() = framed;
}

void RotateMask(Raster& mask)
{
    if (mask.IsEmpty())
        return;
    const int w = mask.Width();
    const int h = mask.Height();
    const QImage turned = mask.Image().transformed(QTransform().rotate(90), Qt::FastTransformation);
    QImage frame(w, h, QImage::Format_ARGB32);
    frame.fill(0xFF000000u);
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(RoundHalfEven((w - turned.width()) / 2.0), RoundHalfEven((h - turned.height()) / 2.0)),
                      turned);
    painter.setBrush(QColor(0, 0, 0));
    painter.setPen(Qt::NoPen);
    const int left = RoundHalfEven((w - h) / 2.0);
    const int right = RoundHalfEven((h + w) / 2.0);
    if (left > 0)
        painter.drawRect(0, 0, left, h);
    if (right < w)
        painter.drawRect(right, 0, w - right, h);
    painter.end();
    mask.Image() = frame;
    MakeOpaque(mask.Image());
}

bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file)
{
    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    picture = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    if (ws.ContinueRun && ws.Settings.CBMetric == 1 && ws.CanvasWidth > 0) {
        const int width = picture.width();
        const int height = std::max(1, RoundHalfEven(static_cast<double>(width) * ws.CanvasHeight / ws.CanvasWidth));
        QImage framed(width, height, QImage::Format_ARGB32);
        framed.fill(0xFF000000u);
        QPainter painter(&framed);
        painter.drawImage(QPoint(0, RoundHalfEven((height - picture.height()) / 2.0)), picture);
        painter.end();
        picture = framed;
    }
    MakeOpaque(picture);
    bitmap.Image() = picture;
    return true;
}

QStringList ListMaskFiles(const QString& masksFolder)
{
    QDir dir(masksFolder);
    QStringList names;
    const QStringList files =
        dir.entryList({QStringLiteral("m_*.jpg"), QStringLiteral("o_*.jpg")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        names.append(file.left(file.size() - 4));
    return names;
}
