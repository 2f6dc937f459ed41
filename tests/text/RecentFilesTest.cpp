// The recent text files and exclusion files: start-up, adding, reopening, the settings-file keys,
// the built-in text's file; exclusion lists and how a run applies them.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "base/IniFile.h"
#include "engine/Run.h"
#include "text/Exclusions.h"
#include "text/RecentFiles.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using ::PrintTo;

// The settings-file section that holds the numbered TextFile and ExclusionFile keys.
const QString kFiles = QStringLiteral("Files");

class RecentFilesTest : public TextTest
{
protected:
    TempDir temp;

    RecentFilesTest()
    {
        // Settings and temporary files are placed below the test's own temporary folder. Temp is
        // changed after ForRoot because ForRoot assigns the whole folder set, and TempFolder is
        // kept equal to it.
        ws.Folders = DataFolders::ForRoot(temp.File(QStringLiteral("data")));
        ws.Folders.Temp = temp.File(QStringLiteral("tmp/Nembrisca"));
        ws.TempFolder = ws.Folders.Temp;
        // QFile does not create missing folders, so this must come before WriteSettings. The file
        // written next has no Files section, which makes each test begin with no remembered files.
        QDir().mkpath(ws.Folders.Settings);
        WriteSettings(QByteArray("[Settings]\r\nStarts=1\r\n"));
    }

