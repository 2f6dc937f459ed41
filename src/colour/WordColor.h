#pragma once
// The colour of a word and the background colour of a glossel.

#include "base/Colors.h"
#include "base/Raster.h"

struct Workspace;

// The colour of the word at position rank: the palette, then the variation or the scheme, the
// picture mode, the colour effect and the source colours, each later source overriding the
// colour so far; " No colours" makes every word black; " Readable colours" last moves a colour of
// too little contrast against the run's background (and counts it in ReadableMoved). Allocates
// nothing.
[[nodiscard]] PackedColor WordColor(Workspace& ws, int rank);
// The relative luminance of a colour (0 black .. 1 white), from the linear sRGB channels.
[[nodiscard]] double RelativeLuminance(PackedColor color);
// The contrast ratio of two colours, 1 .. 21, the same either way round.
[[nodiscard]] double ContrastRatio(PackedColor a, PackedColor b);
// The smallest contrast " Readable colours" keeps between a word and its background.
inline constexpr double kReadableContrast = 3.0;
// The colour itself when its contrast against the background reaches kReadableContrast; else the
// colour of the same hue and saturation whose lightness is the nearest that reaches it.
[[nodiscard]] PackedColor ReadableColour(PackedColor color, PackedColor background);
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
