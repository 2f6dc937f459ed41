#pragma once
// A settings panel's place in the main window: a dock beside the viewer, tabbed with the panels
// open before it, floatable and closable, in which the panel scrolls instead of growing past the
// window.

#include <QString>

class QDockWidget;
class QMainWindow;
class QWidget;

// A dock of the window's right side holding an empty scroll area, tabbed behind `tabbedWith` when
// there is one. The dock is hidden until shown.
[[nodiscard]] QDockWidget* NewPanelDock(QMainWindow& window, const QString& name, QDockWidget* tabbedWith);
// Puts the panel into the dock's scroll area (when it is not there yet), as wide as the panel with
// the scroll bar beside it; the dock follows the panel's width from then on (a list filled, a
// language switched).
void HoldPanel(QDockWidget& dock, QWidget& panel);
// Takes the panel out of the dock again (nullptr when it holds none).
[[nodiscard]] QWidget* ReleasePanel(QDockWidget& dock);
