// Raw data files: the colour texts, the comma-separated word lines, writing and restoring a
// glossel, and the files that are refused without changing anything.
#include "ShellTestSupport.h"
#include "base/Numbers.h"
#include "colour/WordColor.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "engine/Redraw.h"
#include "print/FontLists.h"
#include "shell/RawDataCipher.h"
#include "shell/RawDataFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Checks raw data files from the two text codecs for colours and comma-separated fields up to
// whole files written, read and refused. The plain TEST cases call those codecs directly on
// literals, which Texts turns from UTF-8 into Qt strings. The fixture places three words, draws
// them and builds the index map, and its tests then write and read through ws.RawDataPath with the
// pass phrase in ws.Preferences. The recording host takes the place of windows and dialogs: it
// keeps messages, events and file requests, and hands out prepared file names. Refusal tests
// compare the workspace with values saved before the read.
QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// PackedColor keeps red in its lowest byte, while the text starts with red, so the bytes come out
// reversed: 0x123456 has red 0x56 and gives "563412". The case 0xAB0A0B0C shows that the top byte
// is dropped and takes no part in the text.
TEST(RawDataColours, ColorToHexTextWritesRedGreenBlue)
{
    struct Case
    {
        PackedColor color;
        const char* text;
    };
    const Case cases[] = {{0x0000FFu, "FF0000"},
                          {0x123456u, "563412"},
                          {0u, "000000"},
                          {0xFFFFFFu, "FFFFFF"},
                          {0xAB0A0B0Cu, "0C0B0A"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToHexText(c.color), QString::fromLatin1(c.text));
    }
}

// Both letter cases are read. The last two cases are six characters long and would pass a lenient
// number parser, which skips a leading blank or takes a sign, so each character has to be checked
// as a hex digit.
TEST(RawDataColours, HexTextToColorReadsSixHexDigitsAndGivesWhiteForAnythingElse)
{
    struct Case
    {
        const char* text;
        PackedColor color;
    };
    const Case cases[] = {{"FF0000", 0x0000FFu},  {"563412", 0x123456u}, {"00ff7f", PackRgb(0, 255, 127)},
                          {"000000", 0u},         {"FF0", 0xFFFFFFu},    {"", 0xFFFFFFu},
                          {"1234567", 0xFFFFFFu}, {"GG0000", 0xFFFFFFu}, {" 12345", 0xFFFFFFu},
                          {"-12345", 0xFFFFFFu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexTextToColor(QString::fromLatin1(c.text)), c.color);
    }
    // The round trip gives back the same number only for colours whose top byte is zero, since the
    // text has no room for it.
    for (const PackedColor color : {0x000001u, 0x7F8081u, 0xFEDCBAu})
        EXPECT_EQ(HexTextToColor(ColorToHexText(color)), color);
}

// Blanks separate fields just as commas do, outside quotes, and a doubled quote inside quotes
// stands for one quote. Empty input needs care: a line with nothing in it has no fields, a pair of
// quotes is one empty field, and a comma at either end adds an empty field on that side. A quote
// that is never closed takes the rest of the line, and text right after a closing quote starts a
// new field.
TEST(RawDataLines, SplitCommaTextFollowsTheRulesOfCommaSeparatedText)
{
    struct Case
    {
        const char* line;
        QStringList fields;
    };
    const Case cases[] = {
        {"1,2,3", Texts({"1", "2", "3"})},
        {"1,\"a, b\",3", Texts({"1", "a, b", "3"})},
        {"\"say \"\"hi\"\"\"", Texts({"say \"hi\""})},
        {"a b", Texts({"a", "b"})},
        {"  x ,  y  ", Texts({"x", "y"})},
        {"a,", Texts({"a", ""})},
        {",a", Texts({"", "a"})},
        {"a,,b", Texts({"a", "", "b"})},
        {"\"open to the end", Texts({"open to the end"})},
        {"\"ab\"cd", Texts({"ab", "cd"})},
        {"\"\"", Texts({""})},
        {"", Texts({})},
        {"\"Grüße ☂\",42", Texts({"Grüße ☂", "42"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.line)), c.fields);
    }
}

