// The frequency grid of a loaded text, sorting it by a column, and the frequency-data and
// comma-separated files written from the overview grid.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "text/FrequencyGrid.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>

#include <string>
#include <vector>

namespace {

using ::PrintTo; // names the table cases in failure output

using Row = std::vector<QString>;

// A row from UTF-8 literals. It may have fewer cells than the grid has columns.
Row R(std::initializer_list<const char*> cells)
{
    Row row;
    for (const char* cell : cells)
        row.push_back(U(cell));
    return row;
}

// The rows below the header, as copies: a list taken before a sort keeps the old order and can be
// compared with the new one.
std::vector<Row> DataRows(const StringTable& grid)
{
    std::vector<Row> rows;
    for (int r = 1; r < grid.RowCount(); ++r)
        rows.push_back(grid.Row(r));
    return rows;
}

// A grid with the header "head0", "head1" and so on in row 0 and the given rows below it. Cells
// that a short row does not give stay empty.
StringTable Grid(int columns, const std::vector<Row>& rows)
{
    StringTable grid(columns, static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < columns; ++c)
        grid.SetCell(c, 0, QStringLiteral("head%1").arg(c));
    for (size_t i = 0; i < rows.size(); ++i)
        grid.SetRow(static_cast<int>(i) + 1, rows[i]);
    return grid;
}

// ---- Filling from a text

using FrequencyGridTest = TextTest;

// The columns are number, word, length and count. "bb" has 2 letters and occurs 3 times, so its
// row reads 2, bb, 2, 3.
TEST_F(FrequencyGridTest, FilledFromEntriesAndSortedByLength)
{
    UseLines({QStringLiteral("ccc bb a bb"), QStringLiteral("bb ccc")});
    ws.Settings.WordCutBar = 1;
    CountWords(ws);

    FillFrequencyGrid(ws);

    const StringTable& grid = ws.FreqGrid;
    ASSERT_EQ(grid.ColumnCount(), 4);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Row(0),
              (Row{QStringLiteral("nr."), Interface(233), QStringLiteral("len"), Interface(79)}));
    EXPECT_EQ(DataRows(grid), (std::vector<Row>{R({"1", "a", "1", "1"}), R({"2", "bb", "2", "3"}),
                                                R({"3", "ccc", "3", "2"})}));
}

TEST_F(FrequencyGridTest, SortingByCountThenLengthGivesLengthOrderAgain)
{
    // Every length once, so that the length order is one order of words.
    UseLines({QStringLiteral("dddd ccc bb a bb"), U("bb ccc Naïve naïve naïve")});
    ws.Settings.WordCutBar = 1;
    CountWords(ws);
    FillFrequencyGrid(ws);
    const std::vector<Row> byLength = DataRows(ws.FreqGrid);
    // "Naïve" and "naïve" count as one word, so the rows are a, bb, ccc, dddd and naïve.
    ASSERT_EQ(byLength.size(), 5u);
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < byLength.size(); ++i)
        EXPECT_LE(byLength[i][2].toInt(), byLength[i + 1][2].toInt());

    // Column 3 holds the counts. Some are equal ("a" and "dddd" occur once, "bb" and "naïve" three
    // times), so only a rising order is checked and not the exact rows.
    SortGridByColumn(ws.FreqGrid, 3);
    const std::vector<Row> byCount = DataRows(ws.FreqGrid);
    for (size_t i = 0; i + 1 < byCount.size(); ++i)
        EXPECT_LE(byCount[i][3].toInt(), byCount[i + 1][3].toInt());

    SortGridByColumn(ws.FreqGrid, 2);
    const std::vector<Row> again = DataRows(ws.FreqGrid);
    for (size_t i = 0; i < again.size(); ++i) {
        // The number must fit the new place, while the word must be the one that stood there in
        // the first length order.
        EXPECT_EQ(again[i][0], QString::number(static_cast<int>(i) + 1));
        EXPECT_EQ(again[i][1], byLength[i][1]);
    }
}

// ---- Sorting a grid by a column

struct SortCase
{
    const char* name;
    // Column 1 sorts by word, 2 by length and 3 by count; with 0 or 4 the rows keep their order.
    int column;
    std::vector<Row> rows;
    // The rows expected afterwards, with the first cell already renumbered from 1.
    std::vector<Row> sorted;
};