    // Returns void because ASSERT_TRUE needs that; a fatal assertion cannot stand directly in the
    // constructor either. When it fails, only this method is left and the caller goes on. The
    // QFile closes at the end of the scope, so a later Settings() sees the bytes.
    void WriteSettings(const QByteArray& bytes) const
    {
        QFile file(ws.Folders.SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Loads the file from disk at each call, so the checks see what was really saved and not a
    // copy held in memory. EXPECT_TRUE is used since a method that returns a value cannot use
    // ASSERT_TRUE.
    [[nodiscard]] IniFile Settings() const
    {
        IniFile ini;
        EXPECT_TRUE(ini.Load(ws.Folders.SettingsFile()));
        return ini;
    }

    [[nodiscard]] QString Key(const QString& key) const { return Settings().ReadString(kFiles, key); }

    // A text file of two lines whose words name it.
    QString TextFile(const QString& name) const
    {
        return temp.Write(
            name + QStringLiteral(".txt"),
            (name + QStringLiteral(" words here\n") + name + QStringLiteral(" again\n")).toUtf8());
    }

    // Start-up's reading of both lists from the settings file as it is now.
    void StartUp()
    {
        // Taken fresh from disk, so a test that wants other remembered files calls WriteSettings
        // first and StartUp after it.
        IniFile ini = Settings();
        LoadRecentTextFiles(ws, ini);
        LoadRecentExclusionFiles(ws, ini);
    }
};

// ---- Start-up

TEST_F(RecentFilesTest, FirstStartReadsTheBuiltInTextAsASource)
{
    StartUp();
    ASSERT_EQ(ws.RecentTextFiles.size(), 1);
    const QString builtIn = ws.RecentTextFiles.first();
    EXPECT_EQ(QFileInfo(builtIn).fileName(), QStringLiteral("Nembrisca_E.txt"));
    EXPECT_EQ(QFileInfo(builtIn).absolutePath(), QFileInfo(ws.Folders.Temp).absoluteFilePath());
    EXPECT_EQ(RecentEntryCaption(1, builtIn), QStringLiteral("1.  Nembrisca_E.txt"));
    EXPECT_EQ(ws.CurrentTextFile, builtIn);
    EXPECT_EQ(ws.CheckedTextEntry, 1);
    EXPECT_TRUE(ws.RecentExclusionFiles.isEmpty());
    EXPECT_FALSE(ws.ExclusionsActive);
    EXPECT_EQ(ShownText(Shown::ExclusionState), Interface(144));

    // Read like any other source: the grid is filled, the amount follows the text, and the
    // character analysis names the file.
    ASSERT_TRUE(ReadText(ws, ws.CurrentTextFile));
    EXPECT_EQ(ws.WorkingText, EmergencyText());
    EXPECT_GT(ws.FreqGrid.RowCount(), 100);
    EXPECT_EQ(ws.Settings.AmountBar, std::min(250, ws.Words.DistinctWords));
    EXPECT_NE(ws.Settings.AmountBar, 50);
    EXPECT_EQ(ShownText(Shown::TextFile), QStringLiteral(" Nembrisca_E.txt"));
    AnalyseEachCharacter(ws);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(ws.UsedChars.contains(QLatin1Char('e')));
}

TEST_F(RecentFilesTest, StartUpDropsFilesThatAreGoneAndDeletesTheirKeys)
{
    const QString one = TextFile(QStringLiteral("one"));
    const QString three = TextFile(QStringLiteral("three"));
    const QString excl = temp.Write(QStringLiteral("ex.txt"), "the\n");
    // The keys have gaps and are out of order, and two of them name the same exclusion file. The
    // arg call with several strings fills the places in one pass, so a percent sign in a path
    // would not be taken for a place.
    WriteSettings(QStringLiteral("[Files]\r\nTextFile1=%1\r\nTextFile2=%2\r\nTextFile3=%3\r\n"
                                 "ExclusionFile2=%4\r\nExclusionFile10=%5\r\nExclusionFile4=%6\r\n")
                      .arg(one, temp.File(QStringLiteral("gone.txt")), three, excl, excl,
                           temp.File(QStringLiteral("gone-too.txt")))
                      .toUtf8());
    StartUp();
    EXPECT_EQ(ws.RecentTextFiles, (QStringList{one, three}));
    EXPECT_EQ(ws.CurrentTextFile, one);
    // Both keys naming the same file give an entry, so start-up does not remove duplicates, and
    // key 10 is read although adding a file cuts the list to eight. No entry is checked: start-up
    // lists exclusion files without making one active.
    EXPECT_EQ(ws.RecentExclusionFiles, (QStringList{excl, excl}));
    EXPECT_EQ(ws.CheckedExclusionEntry, 0);
    const IniFile ini = Settings();
    // Only the keys of missing files go. TextFile3 keeps its number although its file is now the
    // second entry, so the keys on disk may have gaps until a later add or reopen writes them.
    EXPECT_FALSE(ini.HasKey(kFiles, QStringLiteral("TextFile2")));
    EXPECT_FALSE(ini.HasKey(kFiles, QStringLiteral("ExclusionFile4")));
    EXPECT_TRUE(ini.HasKey(kFiles, QStringLiteral("TextFile3")));
}

// ---- Adding and reopening text files

TEST_F(RecentFilesTest, NinthFilePushesTheOldestOut)
{
    StartUp();
    QStringList files;
    for (int i = 1; i <= 9; ++i) {
        files.append(TextFile(QStringLiteral("file%1").arg(i)));
        ASSERT_TRUE(AddTextFile(ws, files.back()));
        EXPECT_EQ(ws.CurrentTextFile, files.back());
        EXPECT_EQ(ws.WorkingText.first(), QStringLiteral("file%1 words here").arg(i));
    }
    // The list began with the built-in text, so nine additions make ten candidates for eight
    // places. The built-in text drops out with the eighth file and file1 with the ninth, which
    // leaves file9 first and file2 last.
    ASSERT_EQ(ws.RecentTextFiles.size(), 8);
    EXPECT_EQ(ws.RecentTextFiles.first(), files[8]);
    EXPECT_EQ(ws.RecentTextFiles.last(), files[1]);
    EXPECT_FALSE(ws.RecentTextFiles.contains(files[0]));
    EXPECT_EQ(Key(QStringLiteral("TextFile1")), files[8]);
    // Entries and keys count from 1 and the list from 0, hence p - 1.
    for (int p = 1; p <= 8; ++p)
        EXPECT_EQ(Key(QStringLiteral("TextFile%1").arg(p)), ws.RecentTextFiles[p - 1]) << p;
    EXPECT_EQ(ws.CheckedTextEntry, 1);
}

TEST_F(RecentFilesTest, ReopeningEntryThreeMovesOnlyTheFirstThree)
{
    StartUp();
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(AddTextFile(ws, TextFile(QStringLiteral("file%1").arg(i))));
    const QStringList before = ws.RecentTextFiles;
    // Keys 4 to 8 are not written: a marker there stays.
    IniFile ini = Settings();
    ASSERT_TRUE(ini.WriteString(kFiles, QStringLiteral("TextFile5"), QStringLiteral("marker")));
    ASSERT_TRUE(ini.Save().Ok());
    ws.Settings.EditBox = true;

    ASSERT_TRUE(ReOpenTextFile(ws, 3));
    const QStringList want{before[2], before[0], before[1], before[3],
                           before[4], before[5], before[6], before[7]};
    EXPECT_EQ(ws.RecentTextFiles, want);
    EXPECT_EQ(ws.CurrentTextFile, before[2]);
    EXPECT_EQ(ws.CurrentTextPosition, 1);
    EXPECT_EQ(ws.CheckedTextEntry, 1);
    EXPECT_FALSE(ws.Settings.EditBox);
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(Key(QStringLiteral("TextFile%1").arg(p)), want[p - 1]);
    EXPECT_EQ(Key(QStringLiteral("TextFile4")), before[3]);
    EXPECT_EQ(Key(QStringLiteral("TextFile5")), QStringLiteral("marker"));

    // Choosing a listed file again adds no entry; it is reopened from where it stands.
    ASSERT_TRUE(AddTextFile(ws, before[6]));
    EXPECT_EQ(ws.RecentTextFiles.size(), 8);
    EXPECT_EQ(ws.RecentTextFiles.first(), before[6]);
}

TEST_F(RecentFilesTest, EveryEntryOpensItsOwnFile)
{
    StartUp();
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(AddTextFile(ws, TextFile(QStringLiteral("file%1").arg(i))));
    for (int p = 1; p <= ws.RecentTextFiles.size(); ++p) {
        const QString wanted = ws.RecentTextFiles[p - 1];
        ASSERT_TRUE(ReOpenTextFile(ws, p)) << p;
        EXPECT_EQ(ws.CurrentTextFile, wanted) << p;
        const Result<TextFileContents> file = ReadTextFile(wanted);
        EXPECT_EQ(ws.LoadedText, file.Value().lines) << p;
    }
}

TEST_F(RecentFilesTest, BuiltInTextFileIsNeverRemembered)
{
    StartUp();
    const QString builtIn = ws.RecentTextFiles.first();
    const QString other = TextFile(QStringLiteral("other"));
    ASSERT_TRUE(AddTextFile(ws, other));
    EXPECT_EQ(ws.RecentTextFiles, (QStringList{other, builtIn}));
    EXPECT_EQ(Key(QStringLiteral("TextFile1")), other);
    // The built-in text is second in the list but has no key. The number of a key is the place in
    // the list, so when the built-in text moves to the front, key 1 is deleted and the other file
    // is written as key 2.
    EXPECT_FALSE(Settings().HasKey(kFiles, QStringLiteral("TextFile2")));
    ASSERT_TRUE(ReOpenTextFile(ws, 2));
    EXPECT_FALSE(Settings().HasKey(kFiles, QStringLiteral("TextFile1")));
    EXPECT_EQ(Key(QStringLiteral("TextFile2")), other);
}

TEST_F(RecentFilesTest, VanishedFileIsReportedAndStaysWhereItIs)
{
    StartUp();
    const QString a = TextFile(QStringLiteral("aaa"));
    const QString b = TextFile(QStringLiteral("bbb"));
    ASSERT_TRUE(AddTextFile(ws, a));
    ASSERT_TRUE(AddTextFile(ws, b));
    const QStringList loaded = ws.LoadedText;
    const QStringList before = ws.RecentTextFiles;
    // The list is now bbb, aaa, built-in text, so entry 2 is the file removed here. The failed
    // reopen must leave both the order of the list and the loaded text as they were.
    ASSERT_TRUE(QFile::remove(a));
    EXPECT_FALSE(ReOpenTextFile(ws, 2));
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().kind, MessageKind::Error);
    EXPECT_EQ(ws.RecentTextFiles, before);
    EXPECT_EQ(ws.LoadedText, loaded);
}

// A picture, an archive or a one-line file chosen as a text is refused with a message, stays out of
// the list, and the current text stays as it was.
TEST_F(RecentFilesTest, AFileThatIsNoUsableTextStaysOutOfTheList)
{
    StartUp();
    ASSERT_TRUE(AddTextFile(ws, TextFile(QStringLiteral("good"))));
    const QString current = ws.CurrentTextFile;
    const QStringList loaded = ws.LoadedText;
    const QStringList listed = ws.RecentTextFiles;
    const std::pair<const char*, QByteArray> refused[] = {
        {"photo.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01", 12)},
        {"notes.zip", QByteArray("PK\x03\x04\x14\x00\x00\x00", 8)},
        {"binary.txt", QByteArray("some words\x00\x01\x02 and more\n", 23)},
        {"blank.txt", QByteArray("   \n\n")},
    };
    for (const auto& [name, bytes] : refused) {
        host.messages.clear();
        EXPECT_FALSE(AddTextFile(ws, temp.Write(QString::fromLatin1(name), bytes))) << name;
        EXPECT_FALSE(host.messages.empty()) << name;
        EXPECT_EQ(ws.RecentTextFiles, listed) << name;
        EXPECT_EQ(ws.CurrentTextFile, current) << name;
        EXPECT_EQ(ws.LoadedText, loaded) << name;
    }
}

