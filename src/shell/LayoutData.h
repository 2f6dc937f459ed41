#pragma once
// The layout of a glossel as data that other programs read and write: one entry per placed word
// (word, count, rank, position, box, angle, font, size, colour, style, and a bent word's
// characters) with the canvas size and the background, as JSON or as CSV by RFC 4180. Reading it
// back restores the glossel the way a raw data file does, so an edited layout draws as edited.
//
// JSON: {"format": "nembrisca-layout", "version": 1, "canvas": {"width", "height", "background"},
//        "words": [{"rank", "word", "count", "x", "y", "width", "height", "angle", "font", "size",
//                   "colour", "bold", "italic", "characters": [{"character", "x", "y", "angle"}]}]}
// CSV:  a header naming the columns (in any order), then rows of kind "canvas" (width, height and
//       colour: the canvas and its background), "word", and "character" (a bent word's character,
//       with its word's rank).

#include "base/Result.h"
#include "base/Colors.h"
#include "model/PlacedWord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct Workspace;

enum class LayoutFormat
{
    Json,
    Csv,
};

// The format a file name asks for (.json or .csv in any letter case), or nothing.
[[nodiscard]] std::optional<LayoutFormat> LayoutFormatFor(const QString& path);

// The current glossel's layout in the format.
[[nodiscard]] QByteArray LayoutBytes(const Workspace& ws, LayoutFormat format);
// Writes it to path, replacing the file whole.
Result<void> WriteLayoutFile(const Workspace& ws, const QString& path);

// A layout as read: words in the order they are drawn (by rank), each with its font's name.
struct LayoutContent
{
    int width = 0;
    int height = 0;
    PackedColor background = PackRgb(255, 255, 255);
    std::optional<bool> bold;
    std::optional<bool> italic;
    PlacedList words;           // FontIndex unset; fonts holds the names
    std::vector<QString> fonts; // fonts[i - 1] is word i's
};
// The layout in the bytes, or what is wrong with it, with the entry or line (BadData). The largest canvas
// side and canvas area, the largest size in points and the largest number of words keep an absurd file from
// asking for memory it cannot have.
[[nodiscard]] Result<LayoutContent> ParseLayout(const QByteArray& bytes, LayoutFormat format);

inline constexpr int kLargestLayoutSide = 30000;
inline constexpr qint64 kLargestLayoutArea = qint64(200) * 1000 * 1000;
inline constexpr int kLargestLayoutPoints = 5000;
inline constexpr int kLargestLayoutWords = 1000000;

// Restores the glossel of a layout on the canvas of the current settings, taking the layout's
// canvas size, background and style: the words' fonts are found in the font list by name (a font
// the list lacks is added at its end), then the glossel is restored as a raw data file is.
void RestoreLayout(Workspace& ws, LayoutContent content);

// Reads path and restores its glossel; the reason when it cannot (nothing changes then): NotFound
// or Unreadable for the file, BadData for what is in it.
[[nodiscard]] Result<void> ReadLayoutFile(Workspace& ws, const QString& path);
// "Save layout as data": asks for a .json or .csv name and writes the layout there.
void SaveLayoutAsData(Workspace& ws);
