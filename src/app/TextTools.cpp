/*
 * Ties the menus, the tool buttons, the frequency grid and the supersize panel to the core's text
 * commands. Attach does the wiring and is meant to run once, as a second call would connect the
 * buttons twice. A command that opens or drops a text or exclusion file calls the core on the
 * workspace and then AfterChange, which rebuilds the recent menus and has the window sync. The
 * source editor and its window are made at first use and then shared by later commands.
 * ApplyLanguage renames what was built here and skips what does not exist yet.
 */
#include "TextTools.h"

#include "app/ControlBinder.h"
#include "app/QtHost.h"
#include "app/SourceEditorWindow.h"
#include "app/SuperPanel.h"
#include "model/Workspace.h"
#include "text/Exclusions.h"
#include "text/FrequencyGrid.h"
#include "text/RecentFiles.h"
#include "text/SourceEditor.h"
#include "text/WordCounter.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace {

// A caption that is missing or only blanks in the language falls back to the English one. Trimming
// also drops the leading blanks of a translated caption.
QString InterfaceText(const Workspace& ws, int key, const char* english)
{
    const QString text = ws.Lang(SectionInterface(), key).trimmed();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

} // namespace

TextTools::TextTools(Workspace& workspace, QtHost& qtHost, TextToolsHooks windowHooks, QObject* parent)
    : QObject(parent), ws(workspace), host(qtHost), hooks(std::move(windowHooks))
{
}

TextTools::~TextTools() = default;

// One core serves both the editor window, which keeps a reference to it, and "Save as frequency
// file", which works without the window ever being opened.
SourceEditor& TextTools::EditorCore()
{
    if (!editorCore)
        editorCore = std::make_unique<SourceEditor>(ws);
    return *editorCore;
}

void TextTools::Attach()
{
    // The two "open" entries of the File menu are the submenus of the recent lists.
    const std::pair<const char*, QMenu**> submenus[] = {{"Opentextfile1", &textMenu},
                                                        {"Openexclusionlist1", &exclusionMenu}};
    for (const auto& [name, menu] : submenus) {
        QAction* entry = hooks.action(QString::fromLatin1(name));
        if (!entry)
            continue;
        *menu = new QMenu(hooks.window);
        (*menu)->setObjectName(menu == &textMenu ? QStringLiteral("RecentTextFiles")
                                                 : QStringLiteral("RecentExclusionFiles"));
        (*menu)->setToolTipsVisible(true);
        entry->setMenu(*menu);
        // From here on the entry only opens its submenu, so a shortcut or tip from its use as a
        // plain command is cleared.
        entry->setShortcut({});
        entry->setEnabled(true);
        entry->setToolTip(QString());
        entry->setStatusTip(QString());
    }
    // Comes after the loop because it fills the menus made there; a menu whose entry was not found
    // stays unfilled.
    RebuildRecentMenus();
    BuildFreqGridHooks();
    BuildToolButtons();

    // Each sink asks for the panel at the moment of the call instead of capturing it, so a report
    // that comes while there is no panel is dropped.
    host.supersizeLogSink = [this](int row, const QString& text) {
        if (SuperPanel* super = Super())
            super->SetLogLine(row, text);
    };
    host.clearSupersizeLogSink = [this] {
        if (SuperPanel* super = Super())
            super->ClearLog();
    };
    host.supersizeProgressSink = [this](int value, int maximum) {
        if (SuperPanel* super = Super())
            super->SetGauge(value, maximum);
    };
    if (SuperPanel* super = Super())
        super->changed = [this] { AfterChange(); };
}

