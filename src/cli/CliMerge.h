#pragma once
// The command line's "merge-freq": adds up frequency files (the supersize results of the parts of
// a text, counted on one machine or many) into one, in supersize's order and form.

#include <QString>
#include <QStringList>

#include <cstdio>

[[nodiscard]] bool IsMergeFreqCommand(const QString& command);
// Its usage lines (empty for another command).
[[nodiscard]] QString MergeFreqUsage(const QString& command = QString());
// Runs it (arguments begin with the command); returns the exit code.
int RunMergeFreqCommand(const QStringList& arguments, std::FILE* out);
