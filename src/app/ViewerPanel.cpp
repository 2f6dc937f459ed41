/*
 * Joins the picture, the zoom row, the colour row and the floating fact box into the viewer, and
 * turns mouse, wheel and keys into calls of the core. Events of the canvas, of the viewport around
 * it and of the colour row arrive in eventFilter, which passes them to MouseOnCanvas, HandKey,
 * UpdateFact or RecolourAt. The core and the panel share their state through the Workspace, and
 * ShowPicture, ApplyZoom and SyncFromCore bring the widgets up to it. A left press starts one of
 * three drags: a word in hand, a pan or a selection. The flag fitting remembers whether the
 * picture should follow the viewer's size.
 */
#include "ViewerPanel.h"

#include "app/ControlBinder.h"
#include "app/ViewerCanvas.h"
#include "base/Raster.h"
#include "colour/WordColor.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/Redraw.h"
#include "engine/ViewerZoom.h"
#include "engine/WordInHand.h"
#include "model/Workspace.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>
#include <cmath>

namespace {

// The colour row is shown at its own height, and narrowed when its patches would not fit the row.
constexpr int kColourRowMaxWidth = 600;

// Ctrl with Shift or Alt does not count. Other flags, such as the one for the number pad, are
// masked out and do not disturb the comparison.
bool CtrlAlone(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
}

} // namespace

ViewerPanel::ViewerPanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : QWidget(parent), ws(workspace), binder(controlBinder)
{
    setObjectName(QStringLiteral("TabViewer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Viewer"));
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    canvas = new ViewerCanvas(scroll);
    canvas->setObjectName(QStringLiteral("ViewerImage"));
    canvas->setCursor(Qt::OpenHandCursor);
    canvas->setFocusPolicy(Qt::ClickFocus);
    // The canvas and the viewport are both watched: where the picture is smaller than the view,
    // the mouse beside it reaches the viewport and not the canvas.
    canvas->installEventFilter(this);
    scroll->setWidget(canvas);
    scroll->viewport()->installEventFilter(this);
    scroll->viewport()->setMouseTracking(true);
    layout->addWidget(scroll, 1);
    // Until the first glossel the viewer says how to make one; the hint lies over the viewer and
    // never takes the mouse from it.
    emptyHint = new QLabel(scroll->viewport());
    emptyHint->setObjectName(QStringLiteral("ViewerHint"));
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setWordWrap(true);
    emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    emptyHint->setStyleSheet(
        QStringLiteral("QLabel#ViewerHint { color: palette(dark); font-size: 14pt; padding: 32px; }"));

    // The fact box floats over the picture and never takes the mouse from it.
    factBox = new QFrame(scroll->viewport());
    factBox->setObjectName(QStringLiteral("FactBox"));
    factBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    factBox->setStyleSheet(
        QStringLiteral("QFrame#FactBox { background: #FFFFE1; border: 1px solid #767676; }"
                       "QLabel#FactLbl { color: #202020; background: transparent; border: none; }"));
    auto* factLayout = new QHBoxLayout(factBox);
    factLayout->setContentsMargins(0, 1, 0, 1);
    factLabel = new QLabel(factBox);
    factLabel->setObjectName(QStringLiteral("FactLbl"));
    factLabel->setMargin(0);
    factLayout->addWidget(factLabel);
    factBox->hide();

    // A child of the canvas, so the band's geometry is in canvas pixels and it scrolls along with
    // the picture.
    band = new QRubberBand(QRubberBand::Rectangle, canvas);
    band->setObjectName(QStringLiteral("ViewerSelection"));

    layout->addWidget(BuildEditRow());
    layout->addWidget(BuildZoomRow());
    // Comes after both rows are built, because ApplyZoom writes to the zoom label and the slider.
    ApplyZoom(ws.Settings.ZoomBar);
}

