#pragma once
// Libraries of our own that the core loads the first time it needs them, so that a command that
// does not need them never maps them and the libraries behind them: the video library (FFmpeg) and
// the web library (Qt Network).

#include <QString>
#include <QtGlobal>

// The function `entry` of the library `name`, looked for beside the program, in the installation's
// library folder and in the build folder the core was built for; null with the reasons when no
// candidate holds it. A library once loaded stays for the life of the program.
[[nodiscard]] QFunctionPointer ResolveModuleEntry(const QString& name, const char* entry, QString* reason);
