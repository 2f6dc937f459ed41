/*
 * Makes the overview table editable and writes what is typed into the workspace's grid through
 * EditOverviewCell. There are two ways in: the delegate's event filter writes at each key release
 * while a cell editor is open, and the model's setData writes when the editor commits. Both shift
 * the view's row by one for the header row and then call the model's edited callback, if set.
 * MakeOverviewEditable joins view, delegate and model.
 */
#include "OverviewGridEditing.h"

#include "engine/OverviewGrid.h"
#include "model/Workspace.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

// Names of the properties that createEditor puts on each editor and eventFilter reads back; the
// filter receives just the widget and has no model index.
const char* const kEditedRow = "overviewRow";
const char* const kEditedColumn = "overviewColumn";

} // namespace

bool OverviewColumnEditable(int column)
{
    return column >= 1 && column <= kOverviewSizeColumn;
}

OverviewGridModel::OverviewGridModel(Workspace& workspace, QObject* parent)
    : StringTableModel(workspace.StringGrid, parent), ws(workspace)
{
}

Qt::ItemFlags OverviewGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = StringTableModel::flags(index);
    if (index.isValid() && OverviewColumnEditable(index.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant OverviewGridModel::data(const QModelIndex& index, int role) const
{
    // The editor opens with the text the cell shows.
    if (role == Qt::EditRole)
        return StringTableModel::data(index, Qt::DisplayRole);
    // Numbers to the right, the placed mark in the middle, the word to the left.
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() != 1)
        return QVariant(static_cast<int>(index.column() == 4 ? Qt::AlignHCenter : Qt::AlignRight) |
                        static_cast<int>(Qt::AlignVCenter));
    return StringTableModel::data(index, role);
}

bool OverviewGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Checked again although flags already bars the other columns, since setData can be called
    // without going through the view.
    if (role != Qt::EditRole || !index.isValid() || !OverviewColumnEditable(index.column()))
        return false;
    // Row 0 of the grid is the header; the view's rows start below it.
    EditOverviewCell(ws, index.column(), index.row() + 1, value.toString());
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    if (edited)
        edited();
    return true;
}

OverviewGridDelegate::OverviewGridDelegate(Workspace& workspace, OverviewGridModel& gridModel,
                                           QObject* parent)
    : QStyledItemDelegate(parent), ws(workspace), model(gridModel)
{
}

QWidget* OverviewGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
        editor->setProperty(kEditedRow, index.row());
        editor->setProperty(kEditedColumn, index.column());
        // createEditor is const but a filter must be a non-const object, hence the cast.
        editor->installEventFilter(const_cast<OverviewGridDelegate*>(this));
    }
    return editor;
}

bool OverviewGridDelegate::eventFilter(QObject* watched, QEvent* event)
{
    // Acting on the release means the line edit already holds the typed character.
    if (event->type() == QEvent::KeyRelease)
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            const int row = edit->property(kEditedRow).toInt();
            const int column = edit->property(kEditedColumn).toInt();
            EditOverviewCell(ws, column, row + 1, edit->text());
            if (model.edited)
                model.edited();
        }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void MakeOverviewEditable(QTableView* view, Workspace& ws, OverviewGridModel& model)
{
    // The view does not own its delegate, so the view is passed as parent to delete it. The
    // delegate keeps references: workspace and model must outlive it.
    view->setItemDelegate(new OverviewGridDelegate(ws, model, view));
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}
