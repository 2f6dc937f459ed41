// The layout as data: one round-trip body for JSON and CSV (words with commas, quotes and other
// scripts), the order of rank, the CSV columns in any order, and the files that are refused with
// the reason.
#include "ShellTestSupport.h"
#include "shell/LayoutData.h"

#include <gtest/gtest.h>

namespace {

// The fixture fills one workspace by hand, and the test body writes it with LayoutBytes and reads
// those bytes back with ParseLayout in the same format. The body runs once per format, on a newly
// built fixture both times, so neither run sees what the other did.
class LayoutDataTest : public ::testing::TestWithParam<LayoutFormat>
{
protected:
    LayoutDataTest()
    {
        Workspace& ws = shell.ws;
        // Two fonts, so that a word can stand at an index other than 0. A reader that gave every
        // word the first font would fail on the first word, which uses index 1.
        ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
        ws.CanvasWidth = 640;
        ws.CanvasHeight = 360;
        ws.Background = PackRgb(0x10, 0x20, 0x30);
        // Italic is switched on and bold is left alone, so the two flags differ and a swap of
        // their columns or keys would show.
        ws.StyleItalic = true;
        // The rows are chosen for what a text format can spoil: a comma, quotes, non-Latin script,
        // a negative position and one below the canvas (y 400 at a height of 360), a fractional
        // angle and a negative one. Count and size differ between the first rows, so mixed-up
        // fields would be noticed.
        const struct
        {
            const char* word;
            int x, y, font, size, count;
            float angle;
            PackedColor color;
        } words[] = {
            {"Zürich, Stadt", 320, 180, 1, 40, 12, 0.0f, PackRgb(255, 200, 0)},
            {"say \"hi\"", -20, 400, 0, 12, 3, 33.25f, PackRgb(1, 2, 3)},
            {"東京", 100, 60, 0, 20, 2, -90.0f, PackRgb(0xab, 0xcd, 0xef)},
            // Begins like a spreadsheet formula: marked in the CSV, the same word when read.
            {"=HYPERLINK(\"x\")", 5, 5, 0, 9, 1, 0.0f, PackRgb(0, 0, 0)},
            {"'quoted", 7, 7, 0, 9, 1, 0.0f, PackRgb(0, 0, 0)},
        };
        // The order of appending is the order of rank, and the test compares the words by that
        // position.
        for (const auto& w : words) {
            TPlaced placed;
            // The literals hold UTF-8 bytes, so they are decoded as such; reading them as Latin-1
            // would garble the umlaut and the Japanese word before the test begins.
            placed.Word = QString::fromUtf8(w.word);
            placed.X = w.x;
            placed.Y = w.y;
            placed.FontIndex = w.font;
            placed.Size = w.size;
            placed.Count = w.count;
            placed.Angle = w.angle;
            placed.Color = w.color;
            ws.PlacedWords.Append(placed);
        }
    }

