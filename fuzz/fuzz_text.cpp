// Reads any bytes as a source text file, the way the program opens one: decoded, taken as a text
// or as frequency data, counted, and shown in the frequency grid; checks what the word list must
// always look like. (A fetched page's cleaning has a target of its own, fuzz_webpage.)
#include "FuzzSupport.h"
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

using fuzz::Check;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Enough of a text to find faults without one input taking long.
    if (size > (1 << 18))
        return 0;
    const QString path = fuzz::InputFile(data, size, QStringLiteral("source.txt"));

    fuzz::SilentHost host;
    Workspace ws(host);
    // The first byte picks the settings that shape the tokens.
    const unsigned char pick = size > 0 ? data[0] : 0;
    ws.Settings.WordCutBar = 1 + pick % 10;
    ws.Settings.RadioBtn1 = pick & 0x10;
    ws.Settings.RadioBtn3 = pick & 0x20;
    ws.Settings.RadioBtn2 = !ws.Settings.RadioBtn1 && !ws.Settings.RadioBtn3;
    ws.RunInProgress = pick & 0x40;
    ws.PuncEdit = QStringLiteral(",.;!?");

    const qsizetype lineCount =
        SplitLines(DecodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                      static_cast<qsizetype>(size))))
            .size();
    if (!ReadText(ws, path)) {
        // Only a text of fewer than two lines is refused.
        Check(lineCount < 2);
        return 0;
    }
    // Counting works on the working text (it takes out the deleted characters); the loaded text
    // keeps the lines as read, less the empty ones the detection of data dropped.
    Check(ws.LoadedText.size() <= lineCount && ws.LineCount == ws.LoadedText.size());
    CheckEntries(ws);
    Check(ws.Settings.AmountBar >= 1 && ws.Settings.AmountBar <= 250);
    return 0;
}