// Some orders are easy to mistake. "école" comes before "fig" although the code of "é" lies after
// "z". Lengths run 9, 10, 100, where a comparison as text would give 10, 100, 9. The count "x" is
// no number and comes before 3. With equal counts "pear", the earlier row, stays ahead of "fig",
// so ties are not broken by the alphabet.
const SortCase kSortCases[] = {
    {"WordsIgnoreCase",
     1,
     {R({"1", "cherry", "6"}), R({"2", "Banana", "6"}), R({"3", "apple", "5"})},
     {R({"1", "apple", "5"}), R({"2", "Banana", "6"}), R({"3", "cherry", "6"})}},
    {"WordsByLocale",
     1,
     {R({"1", "zebra", "5"}), R({"2", "école", "5"}), R({"3", "fig", "3"})},
     {R({"1", "école", "5"}), R({"2", "fig", "3"}), R({"3", "zebra", "5"})}},
    {"LengthsAsNumbers",
     2,
     {R({"1", "a", "10"}), R({"2", "b", "9"}), R({"3", "c", "100"})},
     {R({"1", "b", "9"}), R({"2", "a", "10"}), R({"3", "c", "100"})}},
    {"CountsAsNumbers",
     3,
     {R({"1", "a", "1", "21"}), R({"2", "b", "1", "3"}), R({"3", "c", "1", "100"}), R({"4", "d", "1", "x"})},
     {R({"1", "d", "1", "x"}), R({"2", "b", "1", "3"}), R({"3", "a", "1", "21"}), R({"4", "c", "1", "100"})}},
    {"EqualKeysByRowContent",
     3,
     {R({"1", "pear", "4", "2"}), R({"2", "fig", "3", "2"}), R({"3", "kiwi", "4", "1"})},
     {R({"1", "kiwi", "4", "1"}), R({"2", "pear", "4", "2"}), R({"3", "fig", "3", "2"})}},
    {"ColumnZeroIsNotAKey",
     0,
     {R({"1", "b", "2"}), R({"2", "a", "1"})},
     {R({"1", "b", "2"}), R({"2", "a", "1"})}},
    {"ColumnFourIsNotAKey",
     4,
     {R({"1", "b", "2"}), R({"2", "a", "1"})},
     {R({"1", "b", "2"}), R({"2", "a", "1"})}},
};

class SortGridCases : public ::testing::TestWithParam<SortCase>
{
};

// Each case runs in a grid of four columns, even where its rows have only three cells.
TEST_P(SortGridCases, SortAscendingAndRenumber)
{
    const SortCase& c = GetParam();
    StringTable grid = Grid(4, c.rows);
    // Copied before the sort, to show that the header neither moves nor is sorted among the rows.
    const Row header = grid.Row(0);

    SortGridByColumn(grid, c.column);

    EXPECT_EQ(grid.Row(0), header);
    std::vector<Row> expected = c.sorted;
    // DataRows gives full rows of four cells, so the shorter expected rows are filled up with
    // empty strings before they are compared.
    for (Row& row : expected)
        row.resize(4);
    EXPECT_EQ(DataRows(grid), expected);
}

INSTANTIATE_TEST_SUITE_P(Text, SortGridCases, ::testing::ValuesIn(kSortCases), CaseName());

// ---- Files written from the overview grid

StringTable Overview()
{
    // Three words that each test something: a blank within a word, an empty last cell, and a
    // letter outside ASCII.
    StringTable grid(5, 4);
    grid.SetRow(0, {QStringLiteral("Nr"), QStringLiteral("Word"), QStringLiteral("Count"),
                    QStringLiteral("Size"), QStringLiteral("Font")});
    grid.SetRow(1, R({"1", "New York", "12", "80", "DejaVu Sans"}));
    grid.SetRow(2, R({"2", "glossel", "3", "40", ""}));
    grid.SetRow(3, R({"3", "Zoë", "2", "30", ""}));
    return grid;
}

// Only the word and count columns go into the data lines; number, size and font are left out, and
// so is the header.
TEST(FrequencyFiles, DataLinesJoinWordsWithTilde)
{
    EXPECT_EQ(FrequencyDataLines(Overview()),
              QStringList({QStringLiteral("New~York: 12"), QStringLiteral("glossel: 3"), U("Zoë: 2")}));

    // Blanks at the start of a word are dropped and a run of blanks gives a single "~": "two
    // spaces" becomes "two~spaces".
    const StringTable odd =
        Grid(5, {R({"1", " Lead", "4"}), R({"2", "two  spaces", "5"}), R({"3", "a b c", "6"})});
    EXPECT_EQ(FrequencyDataLines(odd),
              QStringList(
                  {QStringLiteral("Lead: 4"), QStringLiteral("two~spaces: 5"), QStringLiteral("a~b~c: 6")}));
}

