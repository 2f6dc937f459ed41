// Colour variations and schemes: the hue rows, the jitter, the scheme curves and hues, the
// pictures the panels show, and which of the two sets stays on.
#include "ColourTestSupport.h"
#include "colour/ColourVariations.h"
#include "colour/WordColor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using VariationTest = ColourFixture;

// VariationStep turns the distance into degrees as round(1.2 * distance), so 50 gives 60 and 100
// gives 120. MakeVariationHues adds that step for each further hue and wraps only beyond 360.
TEST(VariationHues, HuesStepRoundTheCircle)
{
    struct Case
    {
        int hue;
        int count;
        int distance;
        std::vector<int> expected;
    };
    // From 350 with step 60 the sums are 350, 410 and 470, wrapped to 50 and 110. A plain modulo
    // would turn the 360 of the third and fourth rows into 0 and fail here.
    const Case cases[] = {
        {350, 3, 50, {350, 50, 110}}, // step 60
        {35, 3, 10, {35, 47, 59}},    // the defaults: step 12
        {300, 3, 50, {300, 360, 60}}, // exactly 360 stays
        {0, 4, 100, {0, 120, 240, 360}}, {200, 1, 100, {200}},
        {359, 3, 0, {359, 359, 359}},    {10, 10, 25, {10, 40, 70, 100, 130, 160, 190, 220, 250, 280}},
        {100, 2, 1, {100, 101}}, // round(1.2) = 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " x" << c.count << " at " << c.distance);
        EXPECT_EQ(MakeVariationHues(c.hue, c.count, VariationStep(c.distance)), c.expected);
    }
}

// DefineColors reads the hue back out of the picker colour, fills VariationHues from index 0 and
// writes the captions. Its result follows ColorBox, so table and captions are filled even while
// the variation is off.
TEST_F(VariationTest, DefineColorsFillsTheTableFromThePickerAndSetsTheLabels)
{
    ws.Settings.HSVBox = HsvToColor(350, 70, 90);
    ws.Settings.ColorsBar = 3;
    ws.Settings.ColorDistanceBar = 50;
    ws.Settings.RandomBar = 12;
    ws.Settings.ColorBox = false;
    EXPECT_FALSE(DefineColors(ws));
    EXPECT_EQ(std::vector<int>(ws.VariationHues.begin(), ws.VariationHues.begin() + 4),
              (std::vector<int>{350, 50, 110, 0}));
    EXPECT_EQ(host.settingCaptions[QStringLiteral("ColorsBar")], QStringLiteral("Colors: 3"));
    EXPECT_EQ(host.settingCaptions[QStringLiteral("ColorDistanceBar")],
              QStringLiteral("Color distance: 50%"));
    EXPECT_EQ(host.settingCaptions[QStringLiteral("RandomBar")], QStringLiteral("Randomness:  3"));
    ws.Settings.ColorBox = true;
    EXPECT_TRUE(DefineColors(ws));

    // The preview: each column's main colour above, the colour r degrees on below.
    const Raster preview = VariationPreview(ws, 90, 30);
    // Each column is 30 pixels wide and is read at its middle. Rows 19 and 20 lie on either side
    // of the border between the two colours. For k = 0 the shifted hue is 362.
    for (int k = 0; k < 3; ++k) {
        const int hue = ws.VariationHues[static_cast<size_t>(k)];
        EXPECT_EQ(Hex(ArgbToPacked(preview.Pixel(30 * k + 15, 0))), Hex(HsvToColor(hue, 70, 90)));
        EXPECT_EQ(Hex(ArgbToPacked(preview.Pixel(30 * k + 15, 19))), Hex(HsvToColor(hue, 70, 90)));
        EXPECT_EQ(Hex(ArgbToPacked(preview.Pixel(30 * k + 15, 20))), Hex(HsvToColor(hue + 12, 70, 90)));
    }
    // The edit row while the variation is in use: the main colours, then the shifted ones.
    const Raster row = EditColourRow(ws);
    ASSERT_EQ(row.Width(), 3 * 40);
    for (int k = 0; k < 3; ++k) {
        const int hue = ws.VariationHues[static_cast<size_t>(k)];
        EXPECT_EQ(Hex(ArgbToPacked(row.Pixel(20 * k + 5, 5))), Hex(HsvToColor(hue, 70, 90)));
        EXPECT_EQ(Hex(ArgbToPacked(row.Pixel(20 * (3 + k) + 5, 5))), Hex(HsvToColor(hue + 12, 70, 90)));
    }
}

