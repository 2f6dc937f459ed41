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

// One line of the frequency data format: word, ":" and count joined, a leading space dropped,
// "  " made " " (one pass), every space "~" and every ":" ": ".
[[nodiscard]] QString FrequencyDataLine(const QString& word, const QString& count);
// "word~with~spaces: count" for each data row of the overview grid.
[[nodiscard]] QStringList FrequencyDataLines(const StringTable& grid);
// Columns 1 to 4 of every row, the header included, joined by commas.
[[nodiscard]] QStringList CommaSeparatedLines(const StringTable& grid);

enum class FrequencyFormat
{
    FrequencyData, // ".txt"
    CommaSeparated // ".csv"
};

// Writes the overview grid in the chosen format; the extension is set to match the format. A folder
// that does not exist goes through ResolveSaveFolder (which may move the file into a standard
// folder). Returns the path written, or an empty text after showing a message.
QString SaveFrequencyData(Workspace& ws, const QString& path, FrequencyFormat format);
// "Save frequency data": the save dialog SaveUpdateDialog, then SaveFrequencyData in the format of
// the chosen name (".csv" the comma-separated file, anything else the frequency data file).
// Returns the path written; empty when cancelled or failed.
QString SaveFrequencyDataCommand(Workspace& ws);

// The frequency grid's header: a click on the header cell of column 1, 2 or 3 sorts the grid by
// that column, always ascending (true when it sorted); over those cells the pointer is a hand.
bool SortFrequencyGridByHeader(Workspace& ws, int column, int row);
enum class GridPointer
{
    Default,
    Hand
};
[[nodiscard]] GridPointer FrequencyGridPointer(int column, int row);
