/*
 * Tests saving a canvas of placed words as JPEG, BMP, PNG and transparent PNG, with the rules for
 * names, formats and the target folder. The fixture draws a word on the canvas and appends the
 * same word to the list, so picture and list agree. Opaque formats are compared with the canvas;
 * the transparent one is built from the word list and compared with words drawn alone. The
 * parameterised tests run one body per format in a temporary folder and look at raw header bytes
 * as well as at the decoded picture.
 */
#include "render/PictureExport.h"
#include "QtPrinters.h"

#include "base/FileErrors.h"
#include "RecordingHost.h"
#include "TempDir.h"
#include "model/Workspace.h"
#include "render/WordDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

namespace {

// 150 dots per inch divided by 0.0254 metres per inch is 5905.5, rounded up.
constexpr int kDotsPerMeterAt150Dpi = 5906;
constexpr PackedColor kRed = PackRgb(220, 20, 30);
constexpr PackedColor kBlue = PackRgb(10, 40, 230);
constexpr PackedColor kGreen = PackRgb(30, 160, 60);

// The names also become the endings of the parameterised test names, so they must differ from each
// other and consist of letters, digits or underscores.
const char* FormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "Jpeg";
    case PictureFormat::Bmp:
        return "Bmp";
    case PictureFormat::Png:
        return "Png";
    case PictureFormat::TransparentPng:
        return "TransparentPng";
    }
    return "?";
}

} // namespace

// GoogleTest finds this function through the namespace of its argument type, so it has to stand
// outside the unnamed namespace, which is closed above and opened again below for that reason.
// Being static, it stays local to this source.
static void PrintTo(PictureFormat format, std::ostream* out)
{
    *out << FormatName(format);
}

namespace {

TPlaced Placed(const QString& word, int x, int y, PackedColor color, int size = 28, float angle = 0.0f)
{
    TPlaced placed;
    placed.X = x;
    placed.Y = y;
    placed.Color = color;
    placed.Word = word;
    // Refers to the one face that the fixture puts into its font list.
    placed.FontIndex = 0;
    placed.Size = size;
    placed.Angle = angle;
    return placed;
}

// A small glossel made by hand: a canvas with a background and its placed words drawn on it,
// as a run leaves it.
class GlosselFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ws.FontList = {QStringLiteral("DejaVu Sans")};
        MakeCanvas(240, 120, PackRgb(250, 245, 235));
    }

    // Replaces the canvas and empties the word list together. Words kept from an earlier canvas
    // would appear in the transparent picture but not on the new canvas.
    void MakeCanvas(int width, int height, PackedColor background)
    {
        ws.Canvas.SetSize(width, height);
        // Clear takes ARGB while the colours here are packed in their own order, hence the
        // conversion.
        ws.Canvas.Clear(PackedToArgb(background));
        ws.PlacedWords.Clear();
    }

    // Keeps list and canvas in step by recording the word and drawing it in one call. The order of
    // calls is the order of painting, which decides the colour where words overlap.
    void Place(const TPlaced& placed)
    {
        ws.PlacedWords.Append(placed);
        // The canvas font keeps its state between calls, so face, size and colour are set anew
        // from the record for the word at hand.
        ws.Canvas.font.face = ws.FontName(placed.FontIndex);
        ws.Canvas.font.sizePoints = placed.Size;
        ws.Canvas.font.color = placed.Color;
        // The record holds degrees and the drawing call gets tenths of a degree: 30 is passed as
        // 300.
        DrawWord(ws.Canvas, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
    }

    // Varies colour, size and turn, including a quarter turn and a word with an umlaut, so that
    // mix-ups between records would show.
    void PlaceSampleWords()
    {
        Place(Placed(QStringLiteral("Glossel"), 80, 40, kRed));
        Place(Placed(QStringLiteral("Wörter"), 170, 85, kBlue, 20, 30.0f));
        Place(Placed(QStringLiteral("Bild"), 40, 90, kGreen, 16, -90.0f));
    }

    // Must be declared before ws, which is constructed from it.
    RecordingHost host;
    Workspace ws{host};
    TempDir dir;
};

