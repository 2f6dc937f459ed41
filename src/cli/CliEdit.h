#pragma once
// The editing options of `nembrisca-cli redraw`: what a person does with the mouse and keys on a
// finished glossel (naming the word at a point, recolouring a word, filling an area, undoing,
// the redraw button), done in the order given on the command line.

#include <QList>
#include <QString>

#include <cstdio>
#include <utility>

struct Workspace;

// True when arg is one of the editing options; takesValue tells whether a value follows it.
[[nodiscard]] bool IsEditOption(const QString& arg, bool& takesValue);
// Applies the editing options (option, value) to the restored glossel and prints what each did.
// Returns -1 when all went well, else the exit code.
int ApplyEditOptions(Workspace& ws, const QList<std::pair<QString, QString>>& edits, std::FILE* out);
