#pragma once
// Keeps the mouse wheel for scrolling: over a list, a number box or a slider that does not have
// the keyboard focus, the wheel scrolls the settings column or panel it sits in instead of
// changing the font, the amount or the angle under the pointer by chance.

#include <QObject>

// Installed on the application, it sees every wheel event before the control does.
class WheelGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
