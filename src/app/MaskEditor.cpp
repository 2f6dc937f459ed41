/*
 * Lets a person draw and manage a mask that is kept in the Workspace; the widgets turn mouse, menu
 * and setting events into calls on it and repaint from its state. MaskView maps view points to
 * image points and runs a stroke as begin, continue and end, after which strokeEnded leads to
 * AfterChange, which refreshes the page and then tells the window through changed. Load, save,
 * reset, undo and the gray threshold take the same way back. The constructor also moves a few
 * Shape panel controls into this page and places the preview in that panel, skipping what the
 * binder cannot supply at that moment.
 */
#include "MaskEditor.h"

#include "app/ControlBinder.h"
#include "app/QtHost.h"
#include "base/Result.h"
#include "engine/Masks.h"
#include "model/Workspace.h"
#include "colour/PictureColours.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The normal form of a mask: the A-series landscape proportion.
constexpr int kMaskWidth = 725;
constexpr int kMaskHeight = 513;

// The language text is trimmed, so a caller that wants a leading space adds it itself, as the pen
// and eraser buttons do. A text that is missing or made of blanks falls back to the English one,
// so no button is left without a caption.
QString Caption(const Workspace& ws, int key, const char* english)
{
    const QString text = ws.Lang(SectionInterface(), key).trimmed();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

} // namespace

// ---- MaskView

MaskView::MaskView(Workspace& workspace, QWidget* parent) : QWidget(parent), ws(workspace)
{
    setObjectName(QStringLiteral("MaskImgView"));
    setMinimumSize(320, 230);
    setCursor(Qt::CrossCursor);
    setMouseTracking(false);
}

// With no drawn mask yet, the normal form stands in, so zoom, origin and mouse mapping have a
// picture to work on before the first stroke.
QSize MaskView::PictureSize() const
{
    return ws.DrawnMask.IsEmpty() ? QSize(kMaskWidth, kMaskHeight) : ws.DrawnMask.Image().size();
}

// The smaller of the two ratios makes the whole picture fit with 8 pixels free on each side. A 320
// by 230 view of a 725 by 513 mask gives 304 / 725 = 0.419 and 214 / 513 = 0.417, so the zoom is
// about 41.7 per cent.
double MaskView::ZoomPercent() const
{
    const QSize picture = PictureSize();
    if (picture.isEmpty())
        return 100.0;
    const double margin = 8.0;
    const double fit =
        std::min((width() - 2 * margin) / picture.width(), (height() - 2 * margin) / picture.height());
    // A view under 16 pixels wide would give a negative ratio; the floor of 1 per cent keeps the
    // zoom positive for the mapping back to image points.
    return std::max(1.0, fit * 100.0);
}

QPointF MaskView::ImageOrigin() const
{
    const QSize picture = PictureSize();
    const double zoom = ZoomPercent() / 100.0;
    return {(width() - picture.width() * zoom) / 2.0, (height() - picture.height() * zoom) / 2.0};
}

// Uses the same origin and zoom as paintEvent, so a stroke lands on the pixel seen under the
// pointer. Change the placing of the picture in those two methods, not in one caller.
QPoint MaskView::ImagePointAt(QPointF viewPoint) const
{
    return MaskImagePoint(viewPoint, ImageOrigin(), ZoomPercent());
}

void MaskView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QSize picture = PictureSize();
    const double zoom = ZoomPercent() / 100.0;
    const QRectF target(ImageOrigin(), QSizeF(picture.width() * zoom, picture.height() * zoom));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (ws.DrawnMask.IsEmpty())
        painter.fillRect(target, Qt::black);
    else
        painter.drawImage(target, ws.DrawnMask.Image());
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // The frame starts one pixel up and left of the picture and its right and bottom lines fall
    // just past the last pixels, so it covers nothing of the mask.
    painter.drawRect(target.adjusted(-1, -1, 0, 0));
}

void MaskView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Drawing or erasing is settled here for the whole stroke: mouseMoveEvent passes no modifiers
    // on, so pressing or letting go of Shift midway changes nothing. Without an erasing callback,
    // Shift alone decides.
    const bool erase = erasing ? erasing(event->modifiers()) : (event->modifiers() & Qt::ShiftModifier) != 0;
    BeginMaskStroke(ws, ImagePointAt(event->position()), erase);
    update();
}

void MaskView::mouseMoveEvent(QMouseEvent* event)
{
    // The workspace's MaskStroke tells whether a stroke is running; a drag begun with another
    // button finds none and is ignored.
    if (!ws.MaskStroke)
        return;
    ContinueMaskStroke(ws, ImagePointAt(event->position()));
    update();
}

void MaskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !ws.MaskStroke)
        return;
    // The stroke is closed before strokeEnded is called, so the listener refreshes from the
    // finished state.
    EndMaskStroke(ws);
    update();
    if (strokeEnded)
        strokeEnded();
}

// ---- MaskPreviewLabel

void MaskPreviewLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && doubleClicked)
        doubleClicked();
}

// ---- MaskEditor

MaskEditor::MaskEditor(Workspace& workspace, QtHost& qtHost, ControlBinder& controlBinder, QWidget* parent)
    : QWidget(parent), ws(workspace), host(qtHost), binder(controlBinder)
{
    setObjectName(QStringLiteral("MaskEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    // The pen above the picture: draw or erase, which band, how thick, and the reset.
    duo = new QWidget(this);
    duo->setObjectName(QStringLiteral("MaskDuoPanel"));
    auto* row = new QHBoxLayout(duo);
    row->setContentsMargins(0, 0, 0, 0);
    pen = new QRadioButton(QLatin1Char(' ') + Caption(ws, 117, "Draw"), duo);
    pen->setObjectName(QStringLiteral("CBPen"));
    pen->setChecked(true);
    eraser = new QRadioButton(QLatin1Char(' ') + Caption(ws, 118, "Erase"), duo);
    eraser->setObjectName(QStringLiteral("CBErase"));
    // Radio buttons under one parent exclude each other by default. The group makes pen and eraser
    // a pair of their own, so other radio buttons joining this row cannot uncheck them.
    auto* penGroup = new QButtonGroup(duo);
    penGroup->addButton(pen);
    penGroup->addButton(eraser);
    row->addWidget(pen);
    row->addWidget(eraser);
    row->addSpacing(12);
    // "Mask 1", "Mask 2" and the pen thickness are the Shape panel's settings; they sit here, by
    // the pen they change.
    for (const char* name : {"RBMask1", "RBMask2"})
        if (QWidget* control = binder.Control(QString::fromLatin1(name)))
            row->addWidget(control);
    row->addSpacing(12);
    // The label is looked up inside the Shape panel's group, so this must run while it is still
    // there; adding it to the row gives it duo as its new parent.
    if (QWidget* shape = binder.Group(QStringLiteral("MaskGroup")))
        if (auto* label = shape->findChild<QLabel*>(QStringLiteral("PenThickLbl")))
            row->addWidget(label);
    if (QWidget* thickness = binder.Control(QStringLiteral("PenThickBar"))) {
        thickness->setMinimumWidth(120);
        row->addWidget(thickness);
    }
    row->addStretch(1);
    auto* reset = new QPushButton(Caption(ws, 47, "Reset mask"), duo);
    reset->setObjectName(QStringLiteral("ResetMaskBtn"));
    connect(reset, &QPushButton::clicked, this, [this] { ResetMaskCommand(); });
    row->addWidget(reset);
    layout->addWidget(duo);

    view = new MaskView(ws, this);
    // Asked once per stroke, at the press. Shift erases while the pen is chosen, but does not turn
    // the eraser back into a pen.
    view->erasing = [this](Qt::KeyboardModifiers modifiers) {
        return eraser->isChecked() || (modifiers & Qt::ShiftModifier) != 0;
    };
    view->strokeEnded = [this] { AfterChange(); };
    layout->addWidget(view, 1);

    // The preview sits in the Shape panel under the mask list.
    preview = new MaskPreviewLabel;
    preview->setObjectName(QStringLiteral("MaskImg32"));
    preview->setFixedSize(146, 104);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->doubleClicked = [this] {
        EditSelectedMask(ws);
        AfterChange();
    };
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    noMask = new QLabel(preview);
    noMask->setObjectName(QStringLiteral("NoMaskLbl"));
    noMask->setAlignment(Qt::AlignCenter);
    previewLayout->addWidget(noMask);
    if (QGroupBox* group = binder.Group(QStringLiteral("MaskGroup")))
        if (auto* grid = qobject_cast<QGridLayout*>(group->layout())) {
            preview->setParent(group);
            // rowCount is the first row below those in use: a grid filled in rows 0 to 4 takes the
            // preview in row 5, across two columns.
            grid->addWidget(preview, grid->rowCount(), 0, 1, 2, Qt::AlignHCenter);
        }

    // Releasing "50% Graypoint" makes the picture masks again at the new threshold.
    if (auto* grayPoint = qobject_cast<QSlider*>(binder.Control(QStringLiteral("GrayPointBar"))))
        connect(grayPoint, &QSlider::sliderReleased, this, [this] {
            // sliderReleased comes once at the end of a drag, so the masks are not made again for
            // every value passed on the way.
            RemakePictureMasksAtGrayPoint(ws);
            AfterChange();
        });
}

// The page is refreshed first, so it is up to date when the window reacts. Methods that alter the
// mask state should end here rather than in Refresh, which does not tell the window.
void MaskEditor::AfterChange()
{
    Refresh();
    if (changed)
        changed();
}

void MaskEditor::SetFace(const QColor& colour)
{
    face = colour;
    Refresh();
}

void MaskEditor::Refresh()
{
    view->update();
    // The pen's hint follows the language.
    const QString shiftErases = ws.Texts.Hint(221);
    duo->setToolTip(shiftErases);
    // Two lines, the view's own hint and the Shift hint; if the language has no Shift hint, the
    // view shows no tool tip at all.
    view->setToolTip(shiftErases.isEmpty() ? QString()
                                           : ws.Texts.Hint(105) + QLatin1Char('\n') + shiftErases);
    const Raster& shown = ws.MaskPreview;
    // Entry 0 of the mask list means no mask. A chosen mask with an empty preview also gets the
    // blank face, but without the "No mask" caption, since that depends on MaskBox alone.
    if (ws.Settings.MaskBox == 0 || shown.IsEmpty()) {
        QPixmap blank(preview->size() - QSize(4, 4));
        blank.fill(face.isValid() ? face : palette().button().color());
        preview->setPixmap(blank);
    } else {
        // The label is 146 by 104, less 4 for the frame: a 725 by 513 mask is scaled into 142 by
        // 100 and becomes 141 by 100.
        preview->setPixmap(QPixmap::fromImage(shown.Image().scaled(
            preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    noMask->setText(ws.Settings.MaskBox == 0 ? Caption(ws, 62, "No mask") : QString());
    noMask->setVisible(ws.Settings.MaskBox == 0);
}

bool MaskEditor::Undo()
{
    const bool undone = UndoMask(ws);
    if (undone)
        AfterChange();
    return undone;
}

// Refreshes the page without calling changed; the result tells the caller whether the setting was
// handled here. CBAsMask takes the picture mask over when switched on, while switching it off just
// refreshes.
bool MaskEditor::SettingChanged(const QString& name)
{
    if (name == QLatin1String("MaskBox")) {
        (void)SelectMask(ws, ws.Settings.MaskBox);
        Refresh();
        return true;
    }
    if (name == QLatin1String("CBAsMask")) {
        if (ws.Settings.CBAsMask)
            (void)TakePictureMaskAsDrawn(ws);
        Refresh();
        return true;
    }
    return false;
}

void MaskEditor::LoadMaskCommand()
{
    // The shapes that ship with the program are where the dialog starts.
    const auto request =
        FileDialogRequest::Open(QStringLiteral("OpenPictureDialog"), Caption(ws, 38, "Load mask"),
                                PictureDialogFilter(), ws.Folders.Masks);
    const QString chosen = host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // A picture that cannot be read is said by the core, naming the file; the editor keeps its mask.
    IgnoreFailure(LoadMaskFile(ws, chosen));
    AfterChange();
}

void MaskEditor::SaveMaskCommand()
{
    const auto request = FileDialogRequest::Save(
        QStringLiteral("SavePictureDialog"), Caption(ws, 48, "Save mask"),
        QStringLiteral("Compressed bitmap (*.jpg)|*.jpg"), ws.Folders.Masks, QStringLiteral("m_MyMask"));
    const QString chosen = host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // A mask lives in the masks folder: a name chosen elsewhere is refused (the core says why).
    const QFileInfo file(chosen);
    // canonicalPath resolves links and "..", so two spellings of the masks folder count as the
    // same. A file there is passed on as its bare name, "a.jpg"; one from elsewhere keeps its full
    // path, by which SaveMask can tell it apart.
    const bool inMasks = QDir(file.absolutePath()).canonicalPath() == QDir(ws.Folders.Masks).canonicalPath();
    // A refused name or a failed write is said by the core, and nothing changes.
    IgnoreFailure(SaveMask(ws, inMasks ? file.fileName() : chosen));
    AfterChange();
}

void MaskEditor::ResetMaskCommand()
{
    ResetMask(ws);
    AfterChange();
}

void MaskEditor::PictureOpened()
{
    PictureOpenedForMasks(ws);
    AfterChange();
}
