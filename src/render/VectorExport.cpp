/*
 * Exports the glossel as EMF, PDF or SVG, drawn again from the placed words instead of the raster.
 * BuildVectorScene turns each word, or each character of a bent glossel, into a VectorText with
 * its measured box, origin and angle, and each format renders that scene. PDF and SVG go through
 * PaintVectorScene with a QPainter, while the metafile is written record by record. The PDF is
 * then extended at its end, first with the words' actual text and structure, then with the
 * document information. SaveVectorFile asks for the path and calls ExportVector, which does the
 * work.
 */
#include "VectorExport.h"

#include "base/Clock.h"
#include "base/FileErrors.h"
#include "base/Host.h"
#include "base/Numbers.h"
#include "base/ScopedFlag.h"
#include "colour/WordColor.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "base/FontFallback.h"
#include "render/EmfWriter.h"
#include "render/FontSubset.h"
#include "render/PictureExport.h"
#include "render/WordDrawing.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr int kScreenDpi = 96;

// A font whose glyphs are colour pictures (bitmap strikes or colour layers) rather than outlines.
bool IsColourFont(const QRawFont& raw)
{
    // The table of known fonts outlives the call and is shared by all threads, hence the lock. The
    // key leaves out the size: the font tables are the same at every size, so one look at them
    // serves them all.
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&mutex);
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName();
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const bool colour = !raw.fontTable("CBDT").isEmpty() || !raw.fontTable("sbix").isEmpty() ||
                        !raw.fontTable("COLR").isEmpty();
    known.insert(key, colour);
    return colour;
}

// The glyph runs of a word whose baseline lies at the given height; their positions are the
// glyphs' on the canvas of the word.
QList<QGlyphRun> GlyphRunsOf(const QFont& font, const QString& text, double baseline)
{
    QTextLayout layout(text, font);
    // Keeps the shaped glyphs after endLayout, so that glyphRuns can read them without shaping the
    // text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // The layout puts its baseline at the line's ascent. With an ascent of 30 and a baseline
    // wanted at 34, each glyph moves down by 4; x stays as laid out.
    const QPointF shift(0, baseline - line.ascent());
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p += shift;
        run.setPositions(positions);
    }
    return runs;
}

