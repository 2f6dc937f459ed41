#pragma once
// The commands of nembrisca-cli. Each returns the process exit code.

#include <QStringList>

#include <cstdio>

// Runs the command line (arguments without the program name); output to out, reasons to stderr.
int RunCli(const QStringList& arguments, std::FILE* out);
