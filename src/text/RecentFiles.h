#pragma once
// The recent-file lists of the File menu: the text files and the exclusion files opened last,
// most recent first, kept in section "Files" of the settings file under "TextFile%d" and
// "ExclusionFile%d" (the key number is the list position). The submenus show the lists; these
// functions are the handlers of their entries and keep the lists, the keys and the checked entry.

#include <QString>
#include <QStringList>

class IniFile;
struct Workspace;

inline constexpr int kMaxRecentFiles = 8;
inline constexpr int kTextFileKeysRead = 8;
inline constexpr int kExclusionFileKeysRead = 10;

// The caption of a submenu entry: "%d.  %s" with the file name without folder.
[[nodiscard]] QString RecentEntryCaption(int position, const QString& path);

// Start-up, with the settings file still open: the remembered files that still exist, in key
// order; the keys of the others are deleted. An empty text list gets the built-in text's file
// as its only entry. Entry 1 becomes the current text file.
void LoadRecentTextFiles(Workspace& ws, IniFile& ini);
// The same for the exclusion files (keys 1 to 10), without the built-in file; no entry is checked
// and no exclusion is active.
void LoadRecentExclusionFiles(Workspace& ws, IniFile& ini);

// Writes the built-in text as "Nembrisca_E.txt" into the temporary folder and returns its path;
// empty after showing a message when it cannot be written.
[[nodiscard]] QString WriteBuiltInTextFile(Workspace& ws);
// Makes the built-in text's file the current text file and reads it as any source is read.
bool ReadBuiltInText(Workspace& ws);

// "New text file": the open dialog, then AddTextFile with the chosen file. False when cancelled.
bool NewTextFile(Workspace& ws);
// A chosen text file: one already listed is reopened; otherwise it becomes entry 1 (the oldest
// entry falls off a full list), every position is written to the settings file, and it is read.
bool AddTextFile(Workspace& ws, const QString& path);
// A click on the text entry at position (1..): reads that file and moves it to the front.
bool ReOpenTextFile(Workspace& ws, int position);

// "New exclusion list": the same dialog and steps for the exclusion files.
bool NewExclusionFile(Workspace& ws);
bool AddExclusionFile(Workspace& ws, const QString& path);
// A click on the exclusion entry at position (1..): reads its words, makes it the active list,
// reads the current text again and moves the entry to the front. Nothing with an empty list.
bool OpenExclusionFile(Workspace& ws, int position);
// "Discard exclusion list": no exclusions at the next run; the list itself stays.
void OffLoadExclusions(Workspace& ws);