QWidget* ViewerPanel::BuildZoomRow()
{
    auto* zoomPanel = new QWidget(this);
    zoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
    auto* zoomRow = new QHBoxLayout(zoomPanel);
    zoomRow->setContentsMargins(8, 4, 8, 4);
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom"), zoomPanel);
    zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    zoomRow->addWidget(zoomLabel);
    static const ControlBinding zoomBinding{QStringLiteral("ZoomBar"), PanelId::Main,      {}, {},
                                            QStringLiteral("Zoom"),    ChangeHandler::None};
    zoomBar = qobject_cast<QSlider*>(binder.CreateControl(zoomBinding, zoomPanel));
    zoomBar->setMaximumWidth(260);
    // The binder stores the position first; the viewer then takes it.
    connect(zoomBar, &QSlider::valueChanged, this, [this] {
        // While the binder refreshes its controls from the settings, a new slider value is no wish
        // of the person's: it must neither end the fit nor zoom.
        if (!binder.Refreshing()) {
            // A zoom of the person's own: the picture no longer follows the viewer's size.
            fitting = false;
            ViewerZoom();
        }
    });
    zoomRow->addWidget(zoomBar);
    zoomValue = new QLabel(zoomPanel);
    zoomValue->setObjectName(QStringLiteral("ZoomLbl"));
    zoomValue->setMinimumWidth(48);
    zoomRow->addWidget(zoomValue);
    const struct
    {
        const char* name;
        const char* caption;
        ZoomSender sender;
    } buttons[] = {{"ZoomBtn0", "Fit", ZoomSender::ZoomBtn0},
                   {"ZoomBtn1", "1x", ZoomSender::ZoomBtn1},
                   {"ZoomBtn2", "2x", ZoomSender::ZoomBtn2}};
    for (const auto& entry : buttons) {
        auto* button = new QToolButton(zoomPanel);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setText(QString::fromLatin1(entry.caption));
        button->setMinimumWidth(44);
        const int sender = static_cast<int>(entry.sender);
        connect(button, &QToolButton::clicked, this, [this, sender] { ZoomBy(sender); });
        zoomRow->addWidget(button);
    }
    zoomRow->addStretch(1);
    editButton = new QPushButton(QStringLiteral("Edit colors"), zoomPanel);
    editButton->setObjectName(QStringLiteral("EditBtn"));
    editButton->setCheckable(true);
    connect(editButton, &QPushButton::clicked, this, [this] { ShowEditPanel(); });
    zoomRow->addWidget(editButton);
    editButton->setChecked(ws.Viewer.EditPanelVisible);
    return zoomPanel;
}