// A run of colour glyphs as a picture at the resolution the painter's device has there (at least
// four times the glossel's pixels, at most 2048 pixels a side), drawn where the glyphs go.
void DrawColourRun(QPainter& painter, const QGlyphRun& run)
{
    const QRectF bounds = run.boundingRect();
    if (bounds.isEmpty())
        return;
    const QTransform device = painter.deviceTransform();
    // The square root of the determinant gives the scale whatever the rotation: a device that
    // draws 6 pixels for each pixel of the glossel gives 6.
    const double deviceScale = std::sqrt(std::abs(device.determinant()));
    const double longest = std::max(bounds.width(), bounds.height());
    // The size limit wins over the minimum of four: at a device scale of 1, a run 100 pixels long
    // is drawn at 4, but a run 1000 pixels long at 2.048.
    const double scale = std::min(std::max(deviceScale, 4.0), 2048.0 / std::max(1.0, longest));
    const QSize size(std::max(1, static_cast<int>(std::ceil(bounds.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(bounds.height() * scale))));
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The run is rebuilt at the larger size: its font grows by the scale, and its positions
        // are counted from the corner of the box and grow alike. The end of the block finishes the
        // inner painter before the picture is drawn elsewhere.
        QGlyphRun scaled = run;
        QRawFont raw = run.rawFont();
        raw.setPixelSize(raw.pixelSize() * scale);
        scaled.setRawFont(raw);
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p = (p - bounds.topLeft()) * scale;
        scaled.setPositions(positions);
        QPainter glyphs(&picture);
        glyphs.setRenderHint(QPainter::Antialiasing);
        glyphs.setRenderHint(QPainter::SmoothPixmapTransform);
        glyphs.drawGlyphRun(QPointF(0, 0), scaled);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawn into the original bounds in the run's own coordinates, so that the painter's transform
    // turns and scales the picture together with the word.
    painter.drawImage(bounds, picture);
    painter.restore();
}

QString ProductName()
{
    return QStringLiteral("Nembrisca");
}

// What a word or a bend character brings to the drawing.
struct Source
{
    int fontIndex = 0;
    // In points; PlaceText derives the pixel height from it.
    int size = 0;
    PackedColor color = 0;
    QString text;
    // In degrees; PlaceText turns it into tenths.
    float angle = 0.0f;
    int x = 0;
    int y = 0;
};

// The vector canvas' twin of the plain word drawing: the font made 0.1 degree off the axis
// angles, the box measured and centred exactly as the picture's (one function for both).
VectorText PlaceText(const Workspace& ws, const Source& src, VectorFormat format)
{
    VectorText t;
    t.face = ws.FontName(src.fontIndex);
    t.sizePoints = src.size;
    // Not below 1, because FontOf hands it to QFont::setPixelSize, which refuses sizes of 0 or
    // less.
    t.pixelHeight = std::max(1, PointsToPixels(src.size));
    t.color = src.color & 0xFFFFFFu;
    t.text = src.text;
    t.bold = ws.StyleBold;
    t.italic = ws.StyleItalic;
    t.antialias = ws.AntialiasText;
    // True as soon as one of the fonts that the program loaded itself offers this family.
    // MetafileBytes then draws outlines instead of naming the face.
    for (const int id : ws.PrivateFontIds)
        t.privateFace =
            t.privateFace || QFontDatabase::applicationFontFamilies(id).contains(t.face, Qt::CaseInsensitive);

    // The test for an axis angle works on whole degrees, which PDF and SVG cut off and the
    // metafile rounds. For 89.6 degrees the first two see 89 and keep 896 tenths, while the
    // metafile sees 90 and gets 897; an angle of exactly 90 becomes 901 in all three.
    const bool truncate = format != VectorFormat::Emf;
    float tenths = src.angle * 10.0f;
    const double degrees = static_cast<double>(tenths) / 10.0;
    const long long d = truncate ? static_cast<long long>(std::trunc(degrees)) : RoundHalfEven(degrees);
    if (d % 90 == 0)
        tenths += 1.0f;
    t.angleTenths = RoundHalfEven(static_cast<double>(tenths));

    RasterFont font;
    font.face = t.face;
    font.sizePoints = src.size;
    // Measured with the final angle, after the nudge, since the placement depends on it. The
    // origin is the point that the drawing code moves to before it turns, and the ascent is the
    // distance of the baseline below it.
    const WordPlacement placement = PlaceWord(font, {t.bold, t.italic, t.antialias}, t.text, t.angleTenths,
                                              static_cast<float>(src.x), static_cast<float>(src.y));
    t.boxWidth = placement.width;
    t.boxHeight = placement.height;
    t.ascent = placement.ascent;
    t.x = placement.originX;
    t.y = placement.originY;
    return t;
}

// Gives the word's font with its size fixed in pixels. A size in points would grow with the
// resolution of the device, and the glyphs would no longer fit the box, which was measured in the
// glossel's pixels.
QFont FontOf(const VectorText& t)
{
    RasterFont font;
    font.face = t.face;
    font.sizePoints = t.sizePoints;
    QFont qfont = WordFont(font, {t.bold, t.italic, t.antialias});
    qfont.setPixelSize(t.pixelHeight);
    return qfont;
}

// The pen's move after each UTF-16 unit, so that a reader with the same font spaces the text as
// we measured it; the second unit of a pair moves nothing.
QVector<int> Advances(const VectorText& t)
{
    // Each position is measured from the start of the text and rounded, and the advance is the
    // difference of two positions, so that rounding errors do not add up. Three letters 10.4 wide
    // end at 10, 21 and 31 and move the pen by 10, 11 and 10; rounding each width alone would end
    // at 30.
    const QFontMetricsF metrics(FontOf(t));
    QVector<int> advances;
    int previous = 0;
    for (qsizetype i = 0; i < t.text.size(); ++i) {
        // The first unit of a surrogate pair gets 0 and is not measured alone. The next turn
        // measures both units together and enters the whole move of the character at the second,
        // so there is still one entry for each UTF-16 unit.
        if (t.text.at(i).isHighSurrogate() && i + 1 < t.text.size()) {
            advances.append(0);
            continue;
        }
        const int position = RoundHalfEven(metrics.horizontalAdvance(t.text.left(i + 1)));
        advances.append(position - previous);
        previous = position;
    }
    return advances;
}

// Whether the metafile can hold a word as text that any reader spaces as we do: one run of glyphs
// in the word's own face, left to right, of letters that neither join nor reorder.
bool PlainMetafileText(const QList<QGlyphRun>& runs, const QFont& font, const QString& text)
{
    // A text without any run fails as well, and so does a single run from a fallback face, because
    // the record names the word's own face and a reader would look for the glyphs there.
    if (runs.size() != 1 || runs[0].isRightToLeft() ||
        runs[0].rawFont().familyName().compare(font.families().value(0), Qt::CaseInsensitive) != 0)
        return false;
    // Digits and the apostrophe belong to the Common script and most combining accents to
    // Inherited, so "2nd" and "l'été" pass. One Arabic, Hebrew or Devanagari letter is enough to
    // send the whole word to the outlines.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Common && script != QChar::Script_Inherited &&
            script != QChar::Script_Latin && script != QChar::Script_Greek &&
            script != QChar::Script_Cyrillic)
            return false;
    }
    return true;
}

