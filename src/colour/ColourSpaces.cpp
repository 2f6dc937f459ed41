/*
 * Converts packed colours to and from hue/saturation/value in whole steps and
 * hue/saturation/lightness in fractions. The whole-step conversion loses detail, so its inverse,
 * PickerHsv, searches by running HsvToRgb forwards and comparing the results. The lightness pair
 * is computed directly in both directions. The only state kept between calls is PickerHsv's last
 * answer, held per thread.
 */
#include "ColourSpaces.h"

#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Maps a step of 0..99 to a channel of 0..255: step 50 gives 128.79, rounded to 129.
int Channel(int stepValue)
{
    return RoundHalfEven(static_cast<double>(stepValue) / 99.0 * 255.0);
}

// The squared distance is enough because it is only compared, and its largest value, 3 * 255 * 255
// = 195075, fits an int.
int Distance(const RgbColour& a, const RgbColour& b)
{
    const int dr = a.red - b.red;
    const int dg = a.green - b.green;
    const int db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

// Gives one channel at position t on the hue circle: it climbs from p to q over the first sixth,
// stays at q until one half, falls back to p by two thirds and rests there. At t = 1/12 it is
// halfway between p and q. The callers shift t by a third at most, so one turn of correction is
// enough.
double HueChannel(double p, double q, double t)
{
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return p + (q - p) * 6.0 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3.0)
        return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

} // namespace

RgbColour HsvToRgb(int hue, int saturation, int value)
{
    int h = hue;
    if (h < 0)
        h += 360;
    if (h >= 360)
        h -= 360;
    // A hue more than a turn away still has to land in one of the six sectors.
    h = ((h % 360) + 360) % 360;
    const int s = std::clamp(saturation, 0, 99);
    const int v = std::clamp(value, 0, 99);

    int r = v;
    int g = v;
    int b = v;
    if (s != 0) {
        const int f = h % 60;
        // The divisor 5940 is 99 * 60, the saturation range times the width of a sector; dividing
        // once at the end truncates once. Hue 30 at full saturation and value has f = 30 and t =
        // 99 - 294030 / 5940 = 50, which gives the channels 255, 129, 0.
        const int t = v - s * v * (60 - f) / 5940;
        const int q = v - s * v * f / 5940;
        const int p = v - s * v / 99;
        switch (h / 60) {
        case 0:
            r = v;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = v;
            b = p;
            break;
        case 2:
            r = p;
            g = v;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = v;
            break;
        case 4:
            r = t;
            g = p;
            b = v;
            break;
        default:
            r = v;
            g = p;
            b = q;
            break;
        }
    }
    return {Channel(r), Channel(g), Channel(b)};
}

HsvColour PickerHsv(PackedColor color)
{
    // The variation asks for the same picker colour word after word.
    thread_local PackedColor lastColor = 0;
    thread_local HsvColour lastHsv;
    // The stored colour starts at 0, which a caller may also ask for, so this flag tells a real
    // answer from the initial state.
    thread_local bool known = false;
    if (known && lastColor == color)
        return lastHsv;

    const RgbColour target{PackedRed(color), PackedGreen(color), PackedBlue(color)};
    const int highest = std::max({target.red, target.green, target.blue});
    const int lowest = std::min({target.red, target.green, target.blue});

    // The value alone decides the brightest channel; the saturation with it the darkest one, and
    // where several saturations give that channel the hue search settles between them.
    int value = 0;
    for (int v = 1; v <= 99; ++v)
        if (std::abs(Channel(v) - highest) < std::abs(Channel(value) - highest))
            value = v;
    int lowestGap = 256;
    // The inner expression is the p of HsvToRgb, its darkest channel, and has to stay equal to it
    // or the search skips the right saturations.
    for (int s = 0; s <= 99; ++s)
        lowestGap = std::min(lowestGap, std::abs(Channel(value - s * value / 99) - lowest));

    HsvColour best{0, 0, value};
    int bestDistance = -1;
    // A distance of -1 means no candidate yet, and 0 ends the search. Only a strictly smaller
    // distance replaces the best, so ties go to the lowest saturation and then the lowest hue.
    for (int s = 0; s <= 99 && bestDistance != 0; ++s) {
        if (std::abs(Channel(value - s * value / 99) - lowest) != lowestGap)
            continue;
        for (int h = 0; h < 360; ++h) {
            const int distance = Distance(HsvToRgb(h, s, value), target);
            if (bestDistance < 0 || distance < bestDistance) {
                bestDistance = distance;
                best = {h, s, value};
                if (distance == 0)
                    break;
            }
            if (s == 0)
                break; // a grey has no hue
        }
    }
    lastColor = color;
    lastHsv = best;
    known = true;
    return best;
}

HslColour RgbToHsl(PackedColor color)
{
    const double r = PackedRed(color) / 255.0;
    const double g = PackedGreen(color) / 255.0;
    const double b = PackedBlue(color) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    HslColour hsl;
    hsl.lightness = (high + low) / 2.0;
    const double delta = high - low;
    // A grey returns here with hue and saturation 0, before delta is used as a divisor.
    if (delta <= 0.0)
        return hsl;
    hsl.saturation = hsl.lightness > 0.5 ? delta / (2.0 - high - low) : delta / (high + low);
    double hue = 0.0;
    // The hue is counted in sixths of a turn: pure blue gives 0 + 4, later 4 / 6. Adding 6 when
    // green is below blue keeps reds that lean to blue from going negative.
    if (high == r)
        hue = (g - b) / delta + (g < b ? 6.0 : 0.0);
    else if (high == g)
        hue = (b - r) / delta + 2.0;
    else
        hue = (r - g) / delta + 4.0;
    hsl.hue = hue / 6.0;
    return hsl;
}

PackedColor HslToColor(double hue, double saturation, double lightness)
{
    const double h = std::clamp(hue, 0.0, 1.0);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double l = std::clamp(lightness, 0.0, 1.0);
    const auto channel = [](double c) { return RoundHalfEven(std::clamp(c, 0.0, 1.0) * 255.0); };
    if (s <= 0.0) {
        const int grey = channel(l);
        return PackRgb(grey, grey, grey);
    }
    // These are the highest and lowest channel, with the lightness midway between them: saturation
    // 1 at lightness 0.5 gives q = 1 and p = 0.
    const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double p = 2.0 * l - q;
    return PackRgb(channel(HueChannel(p, q, h + 1.0 / 3.0)), channel(HueChannel(p, q, h)),
                   channel(HueChannel(p, q, h - 1.0 / 3.0)));
}
