/*
 * Builds the page's three panes side by side in a splitter and brings them up to date in Reload.
 * The source pane holds its own copy of the working text, renewed only when a cheap comparison
 * finds a difference, while the two tables go through models that are reloaded each time. An edit
 * in the overview travels from its model to gridEdited.
 */
#include "TextPanel.h"

#include "app/OverviewGridEditing.h"
#include "app/StringTableModel.h"
#include "engine/OverviewGrid.h"
#include "model/Workspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Common setup for both tables, with editing switched off; the overview alone is passed on to
// MakeOverviewEditable afterwards.
QTableView* MakeGrid(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

} // namespace

TextPanel::TextPanel(Workspace& workspace, QWidget* parent) : QWidget(parent), ws(workspace)
{
    setObjectName(QStringLiteral("TabTekst"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    source = new QPlainTextEdit(splitter);
    source->setObjectName(QStringLiteral("SourceMemo"));
    source->setReadOnly(true);
    source->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    splitter->addWidget(source);

    auto* placed = new QGroupBox(QStringLiteral("Overview of placed words"), splitter);
    placed->setObjectName(QStringLiteral("PlacedGroup"));
    auto* placedLayout = new QVBoxLayout(placed);
    overviewModel = new OverviewGridModel(ws, this);
    // gridEdited is looked up when an edit happens, so it may be set after construction or left
    // empty.
    overviewModel->edited = [this] {
        if (gridEdited)
            gridEdited();
    };
    overview = MakeGrid(QStringLiteral("StringGrid"), overviewModel, placed);
    MakeOverviewEditable(overview, ws, *overviewModel);
    placedLayout->addWidget(overview);
    splitter->addWidget(placed);

    auto* frequency = new QGroupBox(QStringLiteral("Frequencies"), splitter);
    frequency->setObjectName(QStringLiteral("FreqGroup"));
    auto* frequencyLayout = new QVBoxLayout(frequency);
    frequencyModel = new StringTableModel(ws.FreqGrid, this);
    frequencies = MakeGrid(QStringLiteral("FreqGrid"), frequencyModel, frequency);
    frequencyLayout->addWidget(frequencies);
    splitter->addWidget(frequency);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 2);
}

void TextPanel::Reload()
{
    // The source text is long; it is shown again only when it changed.
    const void* first = ws.WorkingText.isEmpty() ? nullptr : ws.WorkingText.constData();
    // Compares the line count and the address of the list's storage, not the lines themselves. The
    // initial count of -1 matches no size, so the first Reload fills the pane even from an empty
    // text.
    if (shownLines != ws.WorkingText.size() || shownFirstLine != first) {
        source->setPlainText(ws.WorkingText.join(QLatin1Char('\n')));
        shownLines = static_cast<int>(ws.WorkingText.size());
        shownFirstLine = first;
    }
    overviewModel->Reload();
    frequencyModel->Reload();
    // The count in the text of weighed words stands beside the word, before the weight.
    QHeaderView* header = overview->horizontalHeader();
    // moveSection takes visual positions, and only the display order changes: the model keeps its
    // column numbers. The second test skips the move when the column already stands at position 2.
    if (overviewModel->columnCount() > kOverviewTextCountColumn &&
        header->visualIndex(kOverviewTextCountColumn) != 2)
        header->moveSection(header->visualIndex(kOverviewTextCountColumn), 2);
    overview->resizeColumnsToContents();
}
