#pragma once
// Two colour layouts meet in the program: rasters hold 0xAARRGGBB, while the program's own colour
// values (placed words, the palette table, the files) are red + 256 * green + 65536 * blue.

#include <cstdint>

using PackedColor = std::uint32_t; // red + 256 * green + 65536 * blue
using ArgbColor = std::uint32_t;   // 0xAARRGGBB

[[nodiscard]] constexpr PackedColor PackRgb(int red, int green, int blue)
{
    return static_cast<PackedColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
[[nodiscard]] constexpr int PackedRed(PackedColor c)
{
    return static_cast<int>(c & 0xFF);
}
[[nodiscard]] constexpr int PackedGreen(PackedColor c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
[[nodiscard]] constexpr int PackedBlue(PackedColor c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

[[nodiscard]] constexpr ArgbColor PackedToArgb(PackedColor c, int alpha = 255)
{
    return (static_cast<ArgbColor>(alpha & 0xFF) << 24) | (static_cast<ArgbColor>(PackedRed(c)) << 16) |
           (static_cast<ArgbColor>(PackedGreen(c)) << 8) | static_cast<ArgbColor>(PackedBlue(c));
}
[[nodiscard]] constexpr PackedColor ArgbToPacked(ArgbColor c)
{
    return PackRgb(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                   static_cast<int>(c & 0xFF));
}
