#pragma once
// Prepares the process environment before the Qt application starts: the offscreen platform
// where there is no display, and a private runtime folder where the session has none.

// Call first thing in main(), before the QGuiApplication is created.
void PrepareRuntimeEnvironment();
