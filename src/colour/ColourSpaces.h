#pragma once
// The colour models behind the colour panels: hue/saturation/value in whole steps as the two
// pickers keep it, and hue/saturation/lightness for the colour effect.

#include "base/Colors.h"

struct RgbColour
{
    int red = 0;
    int green = 0;
    int blue = 0;

    [[nodiscard]] PackedColor Packed() const { return PackRgb(red, green, blue); }
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

// Hue in whole degrees, saturation and value in whole percent steps 0..99.
struct HsvColour
{
    int hue = 0;
    int saturation = 0;
    int value = 0;

    friend bool operator==(const HsvColour&, const HsvColour&) = default;
};

// Hue, saturation and lightness, each 0..1.
struct HslColour
{
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
};

// The pickers' conversion, in whole numbers with truncating division. A hue below 0 or from 360
// on is brought back by one turn; saturation and value are clamped to 0..99.
[[nodiscard]] RgbColour HsvToRgb(int hue, int saturation, int value);
[[nodiscard]] inline PackedColor HsvToColor(int hue, int saturation, int value)
{
    return HsvToRgb(hue, saturation, value).Packed();
}

// What a picker shows for a colour it holds: the whole-step hue, saturation and value whose
// conversion comes nearest to the colour (exactly the same colour for every colour the picker
// itself made). Allocates nothing.
[[nodiscard]] HsvColour PickerHsv(PackedColor color);

// Standard hue/saturation/lightness, each 0..1.
[[nodiscard]] HslColour RgbToHsl(PackedColor color);
// Channels rounded to whole numbers, halves to even; the inputs are clamped to 0..1.
[[nodiscard]] PackedColor HslToColor(double hue, double saturation, double lightness);
