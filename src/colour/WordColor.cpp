/*
 * Decides the colour of each word and of the background behind it. WordColor starts from
 * PaletteWordColor and lets later sources replace the result, then ReadableColour may shift its
 * lightness against the background that BackgroundColor gives for the run. The palette cursor, the
 * random draws and the ReadableMoved count carry over from word to word, so the order of calls
 * affects the colours.
 */
#include "WordColor.h"

#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourSpaces.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "model/Workspace.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PackedColor kBlack = PackRgb(0, 0, 0);
constexpr PackedColor kWhite = PackRgb(255, 255, 255);

} // namespace

bool PictureColoursOn(const Workspace& ws)
{
    return ws.Settings.PictureBox && !ws.Picture.IsEmpty();
}

// The tests run from weakest to strongest, each one overwriting the colour so far, so their order
// is the order of precedence.
PackedColor BackgroundColor(const Workspace& ws, bool inRun)
{
    const GenerationSettings& s = ws.Settings;
    PackedColor color = s.ColorBox ? s.BackShape : s.BackPanel;
    if (PictureColoursOn(ws) && s.RadioBlack)
        color = kBlack;
    if (PictureColoursOn(ws) && s.RadioWhite)
        color = kWhite;
    // Last, so it wins over the picture modes too: WordColor makes every word black under this
    // setting, and a black background would hide them.
    if (inRun && s.CBNoCols)
        color = kWhite;
    return color;
}

double RelativeLuminance(PackedColor color)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(PackedRed(color)) + 0.7152 * linear(PackedGreen(color)) +
           0.0722 * linear(PackedBlue(color));
}

// The 0.05 keeps the division defined for black and sets the top of the range: white on black is
// 1.05 / 0.05 = 21.
double ContrastRatio(PackedColor a, PackedColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

PackedColor ReadableColour(PackedColor color, PackedColor background)
{
    if (ContrastRatio(color, background) >= kReadableContrast)
        return color;
    // Every channel grows with the lightness, so does the luminance: walking outwards from the
    // colour's own lightness in fine steps, the first step that reaches the contrast is the
    // nearest on that side. White and black lie at the ends, and one of them always reaches 3:1.
    const HslColour hsl = RgbToHsl(color);
    // One step is a quarter of a channel level for a grey, and all steps together span the whole
    // lightness range from any start.
    constexpr int kSteps = 1020;
    // Measures the colour after it has been packed, so rounding to whole channels is included. The
    // out value counts only when this returns true.
    const auto reaches = [&](double lightness, PackedColor& out) {
        out = HslToColor(hsl.hue, hsl.saturation, lightness);
        return ContrastRatio(out, background) >= kReadableContrast;
    };
    for (int i = 1; i <= kSteps; ++i) {
        const double d = static_cast<double>(i) / kSteps;
        PackedColor lighter = 0;
        PackedColor darker = 0;
        const double previous = static_cast<double>(i - 1) / kSteps;
        // The previous step decides whether a side is still open. That lets the step that passes
        // the end be tried once, clamped to exactly 1 or 0, before the side is given up.
        const bool up = hsl.lightness + previous < 1.0 && reaches(std::min(1.0, hsl.lightness + d), lighter);
        const bool down = hsl.lightness - previous > 0.0 && reaches(std::max(0.0, hsl.lightness - d), darker);
        if (up && down)
            return ContrastRatio(lighter, background) >= ContrastRatio(darker, background) ? lighter : darker;
        if (up)
            return lighter;
        if (down)
            return darker;
    }
    // At a luminance of about 0.18 black and white contrast equally well: 0.23 / 0.05 = 4.6
    // against 1.05 / 0.23 = 4.57.
    return RelativeLuminance(background) > 0.18 ? kBlack : kWhite;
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
        // The cursor is 1-based and wraps: three colours are handed out as 1, 2, 3, 1.
        ws.PaletteCursor = ws.PaletteCursor >= n ? 1 : ws.PaletteCursor + 1;
        return color;
    }
    const int background = ws.Settings.BackColorBar;
    // A single colour that is also the background leaves no other choice.
    if (n == 1 && background == 1)
        return PaletteEntry(ws, 1);
    // Draws again until the entry differs from the background's. The check above is needed for
    // this loop to end, since one colour that is also the background would be refused forever.
    int i = 0;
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

    // Taken before any override, so the palette cursor and the random sequence move on even when a
    // later source replaces this colour. Moving these draws into a branch would change the colours
    // of the words that follow.
    PackedColor color = PaletteWordColor(ws);
    const int k = Random(s.ColorsBar);

    if (!s.CustomBox2) {
        if (s.ColorBox) {
            const HsvColour picker = PickerHsv(s.HSVBox);
            const int hue = ws.VariationHues[static_cast<size_t>(std::clamp(k, 0, 9))];
            const HsvColour jittered = JitterHsv({hue, picker.saturation, picker.value}, s.RandomBar);
            color = HsvToColor(jittered.hue, jittered.saturation, jittered.value);
        }
        if (s.SchemeBox) {
            // Five shades per hue, counted from 1: three hues draw from entries 1 to 15. A scheme
            // overwrites a variation colour set just above.
            const int count = std::clamp(ws.SchemeHueCount, 1, 4);
            color = ws.SchemeShades[static_cast<size_t>(Random(5 * count) + 1)];
        }
    }

    // Words get the opposite of the background BackgroundColor picks for the same mode, giving the
    // grey canvas that the picture is later blended through.
    if (PictureColoursOn(ws)) {
        if (s.RadioBlack)
            color = kWhite;
        else if (s.RadioWhite)
            color = kBlack;
    }

    if (s.CBColorFX)
        color = EffectColor(ws, rank);

    // Source numbers wrap round the palette: with five colours, source 7 takes entry (7 - 1) % 5 +
    // 1 = 2. A source below 1 leaves the colour as it was.
    if (s.CBDual && s.CustomBox2 && rank >= 1 && rank < static_cast<int>(ws.SourceNumbers.size())) {
        const int source = ws.SourceNumbers[static_cast<size_t>(rank)];
        const int n = ws.PaletteCount;
        if (source >= 1)
            color = n > 0 ? PaletteEntry(ws, (source - 1) % n + 1) : kBlack;
    }
    if (s.ReadableColours) {
        const PackedColor readable = ReadableColour(color, BackgroundColor(ws, true));
        if (readable != color)
            ++ws.ReadableMoved;
        color = readable;
    }
    return color;
}

// The scheme is tested first because it also wins over the variation in WordColor.
Raster EditColourRow(const Workspace& ws)
{
    if (ws.Settings.SchemeBox)
        return SchemeColourRow(ws);
    if (ws.Settings.ColorBox)
        return VariationColourRow(ws);
    return PaletteColourRow(ws);
}