QByteArray MetafileBytes(const VectorScene& scene)
{
    // The zero character separates the program's name from the picture's, as the description of an
    // enhanced metafile expects.
    EmfWriter writer(scene.width, scene.height, ProductName() + QChar(0) + QStringLiteral("Glossel"));
    writer.FillBackground(scene.background);
    const QColor background(PackedRed(scene.background), PackedGreen(scene.background),
                            PackedBlue(scene.background));
    for (const VectorText& t : scene.texts) {
        if (t.text.isEmpty())
            continue;
        const QFont font = FontOf(t);
        const QList<QGlyphRun> runs = GlyphRunsOf(font, t.text, t.ascent);
        if (t.privateFace || !PlainMetafileText(runs, font, t.text)) {
            // Joined and reordered letters, other faces, a face of the fonts folder (which the reader
            // does not have) and emoji: the word as the picture shapes it, its glyphs as outlines
            // and its colour glyphs as pictures.
            const QTransform place = QTransform().translate(t.x, t.y).rotate(t.angleTenths / 10.0);
            // Gathers the outlines of all the word's runs in ordinary fonts, so that they are
            // filled in one call after its colour pictures have been written.
            QPainterPath outline;
            for (const QGlyphRun& run : runs) {
                const QRawFont raw = run.rawFont();
                if (IsColourFont(raw)) {
                    // The upright box around the turned run, widened to whole pixels; the picture
                    // has one pixel for each pixel of the glossel.
                    const QRect bounds = place.mapRect(run.boundingRect()).toAlignedRect();
                    if (bounds.isEmpty())
                        continue;
                    QImage picture(bounds.size(), QImage::Format_ARGB32_Premultiplied);
                    // Starting from the scene's background lets the soft edges of the glyphs blend
                    // into that colour.
                    picture.fill(background);
                    QPainter painter(&picture);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    // Applied from left to right: the glyphs are first turned and moved to their
                    // place on the canvas, then shifted so that the corner of the bounds falls on
                    // pixel 0, 0. In the other order the shift would be turned as well.
                    painter.setTransform(place * QTransform::fromTranslate(-bounds.left(), -bounds.top()));
                    painter.drawGlyphRun(QPointF(0, 0), run);
                    painter.end();
                    writer.Picture(bounds.topLeft(), picture);
                    continue;
                }
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                    outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
            }
            // The outlines were gathered in the word's own coordinates; the writer has no
            // transform set here, so they are mapped to the canvas first.
            writer.FillPath(place.map(outline), t.color);
            continue;
        }
        EmfText text;
        text.face = t.face;
        text.pixelHeight = t.pixelHeight;
        text.weight = t.bold ? 800 : 0;
        text.italic = t.italic;
        // QPainter turns clockwise for positive angles, while the escapement of a metafile font
        // counts anticlockwise, hence the sign.
        text.escapementTenths = -t.angleTenths;
        text.color = t.color;
        // The record's origin is the top of the font's cell: where the baseline lies below the
        // box's top as the picture has it, less the font's ascent, turned with the word.
        const QPointF top = QTransform()
                                .translate(t.x, t.y)
                                .rotate(t.angleTenths / 10.0)
                                .map(QPointF(0, t.ascent - QFontMetricsF(font).ascent()));
        text.x = RoundHalfEven(top.x());
        text.y = RoundHalfEven(top.y());
        text.text = t.text;
        text.advances = Advances(t);
        text.boxWidth = t.boxWidth;
        text.boxHeight = t.boxHeight;
        writer.Text(text);
    }
    return writer.Finish();
}

