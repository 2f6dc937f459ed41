#pragma once
// The glossel as the viewer paints it: the picture at the viewer's zoom, painted only where it is
// exposed, so a large canvas at 200 per cent costs no picture of four times its size. The viewer
// page handles the mouse on it.

#include <QImage>
#include <QWidget>

class ViewerCanvas : public QWidget
{
public:
    explicit ViewerCanvas(QWidget* parent = nullptr);

    // A new picture (kept opaque) at the current zoom.
    void SetPicture(const QImage& picture);
    // The same picture made ready away from the window (opaque, and smoothed down to the size it is
    // shown at below full size): the next SetPicture of it takes these instead of making them.
    void Prepare(const QImage& source, QImage opaque, QImage smoothed);
    // The size the picture is smoothed down to when shown now; empty at full size and above.
    [[nodiscard]] QSize SmoothedSize() const { return zoom < 100 && !picture.isNull() ? size() : QSize(); }
    // The zoom in per cent; the widget takes the picture's size at that zoom.
    void SetZoom(int percent);
    [[nodiscard]] const QImage& Picture() const { return picture; }
    [[nodiscard]] int Zoom() const { return zoom; }
    // The picture pixel under a point of the widget, and a rectangle of the widget in picture pixels.
    [[nodiscard]] QPoint ToPicture(QPoint point) const;
    [[nodiscard]] QRect ToPicture(const QRect& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Resize();

    QImage picture;
    QImage reduced; // the picture smoothed down to a zoom below 100, made when first painted
    qint64 preparedKey = 0;
    QImage preparedOpaque;
    QImage preparedSmoothed;
    int zoom = 100;
};