// ---------------------------------------------------------------------------------------------
// Names and formats

TEST(PictureFormats, FilterIndexChoosesTheFormat)
{
    struct Case
    {
        int index;
        PictureFormat format;
    };
    // The index counts from 1. The value 5 lies past the last format and falls back to JPEG.
    const Case cases[] = {
        {1, PictureFormat::Jpeg},           {2, PictureFormat::Bmp},  {3, PictureFormat::Png},
        {4, PictureFormat::TransparentPng}, {5, PictureFormat::Jpeg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatForFilterIndex(c.index), c.format) << "index " << c.index;
}

TEST(PictureFormats, TheFormatForcesTheExtension)
{
    struct Case
    {
        QString path;
        PictureFormat format;
        QString expected;
    };
    // An existing ending is replaced whatever its case or length, and a missing one is added. The
    // folder my.pictures checks that a dot in a folder name is not taken for the start of an
    // ending.
    const Case cases[] = {
        {QStringLiteral("picture.png"), PictureFormat::Jpeg, QStringLiteral("picture.jpg")},
        {QStringLiteral("picture.jpeg"), PictureFormat::Jpeg, QStringLiteral("picture.jpg")},
        {QStringLiteral("picture.JPG"), PictureFormat::Jpeg, QStringLiteral("picture.jpg")},
        {QStringLiteral("picture"), PictureFormat::Bmp, QStringLiteral("picture.bmp")},
        {QStringLiteral("picture.jpg"), PictureFormat::Png, QStringLiteral("picture.png")},
        {QStringLiteral("picture.bmp"), PictureFormat::TransparentPng, QStringLiteral("picture.png")},
        {QStringLiteral("/data/my.pictures/glossel"), PictureFormat::Png,
         QStringLiteral("/data/my.pictures/glossel.png")},
        {QStringLiteral("/data/my.pictures/glossel.tif"), PictureFormat::Bmp,
         QStringLiteral("/data/my.pictures/glossel.bmp")},
        {QStringLiteral("Wörter ✓.png"), PictureFormat::Jpeg, QStringLiteral("Wörter ✓.jpg")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathWithFormatExtension(c.path, c.format), c.expected)
            << c.path.toStdString() << " as " << FormatName(c.format);
}

TEST(PictureFormats, TheExtensionNamesTheFormat)
{
    struct Case
    {
        QString path;
        PictureFormat format;
    };
    // The case of the ending does not matter; an unknown ending or none at all means JPEG.
    const Case cases[] = {
        {QStringLiteral("a.bmp"), PictureFormat::Bmp},  {QStringLiteral("a.BMP"), PictureFormat::Bmp},
        {QStringLiteral("a.png"), PictureFormat::Png},  {QStringLiteral("a.Png"), PictureFormat::Png},
        {QStringLiteral("a.jpg"), PictureFormat::Jpeg}, {QStringLiteral("a.jpeg"), PictureFormat::Jpeg},
        {QStringLiteral("a.gif"), PictureFormat::Jpeg}, {QStringLiteral("a"), PictureFormat::Jpeg},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatForPath(c.path), c.format) << c.path.toStdString();
}

// ---------------------------------------------------------------------------------------------
// The save folder

TEST_F(GlosselFixture, AnExistingFolderNeedsNoMessage)
{
    QString path = dir.File(QStringLiteral("glossel.jpg"));
    const QString before = path;
    EXPECT_TRUE(ResolveSaveFolder(ws, path, QStringLiteral("first"), QStringLiteral("second")));
    // The path is passed as a variable the function could change, so it is compared with a copy
    // taken before the call.
    EXPECT_EQ(path, before);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GlosselFixture, AMissingFolderShowsOneErrorOfBothTexts)
{
    // Two folder levels are missing here, not just the last one.
    QString path = dir.File(QStringLiteral("nicht da/tiefer/glossel.jpg"));
    EXPECT_FALSE(ResolveSaveFolder(ws, path, QStringLiteral("The folder is missing."),
                                   QStringLiteral("Choose another one.")));
    // Stops the test here if the count is wrong, because the next lines read the first message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    // The two texts are joined by a line break and shown as one reason for the path, not as two
    // messages.
    EXPECT_EQ(host.messages[0].text,
              UnableToWriteText(path, QStringLiteral("The folder is missing.\nChoose another one.")));
    // The check reports the missing folder and does not create it, not even its first level.
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("nicht da"))));
}

