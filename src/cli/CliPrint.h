#pragma once
// The command line's prints: "print" puts the glossel of a raw data file on PDF sheets through the
// print code of the desktop program, and "font-sheet" saves the font example sheet.

#include <QString>
#include <QStringList>

#include <cstdio>

// True for the commands this file runs ("print", "font-sheet").
[[nodiscard]] bool IsPrintCommand(const QString& command);
// Their usage lines.
[[nodiscard]] QString PrintCommandsUsage(const QString& command = QString());
// Runs one of them (arguments begin with the command); returns the exit code.
int RunPrintCommand(const QStringList& arguments, std::FILE* out);
