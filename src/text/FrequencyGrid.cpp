#include "FrequencyGrid.h"

#include "model/Workspace.h"
#include "base/FileErrors.h"
#include "base/SaveFolders.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

QString WithSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    QString base = path;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + suffix;
}

} // namespace

namespace {

using GridRows = std::vector<std::vector<QString>>;

char32_t CodeOf(QChar c)
{
    return c.unicode();
}

char32_t CodeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// Rows sorted by a whole-number column come out as collating their keys would: a key is the number in
// eight digits, the row's old number, a line break and the rest of the row. The old numbers are
// distinct runs of digits and a line break sorts below every digit, so two keys differ before the
// rest of the row begins, and there collating equals comparing the characters, a shorter old
// number first where one begins the other.
//
// Where the number fits in eight digits and the old number in nine, the comparison is packed into
// one integer: the number in the high bits, then the old number's digits as 1-10 in four bits
// each, a 0 after the last.
template <typename Digits> std::optional<std::uint64_t> PackedKey(long long value, const Digits& oldNumber)
{
    constexpr long long kLargestEightDigits = 99999999;
    constexpr qsizetype kDigitsPacked = 9;
    const auto size = static_cast<qsizetype>(oldNumber.size());
    if (value < 0 || value > kLargestEightDigits || size == 0 || size > kDigitsPacked)
        return std::nullopt;
    std::uint64_t key = static_cast<std::uint64_t>(value);
    for (qsizetype i = 0; i < kDigitsPacked; ++i) {
        std::uint64_t digit = 0;
        if (i < size) {
            const char32_t c = CodeOf(oldNumber[i]);
            if (c < U'0' || c > U'9')
                return std::nullopt;
            digit = static_cast<std::uint64_t>(c - U'0') + 1;
        }
        key = key << 4 | digit;
    }
    return key;
}

bool OrderByPackedKeys(GridRows& rows, int column)
{
    std::vector<std::pair<std::uint64_t, size_t>> keyed;
    keyed.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<QString>& row = rows[i];
        if (row.empty() || static_cast<size_t>(column) >= row.size())
            return false;
        bool ok = false;
        const long long value = row[static_cast<size_t>(column)].trimmed().toLongLong(&ok);
        const std::optional<std::uint64_t> key = PackedKey(ok ? value : 0, QStringView(row[0]));
        if (!key)
            return false;
        keyed.emplace_back(*key, i);
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 1; i < keyed.size(); ++i)
        if (keyed[i].first == keyed[i - 1].first)
            return false;
    GridRows sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keyed)
        sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
    return true;
}

// The collated order of the keys (the sort column, then the whole row as one text).
void OrderRowsByText(GridRows& rows, int column)
{
    std::vector<QString> keys;
    keys.reserve(rows.size());
    QHash<QString, size_t> position;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::vector<QString>& row = rows[i];
        QString key;
        if (column == 1) {
            key = row.size() > 1 ? row[1] : QString();
        } else {
            bool ok = false;
            const long long number = static_cast<size_t>(column) < row.size()
                                         ? row[static_cast<size_t>(column)].trimmed().toLongLong(&ok)
                                         : 0;
            key = QStringLiteral("%1").arg(ok ? number : 0, 8, 10, QLatin1Char('0'));
        }
        key += QStringList(row.begin(), row.end()).join(QLatin1Char('\n'));
        position.insert(key, i);
        keys.push_back(std::move(key));
    }
    WordOrder().Sort(keys);
    // Equal keys are equal rows, so whichever of them lands at a place is the same.
    GridRows sorted;
    sorted.reserve(rows.size());
    for (const QString& key : keys)
        sorted.push_back(rows[position.value(key)]);
    rows = std::move(sorted);
}

void OrderRows(GridRows& rows, int column)
{
    if (column == 1 || !OrderByPackedKeys(rows, column))
        OrderRowsByText(rows, column);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].empty())
            rows[i][0] = QString::number(i + 1);
}

// Small numbers repeat (lengths, counts): their texts are made once and shared.
class NumberTexts
{
public:
    QString Text(long long value)
    {
        if (value < 0 || value >= kKept)
            return QString::number(value);
        QString& text = kept[static_cast<size_t>(value)];
        if (text.isNull())
            text = QString::number(value);
        return text;
    }

private:
    static constexpr long long kKept = 4096;
    std::vector<QString> kept = std::vector<QString>(static_cast<size_t>(kKept));
};

} // namespace

