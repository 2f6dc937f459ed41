#include "WordCounter.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/WordSort.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>
#include <map>

namespace {

constexpr long long kLargestCount = 99999999; // what eight digits hold
// Pending window messages run every so many tokens: often enough for a responsive stop button,
// rarely enough that counting a large text is not dominated by the event loop.
constexpr int kTokensPerEventCheck = 2048;

void ApplyCase(QString& line, bool upper, bool lower)
{
    if (!upper && !lower)
        return;
    QChar* data = line.data();
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char16_t c = data[i].unicode();
        if (upper && c >= u'a' && c <= u'z')
            data[i] = QChar(static_cast<char16_t>(c - 32));
        else if (lower && c >= u'A' && c <= u'Z')
            data[i] = QChar(static_cast<char16_t>(c + 32));
    }
}

// Replaces every character of the set by a space, a surrogate pair counting as one character.
void RemoveCharacters(QStringList& lines, const QString& characters)
{
    QSet<char32_t> set;
    for (char32_t code : characters.toUcs4())
        set.insert(code);
    if (set.isEmpty())
        return;
    for (QString& line : lines) {
        bool touched = false;
        QString out;
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t code = line[i].unicode();
            qsizetype width = 1;
            if (QChar::isHighSurrogate(code) && i + 1 < n && line[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(line[i], line[i + 1]);
                width = 2;
            }
            if (set.contains(code)) {
                if (!touched) {
                    out = line.left(i);
                    touched = true;
                }
                out += QLatin1Char(' ');
            } else if (touched) {
                out += line.mid(i, width);
            }
            i += width - 1;
        }
        if (touched)
            line = out;
    }
}

void ShowLinePercent(Workspace& ws, qsizetype index, qsizetype total)
{
    if (total <= 0)
        return;
    ws.ShowPercent(RoundHalfEven(static_cast<double>(index) / static_cast<double>(total) * 100.0));
}

void FinishCount(Workspace& ws)
{
    WordList& words = ws.Words;
    words.DistinctWords = static_cast<int>(words.WordEntries.size());
    if (words.DistinctWords == 0) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ws.Lang(SectionInterface(), 201) + QLatin1Char('\n') +
                                ws.Lang(SectionInterface(), 202) + QLatin1Char('\n') +
                                ws.Lang(SectionInterface(), 203));
        words.AnalysisOK = false;
        return;
    }

    qsizetype longest = -1;
    for (const QString& entry : std::as_const(words.WordEntries)) {
        if (entry.size() > longest) {
            longest = entry.size();
            ws.BendText = EntryWord(entry);
        }
    }

    GenerationSettings& s = ws.Settings;
    const long long maximum = s.IncreaseAmount ? 100LL * words.DistinctWords : words.DistinctWords;
    s.AmountBarMax = static_cast<int>(std::min<long long>(maximum, 1000000000LL));
    s.EduAmountBarMax = std::max(25, s.AmountBarMax);
    s.AmountBar = std::clamp(s.AmountBar, 1, s.AmountBarMax);
    s.EduAmountBar = std::clamp(s.EduAmountBar, 25, s.EduAmountBarMax);

    ws.host.SetCaption(QStringLiteral("Label5"),
                       ws.Lang(SectionInterface(), 21) + QStringLiteral(": %1").arg(words.DistinctWords));
    ws.SetStatus(ws.Lang(SectionInterface(), 61));
    words.AnalysisOK = true;
}

} // namespace

QString WordEntry(long long count, const QString& word)
{
    const long long kept = std::clamp(count, 0LL, kLargestCount);
    return QStringLiteral("%1 ").arg(kept, 8, 10, QLatin1Char('0')) + word;
}

int EntryCount(const QString& entry)
{
    bool ok = false;
    const int count = QStringView(entry).left(8).toInt(&ok);
    return ok ? count : 0;
}

QString EntryWord(const QString& entry)
{
    return entry.mid(9);
}

