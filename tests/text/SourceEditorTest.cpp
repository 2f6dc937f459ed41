// The source-text editor without its window: the encoding its saves use, update and revert, the
// case changes, find and replace, the saves and the remembered font.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "base/IniFile.h"
#include "text/FrequencyGrid.h"
#include "text/SourceEditor.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

using ::PrintTo;

// Drives a SourceEditor over a workspace whose user replies come from queues, so message and file
// answers are pushed before the call that asks for them. Load puts a file through ReadText into
// the workspace, Initiate then opens that text in the editor, and an edit made with SetText
// reaches the workspace through UpdateText or the disk through a save. The find, replace and case
// tests skip the first two steps and work on SetText alone. Checks look at the editor, the
// workspace, the host's record of messages and beeps, and the bytes on disk.
class SourceEditorTest : public TextTest
{
protected:
    TempDir temp;
    SourceEditor editor{ws};

    SourceEditorTest()
    {
        // The editor member is already built when this body runs, so it has to look the folders up
        // at the time it uses them. Pointing them into the temporary folder keeps the font test
        // away from real settings.
        ws.Folders = DataFolders::ForRoot(temp.File(QStringLiteral("data")));
        QDir().mkpath(ws.Folders.Settings);
    }

    // Loads a file as the source, as the program does.
    void Load(const QString& name, const QByteArray& bytes)
    {
        ws.CurrentTextFile = temp.Write(name, bytes);
        ASSERT_TRUE(ReadText(ws, ws.CurrentTextFile));
        // Drops whatever the read reported, so a test that counts messages starts from an empty
        // list.
        host.messages.clear();
    }

    // Unpacks the stored entries into a map, so that counts can be compared without regard to the
    // order of the entries.
    static std::map<QString, int> Entries(const Workspace& w)
    {
        std::map<QString, int> entries;
        for (const QString& entry : w.Words.WordEntries)
            entries[EntryWord(entry)] = EntryCount(entry);
        return entries;
    }
};

// ---- The encoding of the saves

TEST_F(SourceEditorTest, EncodingFollowsTheFileAsRead)
{
    struct Case
    {
        const char* name;
        TextEncoding read;
        // Differs from the encoding read in one row: a Windows-1252 file is saved as UTF-8 without
        // a mark, though its caption still says ANSI.
        TextEncoding saved;
        const char* caption;
    };
    const Case cases[] = {
        {"Utf8Bom", TextEncoding::Utf8Bom, TextEncoding::Utf8Bom, "Encoding: UTF-8"},
        {"Utf8", TextEncoding::Utf8, TextEncoding::Utf8, "Encoding: ANSI"},
        {"Windows1252", TextEncoding::Windows1252, TextEncoding::Utf8, "Encoding: ANSI"},
        {"Utf16LE", TextEncoding::Utf16LE, TextEncoding::Utf16LE, "Encoding: Unicode"},
        {"Utf16BE", TextEncoding::Utf16BE, TextEncoding::Utf16BE, "Encoding: Unicode Big-Endian"},
    };
    for (const Case& c : cases) {
        // The accents make the Windows-1252 case recognisable: a lone byte E9 followed by a space
        // is not valid UTF-8, so the reader cannot take the file for UTF-8. Plain ASCII text would
        // read the same in both.
        const QString text = c.read == TextEncoding::Windows1252 ? U("caf\u00e9 cr\u00e8me\nsecond line")
                                                                 : U("first line\nsecond line");
        Load(QString::fromLatin1(c.name) + QStringLiteral(".txt"), EncodeText(text, c.read));
        ASSERT_EQ(ws.LoadedEncoding, c.read) << c.name;
        editor.Initiate();
        EXPECT_EQ(editor.EncodingCaption(), QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(editor.EditorEncoding(), c.saved) << c.name;
        EXPECT_EQ(editor.Caption(), Messages(34) + QStringLiteral(" (") + QString::fromLatin1(c.name) +
                                        QStringLiteral(".txt - ") + QString::fromLatin1(c.caption) +
                                        QStringLiteral(")"));
        EXPECT_EQ(editor.Text(), ws.WorkingText.join(QLatin1Char('\n')));
        EXPECT_EQ(editor.SearchPosition(), 0);

        editor.SetText(editor.Text() + QStringLiteral("\nadded"));
        // No answer is queued, yet the save must go through, so the host's default reply has to
        // count as consent.
        ASSERT_TRUE(editor.SaveTextFile()) << c.name;
        EXPECT_EQ(host.messages.back().text, Messages(32));
        const QByteArray written = ReadAll(ws.CurrentTextFile);
        // The editor holds bare LF breaks and no final one, while the file gets CRLF after each
        // line: "first line\nsecond line\nadded" is written as three lines that all end in CRLF.
        EXPECT_EQ(written, EncodeText(editor.Text().split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) +
                                          QStringLiteral("\r\n"),
                                      c.saved))
            << c.name;
    }
}