// Field order is number, X, Y, colour, word, count, font index, font name, size, angle. The reader
// finds fields by position, so a changed order would make existing files unreadable. Colour, word
// and font name are quoted, which lets a word hold commas and quotes.
TEST(RawDataLines, AWordLineHoldsItsTenFields)
{
    TPlaced placed;
    placed.X = 438;
    placed.Y = -9;
    placed.Color = PackRgb(0xC0, 0x39, 0x2B);
    placed.Word = QStringLiteral("say \"Grüße\", ☂");
    placed.Count = 12;
    placed.FontIndex = 3;
    placed.Size = 56;
    // The angle is written as a whole number: 89.5 becomes 90, and -0.5 further down becomes a
    // plain 0 without a minus sign.
    placed.Angle = 89.5f;
    EXPECT_EQ(RawWordLine(7, placed, QStringLiteral("DejaVu Sans")),
              QStringLiteral("7,438,-9,\"C0392B\",\"say \"\"Grüße\"\", ☂\",12,3,\"DejaVu Sans\",56,90"));
    // The word comes back whole from its quotes.
    EXPECT_EQ(SplitCommaText(RawWordLine(7, placed, QString()))[4], placed.Word);
    placed.Angle = -0.5f;
    EXPECT_TRUE(RawWordLine(1, placed, QString()).endsWith(QStringLiteral(",56,0")));
}

// A workspace with a glossel of three placed words on the smallest metric canvas.
class RawDataFileTest : public testing::Test, public ShellWorkspace
{
protected:
    // Order matters here. Font lists, font size and canvas come before the drawing, and CellSize
    // is set before RebuildIndexMap, whose grid depends on it. The words go straight into
    // PlacedWords, so positions and angles are fixed numbers and no layout run is involved.
    void SetUp() override
    {
        LoadFontLists(ws, false);
        SetFontSize(ws);
        SetUpCanvas(ws);
        ws.CellSize = CellSizeFor(ws.Settings.QualityBox, ws.BaseSize);
        const struct
        {
            const char* word;
            int x;
            int y;
            float angle;
            PackedColor color;
        } words[] = {
            {"Grüße", 200, 150, 0.0f, PackRgb(200, 30, 30)},
            {"\"quoted\", word", 600, 400, 90.0f, PackRgb(30, 120, 200)},
            {"☂", 450, 300, 45.0f, PackRgb(10, 160, 40)},
        };
        for (const auto& w : words) {
            TPlaced placed;
            placed.Word = QString::fromUtf8(w.word);
            placed.X = w.x;
            placed.Y = w.y;
            placed.Angle = w.angle;
            placed.Color = w.color;
            placed.Size = 40;
            placed.Count = 5;
            // Index 0 is the first entry of FontList, whose name the word line carries beside the
            // index.
            placed.FontIndex = 0;
            ws.PlacedWords.Append(placed);
        }
        // RedrawGlossel returns without drawing while GlosselReady is false, so the flag has to be
        // set first.
        ws.GlosselReady = true;
        // Later tests take their expected words from PlacedWords as it stands after this redraw,
        // not from the table above.
        RedrawGlossel(ws, RedrawSender::RedrawBtn);
        RebuildIndexMap(ws);
        // Only the path is set. No file exists there until a test writes one, which the save
        // dialog test relies on when its first request is cancelled.
        ws.RawDataPath = temp.File(QStringLiteral("Glossel ☂.dat"));
    }

    // Enciphers the given lines with the pass phrase and path that ReadRawDataFile will use, so
    // deciphering succeeds and the outcome depends on the lines alone. EXPECT is used because an
    // ASSERT cannot stand in a function that returns a value.
    QString WritePlain(const QStringList& lines) const
    {
        const Result<void> written =
            EncryptLinesToFile(lines, ws.RawDataPath, ws.Preferences.RawDataPassPhrase);
        EXPECT_TRUE(written.Ok());
        return ws.RawDataPath;
    }

