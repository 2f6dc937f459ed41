#pragma once
// TForm3, "Notepad - Source text editor": the source text in a plain-text edit with the editor's
// menus (File, Edit, Format), its find and replace dialogs and its font. Every command runs in the
// SourceEditor core; the window hands it the text and selection and shows what came back.

#include "text/SourceEditor.h"

#include <QDialog>
#include <QMainWindow>

#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Workspace;

// The find dialog (FindDlg) and the replace dialog (ReplaceDlg): one class, the replace row shown
// only in the second.
class FindReplaceDialog : public QDialog
{
public:
    FindReplaceDialog(bool replacing, const std::function<QString(int)>& text, QWidget* parent);

    QLineEdit* findEdit;
    QLineEdit* replaceEdit = nullptr;
    QCheckBox* matchCase;
    QCheckBox* wholeWord;
    QPushButton* findNext;
    QPushButton* replaceOne = nullptr;
    QPushButton* replaceAll = nullptr;

    [[nodiscard]] FindOptions Options() const;
};

class SourceEditorWindow : public QMainWindow
{
public:
    SourceEditorWindow(Workspace& ws, SourceEditor& editor, QWidget* parent);

    // OpenInNotepad: fills the editor from the working text and shows the window.
    void OpenInNotepad();
    // The menus' texts in the current language.
    void ApplyLanguage();

    // The commands of the menus (each hands the edit's text to the core first).
    bool UpdateText();
    bool RevertText();
    bool ReopenTextFile();
    bool SaveTextFile();
    bool SaveAsTextFile();
    bool SaveFreqFile();
    void ChangeCase(CaseChange change);
    void FindReplaceString(bool replacing);
    bool FindNext(const QString& what, FindOptions options, bool replacing);
    bool ReplaceOne(const QString& replacement);
    int ReplaceAll(const QString& what, const QString& replacement, FindOptions options);
    void ToggleWordWrap();
    void ChangeFont();

    [[nodiscard]] QPlainTextEdit* Notepad() const { return notepad; }
    [[nodiscard]] QAction* Action(const QString& name) const;
    [[nodiscard]] FindReplaceDialog* Dialog(bool replacing) const { return replacing ? replaceDlg : findDlg; }

    // After a command that changed the source text or the grids (the main window shows them again).
    std::function<void()> sourceChanged;
    // Unattended: the font dialog is not shown.
    bool unattended = false;

private:
    void PushToEditor();
    void PullFromEditor();
    void ApplyWrap();
    void ApplyFont();
    QAction* AddAction(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                       std::function<void()> run);

    Workspace& ws;
    SourceEditor& editor;
    QPlainTextEdit* notepad;
    QPushButton* encName;
    FindReplaceDialog* findDlg = nullptr;
    FindReplaceDialog* replaceDlg = nullptr;
};
