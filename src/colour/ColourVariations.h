#pragma once
// Colour variations and colour schemes: the two generators behind " Use this color variation" and
// " Use this color scheme", their previews, and which of the two is in use.

#include "base/Colors.h"
#include "base/Raster.h"
#include "colour/ColourSpaces.h"

#include <vector>

struct Workspace;

// ---- Variation

// The hues of n variation colours from a start hue, step degrees apart; a hue above 360 comes
// back by one turn (360 itself stays).
[[nodiscard]] std::vector<int> MakeVariationHues(int startHue, int count, int step);
// The step between variation colours for ColorDistanceBar: round(position * 120 / 100) degrees.
[[nodiscard]] int VariationStep(int distancePosition);
// The change handler of ColorsBar, HSVBox, ColorDistanceBar and RandomBar: rebuilds
// VariationHues and the labels. True when the glossel is to be redrawn.
bool DefineColors(Workspace& ws);
// The variation preview PaletteImg: per colour the main colour over the top two thirds and the
// colour r degrees further below.
[[nodiscard]] Raster VariationPreview(const Workspace& ws, int width, int height);
// The edit panel's colour row of the variation: the main colours, then the shifted ones.
[[nodiscard]] Raster VariationColourRow(const Workspace& ws);
// A variation colour's jitter: six draws of Random(r) move hue, saturation and value.
[[nodiscard]] HsvColour JitterHsv(const HsvColour& base, int r);

// ---- Scheme

// The colour-harmony models of ColorSchemeBox, in its order.
enum class SchemeType
{
    OneColor,
    Complementary,
    Triad,
    Tetrad,
    Analogic,
    AccentedAnalogic,
};
// The polynomial curves of the scheme: types 0..4 give values, type 5 remaps a picker hue.
[[nodiscard]] int SchemeCurve(int hue, int type);
// The picker hues of a scheme before the remapping (each may pass 360; the remap brings it back).
[[nodiscard]] std::vector<int> SchemePickerHues(SchemeType type, int hue, int shift);
// Writes SchemeShades entries first .. first + 4 for a drawing hue.
void FillSchemeShades(Workspace& ws, int hue, int first);
// Rebuilds SchemeShades and SchemeHueCount from SchemeHSVBox, ColorShiftBar and ColorSchemeBox.
void MakeSchemeColors(Workspace& ws);
// SchemeImg32: per hue its main colour over the top two thirds and its four shades below.
[[nodiscard]] Raster DrawColorPatches(const Workspace& ws, int width, int height);
// The edit panel's colour row of the scheme: the main colours, then the shades.
[[nodiscard]] Raster SchemeColourRow(const Workspace& ws);
// The change handler of SchemeHSVBox, ColorShiftBar and ColorSchemeBox; does nothing during a
// redraw. True when the glossel is to be redrawn.
bool CreateColors(Workspace& ws);

// ---- Which set is in use

enum class ColourSetSender
{
    ColorBox,
    SchemeBox,
    CustomBox2,
};
// After a click on one of the three check boxes: at most one of variation and scheme stays on.
// True when the glossel is to be redrawn.
bool SelectColorSet(Workspace& ws, ColourSetSender sender);
