// "Save frequency data" from the overview grid in both formats, the save folder's fallback, the
// frequency grid's header clicks, and the exports read back as sources.
#include "base/FileErrors.h"
#include "TextTestSupport.h"

#include "TempDir.h"
#include "base/SaveFolders.h"
#include "base/Random.h"
#include "text/FrequencyGrid.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>
#include <map>
#include <set>

namespace {

using ::PrintTo;

// The save functions read ws.StringGrid and the file dialog takes its reply from host.fileAnswers,
// so a test fills the grid, queues an answer and then saves. Files go under the test's own
// temporary folder.
class FrequencyExportTest : public TextTest
{
protected:
    TempDir temp;

    // An overview grid as a run leaves it.
    void FillOverview(const std::vector<std::pair<QString, int>>& words)
    {
        // One row more than there are words, because row 0 holds the header.
        ws.StringGrid.Resize(5, static_cast<int>(words.size()) + 1);
        ws.StringGrid.SetRow(
            0, {QStringLiteral("nr."), Interface(233), Interface(79), Interface(234), QStringLiteral("x")});
        // Word i goes to row i + 1 and carries the number i + 1. Only the word and the count vary;
        // the last two cells are the same in each row.
        for (size_t i = 0; i < words.size(); ++i)
            ws.StringGrid.SetRow(static_cast<int>(i) + 1,
                                 {QString::number(i + 1), words[i].first, QString::number(words[i].second),
                                  QStringLiteral("40"), QStringLiteral("x")});
    }

    // The words of a workspace with their counts, whatever order the entries are in. A word that
    // came twice would keep only its last count.
    static std::map<QString, int> Entries(const Workspace& w)
    {
        std::map<QString, int> entries;
        for (const QString& entry : w.Words.WordEntries)
            entries[EntryWord(entry)] = EntryCount(entry);
        return entries;
    }
};

// A round trip: the blank in "New York" is written as "~" and must come back as a blank, and the
// letters outside ASCII must survive both ways.
TEST_F(FrequencyExportTest, DataFileReadsBackWithTheSameWordsAndCounts)
{
    const std::vector<std::pair<QString, int>> words = {{QStringLiteral("New York"), 12},
                                                        {U("Größe"), 9},
                                                        {QStringLiteral("the"), 7},
                                                        {U("café"), 3},
                                                        {QStringLiteral("tea"), 1}};
    FillOverview(words);
    // Queued before the command runs, since the command asks for the name while it runs. The name
    // has no extension, and the file comes out as words.txt.
    host.fileAnswers.push_back(temp.File(QStringLiteral("words")));
    const QString written = SaveFrequencyDataCommand(ws);
    ASSERT_EQ(written, temp.File(QStringLiteral("words.txt")));
    ASSERT_FALSE(host.fileDialogs.empty());
    EXPECT_EQ(host.fileDialogs.back().title, QStringLiteral("Save frequency data in a text file"));
    EXPECT_EQ(host.fileDialogs.back().filter,
              QStringLiteral("Text files (*.txt)|*.txt|Excel files (*.csv)|*.csv"));
    EXPECT_EQ(ReadTextFile(written).Value().lines.first(), QStringLiteral("New~York: 12"));

    // FillOverview sets only the grid and leaves ws.Words alone, so the entries compared below
    // come from reading the file.
    ASSERT_TRUE(ReadText(ws, written));
    EXPECT_TRUE(ws.DataMode);
    std::map<QString, int> want;
    for (const auto& [word, count] : words)
        want[word] = count;
    EXPECT_EQ(Entries(ws), want);
}

// The dialog's answer ends in .csv, and that gives the comma-separated form. Fifty words and the
// header make 51 lines, and the number column is left out of them.
TEST_F(FrequencyExportTest, CommaSeparatedFileHasTheHeaderAndEveryRow)
{
    std::vector<std::pair<QString, int>> words;
    for (int i = 0; i < 50; ++i)
        words.emplace_back(QStringLiteral("word%1").arg(i), 100 - i);
    // Index 7 has the count 100 - 7 = 93 and is found in lines[8], because lines[0] is the header.
    words[7].first = QStringLiteral("one,two");
    FillOverview(words);
    host.fileAnswers.push_back(temp.File(QStringLiteral("grid.csv")));
    const QString written = SaveFrequencyDataCommand(ws);
    ASSERT_EQ(written, temp.File(QStringLiteral("grid.csv")));
    const QStringList lines = ReadTextFile(written).Value().lines;
    ASSERT_EQ(lines.size(), 51);
    EXPECT_EQ(lines[0], Interface(233) + QLatin1Char(',') + Interface(79) + QLatin1Char(',') +
                            Interface(234) + QStringLiteral(",x"));
    EXPECT_EQ(lines[1], QStringLiteral("word0,100,40,x"));
    EXPECT_EQ(lines[8], QStringLiteral("one,two,93,40,x")); // the comma shifts the fields
}

// No answer is queued, which stands for a cancelled dialog: the command returns an empty string
// and the folder stays empty.
TEST_F(FrequencyExportTest, CancelledDialogWritesNothing)
{
    FillOverview({{QStringLiteral("word"), 1}});
    EXPECT_TRUE(SaveFrequencyDataCommand(ws).isEmpty());
    EXPECT_TRUE(QDir(temp.Path()).entryList(QDir::Files).isEmpty());
}

// The path begins with the display name of the documents folder, which is no folder on disk, so
// the save goes to the standard folder of that name. XDG_CONFIG_HOME must point at the test's
// user-dirs.dirs before Qt is asked for the folder.
TEST_F(FrequencyExportTest, MissingFolderFallsBackToTheStandardFolderItNames)
{
    FillOverview({{QStringLiteral("word"), 4}});
    // The person's documents folder lies in the test's folder.
    const QString documents = temp.File(QStringLiteral("MyDocs"));
    QDir().mkpath(documents);
    const QString config = temp.File(QStringLiteral("config"));
    QDir().mkpath(config);
    temp.Write(QStringLiteral("config/user-dirs.dirs"),
               QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(documents).toUtf8());
    // qgetenv gives a null array for a variable that is not set, which keeps "unset" apart from
    // "set but empty" when the value is put back.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    // Asked of Qt and not typed in, because the display name can depend on the system's language.
    const QString name = QStandardPaths::displayName(QStandardPaths::DocumentsLocation);

    const QString saved =
        SaveFrequencyData(ws, name + QStringLiteral("/list.txt"), FrequencyFormat::FrequencyData);
    EXPECT_EQ(saved, QDir(documents).filePath(QStringLiteral("list.txt")));
    EXPECT_TRUE(QFile::exists(QDir(documents).filePath(QStringLiteral("list.txt"))));
    // The lookup ignores letter case, and a name it does not know gives an empty string.
    EXPECT_EQ(StandardFolderNamed(name.toUpper()), documents);
    EXPECT_TRUE(StandardFolderNamed(QStringLiteral("NoSuchLibrary")).isEmpty());

    // A folder that is neither there nor a standard folder's name: the message, nothing written.
    const QString nowhere = temp.File(QStringLiteral("missing/list.txt"));
    // The format decides the extension before the write is tried: list.txt is asked for, but the
    // message names list.csv.
    EXPECT_TRUE(SaveFrequencyData(ws, nowhere, FrequencyFormat::CommaSeparated).isEmpty());
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().text,
              UnableToWriteText(temp.File(QStringLiteral("missing/list.csv")),
                                ws.Lang(QStringLiteral("educational"), 21) + QLatin1Char(' ') +
                                    ws.Lang(QStringLiteral("educational"), 22) + QLatin1Char('\n') +
                                    ws.Lang(QStringLiteral("educational"), 23)));
    EXPECT_FALSE(QDir(temp.File(QStringLiteral("missing"))).exists());
    // The environment belongs to the whole process, so later tests would otherwise look for the
    // documents folder inside this test's folder.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// ---- The frequency grid's header

TEST_F(FrequencyExportTest, HeaderClicksSortAndThePointerShowsWhere)
{
    UseLines({QStringLiteral("ccc bb a bb"), QStringLiteral("bb ccc")});
    ws.Settings.WordCutBar = 1;
    CountWords(ws);
    FillFrequencyGrid(ws);
    // Reads the grid afresh at each call, so the same call shows the order after each sort. Row 0,
    // the header, is skipped.
    const auto column = [&](int c) {
        QStringList cells;
        for (int r = 1; r < ws.FreqGrid.RowCount(); ++r)
            cells.append(ws.FreqGrid.Cell(c, r));
        return cells;
    };
    // A newly filled grid is in order of length; "bb" occurs twice in the first line and once in
    // the second, hence 3.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc")}));
    EXPECT_EQ(column(3), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));

