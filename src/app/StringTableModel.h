#pragma once
// Shows a grid of the core (the overview of placed words, the frequency grid) in a Qt view.
// Row 0 of the grid is the header row.

#include <QAbstractTableModel>

class StringTable;

class StringTableModel : public QAbstractTableModel
{
public:
    explicit StringTableModel(const StringTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The grid changed in the core.
    void Reload();

private:
    const StringTable& table;
};
