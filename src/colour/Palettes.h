#pragma once
// The palette table that words are coloured from: palette pictures in the colours folder, the
// background slider over the same table, and the pictures of the palette panel.

#include "base/Result.h"
#include "base/Colors.h"
#include "base/Raster.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Workspace;

inline constexpr int kPaletteCapacity = 24;                        // white and black still fit behind
inline constexpr PackedColor kButtonFace = PackRgb(240, 240, 240); // "no background colour of its own"

// The palette names of a folder: its "*.gif" files without the extension, by name.
[[nodiscard]] QStringList PaletteNamesIn(const QString& folder);
// The file of a palette name in a folder ("name.gif", found whatever the case of its extension).
[[nodiscard]] QString PaletteFilePath(const QString& folder, const QString& name);

// Start-up: the palette list from the colours folder; the first entry is selected.
void ListPaletteFiles(Workspace& ws);

// Rewrites the table: entry 0 the button face, 1..N the colours (at most 24), N + 1 white,
// N + 2 black. The background slider is left as it is.
void SetPaletteColours(Workspace& ws, const std::vector<PackedColor>& colours);
// The usable colours of a palette picture, or why it cannot be read.
Result<std::vector<PackedColor>> ReadPaletteFile(const QString& path);
// Loads the palette selected in GifColorBox into the table; the background slider's range
// becomes 0..N + 2, its position stays. A missing or unreadable file leaves a table without colours and a
// message naming it. False when no palette could be loaded.
bool LoadSelectedPalette(Workspace& ws);
// The change handler of GifColorBox: loads the selected palette, then puts the background slider
// on white or black as the background was (black while the program starts). True when the
// glossel is to be redrawn.
bool GIFPalette(Workspace& ws);

// The background slider: the position becomes the background position and BackPanel takes that
// table entry. True when the glossel is to be redrawn (the slider itself was moved).
bool BackColorBarChange(Workspace& ws, int position, bool bySlider);
// Table entry index; outside the table the button face.
[[nodiscard]] PackedColor PaletteEntry(const Workspace& ws, int index);

// PaletteImg32: the N palette colours as equal bands.
[[nodiscard]] Raster PaletteStrip(const Workspace& ws, int width = 224, int height = 21);
// The edit panel's colour row for the palette: the N colours, white and black as 20 x 18 patches.
[[nodiscard]] Raster PaletteColourRow(const Workspace& ws);

// A picture of solid colour patches, for the rasters of the colour panels.
void FillRect(Raster& raster, int left, int top, int right, int bottom, PackedColor color);