// ---------------------------------------------------------------------------------------------
// Writing the picture: one body for every format

QByteArray FileBytes(const QString& path)
{
    return ReadAll(path);
}

// Goes through unsigned char because plain char may be signed; 0xFF would then read as -1 and
// match none of the marker values.
int Byte(const QByteArray& bytes, int at)
{
    return static_cast<unsigned char>(bytes.at(at));
}

// Every quantisation value of every table in the JPEG's DQT segments (8-bit tables only).
std::vector<int> JpegQuantisationValues(const QByteArray& bytes)
{
    std::vector<int> values;
    int at = 2; // after SOI
    // A segment begins with 0xFF, its marker and two length bytes, so at least four bytes must be
    // left. Anything else at this place ends the search.
    while (at + 4 <= bytes.size() && Byte(bytes, at) == 0xFF) {
        const int marker = Byte(bytes, at + 1);
        // The length is stored high byte first and counts its own two bytes but not the two marker
        // bytes. With a length of 67 the next segment starts at at + 69.
        const int length = Byte(bytes, at + 2) * 256 + Byte(bytes, at + 3);
        if (marker == 0xDA) // start of scan: no more tables
            break;
        if (marker == 0xDB) {
            int p = at + 4;
            // One segment may hold several tables in a row, so the loop runs to the end of the
            // segment and not just through one table.
            while (p < at + 2 + length) {
                // The upper half of the byte before a table gives its precision. Nonzero means two
                // bytes per value, so the 64 values take 128 bytes instead of 64.
                const bool sixteenBit = (Byte(bytes, p) >> 4) != 0;
                ++p;
                for (int i = 0; i < 64; ++i) {
                    values.push_back(sixteenBit ? Byte(bytes, p) * 256 + Byte(bytes, p + 1) : Byte(bytes, p));
                    p += sixteenBit ? 2 : 1;
                }
            }
        }
        at += 2 + length;
    }
    return values;
}

// Joins the fixture with the format parameter, so a test body runs once for each format with a
// fresh workspace and folder.
class SaveEveryFormat : public GlosselFixture, public testing::WithParamInterface<PictureFormat>
{
};

