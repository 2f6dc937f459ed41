#pragma once
// The command line's educational mode: --own-words FILE fills the own-words grid from
// "word: weight" lines and switches " Use my own words for the glossel" on; --set CBEducat=1
// changes the settings as switching the mode on in the window does.

#include "base/Result.h"

#include <QList>
#include <QString>

#include <utility>

struct Workspace;

// Applies the educational options after the project and the settings of the command line; the
// settings given on the command line still win over what switching the mode on changes. Gives a
// warning to say (more rows than the grid holds; empty when there is none), or the error: the
// own-words file's read failure ("cannot read ..."), or a setting that cannot be applied (BadData).
[[nodiscard]] Result<QString> PrepareEducational(Workspace& ws, const QString& ownWordsFile,
                                                 const QList<std::pair<QString, QString>>& sets);
