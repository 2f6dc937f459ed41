#include "FrequencyGrid.h"

#include "model/Workspace.h"
#include "base/SaveFolders.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString RowContent(const StringTable& grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        cells.append(grid.Cell(c, row));
    return cells.join(QLatin1Char('\n'));
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    QString base = path;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + suffix;
}

} // namespace

void FillFrequencyGrid(Workspace& ws)
{
    StringTable& grid = ws.FreqGrid;
    const QStringList& entries = ws.Words.WordEntries;
    grid.Resize(4, ws.Words.DistinctWords + 1);
    grid.SetCell(0, 0, QStringLiteral("nr."));
    grid.SetCell(1, 0, ws.Lang(SectionInterface(), 233));
    grid.SetCell(2, 0, QStringLiteral("len"));
    grid.SetCell(3, 0, ws.Lang(SectionInterface(), 79));
    const int rows = std::min<int>(ws.Words.DistinctWords, static_cast<int>(entries.size()));
    for (int i = 0; i < rows; ++i) {
        const QString& entry = entries[i];
        grid.SetRow(i + 1, {QString::number(i + 1), EntryWord(entry), QString::number(entry.size() - 9),
                            QString::number(EntryCount(entry))});
    }
    SortGridByColumn(grid, 2);
}

void SortGridByColumn(StringTable& grid, int column)
{
    if (column < 1 || column > 3 || grid.RowCount() < 3)
        return;
    struct Keyed
    {
        QString key;
        std::vector<QString> row;
    };
    std::vector<QString> keys;
    std::vector<Keyed> rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        QString key;
        if (column == 1) {
            key = grid.Cell(1, r);
        } else {
            bool ok = false;
            const long long number = grid.Cell(column, r).trimmed().toLongLong(&ok);
            key = QStringLiteral("%1").arg(ok ? number : 0, 8, 10, QLatin1Char('0'));
        }
        key += RowContent(grid, r);
        rows.push_back({key, grid.Row(r)});
    }
    const WordOrder order;
    std::vector<QString> sortedKeys;
    sortedKeys.reserve(rows.size());
    for (const auto& k : rows)
        sortedKeys.push_back(k.key);
    // Sort indices by key through the word order.
    std::vector<size_t> indices(rows.size());
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    std::vector<QString> keyCopy = sortedKeys;
    order.Sort(keyCopy);
    // Keys are unique (each holds its row's whole content and old number), so a map back suffices.
    QHash<QString, size_t> position;
    for (size_t i = 0; i < rows.size(); ++i)
        position.insert(rows[i].key, i);
    int r = 1;
    for (const QString& key : keyCopy) {
        std::vector<QString> row = rows[position.value(key)].row;
        row[0] = QString::number(r);
        grid.SetRow(r, std::move(row));
        ++r;
    }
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
    for (int r = 0; r < grid.RowCount(); ++r) {
        lines.append(grid.Cell(1, r) + QLatin1Char(',') + grid.Cell(2, r) + QLatin1Char(',') + grid.Cell(3, r) +
                     QLatin1Char(',') + grid.Cell(4, r));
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
    const WriteResult written = WriteTextFile(target, lines, TextEncoding::Utf8);
    if (!written.ok) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QStringLiteral("Cannot write file \"%1\". %2").arg(target, written.error));
        return {};
    }
    return target;
}

QString SaveFrequencyDataCommand(Workspace& ws)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.dialog = QStringLiteral("SaveUpdateDialog");
    request.title = QStringLiteral("Save frequency data in a text file");
    request.filter = QStringLiteral("Text files (*.txt)|*.txt|Excel files (*.csv)|*.csv");
    request.folder = ws.Folders.Sources;
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    const bool csv = QFileInfo(chosen).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    return SaveFrequencyData(ws, chosen, csv ? FrequencyFormat::CommaSeparated : FrequencyFormat::FrequencyData);
}

bool FreqGridMouseDown(Workspace& ws, int column, int row)
{
    if (FreqGridMouseMove(column, row) != GridPointer::Hand)
        return false;
    SortGridByColumn(ws.FreqGrid, column);
    return true;
}

GridPointer FreqGridMouseMove(int column, int row)
{
    return row == 0 && column >= 1 && column <= 3 ? GridPointer::Hand : GridPointer::Default;
}