    ShellWorkspace shell;
};

TEST_P(LayoutDataTest, WhatIsWrittenReadsBackWordForWord)
{
    const Workspace& ws = shell.ws;
    // Both calls get the same parameter. The test therefore shows that writer and reader agree,
    // not what the bytes look like; the CSV tests below pin the text itself.
    const Result<LayoutContent> read = ParseLayout(LayoutBytes(ws, GetParam()), GetParam());
    // This has to stop the test on failure, because everything after it uses the value of the
    // result.
    ASSERT_TRUE(read) << read.Text().toStdString();
    const LayoutContent& content = read.Value();
    EXPECT_EQ(content.width, 640);
    EXPECT_EQ(content.height, 360);
    EXPECT_EQ(content.background, ws.Background);
    // The comparison is with a filled optional. A layout that says nothing about bold would give
    // an empty one and fail here, although both might later be treated as not bold.
    EXPECT_EQ(content.bold, std::optional<bool>(false));
    EXPECT_EQ(content.italic, std::optional<bool>(true));
    // Checked with ASSERT because the loop below takes its bound from the workspace and would
    // index past the end of a shorter list.
    ASSERT_EQ(content.words.Count(), ws.PlacedWords.Count());
    // The word lists count from 1 to Count() inclusive, unlike the standard containers.
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& a = ws.PlacedWords[i];
        const TPlaced& b = content.words[i];
        EXPECT_EQ(b.Word, a.Word);
        EXPECT_EQ(b.X, a.X);
        EXPECT_EQ(b.Y, a.Y);
        EXPECT_EQ(b.Size, a.Size);
        EXPECT_EQ(b.Count, a.Count);
        EXPECT_EQ(b.Angle, a.Angle); // exactly: the angle is written as the shortest text of the float
        EXPECT_EQ(b.Color, a.Color);
        // Fonts travel by name in a list of their own that counts from 0, hence i - 1. Word 1 has
        // font index 1, so fonts[0] must be "Liberation Serif".
        EXPECT_EQ(content.fonts[static_cast<size_t>(i - 1)], ws.FontList[a.FontIndex]);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LayoutDataTest, ::testing::Values(LayoutFormat::Json, LayoutFormat::Csv),
                         [](const auto& formatInfo) {
                             // The text becomes the last part of the test's name. GoogleTest
                             // accepts only letters, digits and underscores there, and the names
                             // must differ from each other.
                             return std::string(formatInfo.param == LayoutFormat::Json ? "Json" : "Csv");
                         });

// Looks at the written CSV directly, since a round trip would also pass if writer and reader
// shared the same mistake.
TEST(LayoutDataCsv, QuotesByRfc4180AndGivesTheCanvasRow)
{
    ShellWorkspace shell;
    shell.ws.FontList = {QStringLiteral("DejaVu Sans")};
    shell.ws.CanvasWidth = 300;
    shell.ws.CanvasHeight = 200;
    // One record serves for both words, with only its text changed in between. Count and position
    // are never set, which is why the expected rows carry 0,0,0 after the word.
    TPlaced placed;
    placed.Word = QStringLiteral("a,\"b\"");
    placed.Size = 10;
    shell.ws.PlacedWords.Append(placed);
    placed.Word = QStringLiteral("@cmd");
    shell.ws.PlacedWords.Append(placed);
    const QStringList lines =
        QString::fromUtf8(LayoutBytes(shell.ws, LayoutFormat::Csv)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5); // header, canvas, two words, and the empty rest after the last CR LF
    // The whole header is compared, because the order of the columns on writing is fixed even
    // though reading accepts any order.
    EXPECT_EQ(lines[0],
              QStringLiteral("kind,rank,word,count,x,y,width,height,angle,font,size,colour,bold,italic"));
    // The canvas uses the same columns as the words: five empty cells for rank to y, then width
    // and height, then the background in the colour column.
    EXPECT_EQ(lines[1], QStringLiteral("canvas,,,,,,300,200,,,,#ffffff,,"));
    // The word a,"b" needs quotes around it for its comma, and its own quotes are doubled, which
    // gives "a,""b""". Only the start of the row is compared, up to y.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("word,1,\"a,\"\"b\"\"\",0,0,0,")))
        << lines[2].toStdString();
    // A cell that a spreadsheet would run as a formula is written as text.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("word,2,'@cmd,0,"))) << lines[3].toStdString();
}

// Rows sorted by another column in a spreadsheet, and columns moved about, draw in the order of rank.
TEST(LayoutDataCsv, ColumnsInAnyOrderAndRowsByRank)
{
    // The rows stand in the wrong order on purpose: zebra has rank 2 but comes first, and the
    // canvas lies between the words. The lines end in a bare LF, the header has no bold or italic
    // column, and the last row is a character with an empty count.
    const QByteArray csv = "colour,word,kind,x,y,angle,font,size,count,rank,width,height\n"
                           "#000000,zebra,word,1,2,0,DejaVu Sans,10,1,2,,\n"
                           "#ff0000,,canvas,,,,,,,,100,50\n"
                           "#00ff00,apple,word,3,4,0,DejaVu Sans,12,5,1,,\n"
                           "#00ff00,a,character,3,4,0,DejaVu Sans,12,,1,,\n";
    const Result<LayoutContent> read = ParseLayout(csv, LayoutFormat::Csv);
    ASSERT_TRUE(read) << read.Text().toStdString();
    // Three rows follow besides the canvas, but the one of kind character adds no word.
    ASSERT_EQ(read.Value().words.Count(), 2);
    EXPECT_EQ(read.Value().words[1].Word, QStringLiteral("apple"));
    EXPECT_EQ(read.Value().words[2].Word, QStringLiteral("zebra"));
    EXPECT_EQ(read.Value().background, PackRgb(255, 0, 0));
    EXPECT_EQ(read.Value().width, 100);
    // Without the column the style is unknown, which is an empty optional and not false.
    EXPECT_FALSE(read.Value().bold.has_value());
}

// Each case spoils one thing and gives the start of the message it must produce, including the
// place: the word or line number and the field.
TEST(LayoutDataRefused, EachFaultIsNamed)
{
    const QByteArray canvas = R"("canvas": {"width": 100, "height": 50, "background": "#ffffff"})";
    // The braces are left out so that a case can add a field, such as "bold", before closing the
    // object.
    const QByteArray word =
        R"("word": "the", "count": 3, "x": 10, "y": 20, "angle": 0, "font": "DejaVu Sans", "size": 12, "colour": "#102030")";
    const auto json = [&](const QByteArray& canvasPart, const QByteArray& words) {
        return "{" + canvasPart + ", \"words\": [" + words + "]}";
    };
    const QByteArray header = "kind,word,count,x,y,width,height,angle,font,size,colour\n";
    const QByteArray canvasRow = "canvas,,,,,100,50,,,,#ffffff\n";
    // Where several things are absent, the first is named: a word with only its text and count is
    // refused for "x". The large canvas is refused for its area, 30000 * 30000 = 900000000 pixels.
    // Two words that disagree on bold are blamed on the second.
    const struct
    {
        const char* name;
        LayoutFormat format;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"not JSON", LayoutFormat::Json, "{\"canvas\": ", "not JSON: "},
        {"no words", LayoutFormat::Json, "{" + canvas + "}", "\"words\" is missing or not a list"},
        {"missing field", LayoutFormat::Json, json(canvas, R"({"word": "the", "count": 3})"),
         "word 1: \"x\" is missing"},
        {"wrong type", LayoutFormat::Json, json(canvas, "{" + word + R"(, "bold": "yes"})"),
         "word 1: \"bold\" must be true or false"},
        {"text for a number", LayoutFormat::Json,
         json(
             canvas,
             R"({"word": "the", "count": "3", "x": 1, "y": 1, "angle": 0, "font": "F", "size": 1, "colour": "#000000"})"),
         "word 1: \"count\" must be a whole number"},
        {"fraction of a pixel", LayoutFormat::Json,
         json(
             canvas,
             R"({"word": "the", "count": 3, "x": 1.5, "y": 1, "angle": 0, "font": "F", "size": 1, "colour": "#000000"})"),
         "word 1: \"x\" must be a whole number"},
        {"absurd size", LayoutFormat::Json,
         json(
             canvas,
             R"({"word": "the", "count": 3, "x": 1, "y": 1, "angle": 0, "font": "F", "size": 90000, "colour": "#000000"})"),
         "word 1: \"size\" is 90000, outside 1 ... 5000"},
        {"absurd canvas", LayoutFormat::Json,
         json(R"("canvas": {"width": 30000, "height": 30000, "background": "#ffffff"})", "{" + word + "}"),
         "canvas: \"width\" by height is 900000000 pixels"},
        {"bad colour", LayoutFormat::Json,
         json(R"("canvas": {"width": 10, "height": 10, "background": "white"})", "{" + word + "}"),
         "canvas: \"background\" must be a colour as #rrggbb"},
        {"two styles", LayoutFormat::Json,
         json(canvas, "{" + word + R"(, "bold": true}, {)" + word + R"(, "bold": false})"),
         "word 2: \"bold\" differs from the words before"},
        {"CSV without a column", LayoutFormat::Csv, "kind,word,count,x,y\n",
         "line 1: the header has no column \"width\""},
        {"CSV without canvas", LayoutFormat::Csv, header + "word,the,1,1,1,,,0,F,10,#000000\n",
         "the layout has no canvas row"},
        {"CSV bad number", LayoutFormat::Csv, header + canvasRow + "word,the,1,x1,1,,,0,F,10,#000000\n",
         "line 3: \"x\" must be a whole number"},
        {"CSV empty size", LayoutFormat::Csv, header + canvasRow + "word,the,1,1,1,,,0,F,,#000000\n",
         "line 3: \"size\" is missing"},
        {"CSV open quote", LayoutFormat::Csv, header + canvasRow + "word,\"the,1,1,1,,,0,F,10,#000000\n",
         "not CSV: line 3: a quote is left open"},
        {"CSV unknown kind", LayoutFormat::Csv, header + canvasRow + "shape,the,1,1,1,,,0,F,10,#000000\n",
         "line 3: \"kind\" must be canvas, word or character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<LayoutContent> read = ParseLayout(c.bytes, c.format);
        // A case that is accepted ends the test here, so the cases after it are not run.
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Kind(), ErrorKind::BadData);
        // Only the start is compared, which leaves room for details after it, such as what the
        // JSON parser adds behind "not JSON: ".
        EXPECT_TRUE(read.Text().startsWith(QString::fromUtf8(c.error))) << read.Text().toStdString();
    }
}

// Reading a file: what kind of failure it was picks the command line's words and exit code, and
// a refused file leaves the glossel as it was.
TEST(LayoutDataRefused, FilesSayTheirKind)
{
    ShellWorkspace shell;
    // An arbitrary width that marks the workspace, so the loop can tell that a refused file
    // changed nothing.
    shell.ws.CanvasWidth = 77;
    const QString broken = shell.temp.Write(QStringLiteral("broken.json"), "{\"canvas\": ");
    // The content is valid JSON, yet the expected kind is Unsupported and not BadData: the name of
    // the file is what rules it out.
    const QString text = shell.temp.Write(QStringLiteral("layout.txt"), "{}");
    const struct
    {
        QString path;
        ErrorKind kind;
        const char* starts;
    } cases[] = {
        {shell.temp.File(QStringLiteral("absent.json")), ErrorKind::NotFound, "cannot read \""},
        {broken, ErrorKind::BadData, "\""},
        {text, ErrorKind::Unsupported, "cannot read \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const Result<void> read = ReadLayoutFile(shell.ws, c.path);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.Kind(), c.kind) << ErrorKindName(read.Kind()).toStdString();
        EXPECT_TRUE(read.Text().startsWith(QString::fromUtf8(c.starts))) << read.Text().toStdString();
        // The person has to learn which file was meant, so the path must appear in full whatever
        // the kind of failure.
        EXPECT_TRUE(read.Text().contains(c.path)) << read.Text().toStdString();
        EXPECT_EQ(shell.ws.CanvasWidth, 77);
    }
}

} // namespace