QByteArray PdfString(const QString& text)
{
    // UTF-16 big-endian with its byte-order mark, as hexadecimal: any text, no escaping.
    QByteArray bytes("<FEFF");
    // Each UTF-16 unit has to take exactly four digits, or the units would run together: "é" is
    // written 00E9, not E9. A surrogate pair simply gives two such groups.
    for (const QChar ch : text)
        bytes += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

QByteArray PdfDate(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // In minutes. An offset of 330 is written as +05'30' and one of -210 as -03'30': the sign goes
    // in once, and hours and minutes come from the absolute value, as dividing the negative number
    // would give each part a sign of its own.
    const int offset = local.offsetFromUtc() / 60;
    QByteArray date = "D:" + local.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    if (offset == 0)
        return date + 'Z';
    date += offset > 0 ? '+' : '-';
    date += QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') + '\'' +
            QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + '\'';
    return date;
}

// The document information the writer cannot set itself (author, subject, keywords) comes as an
// update at the end of the file: a new information dictionary, its cross-reference section and
// a trailer that points back at the writer's own.
QString AppendDocumentInformation(QByteArray& pdf)
{
    // Reads the last trailer of the file, as AddActualText has left it, so that the new section
    // continues that chain and keeps its catalogue.
    const PdfTrailer trailer = ReadPdfTrailer(pdf);
    if (!trailer.error.isEmpty())
        return trailer.error;
    // /Size is one more than the highest object number, so it is the first free number. With a
    // size of 42 the dictionary becomes object 42, and the new trailer says 43.
    const int object = trailer.size.toInt();
    // Has to come before the offsets are taken, since they count bytes from the start of the file.
    if (!pdf.endsWith('\n'))
        pdf += '\n';

    const QByteArray date = PdfDate(Now());
    const qsizetype objectOffset = pdf.size();
    pdf += QByteArray::number(object) + " 0 obj\n<<\n";
    pdf += "/Author " + PdfString(ProductName()) + '\n';
    pdf += "/Title " + PdfString(ProductName() + QStringLiteral(" document page 1")) + '\n';
    pdf += "/Subject " + PdfString(ProductName() + QStringLiteral(" PDF print")) + '\n';
    pdf += "/Keywords " + PdfString(ProductName() + QStringLiteral(", Glossel, Word cloud")) + '\n';
    pdf += "/Creator " + PdfString(ProductName()) + '\n';
    pdf += "/Producer " + PdfString(ProductName()) + '\n';
    pdf += "/CreationDate (" + date + ")\n/ModDate (" + date + ")\n>>\nendobj\n";
    const qsizetype xrefOffset = pdf.size();
    // One section with one entry. The format wants each entry to be exactly 20 bytes: ten digits
    // of offset, a space, five digits of generation, a space, the letter n, and a two-byte ending,
    // here a space and a newline.
    pdf += "xref\n" + QByteArray::number(object) + " 1\n" +
           QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    // Readers start at the section that startxref names, the new one, and follow /Prev to the
    // older section for each object that is not listed here.
    pdf += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + trailer.root + " R\n/Info " +
           QByteArray::number(object) + " 0 R\n/Prev " + trailer.previous + "\n>>\nstartxref\n" +
           QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return {};
}

QString PdfBytes(const VectorScene& scene, QByteArray& out, const PdfStructure* structure)
{
    // One list of marks, for the single page; PaintVectorScene fills it while it draws.
    PdfTextMarks marks(1);
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(ProductName() + QStringLiteral(" document page 1"));
        writer.setCreator(ProductName());
        const QSizeF page(PdfPageWidthPoints(scene.width), PdfPageWidthPoints(scene.height));
        // ExactMatch keeps the page at the computed size instead of letting a similar standard
        // size take its place.
        writer.setPageSize(QPageSize(page, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // The page works at the screen's resolution: a pixel of the glossel is 0.75 point.
        writer.setResolution(kScreenDpi);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("the PDF document could not be started");
        PaintVectorScene(painter, scene, VectorWords::TextColourGlyphsAsPictures, &marks[0]);
        if (!painter.end())
            return QStringLiteral("the PDF document could not be finished");
    }
    // Only now that the writer's block has ended are the bytes of the file complete. From here on
    // they are edited in memory, and the order counts: each of the two steps below builds on the
    // trailer that it finds.
    buffer.close();
    if (const QString error = AddActualText(out, marks, structure); !error.isEmpty())
        return error;
    return AppendDocumentInformation(out);
}

// The fonts the SVG's words are drawn in, each cut to the glyphs and characters they use, as
// style rules; the words' font lists name the fallback fonts after their own, as the picture's do.
QByteArray SvgFontFaces(const VectorScene& scene)
{
    struct Face
    {
        QRawFont raw;
        QSet<quint32> glyphs;
        QSet<char32_t> characters;
    };
    // Keyed by family, weight and style but not by size, since one scalable font serves words of
    // all sizes. The sorted map also gives the rules the same order for the same scene.
    std::map<QString, Face> faces;
    for (const VectorText& t : scene.texts) {
        if (t.text.isEmpty())
            continue;
        for (const QGlyphRun& run : GlyphRunsOf(FontOf(t), t.text, 0)) {
            const QRawFont raw = run.rawFont();
            if (IsColourFont(raw))
                continue; // drawn as pictures
            const QString key = raw.familyName() + QLatin1Char('/') + QString::number(raw.weight()) +
                                QLatin1Char('/') + QString::number(raw.style());
            Face& face = faces[key];
            if (!face.raw.isValid())
                face.raw = raw;
            // Glyph numbers are gathered besides the characters because shaping yields forms, such
            // as ligatures, that no single character maps to.
            for (const quint32 glyph : run.glyphIndexes())
                face.glyphs.insert(glyph);
            // Goes through the whole word, not just the letters of this run, and keeps those that
            // the face has.
            for (const char32_t c : t.text.toUcs4())
                if (raw.supportsCharacter(c))
                    face.characters.insert(c);
        }
    }
    QByteArray css;
    for (const auto& [key, face] : faces) {
        const QByteArray font = SubsetFont(face.raw, face.glyphs, face.characters);
        // A face without a subset gets no rule; its words then depend on the font names in their
        // own lists.
        if (font.isEmpty())
            continue;
        css += "@font-face { font-family: '" + face.raw.familyName().toUtf8() +
               "'; font-weight: " + QByteArray::number(face.raw.weight()) +
               "; font-style: " + (face.raw.style() == QFont::StyleNormal ? "normal" : "italic") +
               "; src: url(data:font/ttf;base64," + font.toBase64() + ") format('truetype'); }\n";
    }
    return css;
}

} // namespace

QString WriteSvgScene(const VectorScene& original, QIODevice& device, VectorWords words)
{
    // A copy, because characters that XML forbids have to go before anything is drawn, and the
    // caller's scene is const. SvgFontFaces reads the same cleaned texts later, so the embedded
    // fonts match what was drawn.
    VectorScene scene = original;
    for (VectorText& t : scene.texts)
        t.text = XmlSafeText(t.text);
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(scene.width, scene.height));
        generator.setViewBox(QRect(0, 0, scene.width, scene.height));
        generator.setResolution(kScreenDpi);
        // The title and the description are put in afterwards, escaped as XML text: the generator
        // writes them as they are.
        generator.setTitle(QStringLiteral("title"));
        generator.setDescription(QStringLiteral("desc"));
        QPainter painter;
        if (!painter.begin(&generator))
            return QStringLiteral("the SVG picture could not be started");
        PaintVectorScene(painter, scene, words);
        if (!painter.end())
            return QStringLiteral("the SVG picture could not be finished");
    }
    const auto fill = [&svg](const QByteArray& element, const QString& text) {
        const QByteArray placeholder = "<" + element + ">" + element + "</" + element + ">";
        const qsizetype at = svg.indexOf(placeholder);
        if (at >= 0)
            svg.replace(at, placeholder.size(),
                        "<" + element + ">" + XmlSafeText(text).toHtmlEscaped().toUtf8() + "</" + element +
                            ">");
    };
    fill("title", scene.accessible.title);
    fill("desc", scene.accessible.description);
    if (words == VectorWords::Text) {
        // The fonts go with the picture, and each text names the fallback fonts after its own.
        const qsizetype defs = svg.indexOf("</defs>");
        // The rules go in at the end of the first defs block. Outlines skip this whole part, as
        // they are drawn without the fonts.
        if (defs >= 0)
            svg.insert(defs, "<style type=\"text/css\"><![CDATA[\n" + SvgFontFaces(scene) + "]]></style>\n");
        // Matches the attribute form only, with an equals sign and quotes. The style rules just
        // inserted write the family with a colon, so they stay untouched.
        static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
        const QString text = QString::fromUtf8(svg);
        QString named;
        qsizetype at = 0;
        auto it = family.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // For a text in family A with the fallbacks B and a, the list becomes 'A', 'B': a name
            // that is already there, in whatever case, is not repeated.
            QStringList families{m.captured(1)};
            for (const QString& fallback : FallbackFamilies())
                if (!families.contains(fallback, Qt::CaseInsensitive))
                    families.append(fallback);
            named += text.mid(at, m.capturedStart() - at) + QStringLiteral("font-family=\"'") +
                     families.join(QStringLiteral("', '")) + QStringLiteral("'\"");
            at = m.capturedEnd();
        }
        // The loop copies the text between two matches as it stands; this adds what follows the
        // last match, or the whole file when there was none.
        named += text.mid(at);
        svg = named.toUtf8();
    }
    if (device.write(svg) != svg.size())
        return device.errorString();
    return {};
}