void TextTools::RebuildRecentMenus()
{
    // The entries are updated in place: the one being clicked may be the one that changes, and it
    // must outlive its own click. A "Browse..." entry ends each list, so that no list is ever an
    // empty submenu (one opened once while empty stayed empty under a window manager).
    const auto fill = [this](QMenu* menu, QActionGroup*& group, const QStringList& files, int checked,
                             const QString& prefix, bool optional, void (TextTools::*open)(int),
                             void (TextTools::*browse)()) {
        if (!menu)
            return;
        if (!group) {
            // The exclusion list is optional, so a click on its checked entry can uncheck it. In
            // the text list a click cannot leave the group without a checked entry.
            group = new QActionGroup(menu);
            group->setExclusionPolicy(optional ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                               : QActionGroup::ExclusionPolicy::Exclusive);
        }
        QList<QAction*> entries;
        for (QAction* action : menu->actions()) {
            // File entries are known by a number after the prefix: "TextFileEntry3" leaves "3" and
            // counts, while "TextFileEntryBrowse" and its separator do not convert and stay out of
            // the list.
            bool numbered = false;
            if (action->objectName().startsWith(prefix))
                (void)action->objectName().mid(prefix.size()).toInt(&numbered);
            if (numbered)
                entries.append(action);
        }
        // Surplus entries go from the end, so with 5 entries and 3 files the fifth and then the
        // fourth are taken out. deleteLater puts off the deletion until the event loop runs again,
        // because one of them may be the action whose click led here.
        while (entries.size() > files.size()) {
            QAction* gone = entries.takeLast();
            menu->removeAction(gone);
            group->removeAction(gone);
            gone->deleteLater();
        }
        for (int position = 1; position <= files.size(); ++position) {
            QAction* entry = nullptr;
            if (position <= entries.size()) {
                entry = entries[position - 1];
            } else {
                entry = new QAction(menu);
                entry->setObjectName(prefix + QString::number(position));
                entry->setCheckable(true);
                group->addAction(entry);
                // The connection holds the position, not the file. A reused entry with a new
                // caption therefore opens whatever file stands at that position now, and needs no
                // new connection.
                connect(entry, &QAction::triggered, this,
                        [this, open, position] { (this->*open)(position); });
                entries.append(entry);
            }
            entry->setText(RecentEntryCaption(position, files[position - 1]));
            entry->setToolTip(files[position - 1]);
        }
        // The files first, then a separator and "Browse..." (kept at the end in this order).
        const QString browseName = prefix + QStringLiteral("Browse");
        // The lookup by name finds the pair made by an earlier call. Both are created together, so
        // testing the browse entry alone is enough.
        QAction* browseEntry = menu->findChild<QAction*>(browseName, Qt::FindDirectChildrenOnly);
        QAction* separator =
            menu->findChild<QAction*>(browseName + QStringLiteral("Separator"), Qt::FindDirectChildrenOnly);
        if (!browseEntry) {
            browseEntry = new QAction(menu);
            browseEntry->setObjectName(browseName);
            connect(browseEntry, &QAction::triggered, this, [this, browse] { (this->*browse)(); });
            separator = new QAction(menu);
            separator->setObjectName(browseName + QStringLiteral("Separator"));
            separator->setSeparator(true);
        }
        browseEntry->setText(InterfaceText(ws, 316, "Browse..."));
        const QList<QAction*> wanted = QList<QAction*>(entries) << separator << browseEntry;
        // New entries have no place in the menu until this step. The menu is refilled only when
        // its order differs from the wanted one, and removeAction deletes nothing, so the same
        // actions can be added back.
        if (menu->actions() != wanted) {
            for (QAction* action : menu->actions())
                menu->removeAction(action);
            menu->addActions(wanted);
        }
        separator->setVisible(!entries.isEmpty());
        // Checking goes through the group so that the exclusive group keeps one entry at most.
        for (QAction* entry : std::as_const(entries))
            entry->setChecked(false);
        // Positions count from 1, so 0 or a number past the end leaves all entries unchecked.
        // setChecked does not emit triggered, so marking an entry here does not open its file
        // again.
        if (checked >= 1 && checked <= entries.size())
            entries[checked - 1]->setChecked(true);
    };
    fill(textMenu, textGroup, ws.RecentTextFiles, ws.CheckedTextEntry, QStringLiteral("TextFileEntry"), false,
         &TextTools::ReOpenTextEntry, &TextTools::NewTextFileCommand);
    // With exclusions off 0 is passed as the checked position: the files stay listed, none of them
    // marked.
    fill(exclusionMenu, exclusionGroup, ws.RecentExclusionFiles,
         ws.ExclusionsActive ? ws.CheckedExclusionEntry : 0, QStringLiteral("ExclusionFileEntry"), true,
         &TextTools::OpenExclusionEntry, &TextTools::NewExclusionCommand);
}

// Runs after the core call whatever its outcome, since both steps show the present state instead
// of a difference. hooks.sync is called without a test and must be set.
void TextTools::AfterChange()
{
    RebuildRecentMenus();
    hooks.sync();
}

// The click has already moved the check mark by itself. The rebuild in AfterChange puts it where
// ws.CheckedTextEntry says, whether or not the file could be opened.
void TextTools::ReOpenTextEntry(int position)
{
    ReOpenTextFile(ws, position);
    AfterChange();
}

void TextTools::OpenExclusionEntry(int position)
{
    OpenExclusionFile(ws, position);
    AfterChange();
}

void TextTools::NewTextFileCommand()
{
    NewTextFile(ws);
    AfterChange();
}

void TextTools::EditTextFileCommand()
{
    // "Edit text file" hands the file to the system's editor, not to the source-text editor.
    if (!ws.CurrentTextFile.isEmpty())
        host.OpenWithDefaultHandler(ws.CurrentTextFile);
}

void TextTools::NewExclusionCommand()
{
    NewExclusionFile(ws);
    AfterChange();
}

void TextTools::DiscardExclusionCommand()
{
    OffLoadExclusions(ws);
    AfterChange();
}

