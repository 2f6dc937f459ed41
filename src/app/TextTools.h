#pragma once
// The text tools of the main window: the File menu's recent text files and exclusion lists with
// their commands, "Edit text file", "Save frequency data", the frequency grid's header sorting and
// pop-up, "Analyse each character", the supersize panel's log and gauge, and the source-text
// editor window. The core does the work; this piece wires it to the menus and widgets.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ControlBinder;
class QAction;
class QActionGroup;
class QMenu;
class QTableView;
class QtHost;
class SourceEditor;
class SourceEditorWindow;
class SuperPanel;
class QWidget;
struct Workspace;

// What the text tools need of the main window.
struct TextToolsHooks
{
    QWidget* window = nullptr; // the owner of the submenus and of the editor window
    ControlBinder* binder = nullptr;
    SuperPanel* super = nullptr;
    std::function<QAction*(const QString& name)> action; // a menu entry by name
    std::function<QObject*(const QString& name)> find;   // any named part of the window
    std::function<void()> sync;                          // the window shows the core's state again
    std::function<bool()> unattended;
};

class TextTools : public QObject
{
public:
    TextTools(Workspace& ws, QtHost& host, TextToolsHooks hooks, QObject* parent = nullptr);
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
    [[nodiscard]] SuperPanel* Super() const { return hooks.super; }

    Workspace& ws;
    QtHost& host;
    TextToolsHooks hooks;
    QMenu* textMenu = nullptr;
    QMenu* exclusionMenu = nullptr;
    QActionGroup* textGroup = nullptr;
    QActionGroup* exclusionGroup = nullptr;
    QMenu* freqPopUp = nullptr;
    QTableView* freqGrid = nullptr;
    QObject* freqHeaderViewport = nullptr; // watched for the pointer over the grid's header
    std::unique_ptr<SourceEditor> editorCore;
    SourceEditorWindow* editorWindow = nullptr; // a child of the main window
};
