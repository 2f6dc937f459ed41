/*
 * Computes the two colour sets derived from a picker colour, the variation and the scheme, and
 * draws their previews and patch rows. DefineColors stores evenly stepped hues in the workspace,
 * and CreateColors stores groups of five shades, one group for each hue of the scheme. The drawing
 * functions only read those stored results, so the matching function must run first for them to
 * show current settings. SelectColorSet keeps the two sets from being in use together.
 */
#include "ColourVariations.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "colour/ColourTexts.h"
#include "colour/Palettes.h"
#include "model/Workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int kPatchWidth = 20;
constexpr int kPatchHeight = 18;

int VariationCount(const Workspace& ws)
{
    // The lower limit of 1 matters because VariationPreview divides by this count.
    return std::clamp(ws.Settings.ColorsBar, 1, 10);
}

SchemeType SelectedScheme(const Workspace& ws)
{
    // The list shows "Triad" before any settings have chosen an entry.
    const int index = ws.Settings.ColorSchemeBox;
    if (index < 0 || index > static_cast<int>(SchemeType::AccentedAnalogic))
        return SchemeType::Triad;
    return static_cast<SchemeType>(index);
}

int TopHeight(int height)
{
    // The upper band takes about two thirds: height 50 gives 2 * 17 = 34 and leaves 16 for the
    // lower band.
    return std::min(height, 2 * RoundHalfEven(height / 3.0));
}

} // namespace

// ---- Variation

std::vector<int> MakeVariationHues(int startHue, int count, int step)
{
    std::vector<int> hues;
    int hue = startHue;
    for (int k = 1; k <= count; ++k) {
        // Only a hue above 360 is wrapped, so 360 itself stays. Start 300 with step 40 gives 300,
        // 340, 20, 60. One subtraction is enough while start and step are at most 360.
        if (hue > 360)
            hue -= 360;
        hues.push_back(hue);
        hue += step;
    }
    return hues;
}

int VariationStep(int distancePosition)
{
    // Position 100 means 120 degrees, so three colours at full distance lie a third of a turn
    // apart; position 50 means 60 degrees.
    return RoundHalfEven(distancePosition * 120.0 / 100.0);
}

bool DefineColors(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    const HsvColour picker = PickerHsv(s.HSVBox);
    const int n = VariationCount(ws);
    SeedFromClock();
    const std::vector<int> hues = MakeVariationHues(picker.hue, n, VariationStep(s.ColorDistanceBar));
    // Clearing first keeps hues of an earlier, larger count from staying behind the new ones.
    ws.VariationHues.fill(0);
    std::copy(hues.begin(), hues.end(), ws.VariationHues.begin());

    ws.host.ShowSettingCaption(QStringLiteral("ColorsBar"),
                               ColourText(ws, SectionInterface(), ColourTextKeys::kColors, "Colors") +
                                   QStringLiteral(": %1").arg(s.ColorsBar));
    ws.host.ShowSettingCaption(
        QStringLiteral("ColorDistanceBar"),
        ColourText(ws, SectionInterface(), ColourTextKeys::kColorDistance, "Color distance") +
            QStringLiteral(": %1").arg(s.ColorDistanceBar) + QStringLiteral("%"));
    // The caption shows a quarter of the setting, so 40 reads as 10, while the previews add the
    // full setting to the hue.
    ws.host.ShowSettingCaption(QStringLiteral("RandomBar"),
                               ColourText(ws, SectionInterface(), ColourTextKeys::kRandomness, "Randomness") +
                                   QString::asprintf(": %2.0f", s.RandomBar / 4.0));
    // The hues and captions are refreshed whether or not the variation is in use; the result only
    // tells which it is.
    return s.ColorBox;
}

Raster VariationPreview(const Workspace& ws, int width, int height)
{
    Raster preview(width, height);
    preview.Clear(PackedToArgb(kButtonFace));
    const HsvColour picker = PickerHsv(ws.Settings.HSVBox);
    const int n = VariationCount(ws);
    const int r = ws.Settings.RandomBar;
    const int top = TopHeight(height);
    for (int k = 1; k <= n; ++k) {
        const int hue = ws.VariationHues[static_cast<size_t>(k - 1)];
        // Both edges come from the same formula, so each column starts where the last one ended:
        // width 100 with three colours splits at 33 and 67.
        const int left = RoundHalfEven(static_cast<double>(k - 1) * width / n);
        const int right = RoundHalfEven(static_cast<double>(k) * width / n);
        FillRect(preview, left, 0, right, top, HsvToColor(hue, picker.saturation, picker.value));
        // The lower band shows the hue moved by the whole randomness setting. The sum may pass
        // 360, which HsvToRgb brings back.
        FillRect(preview, left, top, right, height, HsvToColor(hue + r, picker.saturation, picker.value));
    }
    return preview;
}

