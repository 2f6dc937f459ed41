#include "WordCounter.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/Keyness.h"
#include "text/StopwordLists.h"
#include "text/WordSort.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <thread>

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

// A set of characters: those of the first plane in a bit table, the others in a set.
class CharacterSet
{
public:
    explicit CharacterSet(const QString& characters) : inFirstPlane(0x10000, false)
    {
        for (char32_t code : characters.toUcs4()) {
            if (code < 0x10000)
                inFirstPlane[code] = true;
            else
                beyond.insert(code);
            any = true;
        }
    }
    [[nodiscard]] bool Empty() const { return !any; }
    [[nodiscard]] bool Contains(char32_t code) const
    {
        return code < 0x10000 ? static_cast<bool>(inFirstPlane[code]) : beyond.contains(code);
    }

private:
    std::vector<bool> inFirstPlane;
    QSet<char32_t> beyond;
    bool any = false;
};

// Calls found(i, width) for each character of the set in line, a surrogate pair counting as one
// character; stops early when found returns false.
template <typename Found> void FindCharacters(const QString& line, const CharacterSet& set, Found&& found)
{
    const qsizetype n = line.size();
    const QChar* data = line.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = data[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(code) && i + 1 < n && data[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(data[i], data[i + 1]);
            width = 2;
        }
        if (set.Contains(code) && !found(i, width))
            return;
        i += width - 1;
    }
}

// Replaces every character of the set by a space.
void RemoveCharacters(QStringList& lines, const QString& characters)
{
    const CharacterSet set(characters);
    if (set.Empty())
        return;
    for (QString& line : lines) {
        QString out;
        qsizetype copied = 0;
        FindCharacters(line, set, [&](qsizetype i, qsizetype width) {
            if (out.isNull())
                out.reserve(line.size());
            out.append(QStringView(line).mid(copied, i - copied));
            out += QLatin1Char(' ');
            copied = i + width;
            return true;
        });
        if (!out.isNull()) {
            out.append(QStringView(line).mid(copied));
            line = out;
        }
    }
}

// Whether any line holds a character of the set.
bool AnyCharacterIn(const QStringList& lines, const QString& characters)
{
    const CharacterSet set(characters);
    if (set.Empty())
        return false;
    bool any = false;
    for (const QString& line : lines) {
        FindCharacters(line, set, [&any](qsizetype, qsizetype) {
            any = true;
            return false;
        });
        if (any)
            return true;
    }
    return false;
}

// Counts distinct tokens: an open-addressing table of small slots (a hash and the number of an
// entry) over a list of entries, each a view into the prepared lines with its count, so that a
// token costs neither a string of its own nor a comparison of characters with anything but its own
// word, and the table stays small enough to stay in the caches.
class TokenTable
{
public:
    struct Entry
    {
        const QChar* data = nullptr;
        qsizetype size = 0;
        long long count = 0;
    };

    TokenTable() : slots(kFirstSize) {}

    void Add(QStringView token, long long times = 1)
    {
        const auto hash = static_cast<std::uint32_t>(qHash(token, 0));
        size_t i = hash & (slots.size() - 1);
        for (;;) {
            Slot& slot = slots[i];
            if (slot.entry == 0) {
                entries.push_back({token.data(), token.size(), times});
                slot = {hash, static_cast<std::uint32_t>(entries.size())};
                if (entries.size() * 2 > slots.size())
                    Grow();
                return;
            }
            if (slot.hash == hash) {
                Entry& entry = entries[slot.entry - 1];
                if (entry.size == token.size() && std::equal(token.begin(), token.end(), entry.data)) {
                    entry.count += times;
                    return;
                }
            }
            i = (i + 1) & (slots.size() - 1);
        }
    }

    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0; // the entry's number from 1, 0 for a free slot
    };

    static constexpr size_t kFirstSize = 4096;

    void Grow()
    {
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.entry == 0)
                continue;
            size_t i = slot.hash & (slots.size() - 1);
            while (slots[i].entry != 0)
                i = (i + 1) & (slots.size() - 1);
            slots[i] = slot;
        }
    }

    std::vector<Slot> slots;
    std::vector<Entry> entries;
};

