#pragma once
// The text tools of nembrisca-cli: "supersize FILE" and the exclusion list of --exclude.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <utility>

struct Workspace;

// supersize FILE [--set Name=Value]...: writes FILE's "_Freq.txt" beside it; the log lines go to
// out, the progress to stderr.
int SupersizeCommand(const QStringList& positional, const QList<std::pair<QString, QString>>& sets,
                     std::FILE* out);

// --exclude FILE: makes FILE the active exclusion list, as opening it in the program does. An
// empty path does nothing; false (after a reason on stderr) when the file cannot be read.
bool ApplyExcludeOption(Workspace& ws, const QString& path);
// The words the count command leaves out: those of the active exclusion list, compared as the run
// compares them (IsExcluded).
[[nodiscard]] QSet<QString> CountExclusions(const Workspace& ws);
