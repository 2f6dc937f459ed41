// Any bytes as an exclusion list: made the active list as the command line's --exclude makes it,
// then applied to a word list that holds some of the list's own lines (in other letter cases too)
// beside words of its own. Every word kept must be one the list does not hold, in the order it had,
// and the positions given up must be empty.
#include "FuzzSupport.h"
#include "model/Workspace.h"
#include "text/Exclusions.h"
#include "text/WordSort.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 18))
        return 0;
    const QString path = fuzz::InputFile(data, size, QStringLiteral("exclusions.txt"));
    fuzz::SilentHost host;
    Workspace ws(host);
    Check(ActivateExclusionFile(ws, path));
    Check(ws.ExclusionsActive && ws.CurrentExclusionFile == path);
    const QStringList& lines = ws.ExclusionWords;

    std::vector<QString> candidates = {QStringLiteral("Glossel"),     QStringLiteral("word"),
                                       QStringLiteral("WORD"),        QStringLiteral("\u00c4rger"),
                                       QStringLiteral(" spaced "),    QString(),
                                       QStringLiteral("\u65e5\u672c")};
    for (qsizetype i = 0; i < lines.size() && candidates.size() < 250; i += 2)
        candidates.push_back(i % 4 == 0 ? lines[i] : lines[i].toUpper());

    WordList& words = ws.Words;
    const int n = static_cast<int>(candidates.size());
    words.SizeArrays(n + 2);
    for (int p = 1; p <= n; ++p) {
        words.WordTexts[static_cast<size_t>(p)] = candidates[static_cast<size_t>(p - 1)];
        words.WordCounts[static_cast<size_t>(p)] = n + 1 - p;
    }
    // The amount: all the words, or fewer as the first byte says.
    words.Amount = size > 0 && data[0] % 3 == 0 ? std::max(1, n / 2) : n;
    const int amount = words.Amount;

    QSet<QString> excluded;
    for (const QString& line : lines)
        excluded.insert(AsciiLower(line));
    std::vector<QString> expected;
    for (int p = 1; p <= amount; ++p)
        if (!excluded.contains(AsciiLower(candidates[static_cast<size_t>(p - 1)])))
            expected.push_back(candidates[static_cast<size_t>(p - 1)]);

    ApplyExclusions(ws);
    Check(words.Amount == static_cast<int>(expected.size()));
    for (int p = 1; p <= words.Amount; ++p)
        Check(words.WordTexts[static_cast<size_t>(p)] == expected[static_cast<size_t>(p - 1)]);
    for (size_t p = static_cast<size_t>(words.Amount) + 1; p < words.WordTexts.size(); ++p)
        Check(words.WordTexts[p].isEmpty() && words.WordCounts[p] == 0);
    return 0;
}