// The language set for counting comes first, then the one whose listed name equals that of the
// loaded texts, then English. The search starts at entry 1, and an entry's place in the list is
// the index that CountLanguageCode takes.
QString GlosselLanguage(const Workspace& ws)
{
    if (const QString code = CountLanguageCode(ws.Settings.CountLanguage); !code.isEmpty())
        return code;
    const QStringList& names = CountLanguageItems();
    for (int i = 1; i < names.size(); ++i)
        if (names[i].compare(ws.Texts.LanguageName(), Qt::CaseInsensitive) == 0)
            return CountLanguageCode(i);
    return QStringLiteral("en");
}

// Returns word numbers, which start at 1, not positions from 0. The stable sort leaves words of
// equal count in the order they were placed: counts of 5, 9 and 5 give 2, 1, 3.
std::vector<int> WordsByRank(const PlacedList& placed)
{
    std::vector<int> order;
    for (int i = 1; i <= placed.Count(); ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&placed](int a, int b) { return placed[a].Count > placed[b].Count; });
    return order;
}

// The description repeats the title, names up to three of the most frequent words and then lists
// them all, one on a line. Two words give "glossel of 2 words; most frequent: the, 12; of, 7",
// followed by "1. the, 12" and "2. of, 7". Without words it is the title alone.
AccessibleText GlosselAccessibleText(const PlacedList& placed)
{
    std::vector<const TPlaced*> words;
    for (const int n : WordsByRank(placed))
        words.push_back(&placed[n]);
    AccessibleText text;
    text.title = QStringLiteral("glossel of %1 %2")
                     .arg(words.size())
                     .arg(words.size() == 1 ? QLatin1String("word") : QLatin1String("words"));
    text.description = text.title;
    for (size_t i = 0; i < std::min<size_t>(3, words.size()); ++i)
        text.description += (i == 0 ? QStringLiteral("; most frequent: ") : QStringLiteral("; ")) +
                            words[i]->Word + QStringLiteral(", ") + QString::number(words[i]->Count);
    for (size_t i = 0; i < words.size(); ++i)
        text.description +=
            QStringLiteral("\n%1. %2, %3").arg(i + 1).arg(words[i]->Word).arg(words[i]->Count);
    return text;
}

