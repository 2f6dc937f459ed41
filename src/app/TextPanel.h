#pragma once
// The "Text" page: the source text as the run reads it, the overview of placed words
// (StringGrid) and the frequency grid (FreqGrid).

#include <QWidget>

#include <functional>

class OverviewGridModel;
class QGroupBox;
class QPlainTextEdit;
class QTableView;
class StringTableModel;
struct Workspace;

class TextPanel : public QWidget
{
public:
    explicit TextPanel(Workspace& ws, QWidget* parent = nullptr);

    // The working text, the grids and their headers as the core holds them now.
    void Reload();

    // A cell of the overview grid was typed into (" Use edited values" is on now).
    std::function<void()> gridEdited;

private:
    Workspace& ws;
    QPlainTextEdit* source;
    QTableView* overview;
    QTableView* frequencies;
    OverviewGridModel* overviewModel;
    StringTableModel* frequencyModel;
    int shownLines = -1;
    const void* shownFirstLine = nullptr;
};
