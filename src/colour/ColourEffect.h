#pragma once
// The colour effect: the most frequent word in the base colour, the others fading from the
// effect colour towards the background as their rank falls.

#include "base/Colors.h"
#include "base/Raster.h"
#include "colour/PersonalColours.h"

struct Workspace;

// The faded colour at fade f (1 at the top of the list, 0 at its end): of the effect colour,
// towards white on a light background and towards black on a black one. Lightness and saturation
// stay within 0..1 whatever f is.
[[nodiscard]] PackedColor EffectFade(PackedColor effectColor, PackedColor effectBackground,
                                     bool luminanceOnly, float f);
// Step 6 of WordColor: the base colour for rank 1, else the fade at (N - rank) / N with N the
// word count setting.
[[nodiscard]] PackedColor EffectColor(const Workspace& ws, int rank);
// The strip FillColor: the fade across the strip in 4-pixel columns, darkest (on a light
// background) at the left.
[[nodiscard]] Raster EffectStrip(const Workspace& ws, int width, int height);

// The colour-effect controls that SetFXColors handles.
enum class EffectSender
{
    BaseColor,
    Panel11,
    FillColor,
    CBColorFX,
    CBLumOnly,
};
// A click on one of them, with the colour dialog it may show. FillColor during a redraw or a
// settings load asks nothing and keeps its colour. True when the glossel is to be redrawn.
bool SetFXColors(Workspace& ws, EffectSender sender, const ColourDialog& dialog);