TEST_P(SaveEveryFormat, WritesTheGlosselAtHundredFiftyDpi)
{
    const PictureFormat format = GetParam();
    PlaceSampleWords();
    // Asks for an ending that belongs to none of the formats, so the name has to be changed in
    // each run.
    const Result<QString> saved = SavePicture(ws, dir.File(QStringLiteral("Glossel Wörter.tif")), format);
    ASSERT_TRUE(saved.Ok()) << saved.Text().toStdString();
    EXPECT_TRUE(saved.Text().isEmpty());
    EXPECT_EQ(saved.Value(), PathWithFormatExtension(dir.File(QStringLiteral("Glossel Wörter.tif")), format));
    // Only the picture is in the folder: no temporary file, nothing under the requested name.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList{QFileInfo(saved.Value()).fileName()});

    // Detects the format from the content of the file, so a picture written in the wrong format
    // under the right ending fails.
    EXPECT_EQ(QImageReader::imageFormat(saved.Value()), QByteArray(format == PictureFormat::Jpeg  ? "jpeg"
                                                                   : format == PictureFormat::Bmp ? "bmp"
                                                                                                  : "png"));
    QImageReader reader(saved.Value());
    const QImage reread = reader.read();
    ASSERT_FALSE(reread.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(reread.size(), QSize(240, 120));
    // Allows for the resolution being rounded when it is converted for the file and back.
    EXPECT_NEAR(reread.dotsPerMeterX(), kDotsPerMeterAt150Dpi, 2);
    EXPECT_NEAR(reread.dotsPerMeterY(), kDotsPerMeterAt150Dpi, 2);

    const QByteArray bytes = FileBytes(saved.Value());
    // Brought to the same pixel layout as the pictures read back, so that the comparison is about
    // colours and not about storage.
    const QImage canvas = ws.Canvas.Image().convertToFormat(QImage::Format_RGB32);
    switch (format) {
    case PictureFormat::Jpeg: {
        // Quality 100: every quantisation step is 1.
        const std::vector<int> steps = JpegQuantisationValues(bytes);
        // Without this, a file in which no table was found would pass the loop below unchecked.
        ASSERT_FALSE(steps.empty());
        for (int step : steps)
            ASSERT_EQ(step, 1);
        long long difference = 0;
        const QImage colours = reread.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 240; ++x) {
                const QRgb a = canvas.pixel(x, y);
                const QRgb b = colours.pixel(x, y);
                // Adds up the differences of the three channels. Over 240 * 120 * 3 = 86400
                // values, a mean below 4 means a sum below 345600.
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        // The colour planes are subsampled, so coloured word edges blur a little.
        EXPECT_LT(static_cast<double>(difference) / (240 * 120 * 3), 4.0);
        break;
    }
    case PictureFormat::Bmp:
        ASSERT_GT(bytes.size(), 30);
        // BMP stores this two-byte field low byte first; 24 bits leave no room for alpha.
        EXPECT_EQ(Byte(bytes, 28) + 256 * Byte(bytes, 29), 24); // bits per pixel
        EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), canvas);
        break;
    case PictureFormat::Png:
        ASSERT_GT(bytes.size(), 26);
        // The signature takes 8 bytes, the length and type of the first chunk 4 each, and width
        // and height 4 each, so the depth is at offset 24 and the colour type at 25.
        EXPECT_EQ(Byte(bytes, 24), 8); // bits per channel
        EXPECT_EQ(Byte(bytes, 25), 2); // colour type: RGB without alpha
        EXPECT_FALSE(reread.hasAlphaChannel());
        // PNG loses nothing, so the pixels must be equal and not just close.
        EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), canvas);
        break;
    case PictureFormat::TransparentPng: {
        ASSERT_GT(bytes.size(), 26);
        EXPECT_EQ(Byte(bytes, 25), 6); // colour type: RGB with alpha
        const QImage expected = RenderTransparent(ws);
        const QImage argb = reread.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 240; ++x) {
                const QRgb a = expected.pixel(x, y);
                const QRgb b = argb.pixel(x, y);
                ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
                // A fully transparent pixel shows no colour, so its colour bits are left out of
                // the comparison.
                if (qAlpha(a) != 0) {
                    ASSERT_EQ(a, b) << x << "," << y;
                }
            }
        break;
    }
    }
}

TEST_P(SaveEveryFormat, ReplacesAnOlderFileWhole)
{
    const PictureFormat format = GetParam();
    PlaceSampleWords();
    const QString path = PathWithFormatExtension(dir.File(QStringLiteral("again")), format);
    // The older file is a long run of one byte, easy to recognise if part of it stays behind the
    // new data.
    dir.Write(QFileInfo(path).fileName(), QByteArray(100000, 'x'));
    const Result<QString> saved = SavePicture(ws, path, format);
    ASSERT_TRUE(saved.Ok()) << saved.Text().toStdString();
    EXPECT_EQ(saved.Value(), path);
    EXPECT_FALSE(QImage(path).isNull());
    // A writer that overwrote the start without cutting the rest off could leave a valid picture
    // followed by old bytes; this check catches that.
    EXPECT_FALSE(FileBytes(path).contains(QByteArray(1000, 'x')));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files).size(), 1);
}

