#include "ViewerPanel.h"

#include "app/ControlBinder.h"
#include "base/Numbers.h"
#include "model/Workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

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
    view = new QLabel(scroll);
    view->setObjectName(QStringLiteral("Viewer32"));
    view->setAlignment(Qt::AlignCenter);
    view->setCursor(Qt::OpenHandCursor);
    view->installEventFilter(this);
    scroll->setWidget(view);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll, 1);

    auto* zoomPanel = new QWidget(this);
    zoomPanel->setObjectName(QStringLiteral("ZoomPanel"));
    auto* zoomRow = new QHBoxLayout(zoomPanel);
    zoomRow->setContentsMargins(8, 4, 8, 4);
    auto* zoomLabel = new QLabel(QStringLiteral("Zoom"), zoomPanel);
    zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    zoomRow->addWidget(zoomLabel);
    static const ControlBinding zoomBinding{QStringLiteral("ZoomBar"), PanelId::Main, {}, {}, QStringLiteral("Zoom"),
                                            ChangeHandler::None};
    auto* slider = qobject_cast<QSlider*>(binder.CreateControl(zoomBinding, zoomPanel));
    slider->setMaximumWidth(260);
    connect(slider, &QSlider::valueChanged, this, [this] { ViewerZoom(); });
    zoomRow->addWidget(slider);
    zoomValue = new QLabel(zoomPanel);
    zoomValue->setObjectName(QStringLiteral("ZoomLbl"));
    zoomValue->setMinimumWidth(48);
    zoomRow->addWidget(zoomValue);
    const struct
    {
        const char* name;
        const char* caption;
        int percent; // 0: fit
    } buttons[] = {{"ZoomBtn0", "Fit", 0}, {"ZoomBtn1", "1x", 100}, {"ZoomBtn2", "2x", 200}};
    for (const auto& entry : buttons) {
        auto* button = new QToolButton(zoomPanel);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setText(QString::fromLatin1(entry.caption));
        button->setMinimumWidth(44);
        const int percent = entry.percent;
        connect(button, &QToolButton::clicked, this, [this, percent] {
            ws.Settings.ZoomBar = percent == 0 ? FitPercent() : percent;
            binder.Refresh();
            ViewerZoom();
        });
        zoomRow->addWidget(button);
    }
    zoomRow->addStretch(1);
    layout->addWidget(zoomPanel);
    ViewerZoom();
}

void ViewerPanel::ShowPicture(const QImage& shown)
{
    // The viewer shows the canvas as an opaque picture.
    picture = shown.convertToFormat(QImage::Format_RGB32);
    ViewerZoom();
}

int ViewerPanel::FitPercent() const
{
    if (picture.isNull())
        return ws.Settings.ZoomBar;
    const QSize area = scroll->viewport()->size();
    const double fit = std::min(static_cast<double>(area.width()) / picture.width(),
                                static_cast<double>(area.height()) / picture.height()) * 0.98;
    return std::clamp(RoundHalfEven(fit * 100.0), 5, 200);
}

void ViewerPanel::SetZoom()
{
    ws.Settings.ZoomBar = FitPercent();
    binder.Refresh();
    ViewerZoom();
}

void ViewerPanel::ViewerZoom()
{
    const int percent = ws.Settings.ZoomBar;
    zoomValue->setText(QStringLiteral("%1").arg(percent) + QStringLiteral("%"));
    if (picture.isNull()) {
        view->setPixmap(QPixmap());
        view->resize(scroll->viewport()->size());
        return;
    }
    const QSize size(std::max(1, picture.width() * percent / 100), std::max(1, picture.height() * percent / 100));
    view->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    view->resize(size);
}

bool ViewerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view)
        return QWidget::eventFilter(watched, event);
    // The hand drags the picture inside the viewer.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        dragStart = mouse->globalPosition().toPoint();
        scrollStart = {scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value()};
        view->setCursor(Qt::ClosedHandCursor);
        if (pictureClicked && !picture.isNull() && ws.Settings.ZoomBar > 0) {
            const QPoint at = mouse->position().toPoint() * 100 / ws.Settings.ZoomBar;
            pictureClicked(at);
        }
    } else if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint moved = mouse->globalPosition().toPoint() - dragStart;
            scroll->horizontalScrollBar()->setValue(scrollStart.x() - moved.x());
            scroll->verticalScrollBar()->setValue(scrollStart.y() - moved.y());
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        view->setCursor(Qt::OpenHandCursor);
    }
    return QWidget::eventFilter(watched, event);
}