// The base lies far from the ends of saturation and value: the widest move, 39, leaves both
// between 11 and 89, so no clamping can blur the differences.
TEST(VariationJitter, EachChannelMovesByLessThanTheRandomness)
{
    const HsvColour base{180, 50, 50};
    EXPECT_EQ(JitterHsv(base, 0), base);
    for (int r : {1, 4, 40}) {
        SCOPED_TRACE(r);
        int widest = 0;
        for (int draw = 0; draw < 2000; ++draw) {
            const HsvColour moved = JitterHsv(base, r);
            for (int d :
                 {moved.hue - base.hue, moved.saturation - base.saturation, moved.value - base.value}) {
                ASSERT_LE(std::abs(d), r == 0 ? 0 : r - 1);
                widest = std::max(widest, std::abs(d));
            }
        }
        // Equality makes the limit exact: randomness 1 must not move a channel at all, and
        // randomness 4 must reach 3 somewhere in its 2000 draws.
        EXPECT_EQ(widest, r - 1);
    }
}

// ---- Schemes

TEST(SchemeHues, EachModelHasItsHues)
{
    struct Case
    {
        SchemeType type;
        int hue;
        int shift;
        std::vector<int> expected;
    };
    // Triad from 300 with shift 90 gives 300 + 180 + 90 = 570 and 300 + 180 - 90 = 390. Analogic
    // adds 360 to its lower neighbour: 350 - 20 + 360 = 690.
    const Case cases[] = {
        {SchemeType::OneColor, 0, 30, {0}},
        {SchemeType::Complementary, 0, 30, {0, 180}},
        {SchemeType::Triad, 0, 30, {0, 210, 150}},
        {SchemeType::Tetrad, 0, 30, {0, 30, 210, 180}},
        {SchemeType::Analogic, 0, 30, {0, 30, 330}},
        {SchemeType::AccentedAnalogic, 0, 30, {0, 30, 330, 180}},
        {SchemeType::Triad, 300, 90, {300, 570, 390}},
        {SchemeType::Analogic, 350, 20, {350, 370, 690}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.hue << "/" << c.shift);
        EXPECT_EQ(SchemePickerHues(c.type, c.hue, c.shift), c.expected);
    }
}

// Types 0 to 4 supply the values of the five shades, while type 5 remaps a hue and runs past the
// circle at both ends, from -34 to 364.
TEST(SchemeCurve, TheCurvesAtTheirEndsAndMiddle)
{
    struct Case
    {
        int hue;
        int type;
        int expected;
    };
    const Case cases[] = {
        {180, 0, 80}, {180, 1, 58},  {180, 2, 50}, {180, 3, 88},
        {180, 4, 88}, {360, 0, 111}, {0, 5, -34},  {360, 5, 364},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " type " << c.type);
        EXPECT_EQ(SchemeCurve(c.hue, c.type), c.expected);
    }
    // The hue remap keeps the order of hues.
    int previous = SchemeCurve(0, 5);
    for (int hue = 10; hue <= 360; hue += 10) {
        const int drawn = SchemeCurve(hue, 5);
        EXPECT_GE(drawn, previous) << hue;
        previous = drawn;
    }
}

using SchemeTest = ColourFixture;

// FillSchemeShades writes five entries from the index it is given, here 1 to 5 and then 6 to 10.
// Hue 100 keeps the plain table, hue 270 bends it.
TEST_F(SchemeTest, ShadesFollowTheTableOfValuesAndSaturations)
{
    FillSchemeShades(ws, 100, 1);
    const int values[5] = {100, 65, 75, 100, 100};
    const int saturations[5] = {100, 100, 75, 75, 55};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Hex(ws.SchemeShades[static_cast<size_t>(1 + i)]),
                  Hex(HsvToColor(100, saturations[i], values[i])))
            << i;

    // At 270 the sine is 1: saturations 89, 94, 67, 67, 49 and values from the curves.
    FillSchemeShades(ws, 270, 6);
    const int bentSaturations[5] = {89, 94, 67, 67, 49};
    // The curve types are not in rising order: entry 7 uses curve 2 and entry 8 curve 1.
    const int curveTypes[5] = {0, 2, 1, 3, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Hex(ws.SchemeShades[static_cast<size_t>(6 + i)]),
                  Hex(HsvToColor(270, bentSaturations[i], SchemeCurve(270, curveTypes[i]))))
            << i;
}

