#pragma once
// Writing the command line's texts to its streams: UTF-8, as they are; and saying a failure that
// the core reported, with the exit code its kind calls for.

#include "base/Result.h"

#include <QString>

#include <cstdio>

void Print(std::FILE* stream, const QString& text);

// The exit code of a failure the core reported. Every kind is an input that cannot be read or
// used or an output that cannot be written, exit code 1; wrong usage (2) is the command line's
// own finding, never the core's.
[[nodiscard]] int ExitCodeFor(ErrorKind kind);
// Says "nembrisca-cli: error: WHAT: TEXT" on stderr (WHAT alone when the text is empty) and
// returns the exit code of the error's kind.
int ReportFailure(const QString& what, const Error& error);
