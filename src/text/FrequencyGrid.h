#pragma once
// The frequency grid of the loaded text, its sorting, and the frequency-data and comma-separated
// files written from the overview grid.

#include "base/StringTable.h"
#include "base/TextFile.h"

#include <QString>
#include <QStringList>

struct Workspace;

// Copies the word entries into FreqGrid (number, word, length, count) and sorts it by length.
void FillFrequencyGrid(Workspace& ws);
// Sorts the data rows by column 1 (text), 2 or 3 (whole numbers), ascending; renumbers column 0.
void SortGridByColumn(StringTable& grid, int column);

// "word~with~spaces: count" for each data row of the overview grid.
[[nodiscard]] QStringList FrequencyDataLines(const StringTable& grid);
// Columns 1 to 4 of every row, the header included, joined by commas.
[[nodiscard]] QStringList CommaSeparatedLines(const StringTable& grid);

enum class FrequencyFormat
{
    FrequencyData, // ".txt"
    CommaSeparated // ".csv"
};

// Writes the overview grid in the chosen format; the extension is set to match the format.
// Returns the path written, or an empty text after showing a message.
QString SaveFrequencyData(Workspace& ws, const QString& path, FrequencyFormat format);
