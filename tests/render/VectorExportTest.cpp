// The glossel as a vector file: the metafile's records, the SVG's text elements and the PDF's
// page, fonts, information and turned text, read back from the files themselves.
#include "base/Clock.h"
#include "base/FileErrors.h"
#include "PictureCompare.h"
#include "QtPrinters.h"
#include "render/VectorExport.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/EmfWriter.h"
#include "render/WordDrawing.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QPainterPath>
#include <QRawFont>
#include <QStandardPaths>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Exports a small workspace of four placed words as metafile, PDF and SVG and compares what the
// files hold with the table the words came from. The fixture fills the workspace before each of
// its tests; a test changes words, counts or settings through ws first and exports afterwards,
// because the file shows the state at that moment. Small readers then split the file into records,
// SVG texts or inflated PDF streams, and most checks match these to the table by position, so its
// order matters. The name and page size tests need no workspace. The last test draws its own words
// on a raster and compares a rendered PDF page with it.
constexpr PackedColor kRed = PackRgb(220, 20, 30);
constexpr PackedColor kBlue = PackRgb(10, 40, 230);
constexpr PackedColor kGreen = PackRgb(30, 160, 60);
constexpr PackedColor kBackground = PackRgb(250, 245, 235);

// One row of test input. The point is the centre of the word, not its corner, and the angle is in
// degrees, positive for a clockwise turn on screen; SetUp copies the row into a TPlaced.
struct Word
{
    QString text;
    int x;
    int y;
    PackedColor color;
    int size;
    float angle;
};

// The rows differ in what can go wrong: an upright word, a slanted one with a letter outside
// ASCII, one at a right angle, and one turned the other way whose ampersand XML must escape. Tests
// index this table in parallel with what they read back, so a new or moved row also needs new
// expected angles and counts there.
const Word kWords[] = {
    {QStringLiteral("Glossel"), 120, 60, kRed, 28, 0.0f},
    {QStringLiteral("Wörter"), 250, 130, kBlue, 20, 30.0f},
    {QStringLiteral("Bild"), 60, 120, kGreen, 16, 90.0f},
    {QStringLiteral("file & fit"), 200, 200, kRed, 18, -45.0f},
};

// GoogleTest builds a new object for each test, so changes to ws and files in dir do not carry
// over from one test to the next.
class VectorFixture : public testing::Test
{
protected:
    // Leaves the workspace as a finished run would for the exporter: canvas, panel colour, ready
    // flag and placed words. Tests that need something else overwrite it afterwards.
    void SetUp() override
    {
        ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
        ws.CanvasWidth = 360;
        ws.CanvasHeight = 240;
        ws.Canvas.SetSize(ws.CanvasWidth, ws.CanvasHeight);
        // The canvas is cleared with an ARGB value while the setting below takes the packed
        // colour, hence the conversion here and not there.
        ws.Canvas.Clear(PackedToArgb(kBackground));
        ws.Settings.BackPanel = kBackground;
        // ExportVector refuses to write while this flag is false, as the test
        // NoGlosselWritesNothing shows.
        ws.GlosselReady = true;
        int index = 0;
        for (const Word& w : kWords) {
            TPlaced placed;
            placed.X = w.x;
            placed.Y = w.y;
            placed.Word = w.text;
            placed.Color = w.color;
            placed.Size = w.size;
            placed.Angle = w.angle;
            // The faces alternate from index 0, so Glossel and Bild use DejaVu Sans, Wörter and
            // file & fit use Liberation Serif. The checks with i % 2 rely on this.
            placed.FontIndex = index++ % 2;
            ws.PlacedWords.Append(placed);
        }
    }

    // Writes the current state of ws into the temporary folder and gives back the path for a
    // reader.
    QString Export(VectorFormat format, const QString& name)
    {
        const QString path = dir.File(name);
        const Result<void> written = ExportVector(ws, path, format);
        // An EXPECT and not an ASSERT, since a fatal assertion can only stand in a function that
        // returns void. After a failed export the caller still goes on with the path.
        EXPECT_TRUE(written.Ok()) << written.Text().toStdString();
        return path;
    }

    // Bending on, with the characters of every word recorded as a run records them.
    void Bend()
    {
        // The settings must be in place before the characters are rebuilt from ws, and the words
        // as well: a test that changes words has to do so before it calls this.
        ws.Settings.BendBox = true;
        ws.Settings.RBCirc = false;
        ws.Settings.RBCros = true;
        RebuildBendCharacters(ws);
    }

    // The order of these members matters: ws is constructed with a reference to host, so host has
    // to be declared first, which also makes it outlive ws on destruction.
    RecordingHost host;
    Workspace ws{host};
    TempDir dir;
};

// ---------------------------------------------------------------------------------------------
// Names