// Leaves out what XML 1.0 forbids even in escaped form: most control characters, single halves of
// surrogate pairs, and U+FFFE and U+FFFF. Nothing takes their place, so the text can get shorter
// or even empty.
QString XmlSafeText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A full pair is copied whole, and the index moves past its second half. A half that
        // stands alone falls through to the test below, whose ranges leave out 0xD800 to 0xDFFF.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed =
            u == 0x09 || u == 0x0A || u == 0x0D || (u >= 0x20 && u < 0xD800) || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            safe += c;
    }
    return safe;
}

// Unlike FormatForPath for the pictures, this has no default: another extension gives nullopt, and
// the caller has to decide. The case of the extension does not matter.
std::optional<VectorFormat> VectorFormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("emf"))
        return VectorFormat::Emf;
    if (suffix == QLatin1String("pdf"))
        return VectorFormat::Pdf;
    if (suffix == QLatin1String("svg"))
        return VectorFormat::Svg;
    return std::nullopt;
}

QString VectorExtension(VectorFormat format)
{
    switch (format) {
    case VectorFormat::Emf:
        return QStringLiteral(".emf");
    case VectorFormat::Pdf:
        return QStringLiteral(".pdf");
    case VectorFormat::Svg:
        return QStringLiteral(".svg");
    }
    return {};
}

// An extension that is already there is replaced, not added to: "cloud.svg" saved as PDF becomes
// "cloud.pdf", and "cloud" gives the same.
QString PathWithVectorExtension(const QString& chosen, VectorFormat format)
{
    const QFileInfo info(chosen);
    QString base = chosen;
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + VectorExtension(format);
}

// Serves for the height as well. The factor is about 0.7495, close to the 0.75 point that a pixel
// takes at 96 dots per inch: 1000 pixels give 749.53, rounded to 750.
int PdfPageWidthPoints(int canvasWidth)
{
    return RoundHalfEven(canvasWidth * 1.06 / std::sqrt(2.0));
}

VectorScene BuildVectorScene(Workspace& ws, VectorFormat format)
{
    VectorScene scene;
    // The size kept in the workspace counts when it is set; otherwise the raster's own is taken.
    scene.width = ws.CanvasWidth > 0 ? ws.CanvasWidth : ws.Canvas.Width();
    scene.height = ws.CanvasHeight > 0 ? ws.CanvasHeight : ws.Canvas.Height();
    // The background the picture is drawn on (white under " No colours", whatever the panel's
    // colour), so that the vector files show what the viewer shows.
    scene.background = BackgroundColor(ws, true);
    scene.accessible = GlosselAccessibleText(ws.PlacedWords);
    if (ws.Settings.BendBox) {
        // A glossel whose characters were never recorded (bending switched on after the run)
        // gets them now, from its placed words.
        if (ws.BendCharacters.Count() == 0 && ws.PlacedWords.Count() > 0)
            RebuildBendCharacters(ws);
        // Counted after the characters may have been rebuilt above, since the owner table takes
        // its size from it.
        const int total = ws.BendCharacters.Count();
        // Characters are numbered from 1, so slot 0 is spare, and a 0 elsewhere means that no word
        // claims the character. The ranges below include both ends and have to lie within the
        // total.
        std::vector<int> owner(static_cast<size_t>(total) + 1, 0);
        for (int w = 1; w <= ws.PlacedWords.Count(); ++w) {
            const BendRange range = BendCharactersOf(ws, w);
            for (int n = range.first; n <= range.last; ++n)
                owner[static_cast<size_t>(n)] = w;
        }
        for (int n = 1; n <= total; ++n) {
            const TPlaced& c = ws.BendCharacters[n];
            scene.texts.push_back(
                PlaceText(ws, {c.FontIndex, c.Size, c.Color, c.Word, c.Angle, c.X, c.Y}, format));
            // The characters of a word all carry its number; ExportVector sorts by it, and the PDF
            // marks use it to tell which word a text object belongs to.
            scene.texts.back().word = owner[static_cast<size_t>(n)];
        }
    } else {
        for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
            const TPlaced& p = ws.PlacedWords[n];
            scene.texts.push_back(
                PlaceText(ws, {p.FontIndex, p.Size, p.Color, p.Word, p.Angle, p.X, p.Y}, format));
            scene.texts.back().word = n;
        }
    }
    return scene;
}

