#pragma once
// A grid of strings as the core keeps it (the overview grid, the frequency grid, the educational
// grid); the desktop program shows it through a Qt model. Row 0 is the header row.

#include <QString>

#include <vector>

class StringTable
{
public:
    StringTable() = default;
    StringTable(int columnCount, int rowCount) { Resize(columnCount, rowCount); }

    [[nodiscard]] int ColumnCount() const { return columns; }
    [[nodiscard]] int RowCount() const { return static_cast<int>(cells.size()); }
    void Resize(int columnCount, int rowCount);
    void SetRowCount(int rowCount) { Resize(columns, rowCount); }

    // Reading outside the grid gives an empty text; writing outside it does nothing.
    [[nodiscard]] QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    [[nodiscard]] const std::vector<QString>& Row(int row) const
    {
        return cells.at(static_cast<size_t>(row));
    }
    void SetRow(int row, std::vector<QString> values);
    // The whole table at once, row 0 included; each row is cut or padded to columnCount cells.
    void TakeRows(int columnCount, std::vector<std::vector<QString>> rows);

private:
    int columns = 0;
    std::vector<std::vector<QString>> cells;
};
