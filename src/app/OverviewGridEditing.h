#pragma once
// The overview of placed words (StringGrid) as a grid a person can type into: the word, its
// count and its size can be edited, and every key released while typing hands the cell to the
// core, which switches " Use edited values" on so the next run takes the typed values.

#include "app/StringTableModel.h"

#include <QStyledItemDelegate>

#include <functional>

class QTableView;
struct Workspace;

// The columns a person may edit: the word, the count and the size.
[[nodiscard]] bool OverviewColumnEditable(int column);

class OverviewGridModel : public StringTableModel
{
public:
    OverviewGridModel(Workspace& ws, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // After a cell was changed (the window shows " Use edited values" switched on).
    std::function<void()> edited;

private:
    Workspace& ws;
};

// The cell editor of the overview: each key released in it reaches the grid at once.
class OverviewGridDelegate : public QStyledItemDelegate
{
public:
    OverviewGridDelegate(Workspace& ws, OverviewGridModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& ws;
    OverviewGridModel& model;
};

// Lets the view edit the overview grid through the delegate.
void MakeOverviewEditable(QTableView* view, Workspace& ws, OverviewGridModel& model);