bool EqualAsciiLower(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = static_cast<char16_t>(y + 32);
        if (x != y)
            return false;
    }
    return true;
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

    ws.host.Show(Shown::DistinctWords,
                 ws.Lang(SectionInterface(), 21) + QStringLiteral(": %1").arg(words.DistinctWords));
    ws.SetStatus(ws.Lang(SectionInterface(), 61));
    words.AnalysisOK = true;
}

} // namespace

QString WordEntry(long long count, const QString& word)
{
    long long kept = std::clamp(count, 0LL, kLargestCount);
    QString entry(9 + word.size(), Qt::Uninitialized);
    QChar* data = entry.data();
    for (int i = 7; i >= 0; --i) {
        data[i] = QChar(static_cast<char16_t>(u'0' + kept % 10));
        kept /= 10;
    }
    data[8] = QLatin1Char(' ');
    std::copy(word.constBegin(), word.constEnd(), data + 9);
    return entry;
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
    return FromCodePoints(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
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

namespace {

// Below this many lines a second counting thread costs more than it saves.
constexpr qsizetype kLinesForTwoThreads = 4000;

struct LineOptions
{
    bool upper = false;
    bool lower = false;
    int minimumLength = 0;
};

// Prepares one stored line for counting (case, the data value cut off at the colon) and keeps the
// prepared text in kept, calls onToken with every token long enough (a "~" in a token made a
// space, in a text of its own in kept), and makes every "  " of the stored line " ". A double
// space only makes empty tokens, so the tokens are the same before and after. Returns the line's
// data value.
template <typename OnToken>
int CountLine(QString& stored, const LineOptions& options, std::deque<QString>& kept, OnToken&& onToken)
{
    QString prepared = stored;
    ApplyCase(prepared, options.upper, options.lower);
    const int value = SplitDataLine(prepared);
    const bool cut = prepared.size() != stored.size();
    kept.push_back(std::move(prepared));
    const QString& line = kept.back();

    bool doubleSpace = false;
    bool tilde = false;
    qsizetype start = 0;
    const qsizetype n = line.size();
    const QChar* data = line.constData();
    // The line ends as if a space followed it.
    for (qsizetype pos = 0; pos <= n; ++pos) {
        if (pos < n && data[pos] != QLatin1Char(' ')) {
            tilde = tilde || data[pos] == QLatin1Char('~');
            continue;
        }
        const qsizetype length = pos - start;
        if (length >= options.minimumLength && length > 0) {
            QStringView token(data + start, length);
            if (tilde) {
                kept.push_back(token.toString().replace(QLatin1Char('~'), QLatin1Char(' ')));
                token = kept.back();
            }
            onToken(token);
        } else if (length == 0 && pos > 0 && pos < n) {
            doubleSpace = true;
        }
        tilde = false;
        start = pos + 1;
    }
    if (cut ? stored.contains(QLatin1String("  ")) : doubleSpace)
        stored.replace(QStringLiteral("  "), QStringLiteral(" "));
    return value;
}

// Counting again, in the same way, lines the last count counted finds what it found: a run's Start
// counts the text that loading it counted a moment before. That holds while not a line has changed
// since (the lines are still the very ones counted) and no special character to remove at Start
// occurs. Start restores the text as the load found it, which the count then leaves as it left it
// then; a text counted once already only has the double spaces the count left made single again
// (a run of four spaces becomes two in one count).
bool RepeatLastCount(Workspace& ws, const LineOptions& options, qsizetype lineCount, bool removes)
{
    TextState::CountMemo& last = ws.LastCount;
    const auto same = [&ws](const QStringList& lines) {
        return !lines.isEmpty() && lines.size() == ws.WorkingText.size() &&
               lines.constData() == ws.WorkingText.constData();
    };
    if (removes || last.upper != options.upper || last.lower != options.lower ||
        last.minimumLength != options.minimumLength || last.dataMode != ws.DataMode ||
        last.lineCount != lineCount)
        return false;
    if (same(last.found)) {
        ws.WorkingText = last.left;
    } else if (same(last.left)) {
        const auto doubled = [](const QString& line) { return line.contains(QLatin1String("  ")); };
        if (std::any_of(ws.WorkingText.cbegin(), ws.WorkingText.cbegin() + lineCount, doubled)) {
            last.found = ws.WorkingText;
            for (qsizetype i = 0; i < lineCount; ++i)
                if (doubled(ws.WorkingText.at(i)))
                    ws.WorkingText[i].replace(QStringLiteral("  "), QStringLiteral(" "));
            last.left = ws.WorkingText;
        }
    } else {
        return false;
    }
    // The person sees the count end as a count ends, and waiting window messages run.
    ws.SetStatus(QStringLiteral("Sorting..."));
    ws.host.ProcessEvents();
    ws.Words.WordEntries = last.entries;
    FinishCount(ws);
    return true;
}

StopwordLists& ListsFor(const Workspace& ws)
{
    static std::unique_ptr<StopwordLists> lists;
    const QString folder = StopwordFolder(ws.Folders.Root, ws.Folders.Program);
    if (!lists || lists->Folder() != folder)
        lists = std::make_unique<StopwordLists>(folder);
    return *lists;
}

// The entries of a count that knows the language, weighed against the reference when keyness is
// on, become the word list: ordered by count (or weight), ties in the word order.
void FillEntries(Workspace& ws, LanguageCountResult& result, const LanguageCountOptions& options)
{
    const GenerationSettings& s = ws.Settings;
    if (s.KeynessBox) {
        LanguageCountOptions same = options;
        same.language = result.language;
        const Result<ReferenceCounts> reference = LoadReference(s.ReferenceFile, same, ListsFor(ws));
        if (reference) {
            WeighEntries(result.entries, reference.Value(), s.KeynessMethodBox == 1);
            // The overview shows each word's count in the text beside the weight that sizes it.
            ws.LastCountedWith.weighed = true;
            for (const CountedEntry& entry : result.entries)
                ws.LastCountedWith.countOf.insert(entry.shown, entry.count);
        } else {
            ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                                ws.Lang(SectionMessages(), 110) + QLatin1Char('\n') + reference.Text());
            for (CountedEntry& entry : result.entries)
                entry.weight = static_cast<double>(entry.count);
        }
    }
    struct Counted
    {
        long long count;
        size_t entry;
    };
    std::vector<QString> shown;
    shown.reserve(result.entries.size());
    for (const CountedEntry& entry : result.entries)
        shown.push_back(entry.shown);
    std::vector<Counted> counted;
    for (size_t position : WordOrder().SortedPositions(shown)) {
        const CountedEntry& entry = result.entries[position];
        long long count = entry.count;
        if (s.KeynessBox) {
            // A word no more frequent here than there has no weight and is left out.
            if (entry.weight <= 0)
                continue;
            count = std::max<long long>(1, std::llround(entry.weight));
        }
        counted.push_back({std::clamp(count, 0LL, kLargestCount), position});
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const Counted& a, const Counted& b) { return a.count < b.count; });
    WordList& words = ws.Words;
    words.WordEntries.reserve(static_cast<qsizetype>(counted.size()));
    for (const Counted& c : counted)
        words.WordEntries.append(WordEntry(c.count, result.entries[c.entry].shown));
}

// Says what a count that knew the language counted with: in the status bar in the window's
// language, and in the run report during a run.
void ReportCounting(Workspace& ws, const LanguageCountResult& result, const LanguageCountOptions& options)
{
    CountedWith& counted = ws.LastCountedWith;
    LanguageCountResult told = result;
    told.entries.clear(); // what the line tells, without the words
    // Keyness: the method and the reference's name, after what the count did.
    QString method;
    QString reference;
    if (ws.Settings.KeynessBox) {
        method =
            ws.Settings.KeynessMethodBox == 1 ? QStringLiteral("TF-IDF") : QStringLiteral("Log-likelihood");
        reference = QFileInfo(ws.Settings.ReferenceFile).fileName();
    }
    const auto describe = [told, options, method, reference](const SummaryText& translated) {
        const auto text = [&translated](int key, const char* english) {
            const QString shown = translated ? translated(key).trimmed() : QString();
            return shown.isEmpty() ? QString::fromLatin1(english) : shown;
        };
        QString line = LanguageCountSummary(told, options, translated);
        if (!method.isEmpty())
            line += QStringLiteral("; %1: %2; %3: %4")
                        .arg(text(369, "Weight"), method, text(370, "Reference"), reference);
        return line;
    };
    counted.describe = [&ws, describe] {
        const QString caption = ws.Lang(SectionInterface(), 360).trimmed();
        return (caption.isEmpty() ? QStringLiteral("Counting by language") : caption) + QStringLiteral(": ") +
               describe([&ws](int key) { return ws.Lang(SectionInterface(), key); });
    };
    counted.summary = counted.describe();
    counted.english = describe({});
    if (ws.RunInProgress)
        ws.RunReport.append(QStringLiteral("Counting by language: ") + counted.english);
    ws.host.Show(Shown::CountReport, counted.summary);
}

// A plain count counted with none of the options: the status bar's line of them goes.
void ForgetCountingByLanguage(Workspace& ws)
{
    if (ws.LastCountedWith.summary.isEmpty() && !ws.LastCountedWith.weighed)
        return;
    ws.LastCountedWith = {};
    ws.host.Show(Shown::CountReport, QString());
}

// The entries of a frequency file counted again with the options: their words and counts as the
// plain count of the file found them.
LanguageCountResult CountKnowingFrequencies(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    const LanguageCountOptions options = LanguageOptionsOf(s, QString());
    std::vector<std::pair<QString, long long>> words;
    words.reserve(static_cast<size_t>(ws.Words.WordEntries.size()));
    for (const QString& entry : std::as_const(ws.Words.WordEntries))
        words.emplace_back(EntryWord(entry), EntryCount(entry));
    ws.Words.WordEntries.clear();
    ws.LastCountedWith = {};
    LanguageCountResult result = CountLanguageEntries(words, options, ListsFor(ws));
    FillEntries(ws, result, options);
    ws.LastCount = {};
    ws.LastCount.lineCount = -1;
    ReportCounting(ws, result, options);
    FinishCount(ws);
    return result;
}

LanguageCountResult CountKnowingLanguage(Workspace& ws, qsizetype lineCount, bool removes)
{
    const GenerationSettings& s = ws.Settings;
    const LanguageCountOptions options = LanguageOptionsOf(s, removes ? ws.PuncEdit : QString());
    // Counted from the lines as they are, so that a removed mark still ends its clause; the
    // working text loses its special characters as in every run.
    const QStringList original = ws.WorkingText;
    if (removes)
        RemoveCharacters(ws.WorkingText, ws.PuncEdit);
    ws.SetStatus(QStringLiteral("Sorting..."));
    ws.host.ProcessEvents();
    LanguageCountResult result = CountLanguageLines(original, lineCount, options, ListsFor(ws));
    for (qsizetype i = 0; i < lineCount; ++i)
        if (ws.WorkingText.at(i).contains(QLatin1String("  ")))
            ws.WorkingText[i].replace(QStringLiteral("  "), QStringLiteral(" "));
    ws.LastCountedWith = {};
    FillEntries(ws, result, options);
    // The next plain count counts again.
    ws.LastCount = {};
    ws.LastCount.lineCount = -1;
    ReportCounting(ws, result, options);
    FinishCount(ws);
    return result;
}

} // namespace

