#pragma once
// Where the window shows what the core shows: each of the core's fixed places (Shown) and each
// setting's caption bound to the widget that carries it.

#include "base/Host.h"

#include <QString>

struct ShownWidget
{
    QString name;       // the widget's objectName ("Form1" is the main window's title)
    bool statusPanel{}; // a panel of the status bar rather than a caption
};

[[nodiscard]] ShownWidget WidgetOf(Shown place);
// The widget that shows a setting's caption: the label beside its slider, or the control itself.
[[nodiscard]] QString CaptionWidgetOf(const QString& setting);
