/*
 * Spreads one picture over a square grid of sheets and prints it to a paged device or a PDF file.
 * PrintSourceOf picks vector words or a raster image, ComputePrintLayout works out each sheet's
 * share, and PrintSheetsOnDevice draws the whole source once per sheet, clipped to that share.
 * PrintToPdf holds RedrawBusy while it works and collects one set of text marks per sheet, which
 * AddActualText needs once the PDF is complete.
 */
#include "PrintTiling.h"

#include "base/Numbers.h"
#include "base/ScopedFlag.h"
#include "model/Workspace.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

const QString& PrintTitle()
{
    static const QString title = QStringLiteral("Nembrisca Print");
    return title;
}

// The picture is used only when the scene has no words. That branch records no marks, so the
// sheet's entry in the list stays empty.
void DrawSource(QPainter& painter, const PrintSource& source, std::vector<PdfTextMark>* marks)
{
    if (source.scene.texts.empty() && !source.picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(QPointF(0, 0), source.picture);
        return;
    }
    PaintVectorScene(painter, source.scene, VectorWords::TextColourGlyphsAsPictures, marks);
}

} // namespace

// Offsets, scaled sizes and tile sources are in picture units, tile targets in device units. An
// 800 x 600 picture on a 2000 x 3000 page has a fit scale of 2.5, so the page measures 800 x 1200
// picture units.
PrintLayout ComputePrintLayout(int width, int height, QSizeF pageSize, const PrintChoices& choices)
{
    const double w = std::max(1, width);
    const double h = std::max(1, height);
    const double pw = std::max(1.0, pageSize.width());
    const double ph = std::max(1.0, pageSize.height());
    const int n = std::clamp(choices.pagesPerSide, 1, kMaxPagesPerSide);

    PrintLayout layout;
    // The smaller ratio lets the whole picture fit; the other direction may have room left over.
    layout.fitScale = std::min(pw / w, ph / h);
    layout.scale = choices.pageFill ? 1.0 : std::clamp(choices.scale, kLeastPrintScale, 1.0);
    const double k = layout.fitScale;
    const double s = layout.scale;

    if (choices.center) {
        // Only the direction with spare room is centred. In the 800 x 600 example the page is the
        // taller shape, so offsetY = (1200 - 600) / 2 = 300 and offsetX stays 0.
        if (ph / pw > h / w)
            layout.offsetY = RoundHalfEven((ph / k - h) / 2.0);
        else
            layout.offsetX = RoundHalfEven((pw / k - w) / 2.0);
    }
    // The reduced picture sits in the middle of the place the full-size one would take.
    layout.offsetX += RoundHalfEven((1.0 - s) * w / 2.0);
    layout.offsetY += RoundHalfEven((1.0 - s) * h / 2.0);
    layout.scaledWidth = RoundHalfEven(w * s);
    layout.scaledHeight = RoundHalfEven(h * s);
    layout.pageWidth = std::max(1, RoundHalfEven(pw / k));
    layout.pageHeight = std::max(1, RoundHalfEven(ph / k));

    // Down the first column, then the second: the order the sheets come out of the printer.
    for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
            PrintTile tile;
            tile.column = c;
            tile.row = r;
            // Both edges are rounded from the full page width, so a tile ends where the next one
            // starts. A width of 800 in three parts is cut at 267 and 533, giving 267, 266 and 267
            // without gap or overlap.
            const int x0 = RoundHalfEven(static_cast<double>(layout.pageWidth) * (c - 1) / n);
            const int x1 = RoundHalfEven(static_cast<double>(layout.pageWidth) * c / n);
            const int y0 = RoundHalfEven(static_cast<double>(layout.pageHeight) * (r - 1) / n);
            const int y1 = RoundHalfEven(static_cast<double>(layout.pageHeight) * r / n);
            tile.source = QRect(x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0));
            // Each part is fitted to the sheet, keeping its proportions, and centred on it.
            const double kt = std::min(pw / tile.source.width(), ph / tile.source.height());
            const double tw = tile.source.width() * kt;
            const double th = tile.source.height() * kt;
            tile.target = QRectF((pw - tw) / 2.0, (ph - th) / 2.0, tw, th);
            layout.tiles.push_back(tile);
        }
    return layout;
}

double ScaleFromBar(int position, double previewFitScale)
{
    if (previewFitScale <= 0.0)
        return 1.0;
    // The bar gives the percentage at which the preview is shown, so dividing by the preview's fit
    // scale gives the share of the full-size print: 30 at a fit scale of 0.4 is 0.75, and 50 is
    // capped at 1. The lower limit is applied in ComputePrintLayout.
    return std::min(1.0, position / 100.0 / previewFitScale);
}

PrintSource PrintSourceOf(Workspace& ws)
{
    PrintSource source;
    if (ws.GlosselReady && ws.PlacedWords.Count() > 0) {
        source.scene = BuildVectorScene(ws, VectorFormat::Pdf);
        // The print shows the glossel as it was drawn: in the background of its run or its raw data.
        source.scene.background = ws.Background;
    }
    // Also reached when a scene was built but holds no words. The viewer's picture comes before
    // the canvas, and a null image stays null through the conversion, which PrintToPdf tests for.
    if (source.scene.texts.empty()) {
        source.picture = !ws.Viewer.Picture.IsEmpty() ? ws.Viewer.Picture.Image() : ws.Canvas.Image();
        source.picture = source.picture.convertToFormat(QImage::Format_RGB32);
    }
    return source;
}

