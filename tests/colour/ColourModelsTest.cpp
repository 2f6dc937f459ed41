// The pickers' hue/saturation/value conversion, the picker's reading of a colour it holds, and the
// lightness model of the colour effect.
#include "ColourTestSupport.h"
#include "colour/ColourSpaces.h"

#include <gtest/gtest.h>

namespace {

// Saturation and value run from 0 to 99, with 99 as full strength: value 50 without saturation
// gives the grey 129, in line with 50 * 255 / 99 = 128.8. Hue wraps around the circle in both
// directions. Saturation and value are clamped, so -5 and 120 act as 0 and 99 and give white.
TEST(HsvToRgb, WholeStepsGiveTheseColours)
{
    struct Case
    {
        int h;
        int s;
        int v;
        RgbColour expected;
    };
    const Case cases[] = {
        {0, 99, 99, {255, 0, 0}},        {120, 99, 99, {0, 255, 0}},
        {240, 99, 99, {0, 0, 255}},      {60, 99, 99, {255, 255, 0}},
        {300, 99, 99, {255, 0, 255}},    {-10, 50, 50, {129, 64, 75}}, // as hue 350
        {350, 50, 50, {129, 64, 75}},    {370, 99, 99, {255, 44, 0}},  // as hue 10
        {360, 99, 99, {255, 0, 0}},                                    // a variation hue of exactly 360
        {35, 80, 80, {206, 139, 41}},                                  // the variation picker's default
        {77, 0, 50, {129, 129, 129}},                                  // no saturation: grey of the value
        {200, 100, 100, {0, 170, 255}},                                // 100 is clamped to 99
        {200, -5, 120, {255, 255, 255}}, {30, 60, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "/" << c.s << "/" << c.v);
        const RgbColour rgb = HsvToRgb(c.h, c.s, c.v);
        EXPECT_EQ(rgb.red, c.expected.red);
        EXPECT_EQ(rgb.green, c.expected.green);
        EXPECT_EQ(rgb.blue, c.expected.blue);
    }
}

TEST(PickerHsv, EveryColourThePickerMakesReadsBackAsTheSameColour)
{
    // The steps visit 52 hues, 10 saturations and 12 values, both ends of 0 to 99 included: 6240
    // settings.
    for (int h = 0; h < 360; h += 7)
        for (int s = 0; s <= 99; s += 11)
            for (int v = 0; v <= 99; v += 9) {
                const PackedColor made = HsvToColor(h, s, v);
                const HsvColour read = PickerHsv(made);
                // Compares the colours and not the three numbers, because several settings make
                // the same colour: at value 0 it is black for any hue.
                ASSERT_EQ(Hex(HsvToColor(read.hue, read.saturation, read.value)), Hex(made))
                    << h << "/" << s << "/" << v;
            }
    EXPECT_EQ(PickerHsv(HsvToColor(35, 80, 80)), (HsvColour{35, 80, 80}));
    EXPECT_EQ(PickerHsv(PackRgb(255, 0, 0)), (HsvColour{0, 99, 99}));
    // A colour the picker cannot make exactly reads as its nearest.
    const HsvColour near = PickerHsv(PackRgb(204, 136, 41));
    // 35/80/80 makes 206, 139, 41, so this colour is a few steps off in red and green.
    EXPECT_NEAR(near.hue, 35, 1);
    EXPECT_NEAR(near.saturation, 80, 1);
    EXPECT_NEAR(near.value, 80, 1);
}

// Hue is a fraction of the full circle, so green lies at 1/3 and blue at 2/3. Lightness is the
// mean of the largest and smallest channel: for 0, 0, 128 that is 64 of 255, or 128/510. Greys
// report hue 0.
TEST(Hsl, StandardLightnessModel)
{
    struct Case
    {
        PackedColor colour;
        double h;
        double s;
        double l;
    };
    const Case cases[] = {
        {PackRgb(255, 0, 0), 0.0, 1.0, 0.5},
        {PackRgb(0, 255, 0), 1.0 / 3.0, 1.0, 0.5},
        {PackRgb(0, 0, 128), 2.0 / 3.0, 1.0, 128.0 / 510.0},
        {PackRgb(128, 128, 128), 0.0, 0.0, 128.0 / 255.0},
        {PackRgb(255, 255, 255), 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.colour));
        const HslColour hsl = RgbToHsl(c.colour);
        EXPECT_NEAR(hsl.hue, c.h, 1e-9);
        EXPECT_NEAR(hsl.saturation, c.s, 1e-9);
        EXPECT_NEAR(hsl.lightness, c.l, 1e-9);
        EXPECT_EQ(Hex(HslToColor(hsl.hue, hsl.saturation, hsl.lightness)), Hex(c.colour));
    }
    // Input out of range is clamped: lightness -1 becomes 0, which is black whatever the
    // saturation, and 7 becomes 1, white.
    EXPECT_EQ(Hex(HslToColor(0.5, 2.0, -1.0)), Hex(PackRgb(0, 0, 0)));
    EXPECT_EQ(Hex(HslToColor(0.5, -1.0, 7.0)), Hex(PackRgb(255, 255, 255)));
}

} // namespace