// The leading :: reaches the core's free function; inside the class the bare name means this
// member.
void TextTools::SaveFrequencyDataCommand()
{
    ::SaveFrequencyDataCommand(ws);
}

void TextTools::OpenInNotepadCommand()
{
    if (!editorWindow) {
        editorWindow = new SourceEditorWindow(ws, EditorCore(), hooks.window);
        // The unattended hook may be left empty, which counts as false. It is asked once, when the
        // window is made, and later calls reuse that answer.
        editorWindow->unattended = hooks.unattended && hooks.unattended();
        editorWindow->sourceChanged = [this] { AfterChange(); };
        editorWindow->ApplyLanguage();
    }
    editorWindow->OpenInNotepad();
}

void TextTools::SaveAsFrequencyFileCommand()
{
    FreqPopUpSaveAsFrequencyFile(EditorCore());
    AfterChange();
}

void TextTools::AnalyseEachCharacterCommand()
{
    AnalyseEachCharacter(ws);
    // The result goes into the edit box so the user can thin it out before
    // TransferCharactersCommand reads it back.
    if (auto* used = qobject_cast<QLineEdit*>(hooks.find(QStringLiteral("UsedChars"))))
        used->setText(ws.UsedChars);
}

void TextTools::TransferCharactersCommand()
{
    // What is left of the characters in use is removed at every run from now on.
    if (auto* used = qobject_cast<QLineEdit*>(hooks.find(QStringLiteral("UsedChars"))))
        ws.UsedChars = used->text();
    // If the analysis found "ab-!" and the user left "-!" in the box, both UsedChars and Except5
    // become "-!". Without the box, the characters already in ws are used. The recent lists are
    // not involved, so sync is called directly rather than AfterChange.
    ws.Settings.Except5 = ws.UsedChars;
    EditExclusionsCharacters(ws);
    hooks.sync();
}

void TextTools::ApplyLanguage()
{
    if (editorWindow)
        editorWindow->ApplyLanguage();
    if (freqPopUp) {
        const QList<QAction*> entries = freqPopUp->actions();
        // The texts are given by position, in the order in which BuildFreqGridHooks adds the
        // entries. Another entry added there would make this test fail and leave both captions in
        // the old language.
        if (entries.size() == 2) {
            entries[0]->setText(InterfaceText(ws, 228, "Open source file in Notepad"));
            entries[1]->setText(InterfaceText(ws, 229, "Save as frequency file"));
        }
    }
    // The recent lists' "Browse..." in the new language.
    RebuildRecentMenus();
    // The panel gives its file box no placeholder, so the hint appears only once this has run.
    if (SuperPanel* super = Super())
        if (auto* edit = super->findChild<QLineEdit*>(QStringLiteral("SuperEdit")))
            edit->setPlaceholderText(InterfaceText(ws, 318, "No file chosen"));
    // The Extra panel's characters box and its button, made before any language was read.
    QGroupBox* tools = hooks.binder->Group(QStringLiteral("ToolsGroup"));
    if (auto* used = tools ? tools->findChild<QLineEdit*>(QStringLiteral("UsedChars")) : nullptr) {
        used->setPlaceholderText(InterfaceText(ws, 276, "Characters used in the text"));
        if (auto* transfer = used->parentWidget()->findChild<QPushButton*>(QStringLiteral("TransferBtn")))
            transfer->setText(InterfaceText(ws, 265, "Transfer to \"Always removed\""));
    }
    // The supersize panel's group carries the panel's own caption.
    if (QGroupBox* group = hooks.binder->Group(QStringLiteral("SuperGroup")))
        group->setTitle(InterfaceText(ws, 245, "Supersize text files"));
    // The switches of the supersize panel line up without the caption's leading blank.
    for (const char* name : {"SuperBox", "SuperBox2", "OpenFreqFile"})
        if (auto* box = qobject_cast<QCheckBox*>(hooks.find(QString::fromLatin1(name))))
            box->setText(box->text().trimmed());
    if (auto* transfer = qobject_cast<QPushButton*>(hooks.find(QStringLiteral("TransferBtn"))))
        transfer->setText(InterfaceText(ws, 265, "Transfer to \"Always removed\""));
}

