#pragma once
// The colour of a word and the background colour of a glossel.

#include "base/Colors.h"
#include "base/Raster.h"

struct Workspace;

// The colour of the word at position rank: the palette, then the variation or the scheme, the
// picture mode, the colour effect and the source colours, each later source overriding the
// colour so far; " No colours" makes every word black. Allocates nothing.
[[nodiscard]] PackedColor WordColor(Workspace& ws, int rank);
// The palette step of WordColor alone: the next colour in palette order, or a random palette
// colour other than the background's.
[[nodiscard]] PackedColor PaletteWordColor(Workspace& ws);
// The background colour of a glossel; inRun applies the run's own rule for " No colours".
[[nodiscard]] PackedColor BackgroundColor(const Workspace& ws, bool inRun);
// True when the words take the colours of the opened picture (PictureBox on and a picture loaded).
[[nodiscard]] bool PictureColoursOn(const Workspace& ws);
// The edit panel's colour row (EditImg): the scheme's colours when the scheme is in use, else the
// variation's when it is in use, else the palette's.
[[nodiscard]] Raster EditColourRow(const Workspace& ws);
