#pragma once
// The "Viewer" page: the glossel in a scrolling view with its zoom (Fit, 1x, 2x and the zoom bar),
// dragged with the hand. The edit, redraw and fact-box hooks of the placed words attach here.

#include <QImage>
#include <QWidget>

#include <functional>

class ControlBinder;
class QLabel;
class QScrollArea;
class QSlider;
class QToolButton;
struct Workspace;

class ViewerPanel : public QWidget
{
public:
    ViewerPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    // Shows a picture at the current zoom.
    void ShowPicture(const QImage& picture);
    // After a run or a project load: the zoom that fits the whole picture, then ViewerZoom.
    void SetZoom();
    // Applies ZoomBar's position as the viewer's zoom and shows it in ZoomLbl.
    void ViewerZoom();
    [[nodiscard]] const QImage& Picture() const { return picture; }
    [[nodiscard]] int FitPercent() const;

    // A click on the glossel (picture coordinates); the placed-word editing hooks in here.
    std::function<void(QPoint)> pictureClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& ws;
    ControlBinder& binder;
    QImage picture;
    QScrollArea* scroll;
    QLabel* view;
    QLabel* zoomValue;
    QPoint dragStart;
    QPoint scrollStart;
};
