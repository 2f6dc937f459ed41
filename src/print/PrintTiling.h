#pragma once
// Printing the glossel: where the picture sits on the page (page fill, scale, centring), how the
// page is cut into n x n sheets for a poster, and the print job itself on any paged device (a
// printer, a PDF). Every sheet draws its part of the glossel again from the placed words, at the
// device's own resolution, so a poster sheet is as sharp as a single page.

#include "base/Result.h"
#include "base/TextFile.h"
#include "render/VectorExport.h"

#include <QImage>
#include <QRect>
#include <QSizeF>

#include <vector>

class QPagedPaintDevice;
struct Workspace;

// The choices of the print options window.
struct PrintChoices
{
    bool landscape = true; // Orient1 "Landscape", Orient2 "Portrait"
    bool pageFill = true;  // FillBox: the largest size that fits the page
    double scale = 1.0;    // the picture's size as a part of the fill size, 0.1 to 1 (page fill: 1)
    bool center = false;   // CenterBox
    int pagesPerSide = 1;  // DivsUD: n, 1 to 16; n x n sheets
};

inline constexpr int kMaxPagesPerSide = 16;
inline constexpr double kLeastPrintScale = 0.1;

// One sheet of the print: the part of the page picture it carries, in picture pixels, and where
// that part lands on the sheet, in device pixels.
struct PrintTile
{
    int column = 1; // from 1
    int row = 1;    // from 1
    QRect source;   // in the page picture
    QRectF target;  // on the sheet's printable area
};

// The page seen in picture pixels: the picture at its scaled size and offset on a blank page of
// the page's proportions, and the sheets in printing order (down the first column, then the next).
struct PrintLayout
{
    double fitScale = 1.0; // k: device pixels per picture pixel at page fill
    double scale = 1.0;    // s: the user's scale, at most 1
    int offsetX = 0;       // where the scaled picture's top-left sits on the page picture
    int offsetY = 0;
    int scaledWidth = 0; // round(W * s) x round(H * s)
    int scaledHeight = 0;
    int pageWidth = 0; // round(pw / k) x round(ph / k): the page picture
    int pageHeight = 0;
    std::vector<PrintTile> tiles;
};

// The layout of a picture of width x height pixels on a printable area of pageSize device pixels.
// Sizes below one pixel count as one; n is kept within 1 to 16 and the scale within 0.1 to 1.
[[nodiscard]] PrintLayout ComputePrintLayout(int width, int height, QSizeF pageSize,
                                             const PrintChoices& choices);

// The scale a scale bar position gives: min(1, position / 100 / fitScale), where fitScale is the
// preview's scale at which the picture fills the preview box (260 / W).
[[nodiscard]] double ScaleFromBar(int position, double previewFitScale);

// What a print draws: the glossel as texts from its placed words, or, when it has none (a picture
// that is not a glossel), the picture itself.
struct PrintSource
{
    VectorScene scene;
    QImage picture;
    [[nodiscard]] int Width() const
    {
        return scene.texts.empty() && !picture.isNull() ? picture.width() : scene.width;
    }
    [[nodiscard]] int Height() const
    {
        return scene.texts.empty() && !picture.isNull() ? picture.height() : scene.height;
    }
};

// The glossel of the workspace ready to print; the viewer's picture stands in when there are no
// placed words.
[[nodiscard]] PrintSource PrintSourceOf(Workspace& ws);

// Prints the source on the device, one sheet per page: sets the orientation, lays the page out on
// the device's printable area, and draws every sheet. The device's title is "Nembrisca Print".
// Returns the number of sheets printed, or the reason printing failed.
// With marks, the words drawn on each sheet are added to them (a sheet's list each), for the text
// of a PDF.
Result<int> PrintSheets(const PrintSource& source, QPagedPaintDevice& device, const PrintChoices& choices,
                        PdfTextMarks* marks = nullptr);
// Prints onto a device already set up (its orientation and page chosen, e.g. by a print dialog).
Result<int> PrintSheetsOnDevice(const PrintSource& source, QPagedPaintDevice& device,
                                const PrintChoices& choices, PdfTextMarks* marks = nullptr);

// Prints the workspace's glossel into a PDF file (A4, 1200 dots per inch, 5 mm margins), through a
// temporary file: the old file stays when printing fails.
Result<int> PrintToPdf(Workspace& ws, const QString& path, const PrintChoices& choices);