TEST_F(RecentFilesTest, NewTextFileGoesThroughTheOpenDialog)
{
    StartUp();
    const QString chosen = TextFile(QStringLiteral("chosen"));
    EXPECT_FALSE(NewTextFile(ws)); // cancelled
    EXPECT_EQ(ws.RecentTextFiles.size(), 1);
    // With the built-in text (no file) the dialog opens in the sources, proposing no name.
    ws.CurrentTextFile = QStringLiteral("Nembrisca_E.txt");
    host.fileDialogs.clear();
    EXPECT_FALSE(NewTextFile(ws));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].folder, ws.Folders.Sources);
    EXPECT_TRUE(host.fileDialogs[0].fileName.isEmpty());
    host.fileAnswers.push_back(chosen);
    ASSERT_TRUE(NewTextFile(ws));
    ASSERT_FALSE(host.fileDialogs.empty());
    EXPECT_EQ(host.fileDialogs.back().title, QStringLiteral("Open new text file"));
    EXPECT_EQ(host.fileDialogs.back().filter, QStringLiteral("Text files (*.txt)|*.txt|All files|*.*"));
    EXPECT_EQ(ws.RecentTextFiles.first(), chosen);
}

// ---- Exclusion lists

TEST_F(RecentFilesTest, NewExclusionListWithAnEmptyListBecomesActive)
{
    StartUp();
    const QString list = temp.Write(QStringLiteral("common words.txt"), "the\nand\n");
    host.fileAnswers.push_back(list);
    ASSERT_TRUE(NewExclusionFile(ws));
    EXPECT_EQ(ws.RecentExclusionFiles, QStringList{list});
    EXPECT_EQ(Key(QStringLiteral("ExclusionFile1")), list);
    EXPECT_TRUE(ws.ExclusionsActive);
    EXPECT_EQ(ws.CurrentExclusionFile, list);
    EXPECT_EQ(ws.CheckedExclusionEntry, 1);
    EXPECT_EQ(ws.ExclusionWords, (QStringList{QStringLiteral("the"), QStringLiteral("and")}));
    EXPECT_EQ(ShownText(Shown::ExclusionState), QStringLiteral(" common words "));

    OffLoadExclusions(ws);
    EXPECT_FALSE(ws.ExclusionsActive);
    EXPECT_EQ(ws.CheckedExclusionEntry, 0);
    EXPECT_EQ(ShownText(Shown::ExclusionState), Interface(144));
    EXPECT_EQ(ws.RecentExclusionFiles, QStringList{list});
    EXPECT_EQ(ws.CurrentExclusionFile, list);

    EXPECT_FALSE(OpenExclusionFile(ws, 2));
    ws.RecentExclusionFiles.clear();
    EXPECT_FALSE(OpenExclusionFile(ws, 1));
}

