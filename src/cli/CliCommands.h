#pragma once
// The commands of nembrisca-cli. Each returns the process exit code.

#include <QStringList>

#include <cstdio>

// Runs the command line (arguments without the program name); output to out, reasons to stderr.
int RunCli(const QStringList& arguments, std::FILE* out);

// Reads the options of a command line as RunCli does, and the values of its --set options, without
// running anything: the reason it would be refused as wrong usage, empty when it would not.
[[nodiscard]] QString CheckCliArguments(const QStringList& arguments);
