#pragma once
// The "Viewer" page: the glossel in a scrolling view with its zoom (Fit, 1x, 2x and the zoom bar),
// dragged with the hand; the fact box that names the word under the mouse while Alt is held; the
// rectangle that Ctrl and the mouse fill with a word; the edit panel whose colour row recolours
// the picked word under Ctrl, and the redraw button. The core decides; this page shows.

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class ControlBinder;
class QFrame;
class QLabel;
class QPushButton;
class QRubberBand;
class QScrollArea;
class QSlider;
class ViewerCanvas;
struct Workspace;

class ViewerPanel : public QWidget
{
public:
    ViewerPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    // Shows a picture at the current zoom, the view staying where it was.
    void ShowPicture(const QImage& picture);
    // A picture made ready on a worker before it is shown (see ViewerCanvas::Prepare).
    void PreparePicture(const QImage& source, QImage opaque, QImage smoothed);
    [[nodiscard]] QSize SmoothedSize() const;
    // After a run or a project load: the zoom that fits the whole picture, then ViewerZoom.
    void SetZoom();
    // Applies ZoomBar's position as the viewer's zoom and shows it in ZoomLbl.
    void ViewerZoom();
    // The zoom the core gave the viewer, in per cent (the bar follows).
    void ApplyZoom(int percent);
    [[nodiscard]] const QImage& Picture() const;
    [[nodiscard]] int FitPercent() const;

    // Ctrl held: the cross cursor, and the mouse selects a rectangle to fill; released: the hand.
    void SetEditMode(bool on);
    // Alt held: the fact box shows and names the word under the mouse (which becomes the picked
    // word); anything else hides it.
    void ShowFactBox(bool shown);
    // The colour row and the redraw button follow the current colours and the glossel.
    void SyncFromCore();
    // After a change of language: the zoom buttons as wide as their captions.
    void FitZoomButtons();

    // A click on the glossel (picture coordinates), for whoever wants to know.
    std::function<void(QPoint)> pictureClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildZoomRow();
    QWidget* BuildEditRow();
    void ReportClientSize();
    void ZoomBy(int sender);
    void MouseOnCanvas(QEvent* event);
    void UpdateFact(QPoint client);
    void FinishSelection(QPoint at);
    void ShowEditPanel();
    void RecolourAt(QPoint point, bool ctrl);
    void ShowEmptyHint();

    Workspace& ws;
    ControlBinder& binder;
    QScrollArea* scroll;
    ViewerCanvas* canvas;
    QLabel* emptyHint = nullptr; // over the viewer until there is a glossel
    bool fitting = true;         // the zoom follows the viewer's size (after a run, or "Fit")
    QSlider* zoomBar = nullptr;
    QLabel* zoomValue = nullptr;
    QFrame* factBox;
    QLabel* factLabel;
    QWidget* editRow = nullptr;
    QWidget* editPanel = nullptr;
    QLabel* editLabel = nullptr;
    QLabel* editImg = nullptr;
    QPushButton* redrawButton = nullptr;
    QPushButton* editButton = nullptr;
    QImage colourRow;
    QRubberBand* band;
    QPoint bandStart;
    bool selecting = false;
    std::optional<QPoint> lastMouse; // over the viewer's client area
};