TEST(VectorNames, TheExtensionNamesTheFormatInAnyCase)
{
    // Besides letter case the rows cover a dot in a folder name, which must not count as the
    // extension, and svgz, which must not pass for svg because it begins the same way. No format
    // is an empty optional, not a default.
    const struct
    {
        const char* path;
        std::optional<VectorFormat> format;
    } cases[] = {
        {"a.emf", VectorFormat::Emf}, {"a.EMF", VectorFormat::Emf}, {"a.pdf", VectorFormat::Pdf},
        {"a.Pdf", VectorFormat::Pdf}, {"a.svg", VectorFormat::Svg}, {"/x.y/a.SVG", VectorFormat::Svg},
        {"a.png", std::nullopt},      {"a", std::nullopt},          {"a.svgz", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VectorFormatForPath(QString::fromUtf8(c.path)), c.format) << c.path;
}

TEST(VectorNames, TheSaveDialogGivesTheFormatsOwnExtension)
{
    const struct
    {
        const char* chosen;
        VectorFormat format;
        const char* path;
    } cases[] = {
        {"picture", VectorFormat::Emf, "picture.emf"},
        {"picture", VectorFormat::Pdf, "picture.pdf"},
        {"picture", VectorFormat::Svg, "picture.svg"},
        {"picture.png", VectorFormat::Pdf, "picture.pdf"},
        {"picture.PDF", VectorFormat::Pdf, "picture.pdf"},
        {"/home/me/my.glossels/Bild", VectorFormat::Svg, "/home/me/my.glossels/Bild.svg"},
        {"Wörter ✓.emf", VectorFormat::Emf, "Wörter ✓.emf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathWithVectorExtension(QString::fromUtf8(c.chosen), c.format), QString::fromUtf8(c.path))
            << c.chosen;
}

// The factor is 1.06 / 1.41421, about 0.7495, and the result is rounded to the nearest whole
// point: 877 gives 657.3 and so 657, 1000 gives 749.5 and so 750. Truncation would fail on the
// last row.
TEST(VectorNames, ThePdfPageIsTheCanvasAt106PerCentOverRootTwo)
{
    EXPECT_EQ(PdfPageWidthPoints(877), 657);
    EXPECT_EQ(PdfPageWidthPoints(618), 463);
    EXPECT_EQ(PdfPageWidthPoints(1000), 750);
}

// ---------------------------------------------------------------------------------------------
// The scene both canvases draw

TEST_F(VectorFixture, TheSceneTurnsAxisAnglesByATenthAndCentresEachBox)
{
    // The metafile and the PDF are drawn from the same kind of scene, so both must yield the same
    // positions and turns.
    for (const VectorFormat format : {VectorFormat::Emf, VectorFormat::Pdf}) {
        const VectorScene scene = BuildVectorScene(ws, format);
        // Fatal on purpose: the loop below indexes kWords by the position in scene.texts.
        ASSERT_EQ(scene.texts.size(), std::size(kWords));
        EXPECT_EQ(scene.width, 360);
        EXPECT_EQ(scene.background, kBackground);
        // Tenths of a degree. The angles 0 and 90 become 1 and 901, one tenth more, while 30 and
        // -45 give plain 300 and -450.
        const int expected[] = {1, 300, 901, -450};
        for (size_t i = 0; i < scene.texts.size(); ++i) {
            const VectorText& t = scene.texts[i];
            EXPECT_EQ(t.angleTenths, expected[i]) << i;
            EXPECT_EQ(t.text, kWords[i].text);
            EXPECT_EQ(t.face, ws.FontList[static_cast<qsizetype>(i % 2)]);
            // The box, turned about its origin, has its centre on the word's point.
            const double theta = t.angleTenths / 1800.0 * M_PI;
            // Rotates the vector from the box's origin to its middle, with y pointing down, and
            // adds it to the origin. For the word at 90.1 degrees the cosine is about 0 and the
            // sine about 1, so the centre lies half a box height to the left of the origin and
            // half a box width below it.
            const double cx = t.x + t.boxWidth / 2.0 * std::cos(theta) - t.boxHeight / 2.0 * std::sin(theta);
            const double cy = t.y + t.boxWidth / 2.0 * std::sin(theta) + t.boxHeight / 2.0 * std::cos(theta);
            // The tolerance of 1.6 units keeps the check on the centring and not on exact
            // fractions; leaving out half a box would miss by far more.
            EXPECT_NEAR(cx, kWords[i].x, 1.6) << i;
            EXPECT_NEAR(cy, kWords[i].y, 1.6) << i;
        }
    }
}

// The refusal has to come before the file is opened: the result is a failure and no empty file is
// left behind.
TEST_F(VectorFixture, NoGlosselWritesNothing)
{
    ws.GlosselReady = false;
    for (const char* name : {"none.emf", "none.pdf", "none.svg"}) {
        const QString path = dir.File(QString::fromLatin1(name));
        // The optional can be dereferenced here because the three names carry known extensions.
        const Result<void> written = ExportVector(ws, path, *VectorFormatForPath(path));
        EXPECT_FALSE(written.Ok());
        EXPECT_FALSE(QFileInfo::exists(path)) << name;
    }
}

TEST_F(VectorFixture, AFailedWriteKeepsTheOldFile)
{
    // The target is a folder: nothing can be renamed over it, and it stays a folder.
    const QString path = dir.File(QStringLiteral("taken.svg"));
    // Without the folder in place the export would simply create the file and the test would prove
    // nothing, so this must succeed first.
    ASSERT_TRUE(QDir().mkpath(path));
    const Result<void> written = ExportVector(ws, path, VectorFormat::Svg);
    EXPECT_FALSE(written.Ok());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// ---------------------------------------------------------------------------------------------
// The menu commands

TEST_F(VectorFixture, TheSaveCommandsGiveANameWithoutExtensionItsOwn)
{
    // The metafile's dialog proposes the font's name in brackets, the other two a fixed name. The
    // last row types a foreign extension, which must be replaced by the format's own.
    const struct
    {
        VectorFormat format;
        const char* typed;
        const char* written;
        const char* proposed;
    } cases[] = {
        {VectorFormat::Emf, "picture", "picture.emf", "(DejaVu Sans)"},
        {VectorFormat::Pdf, "picture", "picture.pdf", "My Glossel"},
        {VectorFormat::Svg, "Bild.png", "Bild.svg", "My Glossel"},
    };
    for (const auto& c : cases) {
        // The recording host plays the user: an answer has to be queued before the command opens
        // its dialog, and the command uses it up.
        host.fileAnswers.push_back(dir.File(QString::fromUtf8(c.typed)));
        const QString written = SaveVectorFile(ws, c.format);
        EXPECT_EQ(written, dir.File(QString::fromUtf8(c.written)));
        EXPECT_TRUE(QFileInfo::exists(dir.File(QString::fromUtf8(c.written)))) << c.written;
        // Guards the two calls of back() below, which are undefined on an empty list.
        ASSERT_FALSE(host.fileDialogs.empty());
        EXPECT_EQ(host.fileDialogs.back().fileName, QString::fromUtf8(c.proposed));
        EXPECT_EQ(host.fileDialogs.back().kind, FileDialogKind::Save);
    }
    // The name as typed must not exist as a file, which shows that the extension was added before
    // anything was written.
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("picture"))));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(VectorFixture, AFolderThatCannotBeResolvedGivesThePictureSavesMessage)
{
    // The folder in this path does not exist. The command must report that in one message and
    // return an empty path.
    host.fileAnswers.push_back(dir.File(QStringLiteral("gibt es nicht/picture")));
    EXPECT_TRUE(SaveVectorFile(ws, VectorFormat::Pdf).isEmpty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    // The message names the file with its extension although the user typed none, so the full name
    // is settled before the folder is looked at. The rest is put together from the program's own
    // language entries, so that the check does not depend on their wording.
    EXPECT_EQ(host.messages[0].text,
              UnableToWriteText(dir.File(QStringLiteral("gibt es nicht/picture.pdf")),
                                ws.Lang(QStringLiteral("educational"), 21) + QLatin1Char(' ') +
                                    ws.Lang(QStringLiteral("educational"), 22) + QLatin1Char('\n') +
                                    ws.Lang(QStringLiteral("educational"), 23)));
    // The export must not create the folder to make the write succeed.
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("gibt es nicht"))));

    // Cancelling the dialog writes nothing and says nothing.
    EXPECT_TRUE(SaveVectorFile(ws, VectorFormat::Svg).isEmpty());
    // Still the one message from the failed save. The host had no answer left in its queue, which
    // counts as a cancelled dialog.
    EXPECT_EQ(host.messages.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The metafile

struct EmfRecord
{
    // The first word of the record, copied out for easy comparison. The bytes below still begin
    // with the type and the size, so offsets into them count from the record's start and its own
    // fields begin at 8.
    std::uint32_t type;
    QByteArray bytes; // the whole record
};

// Reads a little-endian word at any byte position, whatever the byte order of the machine. The
// caller must see to it that four bytes follow the position; nothing is checked here.
std::uint32_t U32At(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

// Walks the file from record to record by the size each one states. It stops with a test failure
// at the first record that does not fit and returns those read so far.
std::vector<EmfRecord> ReadRecords(const QByteArray& file)
{
    std::vector<EmfRecord> records;
    qsizetype at = 0;
    // Eight bytes are the type and the size, the least that can be read before the size is known.
    while (at + 8 <= file.size()) {
        const std::uint32_t type = U32At(file, at);
        const std::uint32_t size = U32At(file, at + 4);
        // A size below 8 could not even cover these two words, and a size of 0 would keep the loop
        // at the same place for ever. Metafile records are also padded to a multiple of four bytes
        // and must end inside the file.
        if (size < 8 || size % 4 != 0 || at + size > file.size()) {
            ADD_FAILURE() << "bad record at " << at;
            break;
        }
        records.push_back({type, file.mid(at, size)});
        at += size;
    }
    // Catches up to seven stray bytes after the last record, which the loop condition would pass
    // over in silence.
    EXPECT_EQ(at, file.size());
    return records;
}

// Takes a text record only, since the offsets are those of its layout. The length counts UTF-16
// units, not characters, and the text's offset counts from the start of the record: Bild is 4
// units, read from 8 bytes.
QString TextOf(const EmfRecord& record)
{
    const std::uint32_t chars = U32At(record.bytes, 44);
    const std::uint32_t offset = U32At(record.bytes, 48);
    QString text;
    for (std::uint32_t i = 0; i < chars; ++i)
        text += QChar(qFromLittleEndian<std::uint16_t>(record.bytes.constData() + offset + 2 * i));
    return text;
}

// The fields of the record's LOGFONT that the tests look at. Height and escapement are signed, the
// latter in tenths of a degree.
struct EmfFont
{
    int height;
    int escapement;
    int weight;
    QString face;
};

// Takes a font record only: its LOGFONT begins at 12, after type, size and handle.
EmfFont FontOf(const EmfRecord& record)
{
    EmfFont font;
    font.height = static_cast<int>(U32At(record.bytes, 12));
    // The cast restores the sign of a value read as unsigned: -300 is stored as FFFFFED4 and comes
    // back as -300.
    font.escapement = static_cast<int>(U32At(record.bytes, 20));
    font.weight = static_cast<int>(U32At(record.bytes, 28));
    // The face has a fixed field of 32 units at offset 40. A zero ends a shorter name; a name that
    // filled the field would end with it.
    for (int i = 0; i < 32; ++i) {
        const auto unit = qFromLittleEndian<std::uint16_t>(record.bytes.constData() + 40 + 2 * i);
        if (unit == 0)
            break;
        font.face += QChar(unit);
    }
    return font;
}

// Set before the export, the bold style must reach each word's font, checked below as weight 800.
TEST_F(VectorFixture, TheMetafileHoldsAHeaderTheBackgroundAndATextRecordPerWord)
{
    ws.StyleBold = true;
    const QByteArray file = ReadAll(Export(VectorFormat::Emf, QStringLiteral("glossel.emf")));
    const std::vector<EmfRecord> records = ReadRecords(file);
    ASSERT_GE(records.size(), 3u);
    const QByteArray& header = records.front().bytes;
    EXPECT_EQ(records.front().type, EmfWriter::kHeader);
    EXPECT_EQ(U32At(header, 40), 0x464D4520u); // " EMF"
    // The header states the length of the whole file and the number of records, itself and the
    // closing one included. Both are known only at the end of writing, so this shows that the
    // header was filled in afterwards.
    EXPECT_EQ(U32At(header, 48), static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(U32At(header, 52), records.size());
    EXPECT_EQ(static_cast<int>(U32At(header, 16)), 359); // bounds, inclusive
    EXPECT_EQ(static_cast<int>(U32At(header, 20)), 239);
    EXPECT_EQ(records.back().type, EmfWriter::kEof);

    // The background: a solid brush of its colour, and a rectangle over the whole canvas.
    bool brush = false;
    bool rectangle = false;
    for (const EmfRecord& r : records) {
        // In the brush record the colour stands at 16, after the handle and the style. It compares
        // directly with a PackedColor, because both have the same layout.
        if (r.type == EmfWriter::kCreateBrushIndirect)
            brush = U32At(r.bytes, 16) == kBackground;
        // Right and bottom edge of the rectangle. They are the full 360 and 240, while the bounds
        // in the header name the last pixel and so say 359 and 239.
        if (r.type == EmfWriter::kRectangle)
            rectangle = U32At(r.bytes, 16) == 360 && U32At(r.bytes, 20) == 240;
    }
    EXPECT_TRUE(brush);
    EXPECT_TRUE(rectangle);

    // Each word: its font (face, height, turn, weight), its colour, its text.
    std::vector<EmfFont> fonts;
    std::vector<PackedColor> colours;
    QStringList texts;
    for (const EmfRecord& r : records) {
        if (r.type == EmfWriter::kExtCreateFontIndirectW)
            fonts.push_back(FontOf(r));
        if (r.type == EmfWriter::kSetTextColor)
            colours.push_back(U32At(r.bytes, 8));
        if (r.type == EmfWriter::kExtTextOutW)
            texts.append(TextOf(r));
    }
    ASSERT_EQ(texts.size(), static_cast<qsizetype>(std::size(kWords)));
    ASSERT_EQ(fonts.size(), std::size(kWords));
    // The signs are the reverse of the scene's, since a metafile counts its turns anticlockwise:
    // the 901 of Bild becomes -901 and the -450 of the last word 450.
    const int escapements[] = {-1, -300, -901, 450};
    for (size_t i = 0; i < std::size(kWords); ++i) {
        EXPECT_EQ(texts[static_cast<qsizetype>(i)], kWords[i].text);
        EXPECT_EQ(fonts[i].face, ws.FontList[static_cast<qsizetype>(i % 2)]);
        // A negative height in a LOGFONT asks for the size of the characters themselves; a
        // positive one would mean the line cell and give smaller letters.
        EXPECT_EQ(fonts[i].height, -PointsToPixels(kWords[i].size));
        EXPECT_EQ(fonts[i].escapement, escapements[i]);
        EXPECT_EQ(fonts[i].weight, 800);
        EXPECT_EQ(colours[i], kWords[i].color);
    }
}

// The expected list strings together the characters of the words in placement order, so both the
// splitting and the order are checked.
TEST_F(VectorFixture, WithBendingTheMetafileHoldsOneTextPerCharacter)
{
    Bend();
    const std::vector<EmfRecord> records =
        ReadRecords(ReadAll(Export(VectorFormat::Emf, QStringLiteral("bent.emf"))));
    QStringList texts;
    for (const EmfRecord& r : records)
        if (r.type == EmfWriter::kExtTextOutW)
            texts.append(TextOf(r));
    QStringList expected;
    for (const Word& w : kWords)
        expected += SplitCharacters(w.text);
    EXPECT_EQ(texts, expected);
}

// Words whose letters join or reorder, or that come from another face, go into the metafile as
// the outlines the picture draws (a reader would shape them otherwise), emoji as pictures; plain
// Latin words stay text.
TEST_F(VectorFixture, TheMetafileDrawsJoinedScriptsAsOutlinesAndEmojiAsPictures)
{
    // PlacedWords counts from 1, so the fourth word, file & fit, keeps its text and is the one
    // expected as a text record.
    ws.PlacedWords[1].Word = QString::fromUtf8("مرحبا");
    ws.PlacedWords[2].Word = QString::fromUtf8("नमस्ते");
    ws.PlacedWords[3].Word = QString::fromUtf8("🙂");
    const std::vector<EmfRecord> records =
        ReadRecords(ReadAll(Export(VectorFormat::Emf, QStringLiteral("scripts.emf"))));
    QStringList texts;
    int fills = 0;
    int beziers = 0;
    int pictures = 0;
    for (const EmfRecord& r : records) {
        if (r.type == EmfWriter::kExtTextOutW)
            texts.append(TextOf(r));
        // The comparisons add 0 or 1 each. Two fills are expected, one path for the Arabic word
        // and one for the Devanagari word, not one per letter.
        fills += r.type == EmfWriter::kFillPath;
        beziers += r.type == EmfWriter::kPolyBezierTo;
        if (r.type == EmfWriter::kStretchDiBits) {
            ++pictures;
            // Offset 40 is the width of the source bitmap in pixels; a value near zero would mean
            // an empty picture.
            EXPECT_GT(U32At(r.bytes, 40), 10u); // a picture of the emoji's size
        }
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("file & fit")}));
    EXPECT_EQ(fills, 2);
    EXPECT_GT(beziers, 10);
    EXPECT_EQ(pictures, 1);
}

// ---------------------------------------------------------------------------------------------
// SVG

struct SvgText
{
    QString text;
    QString fill;
    QString family;
    QString transform; // of the enclosing group
};

// What ReadSvg collects, with the texts in document order, which is the drawing order.
struct SvgContent
{
    std::vector<SvgText> texts;
    QString rectFill;
    QString viewBox;
};

// Streams through the document once and gives texts and the background the values they inherit
// from the groups around them.
SvgContent ReadSvg(const QString& path)
{
    SvgContent content;
    QXmlStreamReader xml(ReadAll(path));
    // One entry per open group, on top of an empty one, so that last() has something to return for
    // elements outside any group. The list of fills below works the same way.
    QStringList transforms{QString()};
    QString rectFill;
    QStringList fills{QString()};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("svg"))
                content.viewBox = attrs.value(QLatin1String("viewBox")).toString();
            if (xml.name() == QLatin1String("g")) {
                // A group without the attribute pushes its parent's value again. Something must be
                // pushed in any case, because each closing group removes an entry. Nested
                // transforms are not multiplied: the innermost one stands for the text.
                transforms.append(attrs.hasAttribute(QLatin1String("transform"))
                                      ? attrs.value(QLatin1String("transform")).toString()
                                      : transforms.last());
                fills.append(attrs.hasAttribute(QLatin1String("fill"))
                                 ? attrs.value(QLatin1String("fill")).toString()
                                 : fills.last());
            }
            // Only the first rectangle counts, as the background is drawn before the words. Its
            // colour may stand on the element or on a group around it.
            if (xml.name() == QLatin1String("rect") && content.rectFill.isEmpty())
                content.rectFill = attrs.hasAttribute(QLatin1String("fill"))
                                       ? attrs.value(QLatin1String("fill")).toString()
                                       : fills.last();
            if (xml.name() == QLatin1String("text")) {
                SvgText t;
                t.fill = attrs.value(QLatin1String("fill")).toString();
                t.family = attrs.value(QLatin1String("font-family")).toString();
                t.transform = transforms.last();
                // Moves the reader to the closing tag. A child element inside the text would raise
                // a reader error here, which the check at the end reports.
                t.text = xml.readElementText();
                content.texts.push_back(t);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            transforms.removeLast();
            fills.removeLast();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

// Writes two lower-case digits for each channel, padded with a zero: kRed, which is 220, 20, 30,
// becomes #dc141e. Without the padding a channel below 16 would shorten the string.
QString Hex(PackedColor color)
{
    return QStringLiteral("#%1%2%3")
        .arg(PackedRed(color), 2, 16, QLatin1Char('0'))
        .arg(PackedGreen(color), 2, 16, QLatin1Char('0'))
        .arg(PackedBlue(color), 2, 16, QLatin1Char('0'));
}

TEST_F(VectorFixture, TheSvgHoldsOneTextElementPerWordOnTheBackground)
{
    const SvgContent svg = ReadSvg(Export(VectorFormat::Svg, QStringLiteral("glossel.svg")));
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 360 240"));
    EXPECT_EQ(svg.rectFill, Hex(kBackground));
    // One element per word also means that a word is not broken into separate texts for its
    // letters.
    ASSERT_EQ(svg.texts.size(), std::size(kWords));
    for (size_t i = 0; i < std::size(kWords); ++i) {
        EXPECT_EQ(svg.texts[i].text, kWords[i].text);
        EXPECT_EQ(svg.texts[i].fill, Hex(kWords[i].color));
        // The word's face first, then the fallback fonts, as the picture tries them.
        EXPECT_TRUE(svg.texts[i].family.startsWith(
            QLatin1Char('\'') + ws.FontList[static_cast<qsizetype>(i % 2)] + QLatin1Char('\'')))
            << svg.texts[i].family.toStdString();
        EXPECT_TRUE(svg.texts[i].family.contains(QStringLiteral("'Droid Sans Fallback'")));
    }
    // Both faces go with the picture, cut to the letters the words use.
    const QString file = QString::fromUtf8(ReadAll(dir.File(QStringLiteral("glossel.svg"))));
    // The name in the rule must be the one the text elements ask for, or a reader would not use
    // the embedded font.
    EXPECT_TRUE(file.contains(QStringLiteral("@font-face { font-family: 'DejaVu Sans'")));
    EXPECT_TRUE(file.contains(QStringLiteral("@font-face { font-family: 'Liberation Serif'")));
    EXPECT_LT(file.size(), 600000); // the two whole faces would take twice that
    // The word at 90 degrees stands turned clockwise: its group's matrix is (about) 0 1 -1 0.
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([-0-9.e]+),([-0-9.e]+),"));
    const QRegularExpressionMatch m = matrix.match(svg.texts[2].transform);
    ASSERT_TRUE(m.hasMatch()) << svg.texts[2].transform.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 0.0, 0.01);
    EXPECT_NEAR(m.captured(2).toDouble(), 1.0, 0.01);
}

// A word may hold characters that XML cannot carry (a form feed, an escape, a lone surrogate from a
// damaged text): the SVG leaves them out and stays a document every reader takes.
TEST_F(VectorFixture, TheSvgLeavesOutCharactersXmlCannotCarry)
{
    // The first word, read back as texts[0]. It mixes control characters, half of a surrogate pair
    // and a noncharacter with the letters of Glossel, and only the letters may remain.
    ws.PlacedWords[1].Word =
        QStringLiteral("Glo\fss\x1b") + QChar(0xD800) + QStringLiteral("el\x01") + QChar(0xFFFE);
    ws.PlacedWords[2].Word = QStringLiteral("Wör ter");
    const SvgContent svg = ReadSvg(Export(VectorFormat::Svg, QStringLiteral("controls.svg")));
    // The count stays the same: characters are dropped, never the word that held them.
    ASSERT_EQ(svg.texts.size(), std::size(kWords));
    EXPECT_EQ(svg.texts[0].text, QStringLiteral("Glossel"));
    EXPECT_EQ(svg.texts[1].text, QStringLiteral("Wör ter"));
}

// A screen reader reads the SVG's title and description: the number of words, the three most
// frequent with their counts, then every word by count (ties in placement order), escaped as XML.
TEST_F(VectorFixture, TheSvgTellsItsWordsByCountInItsTitleAndDescription)
{
    // Glossel and Bild tie at 7. Glossel was placed first, so it takes the third place among the
    // most frequent and Bild is named only in the full list.
    const int counts[] = {7, 12, 7, 30};
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        ws.PlacedWords[i].Count = counts[i - 1];
    const QString path = Export(VectorFormat::Svg, QStringLiteral("told.svg"));
    QXmlStreamReader xml(ReadAll(path));
    QString title;
    QString desc;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("desc"))
            desc = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(title, QStringLiteral("glossel of 4 words"));
    EXPECT_EQ(desc,
              QStringLiteral("glossel of 4 words; most frequent: file & fit, 30; Wörter, 12; Glossel, 7\n"
                             "1. file & fit, 30\n2. Wörter, 12\n3. Glossel, 7\n4. Bild, 7"));
    // The file must carry the very text the function gives, so that the two cannot drift apart.
    EXPECT_EQ(GlosselAccessibleText(ws.PlacedWords).description, desc);

    // A list of a single word needs the singular and has fewer than three entries to name. The
    // word is Bild with its count of 7.
    PlacedList one;
    one.Append(ws.PlacedWords[3]);
    EXPECT_EQ(GlosselAccessibleText(one).description,
              QStringLiteral("glossel of 1 word; most frequent: Bild, 7\n1. Bild, 7"));
}

// Under " No colours" the picture is black on white whatever the panel's colour: so are the files.
TEST_F(VectorFixture, NoColoursDrawsEveryFileOnWhite)
{
    ws.Settings.CBNoCols = true;
    // Black is the furthest from the expected white, so an export that still used the panel's
    // colour would show at once.
    ws.Settings.BackPanel = PackRgb(0, 0, 0);
    EXPECT_EQ(BuildVectorScene(ws, VectorFormat::Pdf).background, PackRgb(255, 255, 255));
    const SvgContent svg = ReadSvg(Export(VectorFormat::Svg, QStringLiteral("nocolours.svg")));
    EXPECT_EQ(svg.rectFill, QStringLiteral("#ffffff"));
}

TEST_F(VectorFixture, WithBendingTheSvgHoldsOneTextElementPerCharacter)
{
    // The words are those of SetUp, so the same expected list applies as for the bent metafile,
    // here one text element per character.
    Bend();
    const SvgContent svg = ReadSvg(Export(VectorFormat::Svg, QStringLiteral("bent.svg")));
    QStringList texts;
    for (const SvgText& t : svg.texts)
        texts.append(t.text);
    QStringList expected;
    for (const Word& w : kWords)
        expected += SplitCharacters(w.text);
    EXPECT_EQ(texts, expected);
}

// The SVG of words in fallback fonts carries those fonts, each a real font that holds the glyphs
// of its words; with the words as outlines, no text is visible and the emoji is a picture.
TEST_F(VectorFixture, TheSvgCarriesTheFontsOfEveryScriptOrDrawsTheWordsAsOutlines)
{
    ws.PlacedWords[1].Word = QString::fromUtf8("北京");
    ws.PlacedWords[2].Word = QString::fromUtf8("नमस्ते");
    ws.PlacedWords[3].Word = QString::fromUtf8("🙂");
    // The fourth word has font index 1, so these Latin letters are what brings Liberation Serif
    // into the file.
    ws.PlacedWords[4].Word = QStringLiteral("Glossel");
    const QString file = QString::fromUtf8(ReadAll(Export(VectorFormat::Svg, QStringLiteral("scripts.svg"))));
    // Captures the family and the base64 data of each font rule. The part between them may not
    // contain a closing brace, which keeps a match inside one rule.
    static const QRegularExpression face(
        QStringLiteral("@font-face \\{ font-family: '([^']+)';[^}]*base64,([A-Za-z0-9+/=]+)\\)"));
    QStringList families;
    auto it = face.globalMatch(file);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        families.append(m.captured(1));
        // Loads the decoded data as a font of its own, independent of what is installed on the
        // machine.
        const QRawFont raw(QByteArray::fromBase64(m.captured(2).toLatin1()), 40);
        ASSERT_TRUE(raw.isValid()) << m.captured(1).toStdString();
        // Picks letters the font must hold: two Chinese ones, two plain Devanagari ones, or for
        // any further family some letters of Glossel. A new fallback font in this test would need
        // its own case here.
        const QString letters = m.captured(1) == QLatin1String("Droid Sans Fallback")
                                    ? QString::fromUtf8("北京")
                                : m.captured(1) == QLatin1String("Lohit Devanagari") ? QString::fromUtf8("नम")
                                                                                     : QStringLiteral("Gls");
        for (const QChar c : letters) {
            EXPECT_TRUE(raw.supportsCharacter(c)) << m.captured(1).toStdString();
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(c));
            ASSERT_EQ(glyphs.size(), 1);
            // A mapped character is not enough: a cut-down font could keep its character table and
            // still have lost the outline, and the word would show as blank.
            EXPECT_FALSE(raw.pathForGlyph(glyphs[0]).isEmpty()) << m.captured(1).toStdString();
        }
    }
    EXPECT_TRUE(families.contains(QStringLiteral("Droid Sans Fallback")))
        << families.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("Lohit Devanagari")));
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Serif")));
    EXPECT_TRUE(file.contains(QStringLiteral("<image"))); // the emoji, a picture

    // Changes the setting on the same words and exports again, so the two files differ by this
    // setting alone.
    ws.Settings.SvgOutlines = true;
    const QString outlines =
        QString::fromUtf8(ReadAll(Export(VectorFormat::Svg, QStringLiteral("outlines.svg"))));
    EXPECT_FALSE(outlines.contains(QStringLiteral("@font-face")));
    EXPECT_TRUE(outlines.contains(QStringLiteral("<path")));
    EXPECT_TRUE(outlines.contains(QStringLiteral("<image")));
    // Every word is still there as text, to be found and copied, but drawn invisibly.
    const SvgContent svg = ReadSvg(dir.File(QStringLiteral("outlines.svg")));
    ASSERT_EQ(svg.texts.size(), std::size(kWords));
    EXPECT_EQ(svg.texts[1].text, QString::fromUtf8("नमस्ते"));
    // Finds a text element directly after a tag whose fill opacity is anything but exactly 0. The
    // look-ahead includes the closing quote, so 0.5 still counts as visible.
    static const QRegularExpression visibleText(
        QStringLiteral("fill-opacity=\"(?!0\")[^\"]*\"[^>]*>\\s*<text"));
    EXPECT_FALSE(outlines.contains(visibleText));
}

