// Reads any bytes as a source text: decodes them, decides whether they are a data file, counts the
// words, and cleans every line as a fetched page line; checks what the word list and the cleaned
// lines must always look like.
#include "base/Host.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

// Enough lines to find faults without one input taking long.
constexpr qsizetype kMaxLines = 4000;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The command line's host without its messages on stderr: every question is answered yes.
class SilentHost : public HeadlessHost
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons buttons, const QString&) override
    {
        switch (buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo: return MessageAnswer::Yes;
        case MessageButtons::OkCancel: return MessageAnswer::Ok;
        }
        return MessageAnswer::Ok;
    }
};

void CheckEntries(const Workspace& ws)
{
    const WordList& words = ws.Words;
    Check(words.DistinctWords == words.WordEntries.size());
    Check(words.AnalysisOK == !words.WordEntries.isEmpty());
    const WordOrder order;
    QSet<QString> lowered;
    for (qsizetype i = 0; i < words.WordEntries.size(); ++i) {
        const QString& entry = words.WordEntries[i];
        Check(entry.size() > 9 && entry[8] == QLatin1Char(' '));
        Check(EntryCount(entry) >= 0);
        const QString word = EntryWord(entry);
        Check(word.size() >= ws.Settings.WordCutBar);
        Check(!word.contains(QLatin1Char('~')) && !word.contains(QLatin1Char(':')));
        if (i > 0)
            Check(!order.Less(entry, words.WordEntries[i - 1]));
        if (!ws.DataMode) {
            // Spellings that differ only in ASCII case make one entry.
            const QString key = AsciiLower(word);
            Check(!lowered.contains(key));
            lowered.insert(key);
            Check(EntryCount(entry) >= 1);
        }
    }
}

void CheckCleanedLine(const QString& cleaned)
{
    if (cleaned.isEmpty())
        return;
    Check(cleaned.size() >= 2);
    Check(!cleaned.startsWith(QLatin1Char(' ')));
    Check(!cleaned.contains(QStringLiteral("  ")));
    for (const QChar c : cleaned) {
        const char16_t u = c.unicode();
        const bool asciiLetter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        Check(u == 0 || u == u' ' || u > 255 || asciiLetter);
    }
    static const char* const kMarkupWords[] = {"script", "body", "html", "div",  "br",  "http", "www", "tr",
                                               "td",     "href", "head", "meta", "link", "css", "class", "table",
                                               "img",    "alt",  "nbsp", "h1",   "h2",  "h3",   "UL",  "LI"};
    for (const char* word : kMarkupWords)
        Check(!cleaned.contains(QLatin1String(word)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList lines = SplitLines(DecodeText(bytes));
    if (lines.size() > kMaxLines)
        lines.resize(kMaxLines);

    SilentHost host;
    Workspace ws(host);
    // The first byte picks the settings that shape the tokens.
    const unsigned char pick = size > 0 ? data[0] : 0;
    ws.Settings.WordCutBar = 1 + pick % 10;
    ws.Settings.RadioBtn1 = pick & 0x10;
    ws.Settings.RadioBtn3 = pick & 0x20;
    ws.Settings.RadioBtn2 = !ws.Settings.RadioBtn1 && !ws.Settings.RadioBtn3;
    ws.RunInProgress = pick & 0x40;
    ws.PuncEdit = QStringLiteral(",.;!?");

    ws.WorkingText = lines;
    DetectDataFile(ws);
    Check(ws.WorkingText.size() <= lines.size());
    if (ws.DataMode) {
        for (const QString& line : std::as_const(ws.WorkingText))
            Check(!line.isEmpty());
    }
    ws.LoadedText = ws.WorkingText;
    ws.LineCount = static_cast<int>(ws.WorkingText.size());
    CountWords(ws);
    CheckEntries(ws);

    for (const QString& line : std::as_const(lines))
        CheckCleanedLine(CleanFetchedLine(line));
    return 0;
}
