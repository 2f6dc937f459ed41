#pragma once
// Exclusion lists: a text file of words, one a line, that must not appear in the glossel. While a
// list is active, every run drops its words from the words it has chosen (compared after ASCII
// lower-casing, the whole line against the whole word).

#include <QSet>
#include <QString>
#include <QStringList>

struct Workspace;

// The words of an exclusion file as they are compared: each line ASCII-lower-cased, untrimmed.
[[nodiscard]] QSet<QString> ExclusionSet(const QStringList& lines);
[[nodiscard]] bool IsExcluded(const QSet<QString>& set, const QString& word);

// Reads the current exclusion file again and drops its words from positions 1 to Amount of the
// word list, keeping the order; Amount becomes the number kept. An excluded word is not replaced
// by the next most frequent one.
void ApplyExclusions(Workspace& ws);

// Makes a file the active exclusion list without touching the settings file (the command line's
// --exclude): reads its lines, lists it as the only exclusion file and shows it in ExclPanel.
// False after showing a message when the file cannot be read.
bool ActivateExclusionFile(Workspace& ws, const QString& path);
// ExclPanel: " name " of the active list, or [interface] 144 when none is active.
void ShowExclusionPanel(Workspace& ws);