Raster VariationColourRow(const Workspace& ws)
{
    const HsvColour picker = PickerHsv(ws.Settings.HSVBox);
    const int n = VariationCount(ws);
    const int r = ws.Settings.RandomBar;
    // The plain hues come first and the shifted ones after them: three colours make six patches,
    // 120 pixels wide.
    Raster row(n * 2 * kPatchWidth, kPatchHeight);
    for (int k = 0; k < n; ++k) {
        const int hue = ws.VariationHues[static_cast<size_t>(k)];
        FillRect(row, kPatchWidth * k, 0, kPatchWidth * (k + 1), kPatchHeight,
                 HsvToColor(hue, picker.saturation, picker.value));
        FillRect(row, kPatchWidth * (n + k), 0, kPatchWidth * (n + k + 1), kPatchHeight,
                 HsvToColor(hue + r, picker.saturation, picker.value));
    }
    return row;
}

HsvColour JitterHsv(const HsvColour& base, int r)
{
    // Separate statements fix the order of the draws, which C++ leaves open for the two operands
    // of one subtraction. The difference of two draws lets a component move either way. Nothing is
    // limited here: HsvToRgb wraps the hue and clamps the rest.
    const int d1 = Random(r);
    const int d2 = Random(r);
    const int d3 = Random(r);
    const int d4 = Random(r);
    const int d5 = Random(r);
    const int d6 = Random(r);
    return {base.hue + d1 - d2, base.saturation + d3 - d4, base.value + d5 - d6};
}

// ---- Scheme

int SchemeCurve(int hue, int type)
{
    static constexpr std::array<std::array<double, 6>, 6> kCoefficients = {{
        // c5, c4, c3, c2, c1, c0
        {144.4, -488.2, 642.5, -406.9, 122.2, -12.89},
        {112.2, -379.8, 500.3, -317.3, 95.46, -10.13},
        {102.3, -346.5, 456.4, -289.5, 87.21, -9.316},
        {74.97, -254.2, 335.5, -213.3, 64.34, -6.358},
        {74.97, -254.2, 335.5, -213.3, 64.34, -6.358},
        {19.23, -52.14, 49.82, -19.1, 3.294, -0.094},
    }};
    const int t = std::clamp(type, 0, 5);
    const auto& c = kCoefficients[static_cast<size_t>(t)];
    // The curve is held in single precision, as the pickers' tables were made.
    const float b = static_cast<float>(hue) / 360.0f;
    const double x = b;
    const float p = static_cast<float>(c[0] * x * x * x * x * x + c[1] * x * x * x * x + c[2] * x * x * x +
                                       c[3] * x * x + c[4] * x + c[5]);
    // Types 0 to 4 give percent and type 5 gives degrees. Type 5 can leave the circle: hue 0 gives
    // -0.094 * 360, rounded to -34, and hue 360 gives 364. HsvToRgb corrects both by one turn.
    return RoundHalfEven(static_cast<double>(p) * (t == 5 ? 360.0 : 100.0));
}

std::vector<int> SchemePickerHues(SchemeType type, int hue, int shift)
{
    // The picker's hue is always the first entry, and the others may exceed 360 because the caller
    // wraps them. Hue 200 with shift 30 gives 200, 380 for Complementary, 200, 410, 350 for Triad
    // and 200, 230, 410, 380 for Tetrad.
    std::vector<int> hues{hue};
    if (type == SchemeType::OneColor)
        return hues;
    switch (type) {
    case SchemeType::Complementary:
        hues.push_back(hue + 180);
        break;
    case SchemeType::Triad:
        hues.push_back(hue + 180 + shift);
        break;
    default:
        hues.push_back(hue + shift);
        break;
    }
    if (type == SchemeType::Complementary)
        return hues;
    switch (type) {
    case SchemeType::Triad:
        hues.push_back(hue + 180 - shift);
        break;
    case SchemeType::Tetrad:
        hues.push_back(hue + 180 + shift);
        break;
    default:
        // The added turn keeps a small hue from going negative: hue 10 with shift 30 gives 340.
        hues.push_back(hue - shift + 360);
        break;
    }
    if (type == SchemeType::Triad || type == SchemeType::Analogic)
        return hues;
    // The schemes that get this far have four hues, the last one opposite the first.
    hues.push_back(hue + 180);
    return hues;
}