TEST_F(SourceEditorTest, SaveDeclinedWritesNothing)
{
    Load(QStringLiteral("keep.txt"), "one\ntwo\n");
    editor.Initiate();
    editor.SetText(QStringLiteral("changed\ntext"));
    // Must be queued before the save, which asks its question during the call.
    host.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(editor.SaveTextFile());
    // The LF endings show that the file was not rewritten at all, since a save would have turned
    // them into CRLF even with the same words.
    EXPECT_EQ(ReadAll(ws.CurrentTextFile), QByteArray("one\ntwo\n"));
}

// ---- Update and revert

TEST_F(SourceEditorTest, UpdateSetsTheAmountFromTheDistinctWords)
{
    struct Case
    {
        const char* name;
        int distinct;
        int amount;
    };
    // The rows fit a fifth of the distinct words, rounded down and held between 1 and 250: 26
    // gives 5, 11 gives 2, 3 gives 1 instead of 0, and 2000 gives 250 instead of 400.
    const Case cases[] = {
        {"TwentySix", 26, 5}, {"Three", 3, 1}, {"TwoThousand", 2000, 250}, {"Eleven", 11, 2}};
    for (const Case& c : cases) {
        Load(QStringLiteral("start.txt"), "start text\nhere\n");
        editor.Initiate();
        QStringList lines;
        // One zero-padded word to a line, w0000, w0001 and so on, so the line count and the
        // distinct word count are the same number in the checks below.
        for (int i = 0; i < c.distinct; ++i)
            lines.append(QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0')));
        editor.SetText(lines.join(QLatin1Char('\n')));
        ASSERT_TRUE(editor.UpdateText()) << c.name;
        EXPECT_EQ(ws.Words.DistinctWords, c.distinct) << c.name;
        EXPECT_EQ(ws.Settings.AmountBar, c.amount) << c.name;
        EXPECT_EQ(ws.LoadedText, lines) << c.name;
        EXPECT_EQ(ws.LineCount, c.distinct) << c.name;
        EXPECT_EQ(ws.FreqGrid.RowCount(), c.distinct + 1) << c.name;
        EXPECT_EQ(SettingCaption(QStringLiteral("AmountBar")),
                  Interface(7) + QStringLiteral(": %1").arg(c.amount));
        EXPECT_EQ(ShownText(Shown::LineCount), Interface(19) + QStringLiteral(": %1").arg(c.distinct));
        // Stops the test here if a message is lacking, because the next lines index into the list.
        ASSERT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(host.messages[0].text, Messages(33));
        EXPECT_EQ(host.messages[1].text, Messages(35));
        EXPECT_EQ(host.messages[1].kind, MessageKind::Information);
        host.messages.clear();
    }
}

TEST_F(SourceEditorTest, UpdateDeclinedOrOfBlankLinesChangesNothing)
{
    Load(QStringLiteral("start.txt"), "alpha beta\ngamma\n");
    editor.Initiate();
    // A copy taken before the edit; both refusals below are measured against it.
    const QStringList before = ws.WorkingText;
    editor.SetText(QStringLiteral("new words\nnew lines"));
    host.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(editor.UpdateText());
    EXPECT_EQ(ws.WorkingText, before);

    // Three lines holding nothing but spaces. No answer is queued this time, so the refusal comes
    // from the text itself and is explained by message 103.
    editor.SetText(QStringLiteral(" \n\n "));
    EXPECT_FALSE(editor.UpdateText());
    EXPECT_EQ(host.messages.back().text, ws.Lang(SectionMessages(), 103));
    EXPECT_EQ(ws.WorkingText, before);
}

TEST_F(SourceEditorTest, UpdateTakesDataLinesWithTheirCounts)
{
    Load(QStringLiteral("start.txt"), "alpha beta\ngamma\n");
    editor.Initiate();
    // Covers the forms a data line may take: a tilde standing for a space inside a word, a space
    // after the colon or none, and an empty line, which is passed over.
    editor.SetText(QStringLiteral("New~York: 12\nbeta: 3\n\nalpha:5"));
    ASSERT_TRUE(editor.UpdateText());
    EXPECT_TRUE(ws.DataMode);
    EXPECT_EQ(Entries(ws), (std::map<QString, int>{{QStringLiteral("New York"), 12},
                                                   {QStringLiteral("beta"), 3},
                                                   {QStringLiteral("alpha"), 5}}));
}

TEST_F(SourceEditorTest, RevertRestoresTheOpeningTextAndCountsIt)
{
    Load(QStringLiteral("start.txt"), "red fox red\nblue fox\n");
    const auto counted = Entries(ws);
    editor.Initiate();
    editor.SetText(QStringLiteral("green green green\ngreen"));
    ASSERT_TRUE(editor.UpdateText());
    // The update replaced the counts instead of adding to them: nothing of red, fox or blue is
    // left.
    EXPECT_EQ(Entries(ws), (std::map<QString, int>{{QStringLiteral("green"), 4}}));
    // UpdateText has overwritten LoadedText and the counts by now, so the revert cannot get the
    // opening text from there. It must also count again, or the entries would still say green: 4.
    ASSERT_TRUE(editor.RevertText());
    EXPECT_EQ(editor.Text(), QStringLiteral("red fox red\nblue fox"));
    EXPECT_EQ(ws.LoadedText, (QStringList{QStringLiteral("red fox red"), QStringLiteral("blue fox")}));
    EXPECT_EQ(Entries(ws), counted);
}

TEST_F(SourceEditorTest, ReopenLoadsTheFileIntoTheEditorOnly)
{
    Load(QStringLiteral("start.txt"), "on disk\nsecond\n");
    editor.Initiate();
    editor.SetText(QStringLiteral("edited"));
    // Disk, editor and workspace now hold three different texts, so the checks can tell which one
    // was copied where.
    ws.WorkingText = QStringList{QStringLiteral("working")};
    ASSERT_TRUE(editor.ReopenTextFile());
    EXPECT_EQ(editor.Text(), QStringLiteral("on disk\nsecond"));
    EXPECT_EQ(ws.WorkingText, QStringList{QStringLiteral("working")});
}

// ---- Case changes

TEST_F(SourceEditorTest, CaseChanges)
{
    struct Case
    {
        const char* name;
        CaseChange change;
        const char* before;
        const char* after;
    };
    // Capitalise reaches accented letters, while Upper and Lower change ASCII letters only, so the
    // leading ü or Ü keeps its case. A word starts at the beginning of a line or after a space,
    // not after a hyphen, semicolon or tab, and the line breaks and double spaces come through
    // unchanged.
    const Case cases[] = {
        {"CapitaliseEnglish", CaseChange::Capitalise, "the red fox", "The Red Fox"},
        {"CapitaliseUmlaut", CaseChange::Capitalise, "über alles", "Über Alles"},
        {"UppercaseAsciiOnly", CaseChange::Upper, "über alles", "üBER ALLES"},
        {"LowercaseAsciiOnly", CaseChange::Lower, "ÜBER Alles", "Über alles"},
        {"CapitaliseEveryLine", CaseChange::Capitalise, "one two\n\nthree  four\r\nélan",
         "One Two\n\nThree  Four\r\nÉlan"},
        {"CapitaliseAfterSpacesOnly", CaseChange::Capitalise, "semi-colon;word\ttab", "Semi-colon;word\ttab"},
    };
    for (const Case& c : cases) {
        editor.SetText(U(c.before));
        editor.ChangeCase(c.change);
        EXPECT_EQ(editor.Text(), U(c.after)) << c.name;
    }
}

// ---- Find and replace

TEST_F(SourceEditorTest, ReplaceAllFromTheMiddleLeavesEarlierOccurrences)
{
    editor.SetText(QStringLiteral("cat one cat two cat three cat"));
    editor.Select(9, 0); // in "two"'s neighbourhood, after the second "cat"
    // The occurrences begin at 0, 8, 16 and 26. Searching onward from 9 meets those at 16 and 26,
    // hence 2, and there is no wrap to the top.
    EXPECT_EQ(editor.ReplaceAll(QStringLiteral("cat"), QStringLiteral("dog"), {}), 2);
    EXPECT_EQ(editor.Text(), QStringLiteral("cat one cat two dog three dog"));
}

TEST_F(SourceEditorTest, ReplaceAllMatchCaseAndWholeWords)
{
    struct Case
    {
        const char* name;
        FindOptions options;
        const char* after;
        int count;
    };
    // The first option is match case, the second whole words. Matching is tested on the text
    // found, while the replacement goes in as given: Cat and CAT both become dog in the plain row.
    const Case cases[] = {
        {"Plain", {false, false}, "dog dog dogalog dog", 4},
        {"MatchCase", {true, false}, "dog Cat dogalog CAT", 2},
        {"WholeWord", {false, true}, "dog dog catalog dog", 3},
        {"Both", {true, true}, "dog Cat catalog CAT", 1},
    };
    for (const Case& c : cases) {
        editor.SetText(QStringLiteral("cat Cat catalog CAT"));
        // ReplaceAll starts at the cursor, so it has to stand at the top for the counts to cover
        // the whole text.
        editor.Select(0, 0);
        EXPECT_EQ(editor.ReplaceAll(QStringLiteral("cat"), QStringLiteral("dog"), c.options), c.count)
            << c.name;
        EXPECT_EQ(editor.Text(), QString::fromLatin1(c.after)) << c.name;
    }
    // A replacement that holds the searched text is not searched again.
    editor.SetText(QStringLiteral("a a"));
    editor.Select(0, 0);
    // After the first replacement the search goes on at 2, behind the new "aa", and finds the last
    // "a" at 3.
    EXPECT_EQ(editor.ReplaceAll(QStringLiteral("a"), QStringLiteral("aa"), {}), 2);
    EXPECT_EQ(editor.Text(), QStringLiteral("aa aa"));
}

TEST_F(SourceEditorTest, FindSelectsAndBeepsAtTheEnd)
{
    editor.SetText(QStringLiteral("one fish two fish"));
    ASSERT_TRUE(editor.FindNextString(QStringLiteral("fish"), {}));
    EXPECT_EQ(editor.SelectionStart(), 4);
    EXPECT_EQ(editor.SelectedText(), QStringLiteral("fish"));
    // Continues behind the match at 4 and, with default options, ignores case, so it lands on the
    // second "fish" at 13.
    ASSERT_TRUE(editor.FindNextString(QStringLiteral("FISH"), {}));
    EXPECT_EQ(editor.SelectionStart(), 13);
    // Nothing follows the match at 13, and the search reports the end with a beep instead of
    // wrapping.
    EXPECT_FALSE(editor.FindNextString(QStringLiteral("fish"), {}));
    EXPECT_EQ(host.beeps, 1);
    // With match case on, the text holds no "FISH" anywhere, so this fails wherever the search
    // starts.
    EXPECT_FALSE(editor.FindNextString(QStringLiteral("FISH"), {true, false}));
    EXPECT_EQ(host.beeps, 2);
}

TEST_F(SourceEditorTest, ReplaceNeedsAFindAndTheReplaceDialogStartsOverAtTheTop)
{
    editor.SetText(QStringLiteral("red car, red bus"));
    EXPECT_FALSE(editor.ReplaceString(QStringLiteral("blue")));
    EXPECT_EQ(editor.Text(), QStringLiteral("red car, red bus"));

    ASSERT_TRUE(editor.FindReplaceNextString(QStringLiteral("red"), {}));
    ASSERT_TRUE(editor.ReplaceString(QStringLiteral("blue")));
    EXPECT_EQ(editor.Text(), QStringLiteral("blue car, red bus"));
    EXPECT_FALSE(editor.ReplaceString(QStringLiteral("green"))); // one replace per find
    // A new find arms the next replace. It goes on behind the inserted "blue" and reaches the
    // second "red".
    ASSERT_TRUE(editor.FindReplaceNextString(QStringLiteral("red"), {}));
    ASSERT_TRUE(editor.ReplaceString(QStringLiteral("blue")));
    EXPECT_EQ(editor.Text(), QStringLiteral("blue car, blue bus"));
    // Both "blue" words lie behind the search position by now, so the find fails and sets the
    // position back to 0; the same call further down then succeeds at the top.
    EXPECT_FALSE(editor.FindReplaceNextString(QStringLiteral("blue"), {}));
    EXPECT_EQ(editor.SearchPosition(), 0);
    // Unlike FindNextString, this search ends in silence.
    EXPECT_EQ(host.beeps, 0);
    ASSERT_TRUE(editor.FindReplaceNextString(QStringLiteral("blue"), {}));
    EXPECT_EQ(editor.SelectionStart(), 0);
}

// ---- Frequency file, save as, font

TEST_F(SourceEditorTest, FrequencyFileRunsFromMostFrequentAndReadsBack)
{
    Load(QStringLiteral("start.txt"), "New~York apple pear apple\nNew~York apple kiwi\n");
    const auto counted = Entries(ws);
    editor.Initiate();
    // The name is chosen with .dat, but the file is written and read below as freq.txt: the
    // extension is replaced.
    host.fileAnswers.push_back(temp.File(QStringLiteral("freq.dat")));
    ASSERT_TRUE(FreqPopUpSaveAsFrequencyFile(editor));
    const QString path = temp.File(QStringLiteral("freq.txt"));
    const Result<TextFileContents> file = ReadTextFile(path);
    ASSERT_TRUE(file.Ok());
    // Ordered by falling count; among equals, pear stands before kiwi, so ties are not
    // alphabetical. The space in New York goes out as a tilde, which lets the line be read back as
    // one word.
    EXPECT_EQ(file.Value().lines, (QStringList{QStringLiteral("apple: 3"), QStringLiteral("New~York: 2"),
                                               QStringLiteral("pear: 1"), QStringLiteral("kiwi: 1")}));
    EXPECT_EQ(ws.FreqGrid.Cell(3, 1), QStringLiteral("1")); // the grid stays sorted by count

    // A fresh workspace has no counts of its own, so what it holds afterwards can only come from
    // the saved file.
    Workspace again(host);
    ASSERT_TRUE(ReadText(again, path));
    EXPECT_TRUE(again.DataMode);
    EXPECT_EQ(Entries(again), counted);
}

TEST_F(SourceEditorTest, SaveAsWritesATxtFile)
{
    editor.SetText(QStringLiteral("caf\u00e9\nline"));
    EXPECT_FALSE(editor.SaveAsTextFile()); // cancelled
    host.fileAnswers.push_back(temp.File(QStringLiteral("copy.text")));
    ASSERT_TRUE(editor.SaveAsTextFile());
    // With no file loaded, the text is saved as UTF-8 without a mark: é becomes the two bytes C3
    // A9.
    EXPECT_EQ(ReadAll(temp.File(QStringLiteral("copy.txt"))), QByteArray("caf\xC3\xA9\r\nline\r\n"));
    EXPECT_EQ(host.fileDialogs.back().filter, QStringLiteral("Text files (*.txt)|*.txt"));
}

TEST_F(SourceEditorTest, FontIsRememberedInTheSettingsFile)
{
    // No settings file exists yet in the temporary folder, so there is nothing to restore.
    EXPECT_FALSE(editor.RestoreFont());
    ASSERT_TRUE(editor.ChangeFont(QStringLiteral("DejaVu Sans Mono"), 13));
    // Reads the file separately from the editor, which proves that the font reached the disk and
    // not just the editor's fields.
    IniFile ini;
    ASSERT_TRUE(ini.Load(ws.Folders.SettingsFile()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("NotepadFontname")),
              QStringLiteral("DejaVu Sans Mono"));
    // The default of 0 would give away a missing key.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Settings"), QStringLiteral("NotepadFontSize"), 0), 13);
    SourceEditor later(ws);
    ASSERT_TRUE(later.RestoreFont());
    EXPECT_EQ(later.FontName(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(later.FontSize(), 13);
    // Word wrap is on in a new editor until it is toggled.
    EXPECT_TRUE(later.WordWrap());
    later.ToggleWordWrap();
    EXPECT_FALSE(later.WordWrap());
}

} // namespace