QWidget* ViewerPanel::BuildEditRow()
{
    // A row above the zoom: the picked word, the colour row to recolour it from, and Redraw.
    editRow = new QWidget(this);
    editRow->setObjectName(QStringLiteral("EditRow"));
    auto* row = new QHBoxLayout(editRow);
    row->setContentsMargins(8, 4, 8, 0);
    row->setSpacing(8);
    editPanel = new QFrame(editRow);
    editPanel->setObjectName(QStringLiteral("EditPanel"));
    auto* panelRow = new QHBoxLayout(editPanel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    panelRow->setSpacing(8);
    editLabel = new QLabel(editPanel);
    editLabel->setObjectName(QStringLiteral("EditLbl"));
    editLabel->setMinimumWidth(120);
    panelRow->addWidget(editLabel);
    editImg = new QLabel(editPanel);
    editImg->setObjectName(QStringLiteral("EditImg"));
    editImg->setMouseTracking(true);
    editImg->setCursor(Qt::CrossCursor);
    editImg->setFrameShape(QFrame::Box);
    editImg->setLineWidth(1);
    editImg->installEventFilter(this);
    panelRow->addWidget(editImg);
    row->addWidget(editPanel);
    row->addStretch(1);
    redrawButton = new QPushButton(QStringLiteral("Redraw"), editRow);
    redrawButton->setObjectName(QStringLiteral("RedrawBtn"));
    // The button does nothing while a run is in progress. The :: marks the core's function.
    connect(redrawButton, &QPushButton::clicked, this, [this] {
        if (!ws.RunInProgress)
            ::RedrawGlossel(ws, RedrawSender::RedrawBtn);
    });
    row->addWidget(redrawButton);
    const bool visible = ws.Viewer.EditPanelVisible;
    editPanel->setVisible(visible);
    redrawButton->setVisible(visible);
    // The whole row goes, not just its contents; otherwise its margins would leave an empty strip
    // above the zoom row.
    editRow->setVisible(visible);
    return editRow;
}

// The hint shows exactly while the canvas has no picture. The text is read again at each call, so
// a change of language reaches it, and the English sentence stands in for an empty entry.
void ViewerPanel::ShowEmptyHint()
{
    const bool empty = canvas->Picture().isNull();
    const QString text = ws.Lang(SectionInterface(), 317).trimmed();
    emptyHint->setText(
        text.isEmpty()
            ? QStringLiteral("Open a text (Ctrl+O), or press Start for a glossel of the built-in text.")
            : text);
    emptyHint->setGeometry(scroll->viewport()->rect());
    emptyHint->setVisible(empty);
}

void ViewerPanel::PreparePicture(const QImage& source, QImage opaque, QImage smoothed)
{
    canvas->Prepare(source, std::move(opaque), std::move(smoothed));
}

QSize ViewerPanel::SmoothedSize() const
{
    return canvas->SmoothedSize();
}

// The picture goes in before the zoom. When the zoom is already the one in the settings, SetZoom
// returns at once and a smoothed copy taken over by SetPicture survives.
void ViewerPanel::ShowPicture(const QImage& picture)
{
    canvas->SetPicture(picture);
    canvas->SetZoom(ws.Settings.ZoomBar);
    ShowEmptyHint();
    if (redrawButton)
        redrawButton->setEnabled(ws.GlosselReady);
}

const QImage& ViewerPanel::Picture() const
{
    return canvas->Picture();
}

// Tells the slider position that would fit the picture, without changing anything. Without a
// picture it is the present position.
int ViewerPanel::FitPercent() const
{
    const QImage& picture = canvas->Picture();
    if (picture.isNull())
        return ws.Settings.ZoomBar;
    const QSize area = scroll->maximumViewportSize();
    return ZoomBarFor(FitZoomFor(area.width(), area.height(), picture.width(), picture.height()));
}

void ViewerPanel::ReportClientSize()
{
    // The fit is taken without scroll bars: a fitting picture needs none.
    const QSize area = scroll->maximumViewportSize();
    ws.Viewer.ClientWidth = area.width();
    ws.Viewer.ClientHeight = area.height();
}

// Fits the picture to the viewer and keeps it fitted from now on. The client size must be reported
// first, since the fit is worked out from it. A picture of exactly the canvas size of the run is
// left to the core.
void ViewerPanel::SetZoom()
{
    fitting = true;
    ReportClientSize();
    const QImage& picture = canvas->Picture();
    if (ws.CanvasWidth > 0 && ws.CanvasHeight > 0 &&
        picture.size() == QSize(ws.CanvasWidth, ws.CanvasHeight)) {
        ::SetZoom(ws);
        return;
    }
    // A picture that is not the canvas of a run (none yet) fits by its own size.
    if (!picture.isNull())
        ws.Viewer.FitZoom =
            FitZoomFor(ws.Viewer.ClientWidth, ws.Viewer.ClientHeight, picture.width(), picture.height());
    // Without a picture FitZoom keeps its earlier value, and the slider position is taken from
    // that.
    ws.Settings.ZoomBar = ZoomBarFor(ws.Viewer.FitZoom);
    ::ViewerZoom(ws);
}

// The :: is needed, as this method hides the core's function of the same name.
void ViewerPanel::ViewerZoom()
{
    ::ViewerZoom(ws);
}

void ViewerPanel::ZoomBy(int sender)
{
    const auto zoomSender = static_cast<ZoomSender>(sender);
    // Only the Fit button turns the following on; 1x and 2x set a fixed zoom, which a later resize
    // of the window leaves alone.
    fitting = zoomSender == ZoomSender::ZoomBtn0;
    if (zoomSender == ZoomSender::ZoomBtn0 && !canvas->Picture().isNull()) {
        // "Fit" fits the viewer as it is now, which may have changed size since the run.
        ReportClientSize();
        ws.Viewer.FitZoom = FitZoomFor(ws.Viewer.ClientWidth, ws.Viewer.ClientHeight,
                                       canvas->Picture().width(), canvas->Picture().height());
    }
    ::ViewerZoom(ws, zoomSender);
}

// Brings the canvas, the scroll bars, the slider, the label and the cursor to the given zoom.
void ViewerPanel::ApplyZoom(int percent)
{
    // The middle of the view stays on the same spot of the glossel.
    QScrollBar* h = scroll->horizontalScrollBar();
    QScrollBar* v = scroll->verticalScrollBar();
    const QSize area = scroll->viewport()->size();
    const QSize before = canvas->size();
    // The middle of the view as a share of the canvas width. With a canvas of 1000, a view of 400
    // and the bar at 100 it is (100 + 200) / 1000 = 0.3; if the canvas grows to 2000, the bar goes
    // to 0.3 * 2000 - 200 = 400. A canvas that fits the view counts as 0.5, so zooming in from
    // there heads for the middle.
    const double fx =
        before.width() > area.width() ? (h->value() + area.width() / 2.0) / before.width() : 0.5;
    const double fy =
        before.height() > area.height() ? (v->value() + area.height() / 2.0) / before.height() : 0.5;
    canvas->SetZoom(percent);
    const QSize after = canvas->size();
    h->setValue(static_cast<int>(std::lround(fx * after.width() - area.width() / 2.0)));
    v->setValue(static_cast<int>(std::lround(fy * after.height() - area.height() / 2.0)));
    if (zoomBar && zoomBar->value() != percent) {
        // With its signal on, the slider would take this for a zoom of the person's own, clear
        // fitting and call the core again.
        const QSignalBlocker blocker(zoomBar);
        zoomBar->setValue(percent);
    }
    zoomValue->setText(ZoomLabelText(percent));
    canvas->setCursor(ws.Viewer.EditMode ? Qt::CrossCursor : Qt::OpenHandCursor);
}

void ViewerPanel::SetEditMode(bool on)
{
    ws.Viewer.EditMode = on;
    // During a selection the cursor stays as it is; the release sets it from EditMode.
    if (!selecting)
        canvas->setCursor(on ? Qt::CrossCursor : Qt::OpenHandCursor);
}

void ViewerPanel::ShowFactBox(bool shown)
{
    // The stored flag can be true only with a finished glossel, so UpdateFact may rely on it when
    // it shows or hides the box.
    ws.Viewer.FactBoxShown = shown && ws.GlosselReady;
    if (!ws.Viewer.FactBoxShown) {
        factBox->hide();
        return;
    }
    // The fact box, not the viewer's hint, says what lies under the mouse.
    QToolTip::hideText();
    // The word under the mouse is picked at once, where the mouse is now (it need not have moved
    // over the picture since the glossel was made).
    const QPoint now = scroll->viewport()->mapFromGlobal(QCursor::pos());
    if (scroll->viewport()->rect().contains(now))
        UpdateFact(now);
    else if (lastMouse)
        UpdateFact(*lastMouse);
    else
        factBox->hide();
}

// Takes a point of the viewport, not of the canvas. It is remembered even without a glossel, so
// that ShowFactBox can name the word there later.
void ViewerPanel::UpdateFact(QPoint client)
{
    lastMouse = client;
    if (!ws.GlosselReady) {
        factBox->hide();
        return;
    }
    ViewerView view;
    view.scrollX = scroll->horizontalScrollBar()->value();
    view.scrollY = scroll->verticalScrollBar()->value();
    // Where the picture is smaller than the view it is centred: its corner lies that far in.
    view.offsetX = canvas->x() + view.scrollX;
    // The canvas position already has the scroll taken off, so adding it back leaves the pure
    // centring. A canvas of 600 in a view of 1000 lies at 200 with scroll 0, giving 200; a large
    // one scrolled by 150 lies at -150, giving 0.
    view.offsetY = canvas->y() + view.scrollY;
    view.zoom = canvas->Zoom();
    view.clientWidth = scroll->viewport()->width();
    view.clientHeight = scroll->viewport()->height();
    // The box is exactly as wide as its text; the blanks around the text keep it off the border.
    const int frame = 2;
    const FactBox fact =
        ShowFact(ws, view, client, factLabel->font(), factLabel->sizeHint().height() + frame);
    // Text and place are set even while the box is hidden, as the core is asked in either case.
    factLabel->setText(fact.text);
    factBox->setGeometry(fact.box);
    if (ws.Viewer.FactBoxShown) {
        factBox->show();
        factBox->raise();
    } else {
        factBox->hide();
    }
}

// Three kinds of coordinates meet here: at is in canvas pixels and serves the band and the word in
// hand, client is in viewport pixels and serves the pan and the fact box, and scrolled is the
// state of the scroll bars when the event came.
void ViewerPanel::MouseOnCanvas(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QPoint client = canvas->mapTo(scroll->viewport(), at);
    const QPoint scrolled(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        if (mouse->button() != Qt::LeftButton)
            return;
        const Qt::KeyboardModifiers modifiers =
            mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        // Shift alone tries the words first. If HandPress takes the press, neither a pan nor a
        // selection begins and pictureClicked is not called; if not, the press goes on below like
        // one with another modifier.
        if (modifiers == Qt::ShiftModifier && HandPress(at))
            break;
        // The mouse knows whether Ctrl is held, also when the key went to another window.
        ws.Viewer.EditMode = CtrlAlone(modifiers);
        // The core decides: true starts a pan from this point and scroll position, false means
        // that an area is being selected.
        if (BeginViewerPan(ws, client, scrolled, modifiers != Qt::NoModifier)) {
            band->hide();
            canvas->setCursor(Qt::ClosedHandCursor);
        } else {
            selecting = true;
            bandStart = at;
            band->setGeometry(QRect(at, QSize()));
            band->show();
        }
        if (pictureClicked && !canvas->Picture().isNull())
            pictureClicked(canvas->ToPicture(at));
        break;
    }
    case QEvent::MouseMove:
        if (ws.GlosselReady)
            UpdateFact(client);
        if (selecting) {
            // Normalized, because a drag up or to the left gives a negative width or height, and
            // cut to the canvas so that the band does not leave it.
            band->setGeometry(QRect(bandStart, QSize(at.x() - bandStart.x(), at.y() - bandStart.y()))
                                  .normalized()
                                  .intersected(canvas->rect()));
        } else if (const std::optional<QPoint> to = ViewerPanScroll(ws, client)) {
            scroll->horizontalScrollBar()->setValue(to->x());
            scroll->verticalScrollBar()->setValue(to->y());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            return;
        // The word in hand is asked about first: its press returned before a pan or selection
        // could start, so there is none to finish.
        if (handWord > 0) {
            HandRelease(at);
            break;
        }
        if (selecting)
            FinishSelection(at);
        else
            EndViewerPan(ws, nullptr);
        canvas->setCursor(ws.Viewer.EditMode ? Qt::CrossCursor : Qt::OpenHandCursor);
        break;
    default:
        break;
    }
}

// Returns whether the press was used up. Either a word is taken in hand, to be moved on release,
// or a word is added at a free place at once.
bool ViewerPanel::HandPress(QPoint at)
{
    if (!ws.GlosselReady || canvas->Picture().isNull())
        return false;
    const QPoint point = canvas->ToPicture(at);
    const int n = WordNumberAtCanvasPoint(ws, point.x(), point.y());
    if (n >= 1 && n <= ws.PlacedWords.Count()) {
        handWord = n;
        // The distance from the word's own position to the point where it was gripped, in picture
        // pixels. A word at (100, 50) gripped at (108, 53) gives (8, 3). Without it the word would
        // jump to put its position under the mouse.
        handOffset = point - QPoint(ws.PlacedWords[n].X, ws.PlacedWords[n].Y);
        canvas->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    // A free place: the list's first word that the glossel does not show goes there, if it fits.
    if (n == 65535) {
        AfterHand(static_cast<int>(AddWord(ws, point.x(), point.y())));
        return true;
    }
    // Neither a placed word nor a free place: the caller goes on with its own handling.
    return false;
}

void ViewerPanel::HandRelease(QPoint at)
{
    // The hand is emptied first, so the word counts as let go whatever the move brings.
    const int n = std::exchange(handWord, 0);
    canvas->setCursor(ws.Viewer.EditMode ? Qt::CrossCursor : Qt::OpenHandCursor);
    // The grip offset is taken off again: released at (208, 103) with an offset of (8, 3), the
    // word goes to (200, 100). A word let go where it was causes no call, and so no beep and no
    // redraw. The check against Count covers a list that became shorter during the drag.
    const QPoint to = canvas->ToPicture(at) - handOffset;
    if (n <= ws.PlacedWords.Count() && to != QPoint(ws.PlacedWords[n].X, ws.PlacedWords[n].Y))
        AfterHand(static_cast<int>(MoveWord(ws, n, to.x(), to.y())));
}

// Works on the word under the mouse at the moment of the key, not on the word picked for
// recolouring. False leaves the key to its usual handling, both for unknown keys and where no word
// lies.
bool ViewerPanel::HandKey(int key)
{
    if (!ws.GlosselReady || canvas->Picture().isNull())
        return false;
    const QPoint point = canvas->ToPicture(canvas->mapFromGlobal(QCursor::pos()));
    const int n = WordNumberAtCanvasPoint(ws, point.x(), point.y());
    if (n < 1 || n > ws.PlacedWords.Count())
        return false;
    switch (key) {
    case Qt::Key_R:
        AfterHand(static_cast<int>(TurnWord(ws, n)));
        return true;
    // The equals key counts as plus, since on many keyboards the two share one key and plus alone
    // would need Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        AfterHand(static_cast<int>(ResizeWord(ws, n, 1)));
        return true;
    case Qt::Key_Minus:
        AfterHand(static_cast<int>(ResizeWord(ws, n, -1)));
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        AfterHand(static_cast<int>(DeleteWord(ws, n)));
        return true;
    default:
        return false;
    }
}

// Takes the HandResult as a plain int; HandPress, HandRelease and HandKey all end here.
// glosselEdited is called only after a change that succeeded.
void ViewerPanel::AfterHand(int result)
{
    // Where the word finds no room it stays as it was, and the system's short sound says so.
    if (static_cast<HandResult>(result) != HandResult::Done) {
        QApplication::beep();
        return;
    }
    if (glosselEdited)
        glosselEdited();
}

void ViewerPanel::FinishSelection(QPoint at)
{
    // Cleared before the core is called, so whatever that call brings back to the panel finds the
    // drag ended.
    selecting = false;
    const QRect dragged =
        QRect(bandStart, QSize(at.x() - bandStart.x(), at.y() - bandStart.y())).normalized();
    band->hide();
    // The core works in picture pixels: at 50 per cent a band 100 wide stands for 200 pixels of
    // the picture.
    const QRect chosen = canvas->ToPicture(dragged);
    // The fill shows its picture (or the message about a too small area) through the core.
    EndViewerPan(ws, &chosen);
}

// The core returns the new visibility, and the panel, the Redraw button, the row and the check
// mark all follow it. SyncFromCore comes last because it leaves out the colour row while the panel
// is hidden.
void ViewerPanel::ShowEditPanel()
{
    const bool visible = ::ShowEditPanel(ws);
    editPanel->setVisible(visible);
    redrawButton->setVisible(visible);
    editRow->setVisible(visible);
    editButton->setChecked(visible);
    SyncFromCore();
}

// To be called again when the captions change. Each width starts from 44 anew, so shorter captions
// let the buttons shrink back.
void ViewerPanel::FitZoomButtons()
{
    // The zoom buttons are never narrower than their captions in the language ("Einpassen").
    for (const char* name : {"ZoomBtn0", "ZoomBtn1", "ZoomBtn2"})
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name)))
            button->setMinimumWidth(std::max(44, button->sizeHint().width()));
}

