// Any bytes as the body of a fetched web page: decoded as the fetch decodes it, every line cleaned
// of markup words and non-letters, and the cleaned lines made the source and counted, as the web
// page command does after its download. Checks what a cleaned line and the word list must look like.
#include "FuzzSupport.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

using fuzz::Check;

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
    static const char* const kMarkupWords[] = {
        "script", "body", "html",  "div",   "br",  "http", "www",  "tr", "td", "href", "head", "meta",
        "link",   "css",  "class", "table", "img", "alt",  "nbsp", "h1", "h2", "h3",   "UL",   "LI"};
    for (const char* word : kMarkupWords)
        Check(!cleaned.contains(QLatin1String(word)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1 << 18))
        return 0;
    const QString text =
        DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QStringList lines = SplitLines(text);
    QStringList cleaned;
    for (const QString& line : lines) {
        const QString one = CleanFetchedLine(line);
        CheckCleanedLine(one);
        if (!one.isEmpty())
            cleaned.append(one);
    }

    fuzz::SilentHost host;
    Workspace ws(host);
    ws.Settings.WordCutBar = 1 + (size > 0 ? data[0] % 10 : 0);
    ws.WorkingText = {QStringLiteral("left over from the last source")};
    TakePageText(ws, text);
    // The cleaned lines are never empty, so the detection of frequency data drops none of them.
    Check(ws.WorkingText.size() == cleaned.size());
    Check(ws.LoadedText == ws.WorkingText && ws.LineCount == ws.WorkingText.size());
    CountWords(ws);
    const WordList& words = ws.Words;
    Check(words.DistinctWords == words.WordEntries.size());
    const WordOrder order;
    for (qsizetype i = 0; i < words.WordEntries.size(); ++i) {
        const QString& entry = words.WordEntries[i];
        Check(entry.size() > 9 && entry[8] == QLatin1Char(' '));
        Check(EntryWord(entry).size() >= ws.Settings.WordCutBar);
        if (i > 0)
            Check(!order.Less(entry, words.WordEntries[i - 1]));
    }
    return 0;
}