Result<int> PrintSheets(const PrintSource& source, QPagedPaintDevice& device, const PrintChoices& choices,
                        PdfTextMarks* marks)
{
    // Set before the painter starts, because the device's width and height, which the layout is
    // computed from, change with the orientation.
    device.setPageOrientation(choices.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return PrintSheetsOnDevice(source, device, choices, marks);
}

Result<int> PrintSheetsOnDevice(const PrintSource& source, QPagedPaintDevice& device,
                                const PrintChoices& choices, PdfTextMarks* marks)
{
    int sheets = 0;
    const int width = source.Width();
    const int height = source.Height();
    if (width <= 0 || height <= 0)
        return Error{ErrorKind::NotFound, QStringLiteral("there is no picture to print")};

    QPainter painter;
    if (!painter.begin(&device))
        return Error{ErrorKind::Failed, QStringLiteral("the printer could not start the job")};
    // The printable area in device pixels; the painter's origin is its top-left corner.
    const QSizeF page(device.width(), device.height());
    const PrintLayout layout = ComputePrintLayout(width, height, page, choices);
    bool first = true;
    for (const PrintTile& tile : layout.tiles) {
        // Starting the painter already opens the first page, so newPage is called only between
        // sheets; calling it for the first tile would leave a blank page in front.
        if (!first && !device.newPage()) {
            painter.end();
            return Error{ErrorKind::Failed, QStringLiteral("the printer could not start a new page")};
        }
        first = false;
        const double kt = tile.target.width() / tile.source.width();
        // The saved state drops this sheet's transform and clip afterwards, so the next tile
        // starts from the page origin again.
        painter.save();
        painter.translate(tile.target.topLeft());
        painter.scale(kt, kt);
        // The sheet shows only its own part of the page picture.
        painter.setClipRect(QRectF(0, 0, tile.source.width(), tile.source.height()));
        // Painter transforms apply to a point in reverse order of the calls: the picture is
        // reduced, moved to its offset, shifted by the tile's origin, then enlarged by kt. In the
        // example at scale 0.5 the picture covers 450 to 750, so the second row's sheet, starting
        // at 600, shows its lower half.
        painter.translate(-tile.source.x(), -tile.source.y());
        painter.translate(layout.offsetX, layout.offsetY);
        painter.scale(static_cast<double>(layout.scaledWidth) / width,
                      static_cast<double>(layout.scaledHeight) / height);
        // IntersectClip keeps the tile's clip in force; a plain setClipRect would replace it and
        // let neighbouring parts onto this sheet.
        painter.setClipRect(QRectF(0, 0, width, height), Qt::IntersectClip);
        // A fresh entry per sheet keeps the marks in page order. Its address is taken after the
        // list has grown, so it holds while this sheet is drawn.
        if (marks)
            marks->emplace_back();
        DrawSource(painter, source, marks ? &marks->back() : nullptr);
        painter.restore();
        ++sheets;
    }
    if (!painter.end())
        return Error{ErrorKind::Failed, QStringLiteral("the printer could not finish the job")};
    return sheets;
}

Result<int> PrintToPdf(Workspace& ws, const QString& path, const PrintChoices& choices)
{
    // The flag works as a lock: a call made while a drawing or another print is under way is
    // refused before it reads the workspace.
    if (ws.RedrawBusy)
        return Error{ErrorKind::Failed, QStringLiteral("the glossel is being drawn")};
    const ScopedFlag busy(ws.RedrawBusy);
    const PrintSource source = PrintSourceOf(ws);
    if (source.scene.texts.empty() && source.picture.isNull())
        return Error{ErrorKind::NotFound, QStringLiteral("there is no glossel to print")};

    // Filled inside the lambda and returned only when the file was written too, so a sheet count
    // implies a finished file.
    Result<int> result = 0;
    const Result<void> written = WriteThroughTemporaryFile(path, [&](QIODevice& out) -> Result<void> {
        // The PDF is made in memory first because AddActualText changes its bytes before they go
        // to the file.
        QByteArray pdf;
        PdfTextMarks marks;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setTitle(PrintTitle());
            writer.setCreator(QStringLiteral("Nembrisca"));
            writer.setResolution(1200);
            // The 5 mm margins leave 200 x 287 mm of the A4 sheet to print on. Portrait is only
            // the start; PrintSheets sets the chosen orientation.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
            result = PrintSheets(source, writer, choices, &marks);
        }
        if (!result)
            return result.Failure();
        // The words of the PDF carry their text as typed.
        if (const QString error = AddActualText(pdf, marks); !error.isEmpty())
            return Error{ErrorKind::Failed, error};
        // A short write counts as a failure too, not only the -1 of an error.
        if (out.write(pdf) != pdf.size())
            return Error{ErrorKind::Unwritable, out.errorString()};
        return {};
    });
    if (!written)
        return written.Failure();
    return result;
}
