#pragma once
// The record of one placed word, and the list of them that a run leaves behind.

#include "base/Colors.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TPlaced
{
    std::int32_t X = 0; // canvas pixel of the word's centre (a bended word's start point)
    std::int32_t Y = 0;
    PackedColor Color = 0; // red + 256 * green + 65536 * blue
    QString Word;
    std::int32_t FontIndex = 0; // position of the font in the font list
    std::int32_t Size = 0;      // font size in points
    float Angle = 0.0f;         // degrees, positive turns clockwise on screen
    std::uint8_t Phase = 0;     // used by the video's own copy of the list
    std::int32_t FirstBendChar = 0;
    std::int32_t Count = 0;
};

// Numbered from 1: element 0 stays empty, so Count() is size() - 1.
class PlacedList
{
public:
    PlacedList() : items(1) {}
    [[nodiscard]] int Count() const { return static_cast<int>(items.size()) - 1; }
    void Clear() { items.assign(1, TPlaced{}); }
    void Append(const TPlaced& placed) { items.push_back(placed); }
    [[nodiscard]] TPlaced& operator[](int n) { return items.at(static_cast<size_t>(n)); }
    [[nodiscard]] const TPlaced& operator[](int n) const { return items.at(static_cast<size_t>(n)); }
    void Truncate(int count) { items.resize(static_cast<size_t>(count) + 1); }
    // Takes word n out; the words after it move up one number.
    void Remove(int n) { items.erase(items.begin() + n); }

private:
    std::vector<TPlaced> items;
};