    // Compares field by field to name the first difference in the test output. The lists count
    // from 1. The ASSERT on the counts keeps the index within both lists, but it leaves only this
    // helper, not the test that called it.
    static void ExpectSameWords(const PlacedList& a, const PlacedList& b)
    {
        ASSERT_EQ(a.Count(), b.Count());
        for (int i = 1; i <= a.Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].Word, b[i].Word);
            EXPECT_EQ(a[i].X, b[i].X);
            EXPECT_EQ(a[i].Y, b[i].Y);
            EXPECT_EQ(a[i].Color, b[i].Color);
            EXPECT_EQ(a[i].Count, b[i].Count);
            EXPECT_EQ(a[i].FontIndex, b[i].FontIndex);
            EXPECT_EQ(a[i].Size, b[i].Size);
            EXPECT_EQ(a[i].Angle, b[i].Angle);
        }
    }
};

TEST_F(RawDataFileTest, WritesTheBackgroundTheCanvasSizeAndOneLinePerWord)
{
    // Three different bytes are used so that swapped channels would show: red 0x12 comes first in
    // the text, giving "123456".
    ws.Background = PackRgb(0x12, 0x34, 0x56);
    ASSERT_TRUE(WriteRawDataFile(ws).Ok());
    const Result<QStringList> read = DecryptFileToLines(ws.RawDataPath, ws.Preferences.RawDataPassPhrase);
    ASSERT_TRUE(read.Ok()) << read.Text().toStdString();
    const QStringList& lines = read.Value();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("123456"));
    EXPECT_EQ(lines[1], QStringLiteral("877"));
    EXPECT_EQ(lines[2], QStringLiteral("618"));
    EXPECT_EQ(lines[4], RawWordLine(2, ws.PlacedWords[2], ws.FontList.value(0)));
    EXPECT_EQ(lines, RawDataLines(ws));
    // The file holds exactly the plain text's bytes: UTF-8 lines, each ended by CR LF.
    EXPECT_EQ(QFileInfo(ws.RawDataPath).size(),
              (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8().size());
}

TEST_F(RawDataFileTest, ReadingWhatWasWrittenRestoresTheGlossel)
{
    ASSERT_TRUE(WriteRawDataFile(ws).Ok());
    const PlacedList words = ws.PlacedWords;
    const QImage picture = ws.Canvas.Image();
    const QImage indexMap = ws.IndexMap.Image();

    // The second workspace starts without words or canvas, so whatever it shows after the read
    // came from the file, the font lists or the settings. SetUpCanvas is left out on purpose of
    // the comparison: the read has to arrive at the width of 877 itself.
    ShellWorkspace other;
    LoadFontLists(other.ws, false);
    SetFontSize(other.ws);
    // The cell size is handed over because index maps can be compared cell by cell only when both
    // use the same grid.
    other.ws.CellSize = ws.CellSize;
    other.ws.RawDataPath = ws.RawDataPath;
    ASSERT_TRUE(ReadRawDataFile(other.ws));
    EXPECT_TRUE(other.host.messages.empty());
    ExpectSameWords(other.ws.PlacedWords, words);
    EXPECT_TRUE(other.ws.GlosselReady);
    // The flag is off again after the read, although the words kept the colours from the file. A
    // later plain redraw therefore colours them anew, as the last test shows.
    EXPECT_FALSE(other.ws.KeepPlacement);
    EXPECT_EQ(other.ws.CanvasWidth, 877);
    EXPECT_EQ(other.ws.Canvas.Image(), picture);
    EXPECT_EQ(other.ws.IndexMap.Image(), indexMap);
    EXPECT_EQ(other.host.lastPicture, picture);
    // Row 0 is not a word, so word i stands in row i. The cells hold number, word, count, size and
    // a mark.
    EXPECT_EQ(other.ws.StringGrid.Row(2),
              (std::vector<QString>{QStringLiteral("2"), words[2].Word, QStringLiteral("5"),
                                    QStringLiteral("40"), QStringLiteral("x")}));
}

