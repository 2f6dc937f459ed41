/*
 * Lays out, draws, hit-tests and saves a picture that shows each font of a list by example.
 * ComputeFontSheetLayout turns a font count and base size into slots with pixel rectangles, which
 * BuildFontSheet draws into and FontSheetFontAt searches, so a click is only read rightly with the
 * layout of the same count and size. PrintFontExamples runs the whole chain: build the image, ask
 * for a name, settle the path, check the folder and write the JPEG.
 */
#include "FontSheet.h"

#include "base/Numbers.h"
#include "model/Workspace.h"
#include "render/PictureExport.h"
#include "render/WordDrawing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>

#include <algorithm>

namespace {

// The columns start about 1153 pixels apart, so this width leaves a gap of some 150 pixels between
// neighbours.
constexpr int kNameClipWidth = 1000;
// Also kept free below the last slot when the sheet has to grow.
constexpr int kTopMargin = 180;
constexpr int kLeftMargin = 200;
// A row is about 180 pixels high whatever the number of fonts: a name and its sample line at a
// larger base size would run into the next row, so the sheet draws them at most this large.
constexpr int kLargestSheetSize = 56;

QFont SheetFont(const QString& face, int points)
{
    RasterFont raster;
    raster.face = face;
    // A base size of 1 gives a sample size of 0.4, which rounds to 0; the floor of 1 keeps that
    // request usable.
    raster.sizePoints = std::max(1, points);
    QFont font = WordFont(raster, {false, false, true});
    // A name stays in its own face: no look-alike stands in for a missing glyph of the name.
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferMatch));
    return font;
}

} // namespace

QString FontSheetSample()
{
    // The accented letters stand in the literal as UTF-8 bytes, so the source file has to keep
    // that encoding.
    return QString::fromUtf8("ABCabc[{/|)<=+-_*&%$#@!?.,:;\"~`^áéíóúÄËÏÖÜÁÉÍÓÚçÇ");
}

int FontSheetHeight(int fonts)
{
    // For 10 fonts: 10 * 80 / 20 = 40 mm, and 40 / 25.4 * 300 gives 472 pixels. A negative count
    // is taken as 0.
    return RoundHalfEven(std::max(0, fonts) * 80.0 / 20.0 / 25.4 * 300.0);
}

FontSheetLayout ComputeFontSheetLayout(int fonts, int baseSize)
{
    FontSheetLayout layout;
    const int n = std::max(0, fonts);
    const int s = std::clamp(baseSize, 1, kLargestSheetSize);
    layout.baseSize = s;
    const int pitchHeight = FontSheetHeight(n);
    // The extra slot makes sure that four columns hold every font however the quarter rounds. With
    // 9 fonts each column takes 3, so the fourth stays empty.
    layout.slotsPerColumn = RoundHalfEven(n / 4.0) + 1;
    layout.height = pitchHeight;
    // Returns before the row formula below divides by n. The empty slot list is what
    // BuildFontSheet takes as nothing to draw.
    if (n == 0)
        return layout;
    int font = 0;
    for (int c = 0; c < kFontSheetColumns && font < n; ++c)
        for (int r = 0; r < layout.slotsPerColumn && font < n; ++r) {
            FontSheetSlot slot;
            slot.font = font++;
            slot.column = c;
            slot.row = r;
            // The four columns start at x = 200, 1353, 2506 and 3659; the last one ends at 4659,
            // inside the width of 4843.
            const int x = RoundHalfEven(c * kFontSheetWidth / 4.2) + kLeftMargin;
            // The row pitch is about 15.2 mm at 300 pixels per inch.
            const int y = RoundHalfEven(r * pitchHeight / (n / 3.8)) + kTopMargin;
            // The sample starts before the name's clip ends: with s = 56 and y = 180 the name
            // covers 180 to 291 and the sample starts at 272. The strip they share leaves room for
            // descenders.
            const int y2 = RoundHalfEven(1.65 * s + y);
            // QRect counts its bottom-right corner as inside, so one pixel is taken off to get a
            // width of exactly 1000 and a height of 2 * s.
            slot.nameRect = QRect(QPoint(x, y), QPoint(x + kNameClipWidth, y + 2 * s) - QPoint(1, 1));
            slot.sampleRect = QRect(QPoint(x, y2), QPoint(x + kNameClipWidth, y + 3 * s) - QPoint(1, 1));
            layout.slots.push_back(slot);
            // A short list would put its last rows below the pitch's height: the sheet grows.
            layout.height = std::max(layout.height, y + 3 * s + kTopMargin);
        }
    return layout;
}