void FillFrequencyGrid(Workspace& ws)
{
    const QStringList& entries = ws.Words.WordEntries;
    const int rowCount = std::max(0, std::min<int>(ws.Words.DistinctWords, static_cast<int>(entries.size())));
    // The rows go in sorted by length, as sorting the grid by its length column would place them
    // (ties by the entry's number as text), so the grid is written once.
    std::vector<std::pair<std::uint64_t, int>> order;
    order.reserve(static_cast<size_t>(rowCount));
    bool packed = true;
    for (int i = 0; i < rowCount && packed; ++i) {
        const std::string oldNumber = std::to_string(i + 1);
        const std::optional<std::uint64_t> key =
            PackedKey(entries[i].size() - 9, std::string_view(oldNumber));
        packed = key.has_value();
        if (packed)
            order.emplace_back(*key, i);
    }
    NumberTexts numbers;
    GridRows rows;
    rows.reserve(static_cast<size_t>(rowCount) + 1);
    rows.push_back({QStringLiteral("nr."), ws.Lang(SectionInterface(), 233), QStringLiteral("len"),
                    ws.Lang(SectionInterface(), 79)});
    if (packed) {
        std::sort(order.begin(), order.end());
        for (size_t r = 0; r < order.size(); ++r) {
            const QString& entry = entries[order[r].second];
            rows.push_back({QString::number(r + 1), EntryWord(entry), numbers.Text(entry.size() - 9),
                            numbers.Text(EntryCount(entry))});
        }
    } else {
        GridRows data;
        for (int i = 0; i < rowCount; ++i) {
            const QString& entry = entries[i];
            data.push_back({QString::number(i + 1), EntryWord(entry), QString::number(entry.size() - 9),
                            QString::number(EntryCount(entry))});
        }
        if (data.size() >= 2)
            OrderRows(data, 2);
        std::move(data.begin(), data.end(), std::back_inserter(rows));
    }
    ws.FreqGrid.TakeRows(4, std::move(rows));
    ws.FreqGrid.SetRowCount(ws.Words.DistinctWords + 1);
}

void SortGridByColumn(StringTable& grid, int column)
{
    if (column < 1 || column > 3 || grid.RowCount() < 3)
        return;
    GridRows rows;
    rows.reserve(static_cast<size_t>(grid.RowCount() - 1));
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.push_back(grid.Row(r));
    OrderRows(rows, column);
    for (size_t i = 0; i < rows.size(); ++i)
        grid.SetRow(static_cast<int>(i) + 1, std::move(rows[i]));
}

QString FrequencyDataLine(const QString& word, const QString& count)
{
    QString line = word + QLatin1Char(':') + count;
    if (line.startsWith(QLatin1Char(' ')))
        line.remove(0, 1);
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    line.replace(QLatin1Char(' '), QLatin1Char('~'));
    line.replace(QStringLiteral(":"), QStringLiteral(": "));
    return line;
}

QStringList FrequencyDataLines(const StringTable& grid)
{
    QStringList lines;
    for (int r = 1; r < grid.RowCount(); ++r)
        lines.append(FrequencyDataLine(grid.Cell(1, r), grid.Cell(2, r)));
    return lines;
}

QStringList CommaSeparatedLines(const StringTable& grid)
{
    QStringList lines;
    // A grid of weighed words has a sixth column, the count in the text, which goes out too.
    const bool weighed = grid.ColumnCount() > 5;
    for (int r = 0; r < grid.RowCount(); ++r) {
        QString line = grid.Cell(1, r) + QLatin1Char(',') + grid.Cell(2, r) + QLatin1Char(',') +
                       grid.Cell(3, r) + QLatin1Char(',') + grid.Cell(4, r);
        if (weighed)
            line += QLatin1Char(',') + grid.Cell(5, r);
        lines.append(line);
    }
    return lines;
}

QString SaveFrequencyData(Workspace& ws, const QString& path, FrequencyFormat format)
{
    const bool data = format == FrequencyFormat::FrequencyData;
    QString target = WithSuffix(path, data ? QStringLiteral(".txt") : QStringLiteral(".csv"));
    const QString first = ws.Lang(QStringLiteral("educational"), 21) + QLatin1Char(' ') +
                          ws.Lang(QStringLiteral("educational"), 22);
    if (!ResolveSaveFolder(ws.host, target, first, ws.Lang(QStringLiteral("educational"), 23)))
        return {};
    const QStringList lines = data ? FrequencyDataLines(ws.StringGrid) : CommaSeparatedLines(ws.StringGrid);
    const Result<void> written = WriteTextFile(target, lines, TextEncoding::Utf8);
    if (!written.Ok()) {
        ShowWriteError(ws.host, target, written.Text());
        return {};
    }
    return target;
}

QString SaveFrequencyDataCommand(Workspace& ws)
{
    const auto request = FileDialogRequest::Save(
        QStringLiteral("SaveUpdateDialog"), QStringLiteral("Save frequency data in a text file"),
        QStringLiteral("Text files (*.txt)|*.txt|Excel files (*.csv)|*.csv"), ws.Folders.Sources);
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    const bool csv = QFileInfo(chosen).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    return SaveFrequencyData(ws, chosen,
                             csv ? FrequencyFormat::CommaSeparated : FrequencyFormat::FrequencyData);
}

bool SortFrequencyGridByHeader(Workspace& ws, int column, int row)
{
    if (FrequencyGridPointer(column, row) != GridPointer::Hand)
        return false;
    SortGridByColumn(ws.FreqGrid, column);
    return true;
}

GridPointer FrequencyGridPointer(int column, int row)
{
    return row == 0 && column >= 1 && column <= 3 ? GridPointer::Hand : GridPointer::Default;
}
