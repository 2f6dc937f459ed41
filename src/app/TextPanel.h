#pragma once
// The "Text" page: the source text as the run reads it, the overview of placed words
// (StringGrid) and the frequency grid (FreqGrid).

#include <QWidget>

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

private:
    Workspace& ws;
    QPlainTextEdit* source;
    QTableView* overview;
    QTableView* frequencies;
    StringTableModel* overviewModel;
    StringTableModel* frequencyModel;
    int shownLines = -1;
    const void* shownFirstLine = nullptr;
};