LanguageCountResult CountWords(Workspace& ws)
{
    WordList& words = ws.Words;
    GenerationSettings& s = ws.Settings;
    words.WordEntries.clear();
    words.Amount = s.AmountBar;
    words.SizeArrays(words.Amount + 2);

    LineOptions options;
    options.upper = s.RadioBtn1;
    options.lower = s.RadioBtn3 && !s.RadioBtn1;
    options.minimumLength = s.WordCutBar;
    const qsizetype lineCount = std::min<qsizetype>(ws.LineCount, ws.WorkingText.size());
    const bool removes = ws.RunInProgress && AnyCharacterIn(ws.WorkingText, ws.PuncEdit);
    if (!s.EditBox && !ws.DataMode && LanguageCountingOn(s))
        return CountKnowingLanguage(ws, lineCount, removes);
    // A frequency file is counted plainly first, and its entries then with the options.
    const bool knowingCounts = !s.EditBox && ws.DataMode && LanguageCountingOn(s);
    if (!s.EditBox && !knowingCounts)
        ForgetCountingByLanguage(ws);
    if (!s.EditBox && !knowingCounts && RepeatLastCount(ws, options, lineCount, removes))
        return {};

    const QStringList found = removes ? QStringList() : ws.WorkingText;
    if (removes)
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
        return {};
    }

    // Counting distinct tokens in a hash gives the same groups as sorting every token would. The
    // keys are views into the prepared lines, which stay alive until the counts are read, so a
    // token costs no string of its own; only a token with a "~" (a space within a word) does.
    // A long text is counted in two halves at once, the second half by a helper thread with a
    // table of its own; this thread alone talks to the person.
    TokenTable tokenCounts;
    TokenTable secondCounts;
    std::deque<QString> keptText;
    std::deque<QString> secondKept;
    const bool twoThreads = !ws.DataMode && lineCount >= kLinesForTwoThreads;
    const qsizetype firstEnd = twoThreads ? lineCount / 2 : lineCount;
    ws.WorkingText.detach();
    std::thread helper;
    if (twoThreads) {
        helper = std::thread([&ws, &options, &secondCounts, &secondKept, firstEnd, lineCount] {
            for (qsizetype i = firstEnd; i < lineCount; ++i)
                CountLine(ws.WorkingText[i], options, secondKept,
                          [&secondCounts](QStringView token) { secondCounts.Add(token); });
        });
    }
    int sinceEvents = 0;
    for (qsizetype i = 0; i < firstEnd; ++i) {
        QStringView lastKept;
        bool keptAny = false;
        const int lineCountValue = CountLine(ws.WorkingText[i], options, keptText, [&](QStringView token) {
            if (ws.DataMode)
                lastKept = token;
            else
                tokenCounts.Add(token);
            keptAny = true;
            if (++sinceEvents >= kTokensPerEventCheck) {
                sinceEvents = 0;
                ws.host.ProcessEvents();
            }
        });
        if (ws.DataMode && keptAny)
            words.WordEntries.append(WordEntry(lineCountValue, lastKept.toString()));
        if ((i + 1) % 10 == 0)
            ShowLinePercent(ws, (i + 1) * lineCount / std::max<qsizetype>(firstEnd, 1), lineCount);
    }
    if (helper.joinable()) {
        helper.join();
        for (const TokenTable::Entry& entry : secondCounts.Entries())
            tokenCounts.Add(QStringView(entry.data, entry.size), entry.count);
    }

    ws.SetStatus(QStringLiteral("Sorting..."));
    ws.host.ProcessEvents();
    const WordOrder order;

    if (!ws.DataMode) {
        const std::vector<TokenTable::Entry>& taken = tokenCounts.Entries();
        std::vector<QString> distinct;
        distinct.reserve(taken.size());
        for (const TokenTable::Entry& entry : taken)
            distinct.push_back(QString(entry.data, entry.size));
        const std::vector<size_t> sorted = order.SortedPositions(distinct);

        // Runs of neighbours equal after ASCII lower-casing make one entry each, spelled as the
        // run's last token. The entries are then ordered by count, stably: the full order of the
        // entries is the count in eight digits first, then the word order they already follow.
        struct Counted
        {
            long long count;
            size_t word;
        };
        std::vector<Counted> counted;
        counted.reserve(sorted.size());
        const size_t total = sorted.size();
        size_t i = 0;
        while (i < total) {
            const QString& first = distinct[sorted[i]];
            long long count = taken[sorted[i]].count;
            size_t j = i + 1;
            while (j < total && EqualAsciiLower(distinct[sorted[j]], first)) {
                count += taken[sorted[j]].count;
                ++j;
            }
            counted.push_back({std::clamp(count, 0LL, kLargestCount), sorted[j - 1]});
            i = j;
            if (counted.size() % 10 == 0)
                ShowLinePercent(ws, static_cast<qsizetype>(i), static_cast<qsizetype>(total));
        }
        std::stable_sort(counted.begin(), counted.end(),
                         [](const Counted& a, const Counted& b) { return a.count < b.count; });
        words.WordEntries.reserve(static_cast<qsizetype>(counted.size()));
        for (const Counted& c : counted)
            words.WordEntries.append(WordEntry(c.count, distinct[c.word]));
    }

    ws.SetStatus(QStringLiteral("Sorting..."));
    // A frequency file's entries are counted again with the options that apply to counts.
    if (knowingCounts)
        return CountKnowingFrequencies(ws);
    if (ws.DataMode)
        order.Sort(words.WordEntries);
    ws.LastCount = {found,         ws.WorkingText,        words.WordEntries, options.upper,
                    options.lower, options.minimumLength, ws.DataMode,       static_cast<int>(lineCount)};
    FinishCount(ws);
    return {};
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
    const Result<TextFileContents> file = ReadTextFile(ws.CurrentTextFile);
    if (!file.Ok()) {
        ws.host.ShowMessage(
            MessageKind::Error, MessageButtons::Ok,
            QStringLiteral("Cannot open file \"%1\". %2").arg(ws.CurrentTextFile, file.Text()));
        return;
    }
    ws.UsedChars.clear();
    constexpr char32_t kHighestCode = 0x10FFFF; // every code point, the planes beyond the first included
    std::vector<bool> seen(kHighestCode + 1, false);
    for (const QString& line : file.Value().lines) {
        for (char32_t code : line.trimmed().toUcs4())
            if (code >= 1 && code <= kHighestCode)
                seen[code] = true;
    }
    QString used;
    for (char32_t code = 1; code <= kHighestCode; ++code) {
        if (seen[code] && code != 10)
            used += FromCodePoints(&code, 1);
    }
    ws.UsedChars = used;
}