TEST(FrequencyFiles, CommaSeparatedIncludesHeaderWithoutQuoting)
{
    StringTable grid = Overview();
    // SetCell takes the column first: this replaces the word "Zoë" in row 3. Its comma goes out
    // without quotes, and the empty font cell leaves a comma at the end of the line.
    grid.SetCell(1, 3, QStringLiteral("a,b"));
    EXPECT_EQ(
        CommaSeparatedLines(grid),
        QStringList({QStringLiteral("Word,Count,Size,Font"), QStringLiteral("New York,12,80,DejaVu Sans"),
                     QStringLiteral("glossel,3,40,"), QStringLiteral("a,b,2,30,")}));

    // The header cells are never set here, yet the header still gives a line: 50 + 1 = 51.
    StringTable fifty(5, 51);
    for (int r = 1; r <= 50; ++r)
        fifty.SetRow(
            r, {QString::number(r), QStringLiteral("w%1").arg(r), QString::number(r), QString(), QString()});
    EXPECT_EQ(CommaSeparatedLines(fifty).size(), 51);

    // Weighed words: the weight in the count column, and their count in the text goes out after the
    // placed mark.
    StringTable weighed(6, 2);
    weighed.SetRow(0, {QStringLiteral("nr."), QStringLiteral("Word"), QStringLiteral("Weight"),
                       QStringLiteral("Size"), QStringLiteral("x"), QStringLiteral("rank")});
    weighed.SetRow(1, {QStringLiteral("1"), QStringLiteral("castle"), QStringLiteral("41"),
                       QStringLiteral("80"), QStringLiteral("x"), QStringLiteral("30")});
    EXPECT_EQ(CommaSeparatedLines(weighed),
              QStringList({QStringLiteral("Word,Weight,Size,x,rank"), QStringLiteral("castle,41,80,x,30")}));
}

// Puts the sample overview where SaveFrequencyData reads it, so that the tests can save at once,
// without counting a text first.
class SaveFrequencyTest : public TextTest
{
protected:
    SaveFrequencyTest() { ws.StringGrid = Overview(); }
    TempDir dir;
};

// The format and not the given name decides the extension: "glossel.dat" becomes .txt or .csv, a
// name without an extension gets one, and a fitting one is kept.
TEST_F(SaveFrequencyTest, WritesEitherFormatWithItsExtension)
{
    struct Case
    {
        const char* name;
        FrequencyFormat format;
        const char* written;
        // The whole file, byte for byte: lines end in CR LF, the last one too, the text is UTF-8
        // ("ë" is C3 AB), and no byte order mark comes first. A \x escape takes in every hex digit
        // that follows, so the character after \xAB must not be one.
        QByteArray bytes;
    };
    const Case cases[] = {
        {"glossel.dat", FrequencyFormat::FrequencyData, "glossel.txt",
         "New~York: 12\r\nglossel: 3\r\nZo\xC3\xAB: 2\r\n"},
        {"glossel.dat", FrequencyFormat::CommaSeparated, "glossel.csv",
         "Word,Count,Size,Font\r\nNew York,12,80,DejaVu Sans\r\nglossel,3,40,\r\nZo\xC3\xAB,2,30,\r\n"},
        {"no extension", FrequencyFormat::FrequencyData, "no extension.txt",
         "New~York: 12\r\nglossel: 3\r\nZo\xC3\xAB: 2\r\n"},
        {"Wörter.csv", FrequencyFormat::CommaSeparated, "Wörter.csv",
         "Word,Count,Size,Font\r\nNew York,12,80,DejaVu Sans\r\nglossel,3,40,\r\nZo\xC3\xAB,2,30,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString written = SaveFrequencyData(ws, dir.File(U(c.name)), c.format);
        EXPECT_EQ(written, dir.File(U(c.written)));
        EXPECT_EQ(ReadAll(written), c.bytes);
    }
    // A save that succeeds shows no message.
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SaveFrequencyTest, ReplacesLongerFileWholeAndLeavesNoTemporaryFile)
{
    // Far longer than the new content, so any old bytes left at the end would show in the
    // comparison below.
    const QString path = dir.Write(QStringLiteral("freq.txt"), QByteArray(4096, 'x'));
    ASSERT_EQ(SaveFrequencyData(ws, path, FrequencyFormat::FrequencyData), path);
    EXPECT_EQ(ReadAll(path), QByteArray("New~York: 12\r\nglossel: 3\r\nZo\xC3\xAB: 2\r\n"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({QStringLiteral("freq.txt")}));
}

TEST_F(SaveFrequencyTest, UnwritablePlaceIsNamed)
{
    // The folder is there, but the name is taken by a folder: the write fails and says where.
    const QString path = dir.File(QStringLiteral("freq.txt"));
    // A folder of that name blocks the write even for a user with all rights, which taking away
    // write permission would not do.
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(SaveFrequencyData(ws, path, FrequencyFormat::FrequencyData), QString());
    // Exactly one message, checked with ASSERT because the lines below read messages[0].
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.contains(path));
}

// The file lists the words as the grid does, 12, 3, 2, but the entries come back in rising order
// of count. An entry is the count padded to eight digits, a blank and the word; the padding makes
// the order as text agree with the order as numbers.
TEST_F(SaveFrequencyTest, DataFileReadsBackAsTheSameWords)
{
    // The name has no extension, so the returned path and not the given one is what must be read
    // back.
    const QString path =
        SaveFrequencyData(ws, dir.File(QStringLiteral("round trip")), FrequencyFormat::FrequencyData);
    ASSERT_FALSE(path.isEmpty());

    ASSERT_TRUE(ReadText(ws, path));

    EXPECT_TRUE(ws.DataMode);
    EXPECT_EQ(ws.Words.WordEntries, QStringList({U("00000002 Zoë"), QStringLiteral("00000003 glossel"),
                                                 QStringLiteral("00000012 New York")}));
}

} // namespace