QString ReverseWord(const QString& word)
{
    QList<uint> codes = word.toUcs4();
    std::reverse(codes.begin(), codes.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

int SplitDataLine(QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return 0;
    const QStringView after = QStringView(line).mid(colon + 1);
    qsizetype i = 0;
    while (i < after.size() && (after[i] == QLatin1Char(' ') || after[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < after.size() && (after[i] == QLatin1Char('+') || after[i] == QLatin1Char('-'))) {
        negative = after[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    bool any = false;
    while (i < after.size() && after[i] >= QLatin1Char('0') && after[i] <= QLatin1Char('9')) {
        value = std::min(value * 10 + (after[i].unicode() - u'0'), kLargestCount);
        any = true;
        ++i;
    }
    line.truncate(colon);
    if (!any || negative)
        return 0;
    return static_cast<int>(value);
}

void CountWords(Workspace& ws)
{
    WordList& words = ws.Words;
    GenerationSettings& s = ws.Settings;
    words.WordEntries.clear();
    words.Amount = s.AmountBar;
    words.SizeArrays(words.Amount + 2);

    if (ws.RunInProgress)
        RemoveCharacters(ws.WorkingText, ws.PuncEdit);

    if (s.EditBox) {
        // The words and counts of the overview grid, as the person edited them.
        const int rows = std::min(words.Amount, ws.StringGrid.RowCount() - 1);
        for (int r = 1; r <= rows; ++r) {
            bool ok = false;
            int count = ws.StringGrid.Cell(2, r).trimmed().toInt(&ok);
            if (!ok)
                count = 1;
            words.WordEntries.append(WordEntry(count, ws.StringGrid.Cell(1, r)));
            if (r % 10 == 0)
                ShowLinePercent(ws, r, rows);
        }
        ws.SetStatus(QStringLiteral("Sorting..."));
        ws.host.ProcessEvents();
        WordOrder().Sort(words.WordEntries);
        FinishCount(ws);
        return;
    }

    const bool upper = s.RadioBtn1;
    const bool lower = s.RadioBtn3 && !s.RadioBtn1;
    const int minimumLength = s.WordCutBar;
    const qsizetype lineCount = std::min<qsizetype>(ws.LineCount, ws.WorkingText.size());

    // Counting distinct tokens in a hash gives the same groups as sorting every token would. The
    // keys are views into the prepared lines, which stay alive until the counts are read, so a
    // token costs no string of its own; only a token with a "~" (a space within a word) does.
    QHash<QStringView, int> tokenCounts;
    std::deque<QString> keptText;
    int sinceEvents = 0;
    for (qsizetype i = 0; i < lineCount; ++i) {
        QString& stored = ws.WorkingText[i];
        stored.replace(QStringLiteral("  "), QStringLiteral(" "));
        QString prepared = stored;
        ApplyCase(prepared, upper, lower);
        const int lineCountValue = SplitDataLine(prepared);
        prepared += QLatin1Char(' ');
        keptText.push_back(std::move(prepared));
        const QString& line = keptText.back();

        QString lastKept;
        bool keptAny = false;
        qsizetype start = 0;
        const qsizetype n = line.size();
        for (qsizetype pos = 0; pos < n; ++pos) {
            if (line[pos] != QLatin1Char(' '))
                continue;
            const qsizetype length = pos - start;
            if (length >= minimumLength && length > 0) {
                QStringView token = QStringView(line).mid(start, length);
                if (token.contains(QLatin1Char('~'))) {
                    keptText.push_back(token.toString().replace(QLatin1Char('~'), QLatin1Char(' ')));
                    token = keptText.back();
                }
                if (ws.DataMode)
                    lastKept = token.toString();
                else
                    ++tokenCounts[token];
                keptAny = true;
                if (++sinceEvents >= kTokensPerEventCheck) {
                    sinceEvents = 0;
                    ws.host.ProcessEvents();
                }
            }
            start = pos + 1;
        }
        if (ws.DataMode && keptAny)
            words.WordEntries.append(WordEntry(lineCountValue, lastKept));
        if ((i + 1) % 10 == 0)
            ShowLinePercent(ws, i + 1, lineCount);
    }

    ws.SetStatus(QStringLiteral("Sorting..."));
    ws.host.ProcessEvents();
    const WordOrder order;

    if (!ws.DataMode) {
        std::vector<QString> distinct;
        distinct.reserve(static_cast<size_t>(tokenCounts.size()));
        for (auto it = tokenCounts.cbegin(); it != tokenCounts.cend(); ++it)
            distinct.push_back(it.key().toString());
        order.Sort(distinct);

        // Runs of neighbours equal after ASCII lower-casing make one entry each, spelled as the
        // run's last token.
        const size_t total = distinct.size();
        size_t i = 0;
        while (i < total) {
            const QString lowered = AsciiLower(distinct[i]);
            long long count = tokenCounts.value(QStringView(distinct[i]));
            size_t j = i + 1;
            while (j < total && AsciiLower(distinct[j]) == lowered) {
                count += tokenCounts.value(QStringView(distinct[j]));
                ++j;
            }
            words.WordEntries.append(WordEntry(count, distinct[j - 1]));
            i = j;
            if (words.WordEntries.size() % 10 == 0)
                ShowLinePercent(ws, static_cast<qsizetype>(i), static_cast<qsizetype>(total));
        }
    }

    ws.SetStatus(QStringLiteral("Sorting..."));
    if (ws.DataMode) {
        order.Sort(words.WordEntries);
    } else {
        // The entries already follow the word order, and an entry is its count in eight digits,
        // a blank and its word: the full order of the entries is the count first, then the word
        // order. A stable sort by count gives it without making the collation keys again.
        std::stable_sort(words.WordEntries.begin(), words.WordEntries.end(),
                         [](const QString& a, const QString& b) {
                             return QStringView(a).left(8) < QStringView(b).left(8);
                         });
    }
    FinishCount(ws);
}

void BuildCustomWordList(Workspace& ws)
{
    WordList& words = ws.Words;
    words.WordEntries.clear();
    words.Amount = ws.Settings.AmountBar;
    words.SizeArrays(words.Amount + 2);
    for (int i = 1; i <= words.Amount; ++i)
        words.WordEntries.append(WordEntry(i, ws.Settings.WordEdit));
    words.DistinctWords = words.Amount;
    ws.BendText = ws.Settings.WordEdit;
    words.AnalysisOK = words.DistinctWords > 0;
}

QString CollectSpecialCharacters(const Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    QString joined;
    if (s.CBEx1)
        joined += s.Except1;
    if (s.CBEx2)
        joined += s.Except2;
    if (s.CBEx3)
        joined += s.Except3;
    if (s.CBEx4)
        joined += s.Except4;
    joined += s.Except5;
    // The sets are typed with spaces between the characters; the first character stays even if
    // it is a space.
    if (joined.size() > 1) {
        QString rest = joined.mid(1);
        rest.remove(QLatin1Char(' '));
        joined = joined.left(1) + rest;
    }
    if (ws.DataMode)
        joined.remove(QLatin1Char(':'));
    return joined;
}

void InvertWords(Workspace& ws)
{
    WordList& words = ws.Words;
    // Seeded once: a fixed seed then still gives every word a count of its own.
    SeedFromClock();
    for (size_t i = 0; i < words.WordTexts.size(); ++i) {
        if (i < words.WordCounts.size())
            words.WordCounts[i] = 10 + Random(52);
        words.WordTexts[i] = ReverseWord(words.WordTexts[i]);
    }
}

void AnalyseEachCharacter(Workspace& ws)
{
    // The file itself is read again, not loaded as the source: a one-line file has characters too,
    // and the loaded text and its counts stay as they are.
    const TextFileResult file = ReadTextFile(ws.CurrentTextFile);
    if (!file.ok) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QStringLiteral("Cannot open file \"%1\". %2").arg(ws.CurrentTextFile, file.error));
        return;
    }
    ws.UsedChars.clear();
    constexpr char32_t kHighestCode = 0x10FFFF; // every code point, the planes beyond the first included
    std::vector<bool> seen(kHighestCode + 1, false);
    for (const QString& line : file.lines) {
        for (char32_t code : line.trimmed().toUcs4())
            if (code >= 1 && code <= kHighestCode)
                seen[code] = true;
    }
    QString used;
    for (char32_t code = 1; code <= kHighestCode; ++code) {
        if (seen[code] && code != 10)
            used += QString::fromUcs4(&code, 1);
    }
    ws.UsedChars = used;
}

void EditExclusionsCharacters(Workspace& ws)
{
    ws.RestoreTextPending = true;
}

void TransferUsedCharacters(Workspace& ws)
{
    ws.Settings.Except5 = ws.UsedChars;
    EditExclusionsCharacters(ws);
}