// MakeSchemeColors takes the model from the box, remaps each of its picker hues and fills five
// shades for it, so four hues reach entry 20.
TEST_F(SchemeTest, MakeSchemeColorsFillsFiveShadesPerHue)
{
    struct Case
    {
        int box;
        int hueCount;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4},
                          {4, 3}, {5, 4}, {-1, 3} /* no selection: "Triad" */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Cleared before each call, so that a nonzero entry comes from this case and not from an
        // earlier one with more hues.
        ws.SchemeShades.fill(0);
        ws.Settings.ColorSchemeBox = c.box;
        ws.Settings.SchemeHSVBox = 0;
        ws.Settings.ColorShiftBar = 30;
        MakeSchemeColors(ws);
        EXPECT_EQ(ws.SchemeHueCount, c.hueCount);
        for (int entry = 1; entry <= 20; ++entry)
            EXPECT_EQ(ws.SchemeShades[static_cast<size_t>(entry)] != 0, entry <= 5 * c.hueCount) << entry;
    }
    EXPECT_EQ(host.settingCaptions[QStringLiteral("ColorShiftBar")], QStringLiteral("30°"));

    // "Triad" from hue 0: the picker hues 0, 210 and 150, each remapped.
    ws.Settings.ColorSchemeBox = 2;
    MakeSchemeColors(ws);
    // Filled by hand in the same order. The tables are compared whole, so the entries after 15,
    // left at 0 by the last fill, must match too.
    Workspace expected(host);
    FillSchemeShades(expected, SchemeCurve(0, 5), 1);
    FillSchemeShades(expected, SchemeCurve(210, 5), 6);
    FillSchemeShades(expected, SchemeCurve(150, 5), 11);
    EXPECT_EQ(ws.SchemeShades, expected.SchemeShades);
}

// Each hue gets 100 pixels: its main shade above, its other four below, 25 pixels each. For j = 1
// and q = 2 the point is x = 162 and the entry 9.
TEST_F(SchemeTest, PatchesShowEachHueAboveItsShades)
{
    ws.Settings.ColorSchemeBox = 1; // two hues
    MakeSchemeColors(ws);
    const Raster patches = DrawColorPatches(ws, 200, 30);
    for (int j = 0; j < 2; ++j) {
        EXPECT_EQ(Hex(ArgbToPacked(patches.Pixel(100 * j + 50, 5))),
                  Hex(ws.SchemeShades[static_cast<size_t>(5 * j + 1)]));
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(Hex(ArgbToPacked(patches.Pixel(100 * j + 25 * q + 12, 25))),
                      Hex(ws.SchemeShades[static_cast<size_t>(5 * j + 2 + q)]))
                << j << "/" << q;
    }
    ws.Settings.SchemeBox = true;
    const Raster row = EditColourRow(ws);
    ASSERT_EQ(row.Width(), 2 * 100);
    // The edit row shows the main shades of both hues first, then the other four of each, so slot
    // 1 holds entry 6 and slot 6 entry 7.
    const int order[10] = {1, 6, 2, 3, 4, 5, 7, 8, 9, 10};
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(Hex(ArgbToPacked(row.Pixel(20 * slot + 10, 9))),
                  Hex(ws.SchemeShades[static_cast<size_t>(order[slot])]))
            << slot;
}

// A busy redraw must leave the shades alone, and the false result tells the caller so. With the
// scheme off the result is false as well.
TEST_F(SchemeTest, CreateColorsWaitsWhileARedrawIsBusy)
{
    ws.Settings.SchemeBox = true;
    ws.RedrawBusy = true;
    EXPECT_FALSE(CreateColors(ws));
    EXPECT_EQ(ws.SchemeShades[1], 0u);
    ws.RedrawBusy = false;
    EXPECT_TRUE(CreateColors(ws));
    EXPECT_NE(ws.SchemeShades[1], 0u);
    ws.Settings.SchemeBox = false;
    EXPECT_FALSE(CreateColors(ws));
}

// The boxes are set as they stand after the click. A sender that is now on switches the other off;
// one that is now off leaves the other as it is. The result of SelectColorSet follows CustomBox2
// in each case.
TEST_F(VariationTest, AtMostOneOfVariationAndSchemeStaysOn)
{
    struct Case
    {
        const char* name;
        ColourSetSender sender;
        bool colorBox; // after the click
        bool schemeBox;
        bool custom;
        bool expectedColor;
        bool expectedScheme;
    };
    const Case cases[] = {
        {"variation on while the scheme is on", ColourSetSender::ColorBox, true, true, false, true, false},
        {"variation off while the scheme is on", ColourSetSender::ColorBox, false, true, false, false, true},
        {"variation on alone", ColourSetSender::ColorBox, true, false, true, true, false},
        {"scheme on while the variation is on", ColourSetSender::SchemeBox, true, true, true, false, true},
        {"scheme off while the variation is on", ColourSetSender::SchemeBox, true, false, false, true, false},
        {"personal colours leave both", ColourSetSender::CustomBox2, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ws.Settings.ColorBox = c.colorBox;
        ws.Settings.SchemeBox = c.schemeBox;
        ws.Settings.CustomBox2 = c.custom;
        EXPECT_EQ(SelectColorSet(ws, c.sender), c.custom);
        EXPECT_EQ(ws.Settings.ColorBox, c.expectedColor);
        EXPECT_EQ(ws.Settings.SchemeBox, c.expectedScheme);
    }
}

} // namespace