TEST_F(RecentFilesTest, ExclusionListOfTenIsCutToEightWhenOneIsAdded)
{
    QByteArray settings("[Files]\r\n");
    QStringList lists;
    for (int i = 1; i <= 10; ++i) {
        lists.append(temp.Write(QStringLiteral("ex%1.txt").arg(i), "word\n"));
        // The number is filled in first and the path last, so a percent sign in the path is not
        // searched for another place.
        settings += QStringLiteral("ExclusionFile%1=%2\r\n").arg(i).arg(lists.back()).toUtf8();
    }
    WriteSettings(settings);
    StartUp();
    // Start-up takes over all ten files. The cut to eight comes with the next addition, which also
    // deletes the keys 9 and 10 left over on disk.
    EXPECT_EQ(ws.RecentExclusionFiles.size(), 10);
    ASSERT_TRUE(AddExclusionFile(ws, temp.Write(QStringLiteral("new.txt"), "new\n")));
    EXPECT_EQ(ws.RecentExclusionFiles.size(), 8);
    EXPECT_FALSE(Settings().HasKey(kFiles, QStringLiteral("ExclusionFile9")));
    EXPECT_FALSE(Settings().HasKey(kFiles, QStringLiteral("ExclusionFile10")));
    // Reopening entry 4 moves it to the front and rewrites keys 1 to 4 only.
    const QStringList before = ws.RecentExclusionFiles;
    ASSERT_TRUE(OpenExclusionFile(ws, 4));
    EXPECT_EQ(ws.RecentExclusionFiles.first(), before[3]);
    EXPECT_EQ(Key(QStringLiteral("ExclusionFile1")), before[3]);
    EXPECT_EQ(Key(QStringLiteral("ExclusionFile5")), before[4]);
}

