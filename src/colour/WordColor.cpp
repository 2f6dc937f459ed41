/*
 * Chooses the colour of each word and of the background from the settings in the workspace.
 * WordColor starts from the palette and lets later sources replace that colour, so the order of
 * its blocks is the order of precedence. It changes state as it goes, by moving PaletteCursor or
 * drawing random numbers, so an extra call alters the colours that follow.
 */
#include "WordColor.h"

#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourSpaces.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "model/Workspace.h"

#include <algorithm>

namespace {

constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr PackedColor kWhite = PackRgb(255, 255, 255);

} // namespace

bool PictureColoursOn(const Workspace& ws)
{
    return ws.Settings.PictureBox && !ws.Picture.IsEmpty();
}

PackedColor BackgroundColor(const Workspace& ws, bool inRun)
{
    const GenerationSettings& s = ws.Settings;
    PackedColor color = s.ColorBox ? s.BackShape : s.BackPanel;
    if (PictureColoursOn(ws) && s.RadioBlack)
        color = kBlack;
    if (PictureColoursOn(ws) && s.RadioWhite)
        color = kWhite;
    // Placed last to win over the picture modes: words are black under CBNoCols and need white
    // behind them. Outside a run the chosen background remains.
    if (inRun && s.CBNoCols)
        color = kWhite;
    return color;
}

PackedColor PaletteWordColor(Workspace& ws)
{
    const int n = ws.PaletteCount;
    if (n <= 0)
        return kBlack;
    if (ws.Settings.CBRandColor) {
        // A palette with fewer colours may have come since the cursor last moved.
        if (ws.PaletteCursor < 1 || ws.PaletteCursor > n)
            ws.PaletteCursor = 1;
        const PackedColor color = PaletteEntry(ws, ws.PaletteCursor);
        // The cursor names the entry to use next and wraps round: with three colours it goes 1, 2,
        // 3, 1.
        ws.PaletteCursor = ws.PaletteCursor >= n ? 1 : ws.PaletteCursor + 1;
        return color;
    }
    const int background = ws.Settings.BackColorBar;
    // A single colour that is also the background leaves no other choice.
    if (n == 1 && background == 1)
        return PaletteEntry(ws, 1);
    int i = 0;
    // Ends because another entry remains whenever the background is one of the colours. Positions
    // are compared, not colours, so a duplicate of the background colour can still be picked.
    do
        i = Random(n) + 1;
    while (i == background);
    return PaletteEntry(ws, i);
}

PackedColor WordColor(Workspace& ws, int rank)
{
    const GenerationSettings& s = ws.Settings;
    if (s.CBNoCols)
        return kBlack;

    PackedColor color = PaletteWordColor(ws);
    // Drawn even when ColorBox is off. Moving or skipping a draw shifts the random numbers of the
    // words after it.
    const int k = Random(s.ColorsBar);

    if (!s.CustomBox2) {
        if (s.ColorBox) {
            const HsvColour picker = PickerHsv(s.HSVBox);
            const int hue = ws.VariationHues[static_cast<size_t>(std::clamp(k, 0, 9))];
            const HsvColour jittered = JitterHsv({hue, picker.saturation, picker.value}, s.RandomBar);
            color = HsvToColor(jittered.hue, jittered.saturation, jittered.value);
        }
        if (s.SchemeBox) {
            const int count = std::clamp(ws.SchemeHueCount, 1, 4);
            // Entries count from 1, five to a hue, so three hues draw from the first fifteen.
            color = ws.SchemeShades[static_cast<size_t>(Random(5 * count) + 1)];
        }
    }

    // These are mask colours for ApplyPictureColours, which needs words at full contrast to the
    // background.
    if (PictureColoursOn(ws)) {
        if (s.RadioBlack)
            color = kWhite;
        else if (s.RadioWhite)
            color = kBlack;
    }

    if (s.CBColorFX)
        color = EffectColor(ws, rank);

    if (s.CBDual && s.CustomBox2 && rank >= 1 && rank < static_cast<int>(ws.SourceNumbers.size())) {
        const int source = ws.SourceNumbers[static_cast<size_t>(rank)];
        const int n = ws.PaletteCount;
        // Source numbers beyond the palette start over: source 6 with four colours takes entry 2.
        // A source below 1 keeps the colour found so far.
        if (source >= 1)
            color = n > 0 ? PaletteEntry(ws, (source - 1) % n + 1) : kBlack;
    }
    return color;
}

Raster EditColourRow(const Workspace& ws)
{
    // Tested before ColorBox because the scheme also overrides the variation in WordColor.
    if (ws.Settings.SchemeBox)
        return SchemeColourRow(ws);
    if (ws.Settings.ColorBox)
        return VariationColourRow(ws);
    return PaletteColourRow(ws);
}
