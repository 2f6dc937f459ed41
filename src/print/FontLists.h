#pragma once
// The font lists: the fonts of the system and the private fonts of the fonts folder, or only a
// fixed standard set when system fonts are not loaded.

#include <QStringList>

struct Workspace;

// The standard set: the 19 classic names, plus the free families this platform installs so that
// the list is never empty.
[[nodiscard]] const QStringList& StandardFontNames();
// Registers the private fonts of the fonts folder and fills the font list (sorted).
void LoadFontLists(Workspace& ws, bool loadSystemFonts);
// Unregisters the private fonts.
void UnloadPrivateFonts(Workspace& ws);
// The index of the first font whose name equals name (ignoring case); -1 when there is none.
[[nodiscard]] int FindFont(const Workspace& ws, const QString& name);
