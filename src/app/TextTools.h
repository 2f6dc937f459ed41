#pragma once
// The text tools of the main window: the File menu's recent text files and exclusion lists with
// their commands, "Edit text file", "Save frequency data", the frequency grid's header sorting and
// pop-up, "Analyse each character", the supersize panel's log and gauge, and the source-text
// editor window. The core does the work; this piece wires it to the menus and widgets.

#include <QObject>
#include <QString>

#include <memory>

class MainWindow;
class QActionGroup;
class QMenu;
class QTableView;
class QtHost;
class SourceEditor;
class SourceEditorWindow;
class SuperPanel;
struct Workspace;

class TextTools : public QObject
{
public:
    TextTools(Workspace& ws, QtHost& host, MainWindow& window);
    ~TextTools() override;

    // Hooks the submenus, the grid, the buttons and the host's list and gauge sinks into the
    // window; called once its menus and panels exist.
    void Attach();
    // The two submenus show the recent lists again, with the checked entries of the core.
    void RebuildRecentMenus();

    // Commands of the File menu.
    void NewTextFileCommand();
    void EditTextFileCommand();
    void NewExclusionCommand();
    void DiscardExclusionCommand();
    void SaveFrequencyDataCommand();
    // The frequency grid's pop-up and the buttons of the tools group.
    void OpenInNotepadCommand();
    void SaveAsFrequencyFileCommand();
    void AnalyseEachCharacterCommand();
    void TransferCharactersCommand();

    // The editor window (made on first use) and its core.
    [[nodiscard]] SourceEditorWindow* Editor() const { return editorWindow; }
    [[nodiscard]] SourceEditor& EditorCore();
    [[nodiscard]] QMenu* FreqPopUp() const { return freqPopUp; }
    // The language changed: the editor's menus and the pop-up take the new texts.
    void ApplyLanguage();

    // The window's state after a command of the core.
    void AfterChange();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildFreqGridHooks();
    void BuildToolButtons();
    void ReOpenTextEntry(int position);
    void OpenExclusionEntry(int position);
    [[nodiscard]] SuperPanel* Super() const;

    Workspace& ws;
    QtHost& host;
    MainWindow& window;
    QMenu* textMenu = nullptr;
    QMenu* exclusionMenu = nullptr;
    QActionGroup* textGroup = nullptr;
    QActionGroup* exclusionGroup = nullptr;
    QMenu* freqPopUp = nullptr;
    QTableView* freqGrid = nullptr;
    std::unique_ptr<SourceEditor> editorCore;
    SourceEditorWindow* editorWindow = nullptr; // a child of the main window
};