int FontSheetFontAt(const FontSheetLayout& layout, QPoint point)
{
    // The point is in sheet pixels, so a scaled view has to convert it first. Margins and the gaps
    // between columns belong to no font.
    for (const FontSheetSlot& slot : layout.slots)
        if (slot.nameRect.united(slot.sampleRect).contains(point))
            return slot.font;
    return -1;
}

QImage BuildFontSheet(const QStringList& fonts, int baseSize, int resolution)
{
    const FontSheetLayout layout = ComputeFontSheetLayout(static_cast<int>(fonts.size()), baseSize);
    if (layout.slots.empty())
        return {};
    // Black on white: three bytes a pixel keep a sheet of many fonts in memory in one piece.
    QImage sheet(layout.width, layout.height, QImage::Format_RGB888);
    if (sheet.isNull())
        return {};
    sheet.fill(Qt::white);
    // Pixels per inch become pixels per metre: 150 / 0.0254 gives 5906.
    const int dotsPerMeter = RoundHalfEven(std::max(1, resolution) / 0.0254);
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);
    const int s = layout.baseSize;
    const QString sample = FontSheetSample();
    for (const FontSheetSlot& slot : layout.slots) {
        const QString& name = fonts[slot.font];
        QFont nameFont = SheetFont(name, s);
        // A long name is set smaller until it fits its column, rather than cut at the column's edge.
        const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
        // The size shrinks in proportion and is cut to a whole number: a name 1250 wide at size 56
        // is set at 56 * 1000 / 1250 = 44.8, so 44.
        if (nameWidth > slot.nameRect.width())
            nameFont = SheetFont(name, std::max(1, static_cast<int>(s * slot.nameRect.width() / nameWidth)));
        painter.setFont(nameFont);
        // Each call replaces the clip before it, so a glyph reaching out of its slot cannot mark a
        // neighbour.
        painter.setClipRect(slot.nameRect);
        // drawText takes the baseline, so the ascent is added to put the top of the text at the
        // top of the clip.
        painter.drawText(
            QPointF(slot.nameRect.left(), slot.nameRect.top() + QFontMetricsF(nameFont).ascent()), name);
        QFont sampleFont = SheetFont(name, RoundHalfEven(0.4 * s));
        const qreal sampleWidth = QFontMetricsF(sampleFont).horizontalAdvance(sample);
        if (sampleWidth > slot.sampleRect.width())
            sampleFont = SheetFont(
                name, std::max(1, static_cast<int>(0.4 * s * slot.sampleRect.width() / sampleWidth)));
        painter.setFont(sampleFont);
        painter.setClipRect(slot.sampleRect);
        painter.drawText(
            QPointF(slot.sampleRect.left(), slot.sampleRect.top() + QFontMetricsF(sampleFont).ascent()),
            sample);
    }
    // Ended here so that no painter is still active on the image when the caller gets it.
    painter.end();
    return sheet;
}

Result<void> WriteFontSheet(const QImage& sheet, const QString& path)
{
    if (sheet.isNull())
        return Error{ErrorKind::NotFound, QStringLiteral("there is no font sheet to save")};
    return WriteThroughTemporaryFile(path, [&](QIODevice& device) -> Result<void> {
        QImageWriter writer(&device, "jpeg");
        writer.setQuality(kFontSheetJpegQuality);
        if (!writer.write(sheet))
            return Error{ErrorKind::Unwritable, writer.errorString()};
        return {};
    });
}

QString FontSheetPath(const QString& chosen)
{
    const QFileInfo info(chosen);
    // Only the part after the last dot goes, together with the dot: "fonts.old.png" becomes
    // "fonts.old.jpg".
    QString base = chosen;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + QStringLiteral(".jpg");
}

QString PrintFontExamples(Workspace& ws)
{
    // Built before the dialog, so an empty font list ends here without asking for a name.
    const QImage sheet = BuildFontSheet(ws.FontList, ws.BaseSize, 150);
    if (sheet.isNull())
        return {};
    const auto request = FileDialogRequest::Save(
        QStringLiteral("SavePictureDialog"), QStringLiteral("Save picture"),
        QStringLiteral("JPEG pictures (*.jpg)|*.jpg"),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QStringLiteral("FontsMap"));
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    const QString path = FontSheetPath(chosen);
    // Checked before writing so that a missing folder gets its own message instead of the writer's
    // error text.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
        ws.host.ShowMessage(
            MessageKind::Error, MessageButtons::Ok,
            QStringLiteral("ERROR in saving the file.\nNembrisca could not save the file in the "
                           "selected folder.\nPlease select a different folder."));
        return {};
    }
    const Result<void> written = WriteFontSheet(sheet, path);
    if (!written.Ok()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, written.Text());
        return {};
    }
    return path;
}