void FillSchemeShades(Workspace& ws, int hue, int first)
{
    // The sine is 0 at hue 210, 1 at 270 and 0 again at 330, so the dip in saturation begins and
    // ends without a jump. At 270 the five saturations are 89, 94, 67, 67 and 49.
    const double x = (hue - 210) * std::numbers::pi / 120.0;
    const double sine = std::sin(x);
    const bool curved = hue > 140;
    const bool bent = hue > 210 && hue < 330;
    // The second shade uses curve 2 and the third curve 1, matching the order of the saturations
    // below. Up to hue 140 the values are fixed; a 100 is clamped to 99 by HsvToRgb.
    const int values[5] = {curved ? SchemeCurve(hue, 0) : 100, curved ? SchemeCurve(hue, 2) : 65,
                           curved ? SchemeCurve(hue, 1) : 75, curved ? SchemeCurve(hue, 3) : 100,
                           curved ? SchemeCurve(hue, 4) : 100};
    const int saturations[5] = {
        bent ? RoundHalfEven(100 - 11 * sine) : 100, bent ? RoundHalfEven(100 - 6 * sine) : 100,
        bent ? RoundHalfEven(75 - 8 * sine) : 75, bent ? RoundHalfEven(75 - 8 * sine) : 75,
        bent ? RoundHalfEven(55 - 6 * sine) : 55};
    for (int i = 0; i < 5; ++i) {
        const int entry = first + i;
        // Entry 0 is never written, and entries past the end of the array are skipped.
        if (entry >= 1 && entry < static_cast<int>(ws.SchemeShades.size()))
            ws.SchemeShades[static_cast<size_t>(entry)] = HsvToColor(hue, saturations[i], values[i]);
    }
}

void MakeSchemeColors(Workspace& ws)
{
    const int shift = ws.Settings.ColorShiftBar;
    ws.host.ShowSettingCaption(QStringLiteral("ColorShiftBar"), QStringLiteral("%1°").arg(shift));
    // Hues above 360 lose one turn before the curve, which is fitted to a single turn: 380 enters
    // it as 20.
    const auto remap = [](int x) { return SchemeCurve(x <= 360 ? x : x - 360, 5); };
    const std::vector<int> hues = SchemePickerHues(SelectedScheme(ws), ws.Settings.SchemeHSVBox, shift);
    // Each hue owns five entries starting at 5 * j + 1, so the third one fills 11 to 15. Entries
    // of a longer earlier scheme stay, and SchemeHueCount marks how many groups are current.
    for (size_t j = 0; j < hues.size(); ++j)
        FillSchemeShades(ws, remap(hues[j]), static_cast<int>(5 * j + 1));
    ws.SchemeHueCount = static_cast<int>(hues.size());
}

Raster DrawColorPatches(const Workspace& ws, int width, int height)
{
    Raster patches(width, height);
    patches.Clear(PackedToArgb(kButtonFace));
    // The limits avoid a division by zero when no scheme has been made and keep the highest index
    // at 5 * 3 + 5 = 20.
    const int count = std::clamp(ws.SchemeHueCount, 1, 4);
    const int top = TopHeight(height);
    for (int j = 0; j < count; ++j) {
        const int left = RoundHalfEven(static_cast<double>(j) * width / count);
        const int right = RoundHalfEven(static_cast<double>(j + 1) * width / count);
        FillRect(patches, left, 0, right, top, ws.SchemeShades[static_cast<size_t>(5 * j + 1)]);
        // The first shade of the group fills the upper band; the other four share the width below
        // it.
        for (int q = 0; q < 4; ++q)
            FillRect(patches, left + RoundHalfEven((right - left) * q / 4.0), top,
                     left + RoundHalfEven((right - left) * (q + 1) / 4.0), height,
                     ws.SchemeShades[static_cast<size_t>(5 * j + 2 + q)]);
    }
    return patches;
}

Raster SchemeColourRow(const Workspace& ws)
{
    const int count = std::clamp(ws.SchemeHueCount, 1, 4);
    Raster row(count * 5 * kPatchWidth, kPatchHeight);
    // The slot runs on through both loops: with three hues, slots 0 to 2 hold the first shades and
    // slots 3 to 6 the remaining four of the first hue.
    int slot = 0;
    for (int j = 0; j < count; ++j, ++slot)
        FillRect(row, kPatchWidth * slot, 0, kPatchWidth * (slot + 1), kPatchHeight,
                 ws.SchemeShades[static_cast<size_t>(5 * j + 1)]);
    for (int j = 0; j < count; ++j)
        for (int q = 0; q < 4; ++q, ++slot)
            FillRect(row, kPatchWidth * slot, 0, kPatchWidth * (slot + 1), kPatchHeight,
                     ws.SchemeShades[static_cast<size_t>(5 * j + 2 + q)]);
    return row;
}

bool CreateColors(Workspace& ws)
{
    // While a redraw is running, the stored shades are left untouched.
    if (ws.RedrawBusy)
        return false;
    MakeSchemeColors(ws);
    return ws.Settings.SchemeBox;
}

// ---- Which set is in use

bool SelectColorSet(Workspace& ws, ColourSetSender sender)
{
    GenerationSettings& s = ws.Settings;
    // The sender's box already holds its new state, and only the other box can change here.
    // Switching one on while the other is on turns the other off; switching one off leaves the
    // other alone.
    if (sender == ColourSetSender::ColorBox && s.SchemeBox)
        s.SchemeBox = !s.ColorBox;
    if (sender == ColourSetSender::SchemeBox && s.ColorBox)
        s.ColorBox = !s.SchemeBox;
    return s.CustomBox2;
}
