#pragma once
// The font example sheet: one large picture that shows every font of the font list as its name
// set in that font, with a line of sample characters under it, four columns filled column by
// column. It is saved as a JPEG, and a click on the sheet names the font under it.

#include "base/TextFile.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

struct Workspace;

inline constexpr int kFontSheetWidth = 4843;
inline constexpr int kFontSheetColumns = 4;
inline constexpr int kFontSheetJpegQuality = 80;

// The sample characters under each name: 49 of them, one double quote after the semicolon.
[[nodiscard]] QString FontSheetSample();

// One font's place on the sheet.
struct FontSheetSlot
{
    int font = 0;     // index into the font list
    int column = 0;   // 0 to 3
    int row = 0;      // from 0
    QRect nameRect;   // the name's clip: (x, y) to (x + 1000, y + 2 S)
    QRect sampleRect; // the sample's clip: (x, y2) to (x + 1000, y + 3 S)
};

struct FontSheetLayout
{
    int width = kFontSheetWidth;
    int height = 0;         // the picture's height (at least the pitch's height; see FontSheetHeight)
    int slotsPerColumn = 0; // round(N / 4) + 1
    int baseSize = 0;       // S
    std::vector<FontSheetSlot> slots; // in list order
};

// round(N * 80 / 20 / 25.4 * 300): 4 N millimetres at 300 pixels per inch.
[[nodiscard]] int FontSheetHeight(int fonts);
// Where each of n fonts goes for base size S. The picture grows below the last slot when the
// pitch height would cut it off (a short list).
[[nodiscard]] FontSheetLayout ComputeFontSheetLayout(int fonts, int baseSize);
// The font under a point of the sheet, -1 for none.
[[nodiscard]] int FontSheetFontAt(const FontSheetLayout& layout, QPoint point);

// Draws the sheet of the names, black on white, with the stored resolution given (pixels per inch).
[[nodiscard]] QImage BuildFontSheet(const QStringList& fonts, int baseSize, int resolution);
// Writes the sheet as a JPEG at quality 80 to exactly the path given, through a temporary file.
[[nodiscard]] Result<void> WriteFontSheet(const QImage& sheet, const QString& path);
// The path the sheet is saved under: the chosen name with ".jpg" in place of any extension typed.
[[nodiscard]] QString FontSheetPath(const QString& chosen);

// "Print font examples": builds the sheet of the font list, asks where to save it (proposing
// "FontsMap"), and saves it as a JPEG. A folder that does not exist gives the fixed error text.
// Returns the path written, empty when nothing was.
QString PrintFontExamples(Workspace& ws);
