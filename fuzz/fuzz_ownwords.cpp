// Reads any bytes as an own-words file ("word: weight" lines) into the educational grid, then
// loads the own words as a run would; checks the grid's shape and the sizes it gives.
#include "base/Host.h"
#include "base/TextFile.h"
#include "engine/Educational.h"
#include "model/Workspace.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Messages (a refused run) go nowhere.
class SilentHost : public HeadlessHost
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons, const QString&) override
    {
        return MessageAnswer::Ok;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitLines(DecodeText(bytes));

    SilentHost host;
    Workspace ws(host);
    const int filled = FillEduGrid(ws, lines);
    Check(filled >= 0 && filled <= kOwnWordRows);
    Check(ws.EduStringGrid.RowCount() == kOwnWordRows + 1);
    const std::vector<OwnWordRow> rows = OwnWordRows(ws);
    Check(static_cast<int>(rows.size()) <= filled);
    for (const OwnWordRow& row : rows)
        Check(!row.word.isEmpty() && row.word == row.word.trimmed());

    // The first byte picks the font size slider.
    ws.Settings.EduFontSizeBar = 8 + (size > 0 ? data[0] % 27 : 0);
    ws.Settings.EduAmountBar = 25 + (size > 1 ? data[1] % 226 : 0);
    const bool loaded = LoadOwnWords(ws);
    bool anyWeight = false;
    for (const OwnWordRow& row : rows)
        anyWeight = anyWeight || row.weight > 0;
    Check(loaded == anyWeight);
    if (loaded) {
        Check(ws.Words.Amount >= 1 && ws.Words.Amount <= kOwnWordPositions);
        for (int p = 1; p <= kOwnWordPositions; ++p) {
            Check(OwnWordSize(ws, p) >= 0 && OwnWordSize(ws, p) <= 5 * ws.Settings.EduFontSizeBar);
            Check(!ws.Words.WordTexts[static_cast<size_t>(p)].isEmpty());
        }
    }
    return 0;
}