TEST_F(RawDataFileTest, TheIndexMapNamesTheWordUnderEachOfItsCells)
{
    const int cell = ws.CellSize;
    ASSERT_GE(cell, 1);
    // The map is the canvas divided by the cell size, with a tie going to the even number. The
    // literal is 877.0 because an integer division would cut the fraction before it could be
    // rounded.
    EXPECT_EQ(ws.IndexMap.Width(), RoundHalfEven(877.0 / cell));
    EXPECT_EQ(ws.IndexMap.Height(), RoundHalfEven(618.0 / cell));
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        SCOPED_TRACE(i);
        // The cells of word i surround the cell of its centre.
        int left = ws.IndexMap.Width(), right = -1, top = ws.IndexMap.Height(), bottom = -1;
        for (int y = 0; y < ws.IndexMap.Height(); ++y) {
            for (int x = 0; x < ws.IndexMap.Width(); ++x) {
                if (ws.IndexMap.Pixel(x, y) == IndexColor(i)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        const TPlaced& placed = ws.PlacedWords[i];
        ASSERT_GE(right, 0) << "no cell names word " << i;
        // Only the surrounding box is compared with the centre. The centre cell itself may lie
        // between the strokes of the glyphs and need not carry the word's index.
        EXPECT_LE(left, placed.X / cell);
        EXPECT_GE(right, placed.X / cell);
        EXPECT_LE(top, placed.Y / cell);
        EXPECT_GE(bottom, placed.Y / cell);
    }
    // The cell lies by the top left corner, away from the three words.
    EXPECT_EQ(ws.IndexMap.Pixel(2, 2), kFreeCell);
}

TEST_F(RawDataFileTest, AFileForAnotherCanvasOrWithABrokenFieldIsRefusedAndChangesNothing)
{
    // A complete, valid word line. In the cases about the canvas size it makes sure that only the
    // size can be the cause of the refusal.
    const char* const good = "1,20,30,\"FF0000\",\"neu\",3,0,\"DejaVu Sans\",24,0";
    struct Case
    {
        const char* name;
        QStringList lines;
    };
    // The settings changed since the glossel was made: they now give the A5 canvas, 1236 x 877,
    // which must not stick when a file is refused.
    const Case cases[] = {
        {"another width", Texts({"FFFFFF", "1237", "877", good})},
        {"another height", Texts({"FFFFFF", "1236", "876", good})},
        {"the canvas of the glossel, not of the settings", Texts({"FFFFFF", "877", "618"})},
        {"no lines", Texts({})},
        {"one line", Texts({"FFFFFF"})},
        {"two lines", Texts({"FFFFFF", "1236"})},
        {"x is no number", Texts({"FFFFFF", "1236", "877", "1,x,30,\"FF0000\",\"neu\",3,0,\"f\",24,0"})},
        {"y is empty", Texts({"FFFFFF", "1236", "877", "1,20,,\"FF0000\",\"neu\",3,0,\"f\",24,0"})},
        {"the count is a fraction",
         Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",1.5,0,\"f\",24,0"})},
        {"the font is a name",
         Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",3,Arial,\"f\",24,0"})},
        {"the size has a unit",
         Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",3,0,\"f\",24pt,0"})},
        {"the angle is a word",
         Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",3,0,\"f\",24,ninety"})},
        {"the angle is infinite",
         Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",3,0,\"f\",24,inf"})},
        {"nine fields", Texts({"FFFFFF", "1236", "877", "1,20,30,\"FF0000\",\"neu\",3,0,\"f\",24"})},
        {"an empty word line", Texts({"FFFFFF", "1236", "877", good, ""})},
        {"a good line, then a broken one", Texts({"FFFFFF", "1236", "877", good, "2,20,30"})},
        {"x beyond 32 bits",
         Texts({"FFFFFF", "1236", "877", "1,4294967296,30,\"FF0000\",\"neu\",3,0,\"f\",24,0"})},
    };
    // The warning's text comes from entry 40 of the messages section; a known text there lets the
    // check below name it exactly.
    ws.Texts.SetText(SectionMessages(), 40, QStringLiteral("refused"));
    // Canvas size and background colour now differ from those in use, so a refused read that had
    // already taken them over would show in the checks of CanvasWidth, CanvasHeight and
    // Background.
    ws.Settings.CanvasSizeBar = 2;
    ws.Settings.BackPanel = PackRgb(1, 2, 3);
    // Saved once, before the loop, so a change left behind by one case is also caught in those
    // after it.
    const PlacedList words = ws.PlacedWords;
    const QImage picture = ws.Canvas.Image();
    const QImage indexMap = ws.IndexMap.Image();
    const PackedColor background = ws.Background;
    const QStringList report = ws.RunReport;
    const std::vector<QString> gridRow = ws.StringGrid.Row(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        // The drawing in SetUp may have left events behind; the list has to start empty for the
        // last check to speak of this read alone.
        host.events.clear();
        WritePlain(c.lines);
        EXPECT_FALSE(ReadRawDataFile(ws));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("refused"));
        ExpectSameWords(ws.PlacedWords, words);
        EXPECT_EQ(ws.Canvas.Image(), picture);
        EXPECT_EQ(ws.IndexMap.Image(), indexMap);
        EXPECT_EQ(ws.Background, background);
        EXPECT_EQ(ws.CanvasWidth, 877);
        EXPECT_EQ(ws.CanvasHeight, 618);
        EXPECT_EQ(ws.RunReport, report);
        // The one row is row 0, so no word of the refused file reached the grid.
        EXPECT_EQ(ws.StringGrid.RowCount(), 1);
        EXPECT_TRUE(host.events.isEmpty()); // no picture shown
    }
    EXPECT_EQ(ws.StringGrid.Row(0), gridRow);
}