// ---------------------------------------------------------------------------------------------
// PDF

QList<QByteArray> InflatedStreams(const QByteArray& pdf)
{
    // Collects the PDF's compressed streams, unpacked, in file order. Later versions of an object
    // are appended further back in the file, so the last match is the current one.
    QList<QByteArray> streams;
    static const QRegularExpression start(QStringLiteral("stream\\r?\\n"));
    // Latin-1 turns each byte into one character, so a position found in the string is also the
    // position in the bytes.
    const QString latin = QString::fromLatin1(pdf);
    auto it = start.globalMatch(latin);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype from = m.capturedEnd();
        // The pattern also matches the end of an endstream line, which makes a piece out of the
        // objects up to the next stream. Such a piece is not compressed data and drops out below
        // as an empty result.
        const qsizetype to = pdf.indexOf("endstream", from);
        if (to < 0)
            break;
        // qUncompress wants the expected length first; it grows its buffer when that is short.
        QByteArray data = pdf.mid(from, to - from);
        // A guess at the unpacked size, eight times the packed one plus 1 KB: 100 bytes give 1824.
        // The prefix has to be big-endian.
        const quint32 hint = static_cast<quint32>(data.size()) * 8u + 1024u;
        char prefix[4];
        qToBigEndian(hint, prefix);
        const QByteArray inflated = qUncompress(QByteArray(prefix, 4) + data);
        // Drops whatever did not unpack, streams that are not compressed included, so callers see
        // page contents and other inflated data only.
        if (!inflated.isEmpty())
            streams.append(inflated);
    }
    return streams;
}

