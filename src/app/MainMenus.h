#pragma once
// The main window's menu bar from one table: every command with its object name, English caption,
// shortcut and menu. A command that this version cannot carry out yet is shown disabled, with a
// hint that says so.

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

struct MenuEntry
{
    QString menu;     // the object name of the menu it belongs to
    QString name;     // the object name of the entry; empty for a separator
    QString caption;  // English caption where the language file has none
    QString shortcut; // "Ctrl+O", ...
    bool checkable = false;
};

[[nodiscard]] const std::vector<MenuEntry>& MenuEntries();
// The menus of the bar, in order, with their English captions.
[[nodiscard]] const std::vector<std::pair<QString, QString>>& MenuTitles();

// Builds the menus into the bar. Entries whose name has a command run it when triggered; the
// others are disabled. Returns the actions and menus by object name.
struct BuiltMenus
{
    QHash<QString, QAction*> actions;
    QHash<QString, QMenu*> menus;
};
BuiltMenus BuildMenus(QMenuBar* bar, const QHash<QString, std::function<void()>>& commands);