void TextTools::BuildFreqGridHooks()
{
    freqGrid = qobject_cast<QTableView*>(hooks.find(QStringLiteral("FreqGrid")));
    if (!freqGrid)
        return;
    QHeaderView* header = freqGrid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        // The window syncs only when the sort reports true; a click on a header it does not act on
        // leaves the view alone.
        if (SortFrequencyGridByHeader(ws, column, 0))
            hooks.sync();
    });
    // Without mouse tracking Qt sends move events only while a button is held, and the hand
    // pointer would not follow a plain hover.
    header->setMouseTracking(true);
    header->viewport()->setMouseTracking(true);
    freqHeaderViewport = header->viewport();
    // The filter sits on the viewport because that is the widget that receives the header's mouse
    // events, not the header itself.
    header->viewport()->installEventFilter(this);
    // The grid goes before this object does: its viewport's last events are not ours to read.
    connect(header->viewport(), &QObject::destroyed, this, [this] { freqHeaderViewport = nullptr; });
    connect(freqGrid, &QObject::destroyed, this, [this] {
        freqGrid = nullptr;
        freqHeaderViewport = nullptr;
    });

    freqPopUp = new QMenu(freqGrid);
    freqPopUp->setObjectName(QStringLiteral("FreqPopUp"));
    QAction* notepad = freqPopUp->addAction(InterfaceText(ws, 228, "Open source file in Notepad"));
    notepad->setObjectName(QStringLiteral("FreqPopUpNotepad"));
    connect(notepad, &QAction::triggered, this, [this] { OpenInNotepadCommand(); });
    QAction* save = freqPopUp->addAction(InterfaceText(ws, 229, "Save as frequency file"));
    save->setObjectName(QStringLiteral("FreqPopUpSave"));
    connect(save, &QAction::triggered, this, [this] { SaveAsFrequencyFileCommand(); });
    freqGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area such as this table reports the position in viewport coordinates. Mapping it
    // through the table itself would place the menu too high by the height of the header.
    connect(freqGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { freqPopUp->popup(freqGrid->viewport()->mapToGlobal(at)); });
}

bool TextTools::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two events the pointer needs are read, and the header is found by a checked cast:
    // while the grid is being destroyed its widgets still get events, but they are no longer a
    // header or a table, and nothing may be called on them as one.
    const QEvent::Type type = event->type();
    // The stored viewport is set to null when it or the grid is destroyed, so later events fail
    // this comparison and go straight to the base class.
    if (watched != freqHeaderViewport || (type != QEvent::MouseMove && type != QEvent::Leave))
        return QObject::eventFilter(watched, event);
    auto* viewport = qobject_cast<QWidget*>(watched);
    auto* header = viewport ? qobject_cast<QHeaderView*>(viewport->parent()) : nullptr;
    if (!header)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // This is the logical column, the same numbering that sectionClicked passes to the sort,
        // so it holds if sections were moved. Past the last section it is -1, which is handed on
        // as it is.
        const int column = header->logicalIndexAt(move->position().toPoint());
        if (FrequencyGridPointer(column, 0) == GridPointer::Hand)
            viewport->setCursor(Qt::PointingHandCursor);
        else
            viewport->unsetCursor();
    } else {
        viewport->unsetCursor();
    }
    // The base class returns false, so the event still reaches the header and its own handling,
    // such as resizing a column, goes on working.
    return QObject::eventFilter(watched, event);
}

void TextTools::BuildToolButtons()
{
    const std::pair<const char*, void (TextTools::*)()> buttons[] = {
        {"OpenNotepadBtn", &TextTools::OpenInNotepadCommand},
        {"SaveasfrequencyBtn", &TextTools::SaveAsFrequencyFileCommand},
        {"EachBtn", &TextTools::AnalyseEachCharacterCommand},
    };
    for (const auto& [name, run] : buttons)
        if (auto* button = qobject_cast<QPushButton*>(hooks.binder->Control(QString::fromLatin1(name)))) {
            button->setEnabled(true);
            button->setToolTip(QString());
            // The member pointer is copied into the lambda under a new name: the click comes long
            // after the loop has ended, and before C++20 a structured binding cannot be captured
            // directly.
            connect(button, &QPushButton::clicked, this, [this, command = run] { (this->*command)(); });
        }

    // The characters "Analyse each character" found, to be thinned out and handed to "Always removed".
    QGroupBox* tools = hooks.binder->Group(QStringLiteral("ToolsGroup"));
    auto* grid = tools ? qobject_cast<QGridLayout*>(tools->layout()) : nullptr;
    // Without a grid layout the characters box is not made. The commands that look for "UsedChars"
    // test for null and then work on ws alone.
    if (!grid)
        return;
    auto* used = new QLineEdit(tools);
    used->setObjectName(QStringLiteral("UsedChars"));
    used->setPlaceholderText(InterfaceText(ws, 276, "Characters used in the text"));
    auto* transfer = new QPushButton(InterfaceText(ws, 265, "Transfer to \"Always removed\""), tools);
    transfer->setObjectName(QStringLiteral("TransferBtn"));
    connect(transfer, &QPushButton::clicked, this, [this] { TransferCharactersCommand(); });
    // The row count is read once, before anything is added, since adding the box raises it. With 3
    // rows in use the box takes row 3 and the button row 4, each across the first two columns.
    const int row = grid->rowCount();
    grid->addWidget(used, row, 0, 1, 2);
    grid->addWidget(transfer, row + 1, 0, 1, 2);
}