// Brings the Redraw button, the hint, the label and the colour row up to the state in the
// Workspace.
void ViewerPanel::SyncFromCore()
{
    redrawButton->setEnabled(ws.GlosselReady);
    ShowEmptyHint();
    // Until a word is picked the label says how to pick one.
    const TPlaced* picked = ws.Viewer.SelectedWord >= 1 ? PlacedWordOf(ws, ws.Viewer.SelectedWord) : nullptr;
    const QString prompt = ws.Lang(SectionInterface(), 257).trimmed();
    editLabel->setText(picked             ? picked->Word
                       : prompt.isEmpty() ? QStringLiteral("Hold Alt over a word")
                                          : prompt);
    // Asks whether the panel would show within this page. Plain isVisible() would also be false
    // while another tab lies in front, and the row would then be out of date on coming back.
    if (!editPanel->isVisibleTo(this))
        return;
    // Kept at its full width even if it is shown narrower, because RecolourAt maps the mouse back
    // to it.
    colourRow = EditColourRow(ws).Image();
    if (colourRow.isNull()) {
        editImg->clear();
        return;
    }
    // Only the width is reduced: a row 900 wide is shown at 600, with its height unchanged.
    const int width = std::min(colourRow.width(), kColourRowMaxWidth);
    editImg->setPixmap(QPixmap::fromImage(colourRow.scaled(width, colourRow.height())));
    // The label's frame takes its share on both sides. With a frame of 1, a picture 600 wide needs
    // a label of 602, or the frame would cut into the patches.
    editImg->setFixedSize(width + 2 * editImg->frameWidth(), colourRow.height() + 2 * editImg->frameWidth());
    // The row takes its new width now, not only when the layouts next run.
    editPanel->layout()->activate();
    editRow->layout()->activate();
}

