/*
 * Holds the picture of the viewer and paints it at a zoom in per cent. The widget's own size is
 * the picture's size at that zoom, so Resize must follow each change of either one. Below 100 it
 * paints from a smoothed copy, made at the first paint and dropped when the zoom or the picture
 * changes; otherwise it scales just the exposed part. Prepare can hand in the converted copies
 * beforehand, for the next SetPicture to take up.
 */
#include "ViewerCanvas.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

ViewerCanvas::ViewerCanvas(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background for this widget, so paintEvent has to cover the whole
    // exposed area itself, also without a picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    Resize();
}

void ViewerCanvas::SetPicture(const QImage& shown)
{
    // The cache key tells whether this is the very image that Prepare was given. For another one
    // the prepared copies are thrown away unused.
    const bool prepared = !shown.isNull() && shown.cacheKey() == preparedKey && !preparedOpaque.isNull();
    picture = shown.isNull() ? QImage()
              : prepared     ? preparedOpaque
                             : shown.convertToFormat(QImage::Format_RGB32);
    reduced = QImage();
    Resize();
    // The zoom may have changed since Prepare; a smoothed copy of another size is left out and
    // made anew when painting.
    if (prepared && preparedSmoothed.size() == size())
        reduced = preparedSmoothed;
    preparedKey = 0;
    preparedOpaque = QImage();
    preparedSmoothed = QImage();
    update();
}

void ViewerCanvas::Prepare(const QImage& source, QImage opaque, QImage smoothed)
{
    preparedKey = source.cacheKey();
    preparedOpaque = std::move(opaque);
    preparedSmoothed = std::move(smoothed);
}

void ViewerCanvas::SetZoom(int percent)
{
    // At least 1 per cent, since ToPicture divides by the zoom.
    percent = std::max(1, percent);
    if (percent == zoom)
        return;
    zoom = percent;
    reduced = QImage();
    Resize();
    update();
}

void ViewerCanvas::Resize()
{
    if (picture.isNull()) {
        resize(1, 1);
        return;
    }
    resize(std::max(1, picture.width() * zoom / 100), std::max(1, picture.height() * zoom / 100));
}

QPoint ViewerCanvas::ToPicture(QPoint point) const
{
    return {point.x() * 100 / zoom, point.y() * 100 / zoom};
}

QRect ViewerCanvas::ToPicture(const QRect& rect) const
{
    const QRect r = rect.normalized();
    const QPoint from = ToPicture(r.topLeft());
    // The far corner is left + width, one past the last pixel, because QRect's right() is one
    // less. At 200 per cent a rectangle from 10 with width 20 runs from 5 to 15, so its width is
    // 10.
    const QPoint to = ToPicture(QPoint(r.left() + r.width(), r.top() + r.height()));
    return {from, QSize(to.x() - from.x(), to.y() - from.y())};
}

void ViewerCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    if (picture.isNull()) {
        painter.fillRect(exposed, palette().window());
        return;
    }
    if (zoom < 100) {
        // Below full size the words are smoothed, so small print stays readable.
        if (reduced.isNull())
            reduced = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(exposed.topLeft(), reduced, exposed);
        return;
    }
    // At full size and above every picture pixel becomes a square of screen pixels.
    const double scale = zoom / 100.0;
    const QRectF source(exposed.left() / scale, exposed.top() / scale, exposed.width() / scale,
                        exposed.height() / scale);
    painter.drawImage(QRectF(exposed), picture, source);
}
