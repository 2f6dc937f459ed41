/*
 * Describes the menu bar as two tables, one of menus and one of entries, and builds the Qt menus
 * and actions from them. Object names join the parts: an entry finds its menu by name, and its
 * command is found under its own name. BuildMenus makes the menus first, then walks the entries in
 * table order, and hands back both sets of pointers by name. MainWindow uses these to find
 * actions, to register shortcuts and to fill menus that change while the program runs.
 */
#include "MainMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Only the caption is read as UTF-8, so the names and the shortcut have to stay within Latin-1.
// The default shortcut is an empty string, which BuildMenus takes as none.
MenuEntry Entry(const char* menu, const char* name, const char* caption, const char* shortcut = "",
                bool checkable = false)
{
    return {QString::fromLatin1(menu), QString::fromLatin1(name), QString::fromUtf8(caption),
            QString::fromLatin1(shortcut), checkable};
}

// The empty name is what marks a separator for BuildMenus.
MenuEntry Separator(const char* menu)
{
    return {QString::fromLatin1(menu), {}, {}, {}, false};
}

} // namespace

// The order here is the order on the bar. Language1 and Skin1 have no rows in MenuEntries;
// MainWindow fills them in RebuildLanguageMenu and RebuildSkinMenu, which find them by these
// names.
const std::vector<std::pair<QString, QString>>& MenuTitles()
{
    static const std::vector<std::pair<QString, QString>> titles = {
        {QStringLiteral("File1"), QStringLiteral("File")},
        {QStringLiteral("Masks1"), QStringLiteral("Masks")},
        {QStringLiteral("Projects1"), QStringLiteral("Projects")},
        {QStringLiteral("Tools1"), QStringLiteral("Tools")},
        {QStringLiteral("Windows1"), QStringLiteral("Windows")},
        {QStringLiteral("Help1"), QStringLiteral("Help")},
        {QStringLiteral("Language1"), QStringLiteral("Language")},
        {QStringLiteral("Skin1"), QStringLiteral("Skin")},
    };
    return titles;
}

// Rows of one menu appear in the order they have here, and separators count as positions.
// MainWindow inserts the example projects before position 2 of Projects1, which is now the
// separator after Loadproject1 (0) and Saveproject1 (1); a row added above it moves that place.
// Names need to be unique, as a second action of the same name would replace the first in
// BuiltMenus.
const std::vector<MenuEntry>& MenuEntries()
{
    static const std::vector<MenuEntry> entries = {
        Entry("File1", "OpenText", "Open...", "Ctrl+O"),
        Entry("File1", "Opentextfile1", "Open text file"),
        Entry("File1", "Newtextfile1", "New text file", "Ctrl+N"),
        Entry("File1", "Edittextfile1", "Edit text file"),
        Separator("File1"),
        Entry("File1", "Start1", "Start", "F9"),
        Separator("File1"),
        Entry("File1", "Openpicture1", "Open picture"),
        Entry("File1", "Savepicture1", "Save picture", "Ctrl+S"),
        Entry("File1", "SaveTransparent1", "Save as transparent PNG"),
        Entry("File1", "Saveasmetafile1", "Save as Windows metafile"),
        Entry("File1", "SaveasPDF1", "Save as PDF file"),
        Entry("File1", "SaveasSVG1", "Save as SVG file"),
        Entry("File1", "Savevideo1", "Save video"),
        Entry("File1", "Printpicture1", "Print picture", "Ctrl+P"),
        Entry("File1", "Savefrequencydata1", "Save frequency data"),
        Entry("File1", "SaveLayout1", "Save layout as data"),
        Separator("File1"),
        Entry("File1", "Openexclusionlist1", "Open exclusion list"),
        Entry("File1", "Newexclusionlist1", "New exclusion list"),
        Entry("File1", "Discardexclusionlist1", "Discard exclusion list"),
        Separator("File1"),
        Entry("File1", "Exit1", "Exit"),
        Entry("Masks1", "Loadmask1", "Load mask"),
        Entry("Masks1", "Savemask1", "Save mask"),
        Entry("Masks1", "Resetmask1", "Reset mask"),
        Entry("Projects1", "Loadproject1", "Load project"),
        Entry("Projects1", "Saveproject1", "Save project"),
        Separator("Projects1"),
        Entry("Projects1", "SaveData", "Save raw data"),
        Entry("Tools1", "IncreaseAmount", "Override amount", "", true),
        Entry("Tools1", "SuperBtn", "Supersize text files"),
        Separator("Tools1"),
        Entry("Tools1", "PrefsBtn", "Preferences"),
        Entry("Windows1", "Openmaskfolder1", "Open mask folder"),
        Entry("Windows1", "Opensavefolder1", "Open save folder"),
        Entry("Windows1", "Opentextfolder1", "Open text folder"),
        Entry("Windows1", "Openpicturefolder1", "Open picture folder"),
        Entry("Windows1", "Openprojectfolder1", "Open project folder"),
        Entry("Help1", "Help2", "Help", "F1"),
        Entry("Help1", "Aboutus1", "About us"),
        Entry("Help1", "Contactus1", "Contact us"),
        Separator("Help1"),
        Entry("Help1", "Webupdate1", "Web update"),
    };
    return entries;
}

// The bar owns the menus and each menu owns its actions, so the returned pointers are valid only
// as long as those live. The commands are copied into the connections, so the hash may be a
// temporary.
BuiltMenus BuildMenus(QMenuBar* bar, const QHash<QString, std::function<void()>>& commands)
{
    BuiltMenus built;
    // All menus have to exist before the entries are walked, because each entry looks its menu up
    // by name.
    for (const auto& [name, title] : MenuTitles()) {
        QMenu* menu = bar->addMenu(title);
        menu->setObjectName(name);
        // QMenu does not show the tooltips of its actions unless this is on.
        menu->setToolTipsVisible(true);
        built.menus.insert(name, menu);
    }
    for (const MenuEntry& entry : MenuEntries()) {
        // A menu name that is not in MenuTitles gives null here; the entry is then left out of the
        // bar and of the returned actions.
        QMenu* menu = built.menus.value(entry.menu);
        if (!menu)
            continue;
        if (entry.name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.caption);
        action->setObjectName(entry.name);
        // Qt flips the tick of a checkable action before it emits triggered, so the command runs
        // with the new state. A tick set through setChecked, as in MainWindow::SyncFromCore, does
        // not emit triggered and so runs no command.
        action->setCheckable(entry.checkable);
        if (!entry.shortcut.isEmpty())
            action->setShortcut(QKeySequence(entry.shortcut));
        const auto command = commands.constFind(entry.name);
        if (command != commands.constEnd()) {
            // The lambda needs a copy of its own, since the iterator points into the caller's
            // hash. It also drops the checked flag that triggered passes. The function must not be
            // empty, as calling an empty std::function throws.
            const std::function<void()> run = command.value();
            QObject::connect(action, &QAction::triggered, action, [run] { run(); });
        } else {
            // An entry without a command is a fault of the table: it is shown, disabled, and marked
            // so that a test finds it.
            action->setEnabled(false);
            action->setProperty("withoutCommand", true);
        }
        // Disabled entries are returned too, so a lookup by name finds them; separators never get
        // this far.
        built.actions.insert(entry.name, action);
    }
    return built;
}
