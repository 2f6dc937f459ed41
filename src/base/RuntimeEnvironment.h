#pragma once
// Prepares the process environment before the Qt application starts: a Qt platform that needs no
// display where there is none, a private runtime folder where the session has none, and a heap
// that keeps the memory of large pictures for reuse.

// Call first thing in main(), before the QGuiApplication is created. `headless` is the Qt platform
// used where there is no display.
void PrepareRuntimeEnvironment(const char* headless = "offscreen");
