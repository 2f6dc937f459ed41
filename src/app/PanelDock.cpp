#include "PanelDock.h"

#include <QDockWidget>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

QDockWidget* NewPanelDock(QMainWindow& window, const QString& name, QDockWidget* tabbedWith)
{
    auto* dock = new QDockWidget(&window);
    dock->setObjectName(name);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    auto* scroll = new QScrollArea(dock);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Wider than a dock may be, a panel scrolls sideways rather than being cut.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    dock->setWidget(scroll);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    if (tabbedWith)
        window.tabifyDockWidget(tabbedWith, dock);
    dock->hide();
    return dock;
}

namespace {

void FitDockToPanel(QDockWidget& dock)
{
    auto* scroll = qobject_cast<QScrollArea*>(dock.widget());
    if (!scroll || !scroll->widget())
        return;
    // The panel keeps the width its captions need (a narrower dock scrolls it sideways). The dock
    // takes that width, with a little room beside the scroll bar so that the groups' right edges
    // are not cut; but never more than a third of the screen, so that the window with its dock
    // stays on the screen.
    QWidget* panel = scroll->widget();
    const int needed = panel->layout() ? panel->layout()->sizeHint().width() : panel->sizeHint().width();
    if (panel->minimumWidth() != needed)
        panel->setMinimumWidth(needed);
    int width = needed + scroll->verticalScrollBar()->sizeHint().width() + 12;
    if (const QScreen* screen = dock.screen())
        width = std::min(width, screen->availableGeometry().width() / 3);
    scroll->setMinimumWidth(width);
}

// Whenever the panel's layout asks for new room (a list filled, a language switched), the dock
// follows.
class DockFitter : public QObject
{
public:
    explicit DockFitter(QDockWidget& held) : QObject(&held), dock(held) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            FitDockToPanel(dock);
        return QObject::eventFilter(watched, event);
    }

private:
    QDockWidget& dock;
};

} // namespace

void HoldPanel(QDockWidget& dock, QWidget& panel)
{
    auto* scroll = qobject_cast<QScrollArea*>(dock.widget());
    if (!scroll)
        return;
    if (scroll->widget() != &panel) {
        scroll->setWidget(&panel);
        panel.installEventFilter(new DockFitter(dock));
    }
    panel.show();
    FitDockToPanel(dock);
}

QWidget* ReleasePanel(QDockWidget& dock)
{
    auto* scroll = qobject_cast<QScrollArea*>(dock.widget());
    return scroll ? scroll->takeWidget() : nullptr;
}
