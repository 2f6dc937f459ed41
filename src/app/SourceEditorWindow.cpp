/*
 * Shows the core editor's text in a plain text widget and turns menu and dialog commands into
 * calls on that core. Most text commands follow one pattern: push the widget's text and selection
 * to the core, let the core work, then pull its text and selection back. The core therefore
 * decides the result, while the widget holds what was typed since the last push. Commands that
 * affect the program's source text also run the sourceChanged callback if it is set. The find and
 * replace dialogs are made on first use and only hidden afterwards.
 */
#include "SourceEditorWindow.h"

#include "app/ObjectText.h"

#include "model/Workspace.h"
#include "shell/LanguageControls.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// The edit's text as the person sees it, every character kept (no-break spaces included).
QString EditText(const QPlainTextEdit* edit)
{
    // The raw text is needed because toPlainText would turn no-break spaces into ordinary ones. It
    // marks paragraph ends and line breaks with Unicode separators, and each is swapped for
    // exactly one newline, so positions in the result match the cursor positions of the document.
    QString text = edit->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

// One class serves both dialogs. The replacement field and its two buttons are made only when
// replacing is true, so other code must not touch them on the find dialog. The text function is
// called only during construction and is not kept. Find and replace actions are connected by the
// editor window, not here.
FindReplaceDialog::FindReplaceDialog(bool replacing, const std::function<QString(int)>& text, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(replacing ? QStringLiteral("ReplaceDlg") : QStringLiteral("FindDlg"));
    setWindowTitle(text(replacing ? 227 : 226));
    auto* row = new QHBoxLayout(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(text(266), this), 0, 0);
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("FindEdit"));
    findEdit->setMinimumWidth(220);
    fields->addWidget(findEdit, 0, 1);
    // The next free grid row. The find dialog puts its check boxes in rows 1 and 2 and the stretch
    // in row 3; the replacement field moves each of these down by one.
    int next = 1;
    if (replacing) {
        fields->addWidget(new QLabel(text(267), this), next, 0);
        replaceEdit = new QLineEdit(this);
        replaceEdit->setObjectName(QStringLiteral("ReplaceEdit"));
        fields->addWidget(replaceEdit, next++, 1);
    }
    matchCase = new QCheckBox(text(268), this);
    matchCase->setObjectName(QStringLiteral("MatchCaseBox"));
    wholeWord = new QCheckBox(text(269), this);
    wholeWord->setObjectName(QStringLiteral("WholeWordBox"));
    fields->addWidget(wholeWord, next++, 0, 1, 2);
    fields->addWidget(matchCase, next++, 0, 1, 2);
    fields->setRowStretch(next, 1);
    row->addLayout(fields, 1);

    auto* buttons = new QVBoxLayout;
    findNext = new QPushButton(text(270), this);
    findNext->setObjectName(QStringLiteral("FindNextBtn"));
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    if (replacing) {
        replaceOne = new QPushButton(text(271), this);
        replaceOne->setObjectName(QStringLiteral("ReplaceBtn"));
        replaceAll = new QPushButton(text(272), this);
        replaceAll->setObjectName(QStringLiteral("ReplaceAllBtn"));
        buttons->addWidget(replaceOne);
        buttons->addWidget(replaceAll);
    }
    auto* close = new QPushButton(text(273), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    // Hiding instead of closing for good keeps the typed text and the options for the next time.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    buttons->addWidget(close);
    buttons->addStretch(1);
    row->addLayout(buttons);
}

// Reads the boxes at the moment of the call, so each search uses their present state.
FindOptions FindReplaceDialog::Options() const
{
    FindOptions options;
    options.matchCase = matchCase->isChecked();
    options.wholeWord = wholeWord->isChecked();
    return options;
}

// Keeps references to the workspace and the core editor, so both must outlive the window. The
// captions set here are English starting values that ApplyLanguage can replace. The object names
// are lookup keys for Action and ApplyLanguage and must not change with the language.
SourceEditorWindow::SourceEditorWindow(Workspace& workspace, SourceEditor& sourceEditor, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ws(workspace), editor(sourceEditor)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Notepad - Source text editor"));
    notepad = new QPlainTextEdit(this);
    notepad->setObjectName(QStringLiteral("Notepad"));
    setCentralWidget(notepad);

    // The encoding's caption sits, disabled, in the corner of the status bar.
    encName = new QPushButton(QStringLiteral("Unicode"), this);
    encName->setObjectName(QStringLiteral("EncName"));
    encName->setEnabled(false);
    encName->setFlat(true);
    statusBar()->addPermanentWidget(encName);

    QMenu* file = menuBar()->addMenu(QStringLiteral(" File "));
    file->setObjectName(QStringLiteral("File1"));
    AddAction(file, "UpdatetoNembrisca1", "Update to Nembrisca", "Ctrl+U", [this] { UpdateText(); });
    AddAction(file, "Saveas1", "Save as ...", "Ctrl+Shift+S", [this] { SaveAsTextFile(); });
    AddAction(file, "Save1", "Save", "Ctrl+S", [this] { SaveTextFile(); });
    AddAction(file, "Savefreqfile1", "Save as frequency file", "", [this] { SaveFreqFile(); });
    AddAction(file, "Reopenfile1", "Reopen original file", "Ctrl+O", [this] { ReopenTextFile(); });
    QMenu* edit = menuBar()->addMenu(QStringLiteral(" Edit "));
    edit->setObjectName(QStringLiteral("Edit1"));
    AddAction(edit, "Revert1", "Revert", "", [this] { RevertText(); });
    edit->addSeparator();
    AddAction(edit, "Capitalise1", "Capitalise all words", "",
              [this] { ChangeCase(CaseChange::Capitalise); });
    AddAction(edit, "Lowercase1", "Lowercase all words", "", [this] { ChangeCase(CaseChange::Lower); });
    AddAction(edit, "Uppercase1", "Uppercase all words", "", [this] { ChangeCase(CaseChange::Upper); });
    edit->addSeparator();
    AddAction(edit, "Find1", "Find", "Ctrl+F", [this] { FindReplaceString(false); });
    AddAction(edit, "Replace1", "Replace", "Ctrl+R", [this] { FindReplaceString(true); });
    QMenu* format = menuBar()->addMenu(QStringLiteral(" Format"));
    format->setObjectName(QStringLiteral("Format1"));
    QAction* wrap = AddAction(format, "CBWrap", "Word wrap", "", [this] { ToggleWordWrap(); });
    wrap->setCheckable(true);
    // Sets the mark without running the command, because AddAction listens to triggered and not to
    // toggled.
    wrap->setChecked(editor.WordWrap());
    AddAction(format, "Font1", "Font", "", [this] { ChangeFont(); });

    // The font chosen last time is remembered in the settings file.
    if (editor.RestoreFont())
        ApplyFont();
    ApplyWrap();
    resize(760, 560);
}

// An empty shortcut string means that the command has none; a null pointer is not allowed, since
// the first character is read. The object name is what later finds the action again.
QAction* SourceEditorWindow::AddAction(QMenu* menu, const char* name, const char* caption,
                                       const char* shortcut, std::function<void()> run)
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (*shortcut)
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    // The triggered signal comes from a menu choice or a shortcut, not from setChecked, so
    // ToggleWordWrap can correct the check mark without calling itself again.
    connect(action, &QAction::triggered, this, [run] { run(); });
    return action;
}

