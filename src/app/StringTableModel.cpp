/*
 * Serves a core grid to Qt views by reading it afresh on each call and keeping no copy, so after
 * the grid changes Reload must run to make the views ask again.
 */
#include "StringTableModel.h"

#include "base/StringTable.h"

StringTableModel::StringTableModel(const StringTable& grid, QObject* parent)
    : QAbstractTableModel(parent), table(grid)
{
}

int StringTableModel::rowCount(const QModelIndex& parent) const
{
    // Without the header row a grid of 5 rows shows 4; an empty grid would give -1, which max
    // turns into 0.
    return parent.isValid() ? 0 : std::max(0, table.RowCount() - 1);
}

int StringTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table.ColumnCount();
}

QVariant StringTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return table.Cell(index.column(), index.row() + 1);
}

QVariant StringTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return table.Cell(section, 0);
    return {};
}

void StringTableModel::Reload()
{
    beginResetModel();
    endResetModel();
}
