#pragma once
// The font lists: the fonts of the system and the private fonts of the fonts folder, or only a
// fixed standard set when system fonts are not loaded.

#include <QStringList>

struct Workspace;

// The standard set: the 19 classic names, plus the free families this platform installs so that
// the list is never empty.
[[nodiscard]] const QStringList& StandardFontNames();
// Registers the private fonts of the fonts folder and fills the font list (sorted). Without system
// fonts the list holds the standard names found and every private font.
void LoadFontLists(Workspace& ws, bool loadSystemFonts);
// Unregisters the private fonts.
void UnloadPrivateFonts(Workspace& ws);
// The index of the first font whose name equals name (ignoring case); -1 when there is none.
[[nodiscard]] int FindFont(const Workspace& ws, const QString& name);

// The font selections ("Font selections"): SelIndexList holds indices into the font list, and
// SelFontsList shows the names at those indices in the same order.
// The names the selection shows, row by row (an index past the list shows the first font).
[[nodiscard]] QStringList SelectedFontNames(const Workspace& ws);
// AddFontBtn: the font at index (of FontsSelBox) joins the selection; duplicates are allowed.
void AddSelectedFont(Workspace& ws, int index);
// DelFontBtn: removes the row; the last font of a selection is never removed. True when removed.
bool DeleteSelectedFont(Workspace& ws, int row);
// AddAllFontsBtn: every font but the first, in order, after what is there.
void AddAllFonts(Workspace& ws);
// FontsBoxChange (and DelAllFontsBtn): the selection becomes the main font alone.
void ResetFontSelection(Workspace& ws);

// Where the fonts of this person go to be installed (the user's font folder).
[[nodiscard]] QString SystemFontsFolder();
// After a metafile export: when the drawing's font is one of the private fonts and not a system
// font, asks whether to install it, and on Yes copies its file into the system fonts folder (an
// existing file there is kept). The name then counts as installed until the program ends.
// The folder can be given for tests; empty means SystemFontsFolder().
void OfferFontInstall(Workspace& ws, const QString& systemFontsFolder = QString());
// The private font file that holds a family, empty when there is none.
[[nodiscard]] QString PrivateFontFileOf(const Workspace& ws, const QString& family);
