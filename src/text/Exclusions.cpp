/*
 * Drops the words of an exclusion list from the chosen words and shows which list is active.
 * ActivateExclusionFile stores the file's path and lines in the workspace, and ApplyExclusions
 * later reads that file again, builds a lower-cased set and closes the gaps in the word list.
 * ApplyExclusions does not look at ExclusionsActive, so whether a list applies is for its caller
 * to decide.
 */
#include "Exclusions.h"

#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/WordSort.h"

#include <QFileInfo>

QSet<QString> ExclusionSet(const QStringList& lines)
{
    QSet<QString> set;
    set.reserve(lines.size());
    for (const QString& line : lines)
        set.insert(AsciiLower(line));
    return set;
}

// Only the word is lower-cased here, so the set must come from ExclusionSet; an entry stored as
// "And" would match nothing.
bool IsExcluded(const QSet<QString>& set, const QString& word)
{
    return set.contains(AsciiLower(word));
}

void ApplyExclusions(Workspace& ws)
{
    WordList& words = ws.Words;
    // Words start at position 1, so the last usable position is the size less one. An empty list
    // gives -1 and returns with Amount unchanged.
    const int amount = std::min<int>(words.Amount, static_cast<int>(words.WordTexts.size()) - 1);
    if (amount < 1)
        return;

    // Changes saved to the file since it was opened count; a file that has gone keeps the words
    // read last.
    if (!ws.CurrentExclusionFile.isEmpty()) {
        Result<TextFileContents> file = ReadTextFile(ws.CurrentExclusionFile);
        if (file.Ok())
            ws.ExclusionWords = std::move(file.Value().lines);
    }
    const QSet<QString> excluded = ExclusionSet(ws.ExclusionWords);

    const std::vector<QString> texts(words.WordTexts.begin(), words.WordTexts.begin() + amount + 1);
    const std::vector<int> counts(words.WordCounts.begin(), words.WordCounts.begin() + amount + 1);
    // Kept words move up to close the gaps: with "and" excluded, the, cat, and, dog becomes the,
    // cat, dog, position 4 is cleared and Amount is 3.
    int kept = 0;
    for (int p = 1; p <= amount; ++p) {
        const auto i = static_cast<size_t>(p);
        if (IsExcluded(excluded, texts[i]))
            continue;
        ++kept;
        words.WordTexts[static_cast<size_t>(kept)] = texts[i];
        words.WordCounts[static_cast<size_t>(kept)] = counts[i];
    }
    // The positions given up hold nothing, so that no later step finds an excluded word there.
    for (size_t p = static_cast<size_t>(kept) + 1; p < words.WordTexts.size(); ++p) {
        words.WordTexts[p].clear();
        if (p < words.WordCounts.size())
            words.WordCounts[p] = 0;
    }
    words.Amount = kept;
}

bool ActivateExclusionFile(Workspace& ws, const QString& path)
{
    // The absolute path keeps the later reading in ApplyExclusions independent of the working
    // folder. A failed read returns before the workspace's exclusion fields change, so the
    // previous list stays in force.
    const QString full = QFileInfo(path).absoluteFilePath();
    Result<TextFileContents> file = ReadTextFile(full);
    if (!file.Ok()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QStringLiteral("Cannot open file \"%1\". %2").arg(full, file.Text()));
        return false;
    }
    ws.RecentExclusionFiles = QStringList{full};
    ws.CurrentExclusionFile = full;
    ws.CurrentExclusionPosition = 1;
    ws.CheckedExclusionEntry = 1;
    ws.ExclusionWords = std::move(file.Value().lines);
    ws.ExclusionsActive = true;
    ShowExclusionPanel(ws);
    return true;
}

void ShowExclusionPanel(Workspace& ws)
{
    if (ws.ExclusionsActive && !ws.CurrentExclusionFile.isEmpty())
        ws.host.Show(Shown::ExclusionState, QStringLiteral(" ") +
                                                QFileInfo(ws.CurrentExclusionFile).completeBaseName() +
                                                QStringLiteral(" "));
    else
        ws.host.Show(Shown::ExclusionState, ws.Lang(SectionInterface(), 144));
}