    struct Case
    {
        int column;
        int row;
        bool sorts;
    };
    // Only row 0 of columns 1 to 3 sorts. Column 0 holds the row numbers, and column 4 lies past
    // the last column.
    const Case cases[] = {{0, 0, false}, {1, 0, true},  {2, 0, true}, {3, 0, true},
                          {4, 0, false}, {2, 1, false}, {3, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyGridPointer(c.column, c.row), c.sorts ? GridPointer::Hand : GridPointer::Default)
            << c.column << "," << c.row;

    EXPECT_FALSE(SortFrequencyGridByHeader(ws, 3, 1));
    ASSERT_TRUE(SortFrequencyGridByHeader(ws, 3, 0));
    // Counts 1, 2, 3 put "ccc" before "bb". The numbers in column 0 are written anew and do not
    // move with their rows.
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("a"), QStringLiteral("ccc"), QStringLiteral("bb")}));
    EXPECT_EQ(column(0), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    ASSERT_TRUE(SortFrequencyGridByHeader(ws, 2, 0)); // "len" after the count: by length again
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc")}));
    ASSERT_TRUE(SortFrequencyGridByHeader(ws, 1, 0));
    EXPECT_EQ(column(1), (QStringList{QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc")}));
}

// ---- "Invert words" with a fixed seed

TEST_F(FrequencyExportTest, InvertedWordsGetCountsOfTheirOwnWithAFixedSeed)
{
    // The words stand at 1 to 40, so 41 places are needed, with place 0 left out of the checks.
    ws.Words.SizeArrays(41);
    for (int i = 1; i <= 40; ++i)
        ws.Words.WordTexts[static_cast<size_t>(i)] = QStringLiteral("word%1").arg(i);
    SetFixedSeed(7);
    InvertWords(ws);
    // A copy, because the second InvertWords writes new counts into the same array.
    const std::vector<int> first = ws.Words.WordCounts;
    // The set drops repeated counts; more than 10 different ones among 40 words show that the
    // words do not share one count.
    std::set<int> distinct(first.begin() + 1, first.end());
    EXPECT_GT(distinct.size(), 10u);
    for (int i = 1; i <= 40; ++i) {
        EXPECT_GE(first[static_cast<size_t>(i)], 10);
        EXPECT_LE(first[static_cast<size_t>(i)], 61);
    }
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("1drow"));
    // The same seed repeats the same counts.
    SetFixedSeed(7);
    InvertWords(ws);
    EXPECT_EQ(ws.Words.WordCounts, first);
    // Takes the fixed seed away again, so that it does not reach tests that run later.
    SetFixedSeed(std::nullopt);
}

} // namespace