// The spoiling steps are not undone between cases: the changed pass phrase still applies when the
// file's bytes are replaced, and the last case then moves the path away. Each read must give one
// message and keep the words.
TEST_F(RawDataFileTest, DamagedOrMissingFilesAreRefusedTheSameWay)
{
    const PlacedList words = ws.PlacedWords;
    ASSERT_TRUE(WriteRawDataFile(ws).Ok());
    struct Case
    {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"another pass phrase", [this] { ws.Preferences.RawDataPassPhrase = QStringLiteral("anders ☂"); }},
        {"bytes that are no raw data",
         [this] { temp.Write(QStringLiteral("Glossel ☂.dat"), QByteArray(300, '\x5a')); }},
        {"no such file", [this] { ws.RawDataPath = temp.File(QStringLiteral("missing.dat")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        host.messages.clear();
        EXPECT_FALSE(ReadRawDataFile(ws));
        EXPECT_EQ(host.messages.size(), 1u);
        ExpectSameWords(ws.PlacedWords, words);
    }
}

TEST_F(RawDataFileTest, SizeLinesThatAreNoNumberAreNotCheckedAndThreeLinesAreAnEmptyGlossel)
{
    // The width "abc" is passed over, while the height 618 still has to match the canvas, so the
    // file is accepted.
    WritePlain({QStringLiteral("FFFFFF"), QStringLiteral("abc"), QStringLiteral("618"),
                QStringLiteral("1,20,30,\"00FF00\",\"eins\",3,0,\"f\",24,0")});
    ASSERT_TRUE(ReadRawDataFile(ws));
    ASSERT_EQ(ws.PlacedWords.Count(), 1);
    EXPECT_EQ(ws.PlacedWords[1].Color, PackRgb(0, 255, 0));

    // Three lines are the least a file may have. The glossel then counts as ready with no words in
    // it, and the old word is gone.
    WritePlain({QStringLiteral("000000"), QStringLiteral("877"), QStringLiteral("618")});
    ASSERT_TRUE(ReadRawDataFile(ws));
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_TRUE(host.messages.empty());
    // The picture's background is the window's again, whatever the file names.
    EXPECT_EQ(ws.Background, BackgroundColor(ws, false));
    // With no words to draw, the picture shows plain background at this point too.
    EXPECT_EQ(ws.Canvas.Pixel(10, 10), PackedToArgb(ws.Background));
    // A word's colour that is no colour text is white; an angle beyond a turn is the same turn.
    WritePlain({QStringLiteral("FFFFFF"), QStringLiteral("877"), QStringLiteral("618"),
                QStringLiteral("1,20,30,\"red\",\"zwei\",3,0,\"f\",24,450")});
    ASSERT_TRUE(ReadRawDataFile(ws));
    EXPECT_EQ(ws.PlacedWords[1].Color, 0xFFFFFFu);
    // 450 - 360 = 90. The colour "red" above does not refuse the file either, unlike a number
    // field that does not parse.
    EXPECT_EQ(ws.PlacedWords[1].Angle, 90.0f);
}

TEST_F(RawDataFileTest, SaveAsRawAsksForANameAndWritesADatFile)
{
    ws.ProjectName = QStringLiteral("Reise ☂.mpr");
    const QString before = ws.RawDataPath;
    // No answer is queued in fileAnswers, which the host reports as a cancelled dialog. The
    // request is still recorded and can be examined.
    SaveAsRaw(ws);
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    const FileDialogRequest& request = host.fileDialogs[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    EXPECT_EQ(request.dialog, QStringLiteral("SaveRawDlg"));
    EXPECT_EQ(request.title, QStringLiteral("Save as Nembrisca project file"));
    EXPECT_EQ(request.filter, QStringLiteral("Nembrisca raw data files (*.dat)|*.dat"));
    EXPECT_EQ(request.folder, ws.Folders.Projects);
    // The proposed name is the project's name without its extension: "Reise ☂.mpr" gives "Reise
    // ☂".
    EXPECT_EQ(request.fileName, QStringLiteral("Reise ☂"));
    EXPECT_EQ(ws.RawDataPath, before); // cancelled: nothing changed
    EXPECT_FALSE(QFileInfo::exists(before));

    // The extension becomes ".dat"; an existing file is replaced without a question.
    const QString existing = temp.Write(QStringLiteral("Reise ☂.dat"), "old");
    // The answer ends in ".txt", yet the path stored and written afterwards is the ".dat" file
    // created above.
    host.fileAnswers.push_back(temp.File(QStringLiteral("Reise ☂.txt")));
    SaveAsRaw(ws);
    EXPECT_EQ(ws.RawDataPath, existing);
    EXPECT_TRUE(host.messages.empty());
    // Reading the file back proves that its former content was replaced, not merely that the path
    // changed.
    const Result<QStringList> read = DecryptFileToLines(existing, ws.Preferences.RawDataPassPhrase);
    ASSERT_TRUE(read.Ok()) << read.Text().toStdString();
    const QStringList& lines = read.Value();
    EXPECT_EQ(lines, RawDataLines(ws));

    // The folder does not exist, so the write fails and the user gets an error message. No message
    // had come up before, hence the count of one.
    host.fileAnswers.push_back(temp.File(QStringLiteral("no such folder/x.dat")));
    SaveAsRaw(ws);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("Unable to write to ")));
}

// Each case puts a single obstacle into a workspace that could otherwise be drawn: it has words, a
// canvas size and GlosselReady set. The canvas image must stay empty and the host must hear
// nothing.
TEST_F(RawDataFileTest, TheRedrawDoesNothingWhileBusyOrWithoutAGlossel)
{
    struct Case
    {
        const char* name;
        std::function<void(Workspace&)> prepare;
    };
    const Case cases[] = {
        {"busy", [](Workspace& w) { w.RedrawBusy = true; }},
        {"no glossel", [](Workspace& w) { w.GlosselReady = false; }},
        {"colours from a picture", [](Workspace& w) { w.Settings.PictureBox = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorkspace other;
        other.ws.GlosselReady = true;
        other.ws.PlacedWords = ws.PlacedWords;
        other.ws.CanvasWidth = 50;
        other.ws.CanvasHeight = 40;
        c.prepare(other.ws);
        RedrawGlossel(other.ws);
        EXPECT_TRUE(other.ws.Canvas.IsEmpty());
        EXPECT_TRUE(other.host.events.isEmpty());
    }
    // Without KeepPlacement every word takes its colour anew.
    ws.PlacedWords[1].Color = PackRgb(1, 2, 3);
    RedrawGlossel(ws);
    EXPECT_NE(ws.PlacedWords[1].Color, PackRgb(1, 2, 3));
    // The flag has to be cleared at the end of a redraw. Left on, it would stop the next one, as
    // the "busy" case shows.
    EXPECT_FALSE(ws.RedrawBusy);
}

} // namespace
