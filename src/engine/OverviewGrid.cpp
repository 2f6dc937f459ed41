/*
 * Keeps the header row and the typed cells of ws.StringGrid in step with the last word count:
 * LastCountedWith.weighed decides between five and six columns and moves text 79 from the count
 * column to the sixth.
 */
#include "OverviewGrid.h"

#include "model/Workspace.h"

int OverviewColumnCount(const Workspace& ws)
{
    return ws.LastCountedWith.weighed ? kOverviewTextCountColumn + 1 : kOverviewTextCountColumn;
}

QString OverviewCountHeader(const Workspace& ws)
{
    return ws.Lang(SectionInterface(), ws.LastCountedWith.weighed ? 369 : 79);
}

QString OverviewTextCountHeader(const Workspace& ws)
{
    return ws.LastCountedWith.weighed ? ws.Lang(SectionInterface(), 79) : QString();
}

void SetOverviewGridHeader(Workspace& ws)
{
    StringTable& grid = ws.StringGrid;
    // Only a changed column count or an empty grid leads to a resize, which keeps the row count
    // but leaves room for the header.
    if (grid.RowCount() < 1 || grid.ColumnCount() != OverviewColumnCount(ws))
        grid.Resize(OverviewColumnCount(ws), std::max(1, grid.RowCount()));
    grid.SetRow(0, {QStringLiteral("nr."), ws.Lang(SectionInterface(), 233), OverviewCountHeader(ws),
                    ws.Lang(SectionInterface(), 234), QStringLiteral("x"), OverviewTextCountHeader(ws)});
}

std::optional<int> WholeNumberCell(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

int EditedSizeFromCell(const QString& text, int baseSize)
{
    // A cell reading " 14 " gives 14; an empty one, "14 pt" or "12.5" gives baseSize.
    return WholeNumberCell(text).value_or(baseSize);
}

void EditOverviewCell(Workspace& ws, int column, int row, const QString& text)
{
    if (row >= 1)
        ws.StringGrid.SetCell(column, row, text);
    ws.Settings.EditBox = true;
}
