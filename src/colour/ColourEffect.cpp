/*
 * Computes the colours of the fading effect and applies clicks on its controls. One fade function
 * serves both the words, by rank, and the preview strip, by column, so the two agree. The click
 * handler only changes settings and tells the caller whether to redraw.
 */
#include "ColourEffect.h"

#include "colour/ColourSpaces.h"
#include "colour/Palettes.h"
#include "model/Workspace.h"

#include <algorithm>

PackedColor EffectFade(PackedColor effectColor, PackedColor effectBackground, bool luminanceOnly, float f)
{
    const HslColour hsl = RgbToHsl(effectColor);
    const bool grey = PackedRed(effectColor) == PackedGreen(effectColor) &&
                      PackedGreen(effectColor) == PackedBlue(effectColor);
    // d is how far the colour is from white and e how far from full saturation. Pure red has hue 0
    // as well, so hue and saturation are tested together.
    double d = 1.0;
    double e = 1.0;
    if (hsl.hue != 0.0 || hsl.saturation != 0.0) {
        d = 1.0 - hsl.lightness;
        e = 1.0 - hsl.saturation;
    }
    if (grey)
        d = 1.0 - hsl.lightness;

    const double fade = static_cast<double>(f);
    double hue = hsl.hue;
    double saturation = hsl.saturation;
    if (grey) {
        hue = 0.0;
        saturation = 0.0;
    } else if (!luminanceOnly && d < 1.0) {
        // At fade 1 this is the colour's own saturation; towards 0 it rises to full, which keeps
        // pale words colourful.
        saturation = 1.0 - e * fade;
    }
    // Any background other than black counts as light. With lightness 0.25, d is 0.75, so fade 0.5
    // gives 0.625 on a light background and 0.375 on black.
    const double lightness = effectBackground != 0 ? 1.0 - d * fade : d * fade;
    return HslToColor(hue, std::clamp(saturation, 0.0, 1.0), std::clamp(lightness, 0.0, 1.0));
}

PackedColor EffectColor(const Workspace& ws, int rank)
{
    const GenerationSettings& s = ws.Settings;
    if (rank == 1)
        return s.BaseColor;
    // Kept at 1 or more for the division below. With 10 words, rank 4 fades at 0.6; a rank above
    // the count gives a negative fade, which EffectFade's clamping absorbs.
    const int n = std::max(1, s.AmountBar);
    const float f = static_cast<float>(n - rank) / static_cast<float>(n);
    return EffectFade(s.FillColor, s.Panel11, s.CBLumOnly, f);
}

Raster EffectStrip(const Workspace& ws, int width, int height)
{
    Raster strip(width, height);
    strip.Clear(PackedToArgb(ws.Settings.Panel11));
    if (width <= 0)
        return strip;
    // Only whole columns are painted, so up to three pixels at the right keep the background. At
    // width 100 the fade runs from 0.96 down to 0.
    for (int i = 0; i < width / 4; ++i) {
        const float f = static_cast<float>(width - 4 * (i + 1)) / static_cast<float>(width);
        FillRect(strip, 4 * i, 0, 4 * (i + 1), height,
                 EffectFade(ws.Settings.FillColor, ws.Settings.Panel11, ws.Settings.CBLumOnly, f));
    }
    return strip;
}

bool SetFXColors(Workspace& ws, EffectSender sender, const ColourDialog& dialog)
{
    GenerationSettings& s = ws.Settings;
    // A missing dialog counts as a cancelled one: nothing changes and no redraw is asked for.
    const auto ask = [&dialog](PackedColor start) -> std::optional<PackedColor> {
        return dialog ? dialog(start) : std::nullopt;
    };
    switch (sender) {
    case EffectSender::BaseColor: {
        const std::optional<PackedColor> chosen = ask(s.BaseColor);
        if (!chosen)
            return false;
        s.BaseColor = *chosen;
        break;
    }
    case EffectSender::Panel11: {
        const std::optional<PackedColor> chosen = ask(s.Panel11);
        if (!chosen)
            return false;
        s.Panel11 = *chosen;
        // Both background settings are kept equal; switching the effect on or off copies the same
        // way.
        s.BackPanel = *chosen;
        break;
    }
    case EffectSender::FillColor:
        // While settings are applied the stored colour stands; only the strip follows it.
        if (!ws.RedrawBusy) {
            const std::optional<PackedColor> chosen = ask(s.FillColor);
            if (!chosen)
                return false;
            s.FillColor = *chosen;
        }
        break;
    case EffectSender::CBColorFX:
        s.BackPanel = s.Panel11;
        break;
    case EffectSender::CBLumOnly:
        break;
    }
    // A changed colour needs a redraw only while one of the two effects is on.
    return s.CBColorFX || s.CBLumOnly;
}
