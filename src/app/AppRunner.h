#pragma once
// The desktop program from its options: the single instance, the main window's start-up, the
// command line's text, project, run and screenshot, and the message loop.

#include "app/AppCommandLine.h"

class MainWindow;
class QWidget;

// Runs the program; returns its exit code.
int RunApp(const AppOptions& options, const QStringList& arguments);
// The command line's steps once the window is up: text, project, run, screenshot. Returns false
// when a step failed (the reason is on stderr).
bool RunCommandLine(MainWindow& window, const AppOptions& options);
// A picture of the window, written atomically.
bool SaveWindowPicture(QWidget& window, const QString& path);
