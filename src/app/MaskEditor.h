#pragma once
// The "Mask" tab: the mask editor, where a person draws the light areas that take words with the
// mouse (Shift erases), and the small mask preview beside the mask list of the Shape panel. The
// pen strokes, the reset, the undo and the storing of the drawn mask are the core's; this page
// only forwards the mouse and shows the editor's picture.

#include <QLabel>
#include <QWidget>

#include <functional>

class ControlBinder;
class QAbstractButton;
class QPushButton;
class QRadioButton;
class QtHost;
struct Workspace;

// The editor's picture, scaled to fit the view and centred; mouse strokes draw on it.
class MaskView : public QWidget
{
public:
    MaskView(Workspace& ws, QWidget* parent = nullptr);

    // Where the picture's top-left lies in the view, and its zoom in per cent.
    [[nodiscard]] QPointF ImageOrigin() const;
    [[nodiscard]] double ZoomPercent() const;
    // The image point under a point of the view.
    [[nodiscard]] QPoint ImagePointAt(QPointF viewPoint) const;
    // True while the pen erases (" Erase" chosen, or Shift held at the stroke's start).
    std::function<bool(Qt::KeyboardModifiers)> erasing;
    // A stroke has ended (the drawn mask was stored and selected).
    std::function<void()> strokeEnded;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QSize PictureSize() const;
    Workspace& ws;
};

// The mask preview beside the mask list; a double click takes the selected mask into the editor.
class MaskPreviewLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class MaskEditor : public QWidget
{
public:
    MaskEditor(Workspace& ws, QtHost& host, ControlBinder& binder, QWidget* parent = nullptr);

    // Shows the editor's picture and the preview again from the core.
    void Refresh();
    // The skin's button face: the preview's colour when no mask is chosen.
    void SetFace(const QColor& face);
    // Ctrl+Z on the Mask tab: the editor's last change is taken back.
    bool Undo();
    // A setting of the Shape panel changed; true when it was one of the mask's own.
    bool SettingChanged(const QString& name);

    // Menu commands of the Masks menu.
    void LoadMaskCommand();
    void SaveMaskCommand();
    void ResetMaskCommand();
    // The mask steps after a picture was opened.
    void PictureOpened();

    [[nodiscard]] MaskView& View() { return *view; }
    [[nodiscard]] MaskPreviewLabel& Preview() { return *preview; }
    // Called after anything here changed the core's state (the window shows it again).
    std::function<void()> changed;

private:
    void AfterChange();

    Workspace& ws;
    QtHost& host;
    ControlBinder& binder;
    QWidget* duo;
    MaskView* view;
    MaskPreviewLabel* preview;
    QLabel* noMask;
    QRadioButton* pen;
    QRadioButton* eraser;
    QColor face;
};