TEST(ExclusionMatchTest, WholeLineAfterAsciiLowerCasing)
{
    const QSet<QString> set =
        ExclusionSet({QStringLiteral("The"), QStringLiteral("New York"), U("Über"), QStringLiteral("and ")});
    struct Case
    {
        const char* word;
        bool excluded;
    };
    const Case cases[] = {
        {"the", true},  {"THE", true},      {"The", true},      {"them", false},
        {"th", false},  {"new york", true}, {"NEW YORK", true}, {"New~York", false},
        {"Über", true}, {"über", false},    {"and", false},     {"and ", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsExcluded(set, U(c.word)), c.excluded) << c.word;
}

// Fifty chosen words, three of them on the list in another case: the run goes on with 47.
TEST_F(RecentFilesTest, ExclusionDropsChosenWordsAndKeepsTheOrder)
{
    QStringList lines;
    // word k occurs 100 - k times, so the order is fixed; "the", "and", "Of" are among them.
    QStringList words;
    for (int k = 0; k < 60; ++k)
        words.append(QStringLiteral("word%1").arg(k, 2, 10, QLatin1Char('0')));
    words[3] = QStringLiteral("the");
    words[10] = QStringLiteral("AND");
    words[40] = QStringLiteral("Of");
    for (int k = 0; k < 60; ++k)
        for (int n = 0; n < 100 - k; ++n)
            lines.append(words[k]);
    UseLines(lines);
    ws.Settings.WordCutBar = 2;
    ws.Settings.AmountBar = 50;
    CountWords(ws);
    ASSERT_TRUE(ws.Words.AnalysisOK);
    ws.Words.Amount = 50;
    (void)SelectWords(ws);
    ASSERT_EQ(ws.Words.WordTexts[4], QStringLiteral("the"));

    ASSERT_TRUE(ActivateExclusionFile(ws, temp.Write(QStringLiteral("ex.txt"), "The\nand\nOF\nword99\n")));
    ApplyExclusions(ws);
    EXPECT_EQ(ws.Words.Amount, 47);
    QStringList kept;
    for (int p = 1; p <= ws.Words.Amount; ++p) {
        kept.append(ws.Words.WordTexts[static_cast<size_t>(p)]);
        if (p > 1) {
            EXPECT_GE(ws.Words.WordCounts[static_cast<size_t>(p - 1)],
                      ws.Words.WordCounts[static_cast<size_t>(p)]);
        }
    }
    QStringList want;
    for (int k = 0; k < 50; ++k)
        if (k != 3 && k != 10 && k != 40)
            want.append(words[k]);
    EXPECT_EQ(kept, want);
    EXPECT_EQ(ws.Words.WordCounts[4], 100 - 4);
}

TEST_F(RecentFilesTest, ExclusionFileIsReadAgainAtEveryRun)
{
    UseLines({QStringLiteral("alpha beta gamma alpha beta alpha"), QStringLiteral("delta")});
    ws.Settings.WordCutBar = 1;
    const QString list = temp.Write(QStringLiteral("ex.txt"), "alpha\n");
    ASSERT_TRUE(ActivateExclusionFile(ws, list));
    // Changed after the list was made active and before it is applied. If the words read at
    // activation were used, "alpha" would go; since the file is read again, "beta" goes, 4 - 1 = 3
    // words remain and "alpha" stays first.
    temp.Write(QStringLiteral("ex.txt"), "beta\n");
    CountWords(ws);
    ws.Words.Amount = 4;
    (void)SelectWords(ws);
    ApplyExclusions(ws);
    ASSERT_EQ(ws.Words.Amount, 3);
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("alpha"));
    EXPECT_EQ(ws.ExclusionWords, QStringList{QStringLiteral("beta")});
}

