#include "KeywordInContext.h"

#include "text/StopwordLists.h"

#include <QHash>

#include <algorithm>

namespace {

char32_t CodePointBefore(const QString& line, qsizetype at)
{
    if (at <= 0)
        return 0;
    const QChar low = line.at(at - 1);
    if (low.isLowSurrogate() && at >= 2 && line.at(at - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(line.at(at - 2), low);
    return low.unicode();
}

char32_t CodePointAt(const QString& line, qsizetype at)
{
    if (at >= line.size())
        return 0;
    const QChar high = line.at(at);
    if (high.isHighSurrogate() && at + 1 < line.size() && line.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(high, line.at(at + 1));
    return high.unicode();
}

bool WordCharacter(char32_t c)
{
    return c != 0 && (QChar::isLetterOrNumber(c) || QChar::isMark(c));
}

// Whether the occurrence at `at` stands apart from the letters around it: at both ends for a
// whole word, at its start only for the start of a word.
bool StandsApart(const QString& line, qsizetype at, const QString& word, bool whole)
{
    const char32_t first = CodePointAt(word, 0);
    const char32_t last = CodePointBefore(word, word.size());
    const char32_t before = CodePointBefore(line, at);
    if (WordCharacter(before) && !(IsScriptWithoutSpaces(first) && IsScriptWithoutSpaces(before)))
        return false;
    if (!whole)
        return true;
    const char32_t after = CodePointAt(line, at + word.size());
    return !WordCharacter(after) || (IsScriptWithoutSpaces(last) && IsScriptWithoutSpaces(after));
}

// Where the word occurs and how long each occurrence is: the word's length, or for the start of a
// word the whole word it starts.
std::vector<std::pair<qsizetype, qsizetype>> Occurrences(const QString& line, const QString& word, bool whole)
{
    std::vector<std::pair<qsizetype, qsizetype>> found;
    qsizetype at = 0;
    while ((at = line.indexOf(word, at, Qt::CaseInsensitive)) >= 0) {
        if (StandsApart(line, at, word, whole)) {
            qsizetype end = at + word.size();
            while (!whole && WordCharacter(CodePointAt(line, end)))
                end += CodePointAt(line, end) > 0xFFFF ? 2 : 1;
            found.emplace_back(at, end - at);
            at = end;
        } else {
            ++at;
        }
    }
    return found;
}

// The line cut to the reach either side of the first occurrence, at a space where one is near, and
// the occurrences inside the window.
ContextLine Window(const QString& line, int number, const std::vector<std::pair<qsizetype, qsizetype>>& found,
                   int reach)
{
    ContextLine context;
    context.lineNumber = number;
    const qsizetype centre = found.front().first;
    const qsizetype length = found.front().second;
    qsizetype from = std::max<qsizetype>(0, centre - reach);
    qsizetype to = std::min<qsizetype>(line.size(), centre + length + reach);
    if (from > 0) {
        const qsizetype space = line.indexOf(QLatin1Char(' '), from);
        if (space >= 0 && space < centre)
            from = space + 1;
        else if (line.at(from).isLowSurrogate())
            ++from;
    }
    if (to < line.size()) {
        const qsizetype space = line.lastIndexOf(QLatin1Char(' '), to);
        if (space > centre + length)
            to = space;
        else if (line.at(to).isLowSurrogate())
            ++to;
    }
    const QString prefix = from > 0 ? QStringLiteral("… ") : QString();
    // Spaces at the window's ends go; a mark's place shifts by those that left its start.
    qsizetype leading = 0;
    while (from + leading < to && line.at(from + leading).isSpace())
        ++leading;
    context.text = prefix + line.mid(from, to - from).trimmed();
    for (const auto& [at, size] : found)
        if (at >= from && at + size <= to)
            context.marks.emplace_back(at - from - leading + prefix.size(), size);
    if (to < line.size())
        context.text += QStringLiteral(" …");
    return context;
}

// A word that is one run of letters and digits in a script written with spaces: its whole
// occurrences are exactly the runs of a line that equal it.
bool PlainWord(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (qsizetype i = 0; i < word.size();) {
        const char32_t c = CodePointAt(word, i);
        if (!WordCharacter(c) || IsScriptWithoutSpaces(c))
            return false;
        i += c > 0xFFFF ? 2 : 1;
    }
    return true;
}

} // namespace

std::vector<WordContexts> FindWordContexts(const QStringList& lines, const QStringList& words, int limit,
                                           int reach)
{
    std::vector<WordContexts> all(static_cast<size_t>(words.size()));
    QHash<QString, std::vector<size_t>> plain; // folded word -> the words asked for
    std::vector<std::vector<int>> found(all.size());
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString word = words[w].trimmed();
        if (PlainWord(word))
            plain[word.toCaseFolded()].push_back(static_cast<size_t>(w));
    }
    if (!plain.isEmpty()) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            for (qsizetype at = 0; at < line.size();) {
                char32_t c = CodePointAt(line, at);
                if (!WordCharacter(c)) {
                    at += c > 0xFFFF ? 2 : 1;
                    continue;
                }
                const qsizetype start = at;
                while (at < line.size() && WordCharacter(c = CodePointAt(line, at)))
                    at += c > 0xFFFF ? 2 : 1;
                const auto it = plain.constFind(line.mid(start, at - start).toCaseFolded());
                if (it == plain.constEnd())
                    continue;
                for (const size_t w : *it)
                    if (found[w].empty() || found[w].back() != static_cast<int>(i))
                        found[w].push_back(static_cast<int>(i));
            }
        }
    }
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString word = words[w].trimmed();
        WordContexts& contexts = all[static_cast<size_t>(w)];
        const std::vector<int>& at = found[static_cast<size_t>(w)];
        if (!PlainWord(word) || at.empty()) {
            contexts = FindWordContexts(lines, word, limit, reach);
            continue;
        }
        contexts.linesWithWord = static_cast<int>(at.size());
        for (size_t k = 0; k < at.size() && static_cast<int>(k) < limit; ++k)
            contexts.lines.push_back(
                Window(lines[at[k]], at[k] + 1, Occurrences(lines[at[k]], word, true), reach));
    }
    return all;
}

WordContexts FindWordContexts(const QStringList& lines, const QString& word, int limit, int reach)
{
    WordContexts contexts;
    const QString needle = word.trimmed();
    if (needle.isEmpty())
        return contexts;
    for (const bool whole : {true, false}) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const auto found = Occurrences(lines[i], needle, whole);
            if (found.empty())
                continue;
            ++contexts.linesWithWord;
            if (static_cast<int>(contexts.lines.size()) < limit)
                contexts.lines.push_back(Window(lines[i], static_cast<int>(i + 1), found, reach));
        }
        if (contexts.linesWithWord > 0)
            break;
    }
    return contexts;
}