void EditExclusionsCharacters(Workspace& ws)
{
    ws.RestoreTextPending = true;
}

void ShowCountReport(Workspace& ws)
{
    CountedWith& counted = ws.LastCountedWith;
    if (counted.describe)
        counted.summary = counted.describe();
    ws.host.Show(Shown::CountReport, counted.summary);
}

bool ChooseReferenceFile(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    const bool tfIdf = s.KeynessMethodBox == 1;
    const QFileInfo current(s.ReferenceFile);
    QString folder = ws.Folders.Sources;
    QString name;
    if (!s.ReferenceFile.isEmpty() && current.isDir()) {
        folder = current.absoluteFilePath();
    } else if (!s.ReferenceFile.isEmpty() && current.absoluteDir().exists()) {
        folder = current.absolutePath();
        name = current.fileName();
    }
    const QString title = ws.Lang(SectionInterface(), 370).trimmed();
    const auto request = FileDialogRequest::Open(
        QStringLiteral("OpenReferenceDialog"), title.isEmpty() ? QStringLiteral("Reference") : title,
        QStringLiteral("Text files (*.txt)|*.txt|All files (*)|*"), folder, name);
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return false;
    const QString reference = tfIdf ? QFileInfo(chosen).absolutePath() : chosen;
    if (reference == s.ReferenceFile)
        return false;
    s.ReferenceFile = reference;
    EditExclusionsCharacters(ws);
    return true;
}

void TransferUsedCharacters(Workspace& ws)
{
    ws.Settings.Except5 = ws.UsedChars;
    EditExclusionsCharacters(ws);
}