TEST_F(VectorFixture, ThePdfHasThePageTheInformationAndEmbeddedFonts)
{
    // The dates are the program clock's.
    const ScopedClock clock([] { return QDateTime(QDate(2027, 1, 1), QTime(13, 5, 9)); });
    const QByteArray pdf = ReadAll(Export(VectorFormat::Pdf, QStringLiteral("glossel.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QString text = QString::fromLatin1(pdf);
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    const QRegularExpressionMatch box = mediaBox.match(text);
    ASSERT_TRUE(box.hasMatch());
    // Both sides go through the same function, the height too: 360 by 240 pixels give 270 by 180
    // points.
    EXPECT_NEAR(box.captured(1).toDouble(), PdfPageWidthPoints(360), 0.01);
    EXPECT_NEAR(box.captured(2).toDouble(), PdfPageWidthPoints(240), 0.01);

    // Spells a text as the PDF writes it here: a hexadecimal string in big-endian UTF-16 that
    // begins with the byte order mark. The text PDF becomes <FEFF005000440046>.
    const auto pdfText = [](const QString& value) {
        QString hex = QStringLiteral("<FEFF");
        for (const QChar ch : value)
            hex += QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        return hex + QLatin1Char('>');
    };
    EXPECT_TRUE(text.contains(QStringLiteral("/Author ") + pdfText(QStringLiteral("Nembrisca"))));
    EXPECT_TRUE(
        text.contains(QStringLiteral("/Title ") + pdfText(QStringLiteral("Nembrisca document page 1"))));
    EXPECT_TRUE(text.contains(QStringLiteral("/Subject ") + pdfText(QStringLiteral("Nembrisca PDF print"))));
    EXPECT_TRUE(text.contains(QStringLiteral("/Keywords ") +
                              pdfText(QStringLiteral("Nembrisca, Glossel, Word cloud"))));
    EXPECT_TRUE(text.contains(QStringLiteral("/CreationDate (D:20270101130509")));
    EXPECT_TRUE(text.contains(QStringLiteral("/ModDate (D:20270101130509")));
    // The update's trailer names the new information and goes back to the writer's table.
    static const QRegularExpression trailer(QStringLiteral("/Info (\\d+) 0 R\\s*/Prev (\\d+)"));
    EXPECT_TRUE(trailer.match(text).hasMatch());

    // Both faces are embedded TrueType fonts.
    EXPECT_GE(text.count(QStringLiteral("/FontFile2")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("DejaVuSans")));
    EXPECT_TRUE(text.contains(QStringLiteral("LiberationSerif")));
}

TEST_F(VectorFixture, ThePdfKeepsTextAsTextAndTurnsTheNinetyDegreeWord)
{
    const QByteArray pdf = ReadAll(Export(VectorFormat::Pdf, QStringLiteral("turned.pdf")));
    int textObjects = 0;
    bool turnedClockwise = false;
    static const QRegularExpression cm(
        QStringLiteral("([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) cm"));
    // The page's content as it stands: its latest version, the one that gives the words their text.
    QByteArray page;
    // No break here: each later match overwrites the earlier one, so the last page content in the
    // file is kept.
    for (const QByteArray& stream : InflatedStreams(pdf))
        if (stream.contains("BT\n"))
            page = stream;
    EXPECT_TRUE(page.contains("/ActualText"));
    for (const QByteArray& stream : {page}) {
        const QString content = QString::fromLatin1(stream);
        textObjects += static_cast<int>(content.count(QStringLiteral("BT\n")));
        auto it = cm.globalMatch(content);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // On the page (y up) a clockwise turn on screen of 90.1 degrees is a = cos, b = sin.
            if (std::abs(m.captured(1).toDouble()) < 0.01 && m.captured(2).toDouble() > 0.99 &&
                m.captured(3).toDouble() < -0.99)
                turnedClockwise = true;
        }
    }
    // Exactly one text object per word: fewer would mean that a word was drawn as outlines, more
    // that it was split or drawn twice.
    EXPECT_EQ(textObjects, static_cast<int>(std::size(kWords)));
    EXPECT_TRUE(turnedClockwise);
}

// The PDF is tagged: a document in its language holding a list of the words by rank, each item's
// body the marked text of its word on the page, its alternative text the word and its count; the
// words are drawn in that order too, so that a reader of the plain text reads them by rank.
TEST_F(VectorFixture, ThePdfIsTaggedWithTheWordsByRankInItsLanguage)
{
    // Placed Glossel, Wörter, Bild, file & fit; by rank Glossel, Wörter (placed before the other 4),
    // file & fit, Bild.
    const int counts[] = {9, 4, 2, 4};
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        ws.PlacedWords[n].Count = counts[n - 1];
    const QString path = Export(VectorFormat::Pdf, QStringLiteral("tagged.pdf"));
    const QByteArray pdf = ReadAll(path);
    const QString text = QString::fromLatin1(pdf);
    // The catalogue must name the structure tree, the mark and the language one after the other;
    // the part before them stops at a closing bracket, so the match cannot begin in another
    // object.
    static const QRegularExpression catalogue(QStringLiteral(
        "/Type /Catalog[^>]*/StructTreeRoot \\d+ 0 R\\s*/MarkInfo <</Marked true>>\\s*/Lang \\(en\\)"));
    EXPECT_TRUE(catalogue.match(text).hasMatch());
    EXPECT_TRUE(text.contains(QStringLiteral("/StructParents 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("/S /Document\n/P ")));
    EXPECT_TRUE(text.contains(QStringLiteral("/T (glossel of 4 words)")));

    QStringList items;
    // Captures the alternative text of each list item with its brackets, up to the end of the
    // line.
    static const QRegularExpression alternative(
        QStringLiteral("/S /LI\\n/P \\d+ 0 R\\n/K \\[\\d+ 0 R\\]\\n/Alt ([(<][^\\n]*)"));
    auto it = alternative.globalMatch(text);
    while (it.hasNext())
        items.append(it.next().captured(1));
    // ASCII texts are written in round brackets, others as hexadecimal UTF-16, so the second item
    // is Wörter, 4 with 00F6 for the ö.
    EXPECT_EQ(items.join(QLatin1Char('|')).toStdString(),
              "(Glossel, 9)|<FEFF005700F60072007400650072002C00200034>|(file & fit, 4)|(Bild, 2)");

    // The page's words, marked content numbered in drawing order, by rank; the parent tree has a
    // body for each.
    QByteArray page;
    for (const QByteArray& stream : InflatedStreams(pdf))
        if (stream.contains("BT\n"))
            page = stream;
    static const QRegularExpression marked(
        QStringLiteral("/Span <</MCID (\\d+) /ActualText <FEFF([0-9A-F]*)>>> BDC"));
    QStringList drawn;
    int next = 0;
    auto m = marked.globalMatch(QString::fromLatin1(page));
    while (m.hasNext()) {
        const QRegularExpressionMatch one = m.next();
        // The numbers must run from 0 without a gap, because the parent tree is an array that they
        // index.
        EXPECT_EQ(one.captured(1).toInt(), next++);
        QString word;
        // Four digits are one UTF-16 unit, so 00F6 gives the ö back.
        for (qsizetype i = 0; i + 4 <= one.captured(2).size(); i += 4)
            word += QChar(one.captured(2).mid(i, 4).toUShort(nullptr, 16));
        // A marked piece may have an empty text. It takes a number and is counted in next, but it
        // adds no word.
        if (!word.isEmpty())
            drawn.append(word);
    }
    EXPECT_EQ(drawn.join(QLatin1Char('|')).toStdString(), "Glossel|Wörter|file & fit|Bild");
    // The entry under key 0 belongs to the page, which names that key as its StructParents.
    static const QRegularExpression parents(QStringLiteral("/Nums \\[0 \\[([^\\]]*)\\]\\]"));
    const QRegularExpressionMatch tree = parents.match(text);
    ASSERT_TRUE(tree.hasMatch());
    // Counts the references in the array. It must equal the number of marked pieces, those without
    // text included.
    EXPECT_EQ(tree.captured(1).count(QStringLiteral(" R")), next);

    // An extra check by another program, left out where it is not installed; the rest of the test
    // does not depend on it.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {path});
        ASSERT_TRUE(info.waitForFinished(60000));
        EXPECT_TRUE(info.readAllStandardOutput().contains("Tagged:          yes"));
    }
    ws.Settings.CountLanguage = 3; // Français
    EXPECT_TRUE(ReadAll(Export(VectorFormat::Pdf, QStringLiteral("fr.pdf"))).contains("/Lang (fr)"));
}

// ---------------------------------------------------------------------------------------------
// Words of every script, in the PDF as in the picture

QString RunTool(const char* tool, const QStringList& arguments)
{
    // Runs a program from the search path and gives its standard output. A program that is not
    // installed, runs for over a minute or ends with an error gives an empty string, just as one
    // that prints nothing, so callers must check for what they expect.
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of the PDF as pdftotext reads them in drawing order; a right-to-left word, which it
// gives in display order inside an embedding, read back as typed.
QStringList PdfWords(const QString& pdf)
{
    // The option keeps the words in the order they were drawn, and the last argument sends the
    // text to standard output.
    QString text = RunTool("pdftotext", {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // The pair of control characters marks a right-to-left embedding and its end.
    static const QRegularExpression embedded(QStringLiteral("\u202B([^\u202C]*)\u202C"));
    QString plain;
    qsizetype at = 0;
    auto it = embedded.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        plain += text.mid(at, m.capturedStart() - at);
        QString inner = m.captured(1);
        // Turns display order back into typing order. It works on single UTF-16 units, which suits
        // the Hebrew and Arabic words here; a surrogate pair would come apart.
        std::reverse(inner.begin(), inner.end());
        plain += inner;
        // Everything before this position is already copied, so the next round adds only the text
        // between two embeddings and the line after the loop the remainder.
        at = m.capturedEnd();
    }
    plain += text.mid(at);
    // Splits at any white space, so a word that itself contains a space could not be found as one
    // entry.
    return plain.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST_F(VectorFixture, ThePdfShowsEveryScriptWhereThePictureDoesAndCarriesEveryWordAsTyped)
{
    // Both programs are needed, one to draw the page and one to read its words. The skip also
    // leaves the test at this point.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    // Positions and sizes are for a canvas of 360 by 240 and are doubled in the loop below. None
    // of the words holds a space, which PdfWords relies on.
    const Word words[] = {
        {QStringLiteral("北京"), 70, 60, kRed, 30, 0.0f},
        {QString::fromUtf8("नमस्ते"), 250, 60, kBlue, 26, 0.0f},
        {QString::fromUtf8("مرحبا"), 330, 150, kGreen, 22, 90.0f},
        {QString::fromUtf8("🙂"), 60, 170, kRed, 30, 0.0f},
        {QStringLiteral("file"), 180, 205, kBlue, 24, 0.0f},
        {QString::fromUtf8("ありがとう"), 190, 135, kGreen, 18, -30.0f},
        {QString::fromUtf8("שלום"), 60, 100, kBlue, 16, 0.0f},
    };
    // Words large enough that their edges, which two rasterisers draw a little differently, are
    // not most of their pixels.
    ws.PlacedWords.Clear();
    // With a single face, the words whose letters it lacks have to come from fallback fonts, both
    // in the picture and in the PDF.
    ws.FontList = {QStringLiteral("DejaVu Sans")};
    ws.CanvasWidth = 720;
    ws.CanvasHeight = 480;
    ws.Canvas.SetSize(ws.CanvasWidth, ws.CanvasHeight);
    // The picture to compare with, drawn by DrawWord on the same background, without the exporter.
    Raster raster(ws.CanvasWidth, ws.CanvasHeight);
    raster.Clear(PackedToArgb(kBackground));
    for (const Word& w : words) {
        TPlaced placed;
        placed.X = 2 * w.x;
        placed.Y = 2 * w.y;
        placed.Word = w.text;
        placed.Color = w.color;
        placed.Size = 2 * w.size;
        placed.Angle = w.angle;
        placed.FontIndex = 0;
        ws.PlacedWords.Append(placed);
        raster.font.face = ws.FontList[0];
        raster.font.sizePoints = placed.Size;
        raster.font.color = w.color;
        // DrawWord takes tenths of a degree, hence the factor, while the placed word keeps whole
        // degrees. Position and size come from placed, so both drawings use the doubled values.
        DrawWord(raster, w.text, w.angle * 10.0f, static_cast<float>(placed.X), static_cast<float>(placed.Y),
                 ws.CurrentWordStyle());
    }
    const QString pdf = Export(VectorFormat::Pdf, QStringLiteral("scripts.pdf"));
    // At 96 dots per inch the page is the canvas, a pixel short where the points were rounded.
    RunTool("pdftoppm", {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), pdf, dir.File(QStringLiteral("scripts"))});
    const QImage page(dir.File(QStringLiteral("scripts.png")));
    ASSERT_FALSE(page.isNull());
    // Begins as a copy of the reference and has the page painted over it. Both images then have
    // the same size, and a strip the page does not cover equals the reference and adds no
    // difference.
    QImage drawn = raster.Image().convertToFormat(QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&drawn);
        painter.drawImage(0, 0, page);
    }
    const double share = InkDifferenceShare(raster.Image(), drawn);
    // Measured against the inked pixels and not the whole page, since the large empty background
    // would hide a word that was drawn wrongly.
    EXPECT_LT(share, 0.03) << "of the inked pixels, " << share * 100 << " % differ";
    // The emoji is drawn (as a picture): its yellow is on the page.
    bool yellow = false;
    // A square of 80 pixels around the emoji's centre, which is at 120, 340 after the doubling.
    // The background fails the test for low blue and the red of the words the one for green, so
    // only the emoji's own colours can pass.
    for (int y = 300; y < 380 && !yellow; ++y)
        for (int x = 80; x < 160 && !yellow; ++x) {
            const QRgb p = page.pixel(x, y);
            yellow = qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 100;
        }
    EXPECT_TRUE(yellow);

    // Looks each word up without regard to order, because this test is about the text of the words
    // and not their rank.
    const QStringList found = PdfWords(pdf);
    for (const Word& w : words)
        EXPECT_TRUE(found.contains(w.text))
            << w.text.toStdString() << " not in " << found.join(QLatin1Char(' ')).toStdString();
}

} // namespace