// The run itself: an active list is applied, a discarded one is not.
TEST_F(RecentFilesTest, RunAppliesTheActiveListOnly)
{
    UseLines({QStringLiteral("the cat and the hat and the bat"), QStringLiteral("the end")});
    ws.Settings.CanvasSizeBar = 1;
    ASSERT_TRUE(ActivateExclusionFile(ws, temp.Write(QStringLiteral("ex.txt"), "THE\nand\n")));
    Starting(ws);
    ASSERT_TRUE(ws.Words.AnalysisOK);
    // The text has six distinct words: the, and, cat, hat, bat, end. The list takes out the first
    // two, and the overview grid, whose words stand in column 1 below the headings, must not show
    // them either.
    EXPECT_EQ(ws.Words.Amount, 4);
    for (int r = 1; r < ws.StringGrid.RowCount(); ++r) {
        EXPECT_NE(ws.StringGrid.Cell(1, r), QStringLiteral("the"));
        EXPECT_NE(ws.StringGrid.Cell(1, r), QStringLiteral("and"));
    }
    // The file remains current after this, so the second run shows that the active flag decides:
    // the count is back at six.
    OffLoadExclusions(ws);
    ws.RestoreTextPending = true;
    Starting(ws);
    EXPECT_EQ(ws.Words.Amount, 6);
}

} // namespace
