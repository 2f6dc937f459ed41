#pragma once
// The raw data file (*.dat): the placed words of a glossel with the background colour and the
// canvas size, enciphered, so that the very picture can be restored without a new placement.
//
// Plain form, one line each: the background colour as six hex digits (red, green, blue), the
// canvas width, the canvas height, then one line per placed word:
//   number,x,y,"colour","word",count,font index,"font name",size,angle
// A word or font name holding a double quote is written with the quote doubled.

#include "base/Colors.h"
#include "base/TextFile.h"
#include "model/PlacedWord.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Workspace;

// "RRGGBB" in upper-case hex: red is the lowest byte of the colour; the top byte is dropped.
[[nodiscard]] QString ColorToHexText(PackedColor color);
// The reverse; white for a text that is not six hex digits.
[[nodiscard]] PackedColor HexTextToColor(const QString& text);

// Splits a line into fields by the rules of comma-separated text: fields in double quotes may hold
// commas and blanks, a doubled quote inside quotes is one quote, and outside quotes blanks also
// separate fields.
[[nodiscard]] QStringList SplitCommaText(const QString& line);
// One word line, numbered number.
[[nodiscard]] QString RawWordLine(int number, const TPlaced& placed, const QString& fontName);
// The plain lines of the current glossel.
[[nodiscard]] QStringList RawDataLines(const Workspace& ws);

struct RawDataContent
{
    PackedColor background = PackRgb(255, 255, 255);
    PlacedList words;
};
// Reads the plain lines for a canvas of the given size. Nothing when the file is in error: fewer
// than three lines, a width or height that is a number other than the canvas's, or a word line
// whose position, count, font, size or angle does not convert (or that has fewer than ten fields).
[[nodiscard]] std::optional<RawDataContent> ParseRawDataLines(const QStringList& lines, int canvasWidth,
                                                              int canvasHeight);

// Writes the current glossel's placed words to ws.RawDataPath, replacing the file whole.
[[nodiscard]] Result<void> WriteRawDataFile(Workspace& ws);
// Reads ws.RawDataPath and restores the glossel: the placed words, the overview grid, the picture
// (redrawn with the stored colours) and the index map. A file that does not fit the canvas of the
// current settings, or is damaged, is refused with the warning [messages] 40 and changes nothing.
bool ReadRawDataFile(Workspace& ws);
// The placed words become the glossel: the overview grid, the picture (redrawn with the words'
// colours) and the index map, as reading a raw data file restores them. The canvas size is the one
// set up before.
void RestoreGlossel(Workspace& ws, RawDataContent content);
// "Save raw data": asks for a file name and writes the raw data there (an existing file is
// replaced without asking).
void SaveAsRaw(Workspace& ws);

// The index map rebuilt from the placed words: each word's probe footprint, in its index colour,
// on a grid of the occupancy cell size.
void RebuildIndexMap(Workspace& ws);