namespace {

// A word as its glyph runs, laid out once in the glossel's pixels as the picture lays it out, so
// that a device of another resolution (a printer) spaces the glyphs exactly as the picture does;
// glyphs of colour fonts are drawn invisibly (their text stays) and again as pictures.
void DrawGlyphRuns(QPainter& painter, const VectorText& t, const QFont& font, const QColor& colour)
{
    for (const QGlyphRun& run : GlyphRunsOf(font, t.text, t.ascent)) {
        const bool colourGlyphs = IsColourFont(run.rawFont());
        // Set anew for each run, as the transparent pen of a colour run would otherwise hide the
        // letters that follow it.
        painter.setPen(colourGlyphs ? QColor(0, 0, 0, 0) : colour);
        painter.drawGlyphRun(QPointF(0, 0), run);
        if (colourGlyphs)
            DrawColourRun(painter, run);
    }
}

// A word drawn as its glyphs' outlines in its colour and its colour glyphs as pictures, over its
// text drawn invisibly, which a reader still finds and copies.
void DrawOutlines(QPainter& painter, const VectorText& t, const QFont& font, const QColor& colour)
{
    // The transparent pen concerns the text only: the outlines are filled with their own colour,
    // and pictures take no pen.
    painter.setPen(QColor(0, 0, 0, 0));
    painter.drawText(QPointF(0, t.ascent), t.text);
    for (const QGlyphRun& run : GlyphRunsOf(font, t.text, t.ascent)) {
        const QRawFont raw = run.rawFont();
        if (IsColourFont(raw)) {
            DrawColourRun(painter, run);
            continue;
        }
        // The path stays in the word's own coordinates, unlike the one in MetafileBytes, because
        // the painter already carries the word's place and angle.
        QPainterPath outline;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i]));
        painter.fillPath(outline, colour);
    }
}

bool HasColourGlyphs(const QFont& font, const QString& text)
{
    // The baseline does not matter here, as only the fonts of the runs are looked at.
    for (const QGlyphRun& run : GlyphRunsOf(font, text, 0))
        if (IsColourFont(run.rawFont()))
            return true;
    return false;
}

} // namespace

// Fills the background and then draws each text in coordinates that start at the word's origin and
// turn with it, so that the helpers draw from x 0 with the baseline at the ascent. The painter has
// to be active already; its state is saved and restored around each word, so no word inherits the
// place or angle of the one before.
void PaintVectorScene(QPainter& painter, const VectorScene& scene, VectorWords words,
                      std::vector<PdfTextMark>* marks)
{
    painter.fillRect(
        QRect(0, 0, scene.width, scene.height),
        QColor(PackedRed(scene.background), PackedGreen(scene.background), PackedBlue(scene.background)));
    painter.setBrush(Qt::NoBrush);
    for (const VectorText& t : scene.texts) {
        if (t.text.isEmpty())
            continue;
        painter.save();
        const QFont font = FontOf(t);
        const QColor colour(PackedRed(t.color), PackedGreen(t.color), PackedBlue(t.color));
        painter.setFont(font);
        painter.setPen(colour);
        painter.translate(t.x, t.y);
        painter.rotate(t.angleTenths / 10.0);
        // Recorded after the moving and turning, so that the mark holds the transform under which
        // the text is drawn. Empty texts were skipped above and leave no mark.
        if (marks)
            marks->push_back({painter.worldTransform(), t.text, t.word});
        // The first mode keeps the letters as text and adds pictures for colour glyphs. In plain
        // text mode a word with a colour glyph is still drawn as outlines, because SvgFontFaces
        // embeds no colour fonts.
        if (words == VectorWords::TextColourGlyphsAsPictures)
            DrawGlyphRuns(painter, t, font, colour);
        else if (words == VectorWords::Outlines || HasColourGlyphs(font, t.text))
            DrawOutlines(painter, t, font, colour);
        else
            painter.drawText(QPointF(0, t.ascent), t.text);
        painter.restore();
    }
}

