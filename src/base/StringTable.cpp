/*
 * Keeps the grid rectangular: the methods that change its shape or replace a row size the rows to
 * the column count, so cell access can check a column against that one number.
 */
#include "StringTable.h"

void StringTable::Resize(int columnCount, int rowCount)
{
    columns = columnCount < 0 ? 0 : columnCount;
    cells.resize(static_cast<size_t>(rowCount < 0 ? 0 : rowCount));
    // Rows that stay keep their leading cells; cells gained are empty texts.
    for (auto& row : cells)
        row.resize(static_cast<size_t>(columns));
}

QString StringTable::Cell(int column, int row) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns)
        return {};
    return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void StringTable::SetCell(int column, int row, const QString& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns)
        return;
    cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

void StringTable::SetRow(int row, std::vector<QString> values)
{
    if (row < 0 || row >= RowCount())
        return;
    // Sized before it is stored: with three columns, five values lose the last two and one value
    // gains two empty cells.
    values.resize(static_cast<size_t>(columns));
    cells[static_cast<size_t>(row)] = std::move(values);
}

void StringTable::TakeRows(int columnCount, std::vector<std::vector<QString>> rows)
{
    columns = columnCount < 0 ? 0 : columnCount;
    cells = std::move(rows);
    for (auto& row : cells)
        row.resize(static_cast<size_t>(columns));
}
