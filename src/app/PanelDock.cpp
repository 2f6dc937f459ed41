#include "PanelDock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>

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
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dock->setWidget(scroll);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    if (tabbedWith)
        window.tabifyDockWidget(tabbedWith, dock);
    dock->hide();
    return dock;
}

void HoldPanel(QDockWidget& dock, QWidget& panel)
{
    auto* scroll = qobject_cast<QScrollArea*>(dock.widget());
    if (!scroll)
        return;
    if (scroll->widget() != &panel)
        scroll->setWidget(&panel);
    panel.show();
    // A little room beside the scroll bar, so that the groups' right edges are not cut.
    scroll->setMinimumWidth(panel.sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 12);
}

QWidget* ReleasePanel(QDockWidget& dock)
{
    auto* scroll = qobject_cast<QScrollArea*>(dock.widget());
    return scroll ? scroll->takeWidget() : nullptr;
}