Result<void> ExportVector(Workspace& ws, const QString& path, VectorFormat format)
{
    // RedrawBusy has to be tested before the flag is taken below, or each call would turn itself
    // away. The same test refuses an export while another one or a redraw is under way.
    if (!ws.GlosselReady || ws.RedrawBusy || ws.Canvas.IsEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("there is no glossel to save")};
    const ScopedFlag busy(ws.RedrawBusy);
    const VectorScene scene = BuildVectorScene(ws, format);
    switch (format) {
    case VectorFormat::Emf:
        return WriteFileAtomically(path, MetafileBytes(scene));
    case VectorFormat::Pdf: {
        // The words are drawn most frequent first, so that a reader that takes the page's text in
        // drawing order reads them by rank as the structure lists them; they do not overlap, so the
        // page looks the same.
        PdfStructure structure;
        structure.language = GlosselLanguage(ws);
        structure.title = scene.accessible.title;
        const std::vector<int> ranked = WordsByRank(ws.PlacedWords);
        // Indexed by word number, with slot 0 spare. For two words with counts of 5 and 9, ranked
        // holds 2, 1, so rankOf[2] becomes 0 and rankOf[1] becomes 1.
        std::vector<size_t> rankOf(static_cast<size_t>(ws.PlacedWords.Count()) + 1, ranked.size());
        for (size_t i = 0; i < ranked.size(); ++i) {
            const TPlaced& placed = ws.PlacedWords[ranked[i]];
            rankOf[static_cast<size_t>(ranked[i])] = i;
            structure.items.push_back(
                {ranked[i], placed.Word + QStringLiteral(", ") + QString::number(placed.Count)});
        }
        VectorScene ordered = scene;
        // The sort has to be stable for bent words: their characters share one rank and must keep
        // their order, or the word's letters would be drawn mixed up. A text that belongs to no
        // word gets a rank beyond the real ones and comes last.
        std::stable_sort(ordered.texts.begin(), ordered.texts.end(),
                         [&rankOf](const VectorText& a, const VectorText& b) {
                             const auto rank = [&rankOf](int word) {
                                 return word > 0 && static_cast<size_t>(word) < rankOf.size()
                                            ? rankOf[static_cast<size_t>(word)]
                                            : rankOf.size();
                             };
                             return rank(a.word) < rank(b.word);
                         });
        QByteArray bytes;
        // The structure built above refers to words by number, not by position, so the sorting of
        // the texts does not disturb it.
        if (const QString error = PdfBytes(ordered, bytes, &structure); !error.isEmpty())
            return Error{ErrorKind::Failed, error};
        return WriteFileAtomically(path, bytes);
    }
    case VectorFormat::Svg:
        // WriteSvgScene reports failures of drawing and of writing alike as a text; the callback
        // turns either into an error for the temporary-file writer.
        return WriteThroughTemporaryFile(path, [&](QIODevice& device) -> Result<void> {
            const QString error = WriteSvgScene(
                scene, device, ws.Settings.SvgOutlines ? VectorWords::Outlines : VectorWords::Text);
            if (!error.isEmpty())
                return Error{ErrorKind::Unwritable, error};
            return {};
        });
    }
    // Reached only with a value outside the enumeration.
    return Error{ErrorKind::Unsupported, QStringLiteral("unknown vector format")};
}

// An empty result means that nothing was saved: no glossel, a busy workspace, a cancelled dialog,
// a folder that does not exist or a failed write. The last two have already been shown to the
// user, so a caller need not report them again.
QString SaveVectorFile(Workspace& ws, VectorFormat format)
{
    if (!ws.GlosselReady || ws.RedrawBusy)
        return {};
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    switch (format) {
    case VectorFormat::Emf:
        request.dialog = QStringLiteral("SaveMetaDialog");
        request.title = QStringLiteral("Save as enhanced metafile");
        request.filter = QStringLiteral("Enhanced metafiles (*.emf)|*.emf|All files|*.*");
        request.fileName = QLatin1Char('(') + ws.FontName(ws.Settings.FontsBox) + QLatin1Char(')');
        break;
    case VectorFormat::Pdf:
        request.dialog = QStringLiteral("SavePDFDialog");
        request.title = QStringLiteral("Save as Acrobat file");
        request.filter = QStringLiteral("Acrobat PDF files (*.pdf)|*.pdf|All files|*.*");
        request.fileName = QStringLiteral("My Glossel");
        break;
    case VectorFormat::Svg:
        request.dialog = QStringLiteral("SaveSvgDialog");
        request.title = QStringLiteral("Save as SVG file");
        request.filter = QStringLiteral("SVG pictures (*.svg)|*.svg|All files|*.*");
        request.fileName = QStringLiteral("My Glossel");
        break;
    }
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return {};
    // The extension is forced before the folder is checked, and ResolveSaveFolder may then move
    // the path to another folder. From there on it names the file that is written, shown in an
    // error and returned.
    QString path = PathWithVectorExtension(chosen, format);
    const QString first = ws.Lang(QStringLiteral("educational"), 21) + QLatin1Char(' ') +
                          ws.Lang(QStringLiteral("educational"), 22);
    if (!ResolveSaveFolder(ws, path, first, ws.Lang(QStringLiteral("educational"), 23)))
        return {};
    const Result<void> written = ExportVector(ws, path, format);
    if (!written.Ok()) {
        ShowWriteError(ws.host, path, written.Text());
        return {};
    }
    return path;
}