// Maps a point of the colour label to the unscaled row and lets the core take the colour there.
// Nothing happens before SyncFromCore has fetched a row.
void ViewerPanel::RecolourAt(QPoint point, bool ctrl)
{
    if (colourRow.isNull())
        return;
    // From the shown row back to the row the core made.
    const QRect inside = editImg->contentsRect();
    if (inside.width() <= 0 || inside.height() <= 0)
        return;
    const QPoint relative = point - inside.topLeft();
    // With a row of 900 shown at 600, a point 200 from the left gives 200 * 900 / 600 = 300.
    // Multiplying before dividing keeps the integer result exact enough.
    const QPoint onRow(relative.x() * colourRow.width() / inside.width(),
                       relative.y() * colourRow.height() / inside.height());
    Raster row;
    row.Image() = colourRow;
    PickColourFromEditRow(ws, row, onRow, ctrl);
}

void ViewerPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ReportClientSize();
}

// Returning true ends the event here; whatever falls through goes on to the widget it was meant
// for.
bool ViewerPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Ctrl+wheel zooms, over the picture or beside it.
    if (type == QEvent::Wheel && (watched == canvas || watched == scroll->viewport())) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Qt reports 120 for one notch of a common wheel. A delta of 240 gives 2 notches and
            // moves the slider by 10. A fine wheel or touchpad may send 30, which divides to 0 and
            // then counts as one step of 5 in its direction.
            const int notches = wheel->angleDelta().y() / 120;
            const int step = notches != 0 ? notches : (wheel->angleDelta().y() > 0 ? 1 : -1);
            // Goes through the slider, so its range limits the zoom and its signal ends the
            // fitting, just as a drag of it does. Sideways scrolling with Ctrl is used up without
            // a zoom.
            if (wheel->angleDelta().y() != 0)
                zoomBar->setValue(zoomBar->value() + 5 * step);
            return true;
        }
    }
    if (watched == canvas) {
        if (type == QEvent::ToolTip && ws.Viewer.FactBoxShown)
            return true;
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shift is let through, as it may be needed to type a plus.
            if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0 && HandKey(key->key()))
                return true;
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            MouseOnCanvas(event);
            return true;
        }
    } else if (watched == scroll->viewport()) {
        // The state is checked both now and when the timer fires, because a zoom of the person's
        // own or the loss of the picture may come in between.
        if (type == QEvent::Resize) {
            ReportClientSize();
            emptyHint->setGeometry(scroll->viewport()->rect());
            // A fitted glossel fits the viewer again when the window changes size (once the
            // layout has settled).
            if (fitting && !canvas->Picture().isNull())
                QTimer::singleShot(0, this, [this] {
                    if (fitting && !canvas->Picture().isNull())
                        ZoomBy(static_cast<int>(ZoomSender::ZoomBtn0));
                });
        } else if (type == QEvent::MouseMove) {
            // Beside a picture smaller than the view the fact box has nothing to name, and says so.
            UpdateFact(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (type == QEvent::Leave) {
            // Forgotten on leaving, so that ShowFactBox does not later name a word at a place the
            // mouse has left.
            lastMouse.reset();
            factBox->hide();
        }
    } else if (watched == editImg && type == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moving over the row is enough to recolour, without a press. Ctrl counts from either
        // source: the edit mode kept in the Workspace or the keys held during this move.
        RecolourAt(mouse->position().toPoint(), ws.Viewer.EditMode || CtrlAlone(mouse->modifiers()));
    }
    return QWidget::eventFilter(watched, event);
}
