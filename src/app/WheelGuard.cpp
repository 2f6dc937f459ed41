#include "WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>

namespace {

bool IsGuarded(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QSlider*>(widget);
}

QScrollArea* EnclosingScrollArea(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return area;
    return nullptr;
}

} // namespace

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A number box receives the wheel through its line edit.
    if (widget && !IsGuarded(widget) && widget->parentWidget() && IsGuarded(widget->parentWidget()))
        widget = widget->parentWidget();
    if (!widget || !IsGuarded(widget) || widget->hasFocus())
        return false;
    // The column scrolls; the control stays as it was. Outside a scrolling column (the viewer's
    // zoom) the wheel works on the control as ever.
    QScrollArea* area = EnclosingScrollArea(widget);
    if (!area)
        return false;
    QApplication::sendEvent(area->verticalScrollBar(), event);
    return true;
}