// Searches the window's children by object name and gives null when there is no such action, so
// callers test the result.
QAction* SourceEditorWindow::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// Walks the editor window's entries in the language table and finds each control by its object
// name.
void SourceEditorWindow::ApplyLanguage()
{
    ForEachControlText(ws.Texts, LanguageWindow::Editor,
                       [this](const ControlText& entry, const QString& text) {
                           // "Format" shares its key with the "Linear" path of the video; the menu keeps its
                           // own caption.
                           if (entry.control != QLatin1String("Format1"))
                               SetObjectText(findChild<QObject*>(entry.control), text);
                       });
}

void SourceEditorWindow::OpenInNotepad()
{
    ::OpenInNotepad(editor);
    // Follows the core call, so that the widget, the encoding caption and the title all show the
    // state it left behind.
    PullFromEditor();
    encName->setText(editor.EncodingCaption());
    setWindowTitle(editor.Caption());
    if (!isVisible())
        show();
    // A window that is already open may lie behind others, so it is brought to the front either
    // way.
    raise();
    activateWindow();
}

// Brings the core up to date with what was typed and selected. Commands that work on the visible
// text call this first; otherwise they would act on the state of the last exchange.
void SourceEditorWindow::PushToEditor()
{
    const QString shown = EditText(notepad);
    // With nothing typed since the last exchange the texts are equal, and the core's text is left
    // alone.
    if (shown != editor.Text())
        editor.SetText(shown);
    // The selection comes after the text because its positions refer to the new text. A bare
    // cursor is passed as its position with length 0.
    const QTextCursor cursor = notepad->textCursor();
    editor.Select(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
}

void SourceEditorWindow::PullFromEditor()
{
    // Setting the text clears the widget's undo history and moves the cursor, so it is done only
    // when the texts differ.
    if (EditText(notepad) != editor.Text())
        notepad->setPlainText(editor.Text());
    QTextCursor cursor = notepad->textCursor();
    // The document counts one closing paragraph mark that is not part of the text: "abc" counts as
    // 4, so the last valid cursor position is 3.
    const int length = static_cast<int>(notepad->document()->characterCount()) - 1;
    // Both ends are limited to the text's length, as a cursor cannot be placed beyond it. In a
    // text of 3 characters, a selection from 2 with length 5 becomes 2 to 3.
    const int start = static_cast<int>(std::min<qsizetype>(editor.SelectionStart(), length));
    const int end =
        static_cast<int>(std::min<qsizetype>(editor.SelectionStart() + editor.SelectionLength(), length));
    // The first call drops the anchor at the start and the second stretches the selection to the
    // end; equal positions leave a bare cursor.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The cursor was a copy, so the widget changes only when it is handed back.
    notepad->setTextCursor(cursor);
}

// The callback runs only when the core reports an update, and nothing is pulled back, so the
// widget stays as it was typed.
bool SourceEditorWindow::UpdateText()
{
    PushToEditor();
    const bool updated = editor.UpdateText();
    if (updated && sourceChanged)
        sourceChanged();
    return updated;
}

// The pull and the callback run whatever the core answers; the result only tells the caller how it
// went.
bool SourceEditorWindow::RevertText()
{
    PushToEditor();
    const bool reverted = editor.RevertText();
    PullFromEditor();
    if (sourceChanged)
        sourceChanged();
    return reverted;
}

// Refreshes the widget but does not run sourceChanged, unlike RevertText.
bool SourceEditorWindow::ReopenTextFile()
{
    PushToEditor();
    const bool reopened = editor.ReopenTextFile();
    PullFromEditor();
    return reopened;
}

bool SourceEditorWindow::SaveTextFile()
{
    PushToEditor();
    return editor.SaveTextFile();
}

bool SourceEditorWindow::SaveAsTextFile()
{
    PushToEditor();
    return editor.SaveAsTextFile();
}

bool SourceEditorWindow::SaveFreqFile()
{
    // Works from the core's own state: nothing is pushed first and the widget is not refreshed.
    const bool saved = editor.SaveFreqFile();
    // The frequency grid is now sorted by count.
    if (sourceChanged)
        sourceChanged();
    return saved;
}

void SourceEditorWindow::ChangeCase(CaseChange change)
{
    PushToEditor();
    editor.ChangeCase(change);
    PullFromEditor();
}

// Opens the dialog of the wanted kind, and an open one simply comes to the front again. Each kind
// has its own window, so both can be open at once.
void SourceEditorWindow::FindReplaceString(bool replacing)
{
    const auto text = [this](int key) {
        // A caption that is missing or blank in the language falls back to the English word below.
        const QString found = ws.Lang(SectionInterface(), key).trimmed();
        if (!found.isEmpty())
            return found;
        switch (key) {
        case 226:
            return QStringLiteral("Find");
        case 227:
            return QStringLiteral("Replace");
        case 266:
            return QStringLiteral("Find what:");
        case 267:
            return QStringLiteral("Replace with:");
        case 268:
            return QStringLiteral("Match case");
        case 269:
            return QStringLiteral("Whole word only");
        case 270:
            return QStringLiteral("Find next");
        case 271:
            return QStringLiteral("Replace");
        case 272:
            return QStringLiteral("Replace all");
        // Serves key 273, the close button, and any other key.
        default:
            return QStringLiteral("Close");
        }
    };
    // A reference to the member pointer, so the dialog made below is stored in the right member
    // and found again next time.
    FindReplaceDialog*& dialog = replacing ? replaceDlg : findDlg;
    if (!dialog) {
        dialog = new FindReplaceDialog(replacing, text, this);
        FindReplaceDialog* made = dialog;
        // The connections belong inside the creation block. Made on every opening, they would pile
        // up, and one click would search several times.
        connect(made->findNext, &QPushButton::clicked, this,
                [this, made, replacing] { FindNext(made->findEdit->text(), made->Options(), replacing); });
        if (replacing) {
            connect(made->replaceOne, &QPushButton::clicked, this,
                    [this, made] { ReplaceOne(made->replaceEdit->text()); });
            connect(made->replaceAll, &QPushButton::clicked, this, [this, made] {
                ReplaceAll(made->findEdit->text(), made->replaceEdit->text(), made->Options());
            });
        }
    }
    // The dialogs open at the editor's right edge, the find dialog a little lower.
    dialog->adjustSize();
    // The dialog's width is subtracted, so its size must be settled first. With a right edge at
    // 1000, a top at 50 and a width of 300, the replace dialog goes to (700, 150) and the find
    // dialog to (700, 180).
    const QRect frame = frameGeometry();
    dialog->move(frame.right() - dialog->width(), frame.top() + (replacing ? 100 : 130));
    dialog->show();
    dialog->raise();
    dialog->findEdit->setFocus();
}

bool SourceEditorWindow::FindNext(const QString& what, FindOptions options, bool replacing)
{
    // Passes on the present cursor too, so the search knows where the person is in the text.
    PushToEditor();
    const bool found =
        replacing ? editor.FindReplaceNextString(what, options) : editor.FindNextString(what, options);
    // Without a match the widget keeps its selection, and the focus stays in the dialog.
    if (found) {
        PullFromEditor();
        notepad->setFocus();
    }
    return found;
}

bool SourceEditorWindow::ReplaceOne(const QString& replacement)
{
    // The core remembers that a find selected a match; the selection is replaced as it stands.
    PushToEditor();
    const bool replaced = editor.ReplaceString(replacement);
    if (replaced)
        PullFromEditor();
    return replaced;
}

int SourceEditorWindow::ReplaceAll(const QString& what, const QString& replacement, FindOptions options)
{
    PushToEditor();
    const int replaced = editor.ReplaceAll(what, replacement, options);
    // Runs even when nothing was replaced; with equal texts it only sets the selection again.
    PullFromEditor();
    return replaced;
}

// The core holds the setting. A menu click has already flipped the check mark, but a direct call
// has not, so the mark is set from the core in both cases.
void SourceEditorWindow::ToggleWordWrap()
{
    editor.ToggleWordWrap();
    if (QAction* wrap = Action(QStringLiteral("CBWrap")))
        wrap->setChecked(editor.WordWrap());
    ApplyWrap();
}

void SourceEditorWindow::ApplyWrap()
{
    // With wrap on there is only the vertical scroll bar.
    notepad->setLineWrapMode(editor.WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    notepad->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notepad->setHorizontalScrollBarPolicy(editor.WordWrap() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void SourceEditorWindow::ChangeFont()
{
    // The font dialog waits for a person, so an unattended run must leave before it opens.
    if (unattended)
        return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, notepad->font(), this);
    if (!ok)
        return;
    // A font sized in pixels reports a point size of -1, which becomes 1 here. The widget changes
    // only if the core accepts the font.
    if (editor.ChangeFont(chosen.family(), std::max(1, chosen.pointSize())))
        ApplyFont();
}

// Takes family and size from the core, so it must follow a successful RestoreFont or ChangeFont.
void SourceEditorWindow::ApplyFont()
{
    QFont font(editor.FontName());
    font.setPointSize(editor.FontSize());
    notepad->setFont(font);
}