TEST_P(SaveEveryFormat, FailsWithAReasonAndLeavesNothingBehind)
{
    const PictureFormat format = GetParam();
    PlaceSampleWords();
    // A folder that does not exist.
    const QString missing = dir.File(QStringLiteral("fehlt/glossel.jpg"));
    const Result<QString> intoNowhere = SavePicture(ws, missing, format);
    EXPECT_FALSE(intoNowhere.Ok());
    EXPECT_FALSE(intoNowhere.Text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("fehlt"))));

    // A folder in the way of the picture's name: the write fails at the end, the folder stays.
    const QString blocked = PathWithFormatExtension(dir.File(QStringLiteral("besetzt")), format);
    // Uses the final name with the format's own ending, so that the folder stands exactly where
    // the picture would go.
    ASSERT_TRUE(QDir().mkpath(blocked));
    const Result<QString> overFolder = SavePicture(ws, blocked, format);
    EXPECT_FALSE(overFolder.Ok());
    EXPECT_FALSE(overFolder.Text().isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    // The blocking folder itself is not listed, since the filter asks for files; hidden ones are
    // included so that a leftover temporary file shows up.
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_P(SaveEveryFormat, AnEmptyCanvasIsNotSaved)
{
    // A picture without pixels must be refused with a reason before any file appears in the
    // folder.
    ws.Canvas.SetSize(0, 0);
    const Result<QString> saved = SavePicture(ws, dir.File(QStringLiteral("leer.jpg")), GetParam());
    EXPECT_FALSE(saved.Ok());
    EXPECT_FALSE(saved.Text().isEmpty());
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveEveryFormat,
                         testing::Values(PictureFormat::Jpeg, PictureFormat::Bmp, PictureFormat::Png,
                                         PictureFormat::TransparentPng),
                         [](const testing::TestParamInfo<PictureFormat>& format) {
                             // Ends the test names with the format, such as
                             // WritesTheGlosselAtHundredFiftyDpi/Bmp, instead of a bare number.
                             return std::string(FormatName(format.param));
                         });

// ---------------------------------------------------------------------------------------------
// The transparent picture

// The pixels a word covers: drawn alone in white on black.
QImage CoverageOf(const Workspace& ws, const TPlaced& placed)
{
    Raster raster(ws.Canvas.Width(), ws.Canvas.Height());
    raster.Clear(0xFF000000u);
    raster.font.face = ws.FontName(placed.FontIndex);
    raster.font.sizePoints = placed.Size;
    // White on black turns the pixel value into a measure of coverage: black is untouched, full
    // white is wholly covered, and grey is a smoothed edge.
    raster.font.color = PackRgb(255, 255, 255);
    DrawWord(raster, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
             static_cast<float>(placed.Y), ws.CurrentWordStyle());
    return raster.Image();
}

TEST_F(GlosselFixture, WithoutWordsTheTransparentPictureIsEmpty)
{
    const QImage picture = RenderTransparent(ws);
    ASSERT_EQ(picture.size(), QSize(240, 120));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(qAlpha(picture.pixel(x, y)), 0) << x << "," << y;

    // No words is not an error: the file is written all the same, unlike with a canvas of no size.
    const Result<QString> saved =
        SavePicture(ws, dir.File(QStringLiteral("leer.png")), PictureFormat::TransparentPng);
    ASSERT_TRUE(saved.Ok()) << saved.Text().toStdString();
    const QImage reread(saved.Value());
    // Read back without an alpha channel, every pixel would be opaque.
    ASSERT_TRUE(reread.hasAlphaChannel());
    for (int y = 0; y < reread.height(); ++y)
        for (int x = 0; x < reread.width(); ++x)
            ASSERT_EQ(qAlpha(reread.pixel(x, y)), 0) << x << "," << y;
}

TEST_F(GlosselFixture, TheTransparentPictureIsTheWordsCoverage)
{
    for (bool antialias : {true, false}) {
        SCOPED_TRACE(antialias ? "smooth" : "plain");
        ws.AntialiasText = antialias;
        // A canvas colour that no word uses: it must not show anywhere.
        MakeCanvas(240, 120, kGreen);
        const TPlaced word = Placed(QStringLiteral("Sichtbar"), 120, 60, kRed, 30, 15.0f);
        Place(word);
        const QImage picture = RenderTransparent(ws);
        const QImage coverage = CoverageOf(ws, word);
        int opaque = 0;
        int partial = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                // Any value above black counts, so even the faintest edge pixel must have some
                // alpha, and a pixel outside the word none.
                const bool covered = (coverage.pixel(x, y) & 0xFFFFFFu) != 0;
                ASSERT_EQ(qAlpha(pixel) != 0, covered) << x << "," << y;
                if (qAlpha(pixel) == 255) {
                    ++opaque;
                    // Where the word covers a pixel wholly its colour must be the word's own, with
                    // nothing of the green canvas mixed in.
                    ASSERT_EQ(pixel & 0xFFFFFFu, PackedToArgb(kRed) & 0xFFFFFFu) << x << "," << y;
                } else if (qAlpha(pixel) != 0) {
                    ++partial;
                }
            }
        EXPECT_GT(opaque, 100);
        if (antialias) {
            // Smoothing has to leave partly transparent edge pixels; with it off a pixel is either
            // opaque or empty.
            EXPECT_GT(partial, 0);
        } else {
            EXPECT_EQ(partial, 0);
        }
    }
}

TEST_F(GlosselFixture, LaterWordsColourTheOverlapAndAlphaIsTheUnion)
{
    // Without smoothing the blocks have hard edges, so the colours can be compared exactly.
    ws.AntialiasText = false;
    // U+2588 is the full block. Six in a row and a single one share a centre, so the longer bar
    // sticks out on both sides of the shorter one.
    const QString longBar(6, QChar(0x2588));
    const QString tallBar(1, QChar(0x2588));
    struct Case
    {
        PackedColor first;
        PackedColor second;
    };
    // Runs both colour orders to show that the later word wins because of its place in the list
    // and not because of its colour.
    for (const Case& c : {Case{kRed, kBlue}, Case{kBlue, kRed}}) {
        MakeCanvas(240, 120, PackRgb(255, 255, 255));
        Place(Placed(longBar, 120, 60, c.first, 30));
        Place(Placed(tallBar, 120, 60, c.second, 30));
        const QImage picture = RenderTransparent(ws);
        const QImage canvas = ws.Canvas.Image();
        // Where both words lie the second one shows; beside it the first; the union is opaque.
        EXPECT_EQ(picture.pixel(120, 60), PackedToArgb(c.second));
        // The points at 85 and 155 lie 35 pixels either side of the centre, beyond the single
        // block but still inside the row of six.
        EXPECT_EQ(picture.pixel(85, 60), PackedToArgb(c.first));
        EXPECT_EQ(picture.pixel(155, 60), PackedToArgb(c.first));
        EXPECT_EQ(qAlpha(picture.pixel(120, 5)), 0);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 240; ++x)
                if (qAlpha(picture.pixel(x, y)) == 255) {
                    // Wherever the transparent picture is opaque it must match the canvas, which
                    // was painted in the same order.
                    ASSERT_EQ(picture.pixel(x, y), canvas.pixel(x, y)) << x << "," << y;
                }
    }
}

TEST_F(GlosselFixture, TheTransparentPictureKeepsEveryPlacedWord)
{
    PlaceSampleWords();
    const QImage picture = RenderTransparent(ws);
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& placed = ws.PlacedWords[n];
        SCOPED_TRACE(placed.Word.toStdString());
        const QImage coverage = CoverageOf(ws, placed);
        int found = 0;
        for (int y = 0; y < coverage.height(); ++y)
            for (int x = 0; x < coverage.width(); ++x)
                if (coverage.pixel(x, y) == 0xFFFFFFFFu) {
                    // Checks alpha and not colour, since a later word could lie over this one.
                    ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255) << x << "," << y;
                    ++found;
                }
        // Makes sure that the word had solid pixels to check; otherwise the loop would pass
        // without testing anything.
        EXPECT_GT(found, 10);
    }
}

} // namespace
