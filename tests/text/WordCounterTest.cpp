// Word counting: the working text becomes the sorted word entries, with the settings that shape
// the tokens (minimum length, case, data lines) and the effects a count has on the workspace.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "base/Random.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QSet>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using ::PrintTo; // names the table cases in failure output

// A table row names one of three letter-case choices here, so no row can ask for two at once;
// SetCaseMode turns the choice into the separate flags of the settings.
enum class CaseMode
{
    NoChange,
    Capitals,
    Lowercase
};

// Assigns all three flags from one value, so exactly one ends up true whatever the settings held
// before.
void SetCaseMode(GenerationSettings& s, CaseMode mode)
{
    s.RadioBtn1 = mode == CaseMode::Capitals;
    s.RadioBtn2 = mode == CaseMode::NoChange;
    s.RadioBtn3 = mode == CaseMode::Lowercase;
}

// Passes each literal through U and keeps the order, so the result can be compared as a whole with
// the lists a count produces. An empty vector gives an empty list.
QStringList Utf8List(const std::vector<const char*>& items)
{
    QStringList list;
    for (const char* item : items)
        list.append(U(item));
    return list;
}

// ---- The entries a text gives

struct CountCase
{
    const char* name;
    std::vector<const char*> lines;
    // When true, each line is a word with its count, as in "alpha:5"; when false, the lines are
    // running text.
    bool dataMode;
    // The minimum word length, and the bound is inclusive: with 4, "abc" is dropped and "abcd" is
    // kept.
    int wordCut;
    CaseMode caseMode;
    std::vector<const char*> entries; // in the expected order
};

// Entries are ordered by count, then by word. In "The cat and the hat" the two spellings of "the"
// merge to a count of 2, so that entry follows the three words counted once. A merged entry takes
// the spelling that sorts last: GLOSSEL, Glossel, gLossel, glossel gives "glossel". Data lines
// skip the merging, so "word:2" and "Word:3" stay two entries.
const CountCase kCountCases[] = {
    {"SameWordInTwoCasesIsOneEntry",
     {"The cat and the hat"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 and", "00000001 cat", "00000001 hat", "00000002 the"}},
    {"AllCapitals",
     {"The cat and the hat"},
     false,
     3,
     CaseMode::Capitals,
     {"00000001 AND", "00000001 CAT", "00000001 HAT", "00000002 THE"}},
    {"AllLowercase",
     {"The CAT and THE Hat"},
     false,
     3,
     CaseMode::Lowercase,
     {"00000001 and", "00000001 cat", "00000001 hat", "00000002 the"}},
    {"CapitalsTouchOnlyAsciiLetters",
     {"über straße ähm"},
     false,
     3,
     CaseMode::Capitals,
     {"00000001 äHM", "00000001 STRAßE", "00000001 üBER"}},
    {"LowercaseTouchesOnlyAsciiLetters",
     {"ÜBER STRASSE ÄHM"},
     false,
     3,
     CaseMode::Lowercase,
     {"00000001 Ähm", "00000001 strasse", "00000001 Über"}},
    {"MinimumLengthOne",
     {"a bb a ccc"},
     false,
     1,
     CaseMode::NoChange,
     {"00000001 bb", "00000001 ccc", "00000002 a"}},
    {"MinimumLengthIsInclusive", {"ab abc abcd"}, false, 4, CaseMode::NoChange, {"00000001 abcd"}},
    {"MoreFrequentComesLater",
     {"bb bb bb aa aa cc"},
     false,
     2,
     CaseMode::NoChange,
     {"00000001 cc", "00000002 aa", "00000003 bb"}},
    {"LinesCountTogether",
     {"one two", "two three"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 one", "00000001 three", "00000002 two"}},
    {"TextAfterColonIsIgnored",
     {"keep these: dropped words 42", "more"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 keep", "00000001 more", "00000001 these"}},
    {"DoubleSpacesSeparateOnce",
     {"cat  dog   cat"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 dog", "00000002 cat"}},
    {"TabsBelongToTheWord",
     {"cat\tdog cat"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 cat", "00000001 cat\tdog"}},
    {"TildeJoinsWordsInText",
     {"New~York and New~York again"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 again", "00000001 and", "00000002 New York"}},
    {"FinalRunOfThree",
     {"apple zebra Zebra ZEBRA"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 apple", "00000003 zebra"}},
    {"FinalRunOfTwo",
     {"apple mango Zebra zebra"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 apple", "00000001 mango", "00000002 zebra"}},
    {"FinalSingleToken",
     {"apple APPLE zebra"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 zebra", "00000002 apple"}},
    {"RunIsSpelledAsItsLastToken",
     {"Glossel glossel GLOSSEL gLossel"},
     false,
     3,
     CaseMode::NoChange,
     {"00000004 glossel"}},
    // CAFÉ and café differ after ASCII lower-casing; "cafÉ" comes before "café" by code.
    {"AccentedIsNotTheSameWord",
     {"café cafe CAFÉ"},
     false,
     3,
     CaseMode::NoChange,
     {"00000001 cafe", "00000001 CAFÉ", "00000001 café"}},
    {"DataLines", {"alpha:5", "beta:12"}, true, 3, CaseMode::NoChange, {"00000005 alpha", "00000012 beta"}},
    {"DataLineTakesLastKeptToken",
     {"big red apple:7", "tiny ox:3"},
     true,
     3,
     CaseMode::NoChange,
     {"00000003 tiny", "00000007 apple"}},
    {"DataLineWithoutNumberCountsZero",
     {"gamma:", "delta:x9", "omega:42abc"},
     true,
     3,
     CaseMode::NoChange,
     {"00000000 delta", "00000000 gamma", "00000042 omega"}},
    {"DataLinesAreNotMerged",
     {"word:2", "Word:3"},
     true,
     3,
     CaseMode::NoChange,
     {"00000002 word", "00000003 Word"}},
    {"DataLineWithTilde",
     {"New~York:12", "Oslo:3"},
     true,
     3,
     CaseMode::NoChange,
     {"00000003 Oslo", "00000012 New York"}},
    {"DataLineWithoutKeptTokenGivesNothing",
     {"ox:9", "yak:4"},
     true,
     3,
     CaseMode::NoChange,
     {"00000004 yak"}},
};

class CountWordsCases : public TextTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(CountWordsCases, GiveTheseEntries)
{
    const CountCase& c = GetParam();
    // The lines and settings must be in place before CountWords runs, because it takes everything
    // it needs from the workspace.
    UseLines(Utf8List(c.lines), c.dataMode);
    ws.Settings.WordCutBar = c.wordCut;
    SetCaseMode(ws.Settings, c.caseMode);

    CountWords(ws);

    // Comparing the whole list checks order, spelling, counts and the absence of extra entries in
    // one step.
    EXPECT_EQ(ws.Words.WordEntries, Utf8List(c.entries));
    // The number of entries is meant, not of tokens: "The cat and the hat" has five tokens but
    // four distinct words.
    EXPECT_EQ(ws.Words.DistinctWords, static_cast<int>(c.entries.size()));
    EXPECT_TRUE(ws.Words.AnalysisOK);
    // A successful count must be silent, since a message to the user marks the failure tested
    // further down.
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Text, CountWordsCases, ::testing::ValuesIn(kCountCases), CaseName());

// ---- No words at all

struct NoWordsCase
{
    const char* name;
    std::vector<const char*> lines;
    bool dataMode;
    int wordCut;
};

// Each row reaches zero words in its own way: three-letter words under a minimum of 4, no lines,
// nothing but spaces, a colon that leaves just "ab", and data lines whose words are too short even
// though their numbers are valid.
const NoWordsCase kNoWordsCases[] = {
    {"AllShorterThanMinimum", {"The cat and the hat"}, false, 4},
    {"NoLines", {}, false, 3},
    {"OnlySpaces", {"", "    "}, false, 1},
    {"OnlyAfterColon", {"ab: long words here"}, false, 3},
    {"DataLinesWithShortWords", {"ox:5", "yo:7"}, true, 3},
};

class NoWordsCases : public TextTest, public ::testing::WithParamInterface<NoWordsCase>
{
};

TEST_P(NoWordsCases, WarnAndMarkAnalysisFailed)
{
    const NoWordsCase& c = GetParam();
    UseLines(Utf8List(c.lines), c.dataMode);
    ws.Settings.WordCutBar = c.wordCut;
    // An entry left from an earlier count is planted here, so a failing count that returns without
    // clearing the list is caught by the last check.
    ws.Words.WordEntries = {QStringLiteral("00000001 stale")};

    CountWords(ws);

    // This has to be an ASSERT: the checks below index messages[0], which would be out of range if
    // no message had come.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(host.messages[0].text, InterfaceLines({201, 202, 203}));
    // Two line breaks mean three lines, one for each interface text, so a joined message that lost
    // its breaks would fail.
    EXPECT_EQ(host.messages[0].text.count(QLatin1Char('\n')), 2);
    EXPECT_FALSE(ws.Words.AnalysisOK);
    EXPECT_EQ(ws.Words.DistinctWords, 0);
    EXPECT_TRUE(ws.Words.WordEntries.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Text, NoWordsCases, ::testing::ValuesIn(kNoWordsCases), CaseName());

// ---- What a successful count tells the rest of the program

using CountEffects = TextTest;

TEST_F(CountEffects, CaptionStatusAndAmountMaximum)
{
    UseLines({QStringLiteral("The cat and the hat")});
    ws.Words.AnalysisOK = false; // a failed count before must not stick

    CountWords(ws);

    EXPECT_TRUE(ws.Words.AnalysisOK);
    EXPECT_EQ(ws.Words.DistinctWords, 4);
    // The upper limit of the amount follows the number of distinct words, here 4, as long as
    // IncreaseAmount is off.
    EXPECT_EQ(ws.Settings.AmountBarMax, 4);
    EXPECT_EQ(ShownText(Shown::DistinctWords), Interface(21) + QStringLiteral(": 4"));
    EXPECT_EQ(ShownText(Shown::Status), Interface(61));
}

TEST_F(CountEffects, OverrideAmountMultipliesMaximumByHundred)
{
    QStringList words;
    // Builds 40 different three-letter words by counting in base 26 after the "w": i = 0 gives
    // "waa", 25 gives "waz", 26 gives "wba" and 39 gives "wbn". No two merge, so the distinct
    // count is exactly 40.
    for (int i = 0; i < 40; ++i)
        words.append(QStringLiteral("w%1%2").arg(QChar(u'a' + i / 26)).arg(QChar(u'a' + i % 26)));
    const QStringList lines = {words.join(QLatin1Char(' '))};

    // Both settings run on the same workspace with the same text, so the maximum has to follow the
    // setting even though the words do not change.
    for (const bool increase : {false, true}) {
        SCOPED_TRACE(increase);
        UseLines(lines);
        ws.Settings.IncreaseAmount = increase;
        CountWords(ws);
        EXPECT_EQ(ws.Words.DistinctWords, 40);
        // With the setting on, 40 words give 40 * 100 = 4000; the distinct count above stays 40
        // either way.
        EXPECT_EQ(ws.Settings.AmountBarMax, increase ? 4000 : 40);
    }
}

TEST_F(CountEffects, BendTextIsLongestWordFirstInOrder)
{
    struct Case
    {
        const char* line;
        const char* longest;
    };
    // Length decides first: "elephant" with 8 letters beats "giraffe" with 7, although "giraffe"
    // occurs twice. In the last row the tilde has already become a space, and "New York" with 8
    // characters beats "London" with 6.
    const Case cases[] = {
        {"cat horse dog", "horse"},
        // Equal lengths: the entries are ordered by count first, so the rarer word comes first.
        {"mouse mouse horse", "horse"},
        {"horse horse mouse", "mouse"},
        {"tiny giraffe giraffe elephant", "elephant"},
        {"New~York London", "New York"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UseLines({U(c.line)});
        CountWords(ws);
        EXPECT_EQ(ws.BendText, U(c.longest));
    }
}

// ---- One collation sort: the entries come out as a full sort of them would order them

using CountOrder = TextTest;

TEST_F(CountOrder, EntriesAreInTheOrderAFullSortOfThemGives)
{
    // Case variants that merge, accents, digits, punctuation, non-Latin scripts and many equal
    // counts, whose order the word order decides.
    UseLines({QStringLiteral("Apple apple APPLE äpple Äpple apfel Zebra zebra zèbre 12abc 12ABC 9lives"),
              QStringLiteral("naïve naive NAIVE résumé resume Resume co-op coop co_op \"quoted\" quoted"),
              QStringLiteral("straße strasse STRASSE Ωmega ωmega мир Мир 世界 apple Zebra zèbre"),
              QStringLiteral("the the the and and of of to in 12abc résumé Ωmega мир мир 9lives 9Lives"),
              QStringLiteral("b B a A c C aa AA ab Ab ba BA ~tilde~word tilde~word x-y x_y x.y")});
    // With a minimum of 1 the single letters of the last line count too, which adds many entries
    // of equal count.
    ws.Settings.WordCutBar = 1;
    CountWords(ws);
    // Guards the comparison below, which would pass trivially on an empty or very short list.
    ASSERT_GE(ws.Words.WordEntries.size(), 40);
    QStringList fully = ws.Words.WordEntries;
    // Sorts the complete entries, count digits included. The counts are padded to eight digits, so
    // ordering them as text also orders them as numbers.
    WordOrder().Sort(fully);
    EXPECT_EQ(ws.Words.WordEntries, fully);
}

// ---- What counting does to the working text

using CountWorkingText = TextTest;

TEST_F(CountWorkingText, DoubleSpacesAreHalvedOnceAndStoredBack)
{
    // Each pair of spaces becomes one in a single pass: four spaces give two, and three give two
    // because the odd one remains. The gaps that are still wide must not produce empty words.
    UseLines({QStringLiteral("aaa    bbb"), QStringLiteral("ccc   ddd"), QStringLiteral("eee  fff")});
    ws.LineCount = 2; // only lines 1..LineCount are read

    CountWords(ws);

    // The third line lies beyond LineCount, so it keeps both its spaces, and its words are missing
    // from the entries below.
    EXPECT_EQ(ws.WorkingText, QStringList({QStringLiteral("aaa  bbb"), QStringLiteral("ccc  ddd"),
                                           QStringLiteral("eee  fff")}));
    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({QStringLiteral("00000001 aaa"), QStringLiteral("00000001 bbb"),
                           QStringLiteral("00000001 ccc"), QStringLiteral("00000001 ddd")}));
}

// A long text is counted in two halves at once: the counts, the halving of double spaces and the
// words with "~" must come out as for one pass over every line.
TEST_F(CountWorkingText, LongTextCountsEveryLineOnce)
{
    // 9002 lines, a multiple of 7, so each of the words w0 to w6 occurs exactly 1286 times.
    constexpr int kLines = 7 * 1286;
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines.append(QStringLiteral("w%1  Common common New~York").arg(i % 7));
    UseLines(lines);
    // Needed to keep "w0" to "w6", which have just two characters.
    ws.Settings.WordCutBar = 1;

    CountWords(ws);

    // The expected list is built in final order: the seven numbered words with 1286 each, then
    // "New York" with 9002, then "common" with 18004, because every line holds it twice in two
    // spellings. A line skipped or read twice where the halves meet would change these numbers.
    QStringList expected;
    for (int k = 0; k < 7; ++k)
        expected.append(WordEntry(kLines / 7, QStringLiteral("w%1").arg(k)));
    expected.append(WordEntry(kLines, QStringLiteral("New York")));
    expected.append(WordEntry(2 * kLines, QStringLiteral("common")));
    EXPECT_EQ(ws.Words.WordEntries, expected);
    EXPECT_EQ(ws.WorkingText.first(), QStringLiteral("w0 Common common New~York"));
    // The last index is 9001, and 9001 % 7 = 6, so the last line starts with "w6".
    EXPECT_EQ(ws.WorkingText.last(), QStringLiteral("w%1 Common common New~York").arg((kLines - 1) % 7));
    EXPECT_EQ(ws.WorkingText.filter(QStringLiteral("  ")).size(), 0);
}

// The load counts the text and Start counts it again. Where nothing changed in between, the second
// count takes the first one's entries instead of counting; the result, entries and working text,
// must be what counting again gives, and where something changed it must count again.
struct RecountCase
{
    const char* name;
    const char* specials; // special characters removed at Start
    int change;           // 0 nothing, 1 lower case chosen, 2 a line edited, 3 fewer lines read
    bool restore;         // Start restores the loaded text first, as after loading a file
};

// Whether the loaded text is restored matters even when nothing else changed. The first count
// turns the four spaces in "dog    cat" into two; a second count on that text leaves one, while a
// count on the restored text leaves two again. Reusing the first entries must still give the right
// working text in both situations.
const RecountCase kRecountCases[] = {
    {"NothingChanged", "", 0, false},
    {"NothingChangedLoadedTextRestored", "", 0, true},
    {"SpecialCharacterAbsent", "#", 0, true},
    {"SpecialCharacterPresent", ",", 0, true},
    {"CaseChanged", "", 1, true},
    {"LineEdited", "", 2, false},
    {"LineEditedThenLoadedTextRestored", "", 2, true},
    {"FewerLinesRead", "", 3, false},
};

class RecountCases : public TextTest, public ::testing::WithParamInterface<RecountCase>
{
protected:
    // Loads, changes what the case says, and counts at Start; gives the entries and the text.
    std::pair<QStringList, QStringList> LoadAndStart(Workspace& w, bool forgetFirstCount)
    {
        const RecountCase& c = GetParam();
        // The lines mix runs of two, three and four spaces, a comma, words joined by "~" and words
        // repeated in another case, so a wrongly reused count shows up in the entries or in the
        // text.
        const QStringList lines = {QStringLiteral("Cat,  dog    cat"), QStringLiteral("dog   bird  ~x~y"),
                                   QStringLiteral("Bird"), QStringLiteral("last    line")};
        // WorkingText and LoadedText start out equal; the count rewrites the first, and the
        // restore step below copies the second back over it.
        w.WorkingText = lines;
        w.LoadedText = lines;
        w.LineCount = static_cast<int>(lines.size());
        w.Settings.WordCutBar = 1;
        CountWords(w);
        if (c.change == 1)
            w.Settings.RadioBtn3 = true;
        // Replaces "Bird" on the third line, so the count of "bird" falls from 2 to 1 and "Fish"
        // appears, unless the restore step undoes the edit.
        if (c.change == 2)
            w.WorkingText[2] = QStringLiteral("Fish");
        if (c.change == 3)
            w.LineCount = 2;
        // Comes after the changes on purpose: restoring overwrites an edited line, so that row has
        // to end with the entries of the loaded text.
        if (c.restore)
            w.WorkingText = w.LoadedText;
        // Clearing LastCount between the two counts leaves the second one nothing to reuse, which
        // makes it the reference for a real recount.
        if (forgetFirstCount)
            w.LastCount = {};
        // Special characters are taken out of the text only while this flag is set, so it is
        // raised for the second count alone.
        w.RunInProgress = true;
        w.PuncEdit = U(c.specials);
        CountWords(w);
        w.RunInProgress = false;
        return {w.Words.WordEntries, w.WorkingText};
    }
};

TEST_P(RecountCases, CountingAgainGivesWhatCountingAfreshGives)
{
    // The reference workspace gets its own host, declared first because locals are destroyed in
    // reverse order and the workspace is built on it.
    RecordingHost otherHost;
    Workspace afresh{otherHost};
    // Both calls take the same steps and differ only in the flag that forgets the first count, so
    // any difference in the results comes from reusing it.
    const auto expected = LoadAndStart(afresh, true);
    const auto counted = LoadAndStart(ws, false);
    EXPECT_EQ(counted.first, expected.first);
    EXPECT_EQ(counted.second, expected.second);
    // Reuse must also leave the values derived from the entries as a real count does, not just the
    // entries themselves.
    EXPECT_EQ(ws.Words.DistinctWords, afresh.Words.DistinctWords);
    EXPECT_EQ(ws.BendText, afresh.BendText);
}

INSTANTIATE_TEST_SUITE_P(Text, RecountCases, ::testing::ValuesIn(kRecountCases), CaseName());

struct SpecialCase
{
    const char* name;
    bool runInProgress;
    const char* specials;
    const char* line;
    const char* afterCount;
    std::vector<const char*> entries;
};

// In the first row "cat,dog;cat" becomes "cat dog cat", so "cat" counts twice; outside a run the
// same line stays one single word. The emoji takes two UTF-16 units in a QString, yet just one
// space may remain in its place after the count.
const SpecialCase kSpecialCases[] = {
    {"RemovedDuringRun", true, ",;", "cat,dog;cat", "cat dog cat", {"00000001 dog", "00000002 cat"}},
    {"KeptOutsideRun", false, ",;", "cat,dog;cat", "cat,dog;cat", {"00000001 cat,dog;cat"}},
    {"CharacterOutsideBasicPlane", true, "😀", "cat😀dog", "cat dog", {"00000001 cat", "00000001 dog"}},
    {"LettersToo",
     true,
     "xé",
     "axbxcéd",
     "a b c d",
     {"00000001 a", "00000001 b", "00000001 c", "00000001 d"}},
    {"NothingToRemove", true, "", "cat,dog", "cat,dog", {"00000001 cat,dog"}},
};

class SpecialCharacterCases : public TextTest, public ::testing::WithParamInterface<SpecialCase>
{
};

TEST_P(SpecialCharacterCases, ReplacedBySpaces)
{
    const SpecialCase& c = GetParam();
    UseLines({U(c.line)});
    // The row with the letters "xé" leaves words of one character, which a higher minimum would
    // drop.
    ws.Settings.WordCutBar = 1;
    ws.RunInProgress = c.runInProgress;
    ws.PuncEdit = U(c.specials);

    CountWords(ws);

    EXPECT_EQ(ws.WorkingText, QStringList({U(c.afterCount)}));
    EXPECT_EQ(ws.LoadedText, QStringList({U(c.line)})) << "the loaded text is what a run restores";
    EXPECT_EQ(ws.Words.WordEntries, Utf8List(c.entries));
}

INSTANTIATE_TEST_SUITE_P(Text, SpecialCharacterCases, ::testing::ValuesIn(kSpecialCases), CaseName());

// ---- Other sources of the word list

using OtherWordLists = TextTest;

TEST_F(OtherWordLists, EditedValuesComeFromOverviewGrid)
{
    UseLines({QStringLiteral("text that must not be counted")});
    // Switches the source of the words from the text to the grid, so the line set above must leave
    // no trace in the entries.
    ws.Settings.EditBox = true;
    // Limits how many grid rows are read: rows 1 to 3 count, and row 4 is filled to show that it
    // is left out.
    ws.Settings.AmountBar = 3;
    ws.StringGrid.Resize(5, 5);
    // Column 1 holds the word and column 2 its count; row 0 is left unset and gives no entry.
    ws.StringGrid.SetRow(1, {QStringLiteral("1"), QStringLiteral("glossel"), QStringLiteral("7")});
    // A count that is not a number becomes 1, which puts "New York" first in the result.
    ws.StringGrid.SetRow(2, {QStringLiteral("2"), QStringLiteral("New York"), QStringLiteral("many")});
    // Spaces around the number are ignored, so " 12 " is read as 12.
    ws.StringGrid.SetRow(3, {QStringLiteral("3"), QStringLiteral("ab"), QStringLiteral(" 12 ")});
    ws.StringGrid.SetRow(4, {QStringLiteral("4"), QStringLiteral("beyond amount"), QStringLiteral("99")});

    CountWords(ws);

    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({QStringLiteral("00000001 New York"), QStringLiteral("00000007 glossel"),
                           QStringLiteral("00000012 ab")}));
    EXPECT_EQ(ws.Words.DistinctWords, 3);
    EXPECT_TRUE(ws.Words.AnalysisOK);
}

TEST_F(OtherWordLists, CustomWordRepeatedWithRisingCounts)
{
    // Sets how many times the word is repeated; the counts then run from 1 up to this amount.
    // Unlike in a normal count, equal words are not merged.
    ws.Settings.AmountBar = 3;
    ws.Settings.WordEdit = U("Wörd");

    BuildCustomWordList(ws);

    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({U("00000001 Wörd"), U("00000002 Wörd"), U("00000003 Wörd")}));
    EXPECT_EQ(ws.Words.DistinctWords, 3);
    EXPECT_TRUE(ws.Words.AnalysisOK);
}

TEST_F(OtherWordLists, InvertedWordsAreMirroredWithCountsTenToSixtyOne)
{
    // Covers an empty word, an accented letter, a character stored as a surrogate pair and a word
    // with a space inside.
    const QStringList words = {QString(), U("abc"), U("Zoë"), U("a😀b"), U("New York")};
    const QStringList mirrored = {QString(), U("cba"), U("ëoZ"), U("b😀a"), U("kroY weN")};
    // The arrays must have their size before the loop writes to them by index.
    ws.Words.SizeArrays(static_cast<int>(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i)
        ws.Words.WordTexts[static_cast<size_t>(i)] = words[i];

    InvertWords(ws);

    for (qsizetype i = 0; i < words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ws.Words.WordTexts[static_cast<size_t>(i)], mirrored[i]);
        // Just the bounds are checked, both inclusive, so the test does not depend on which count
        // in the range a word receives.
        EXPECT_GE(ws.Words.WordCounts[static_cast<size_t>(i)], 10);
        EXPECT_LE(ws.Words.WordCounts[static_cast<size_t>(i)], 61);
    }
}

// ---- The special characters a run removes

struct CollectCase
{
    const char* name;
    bool ex1, ex2, ex3, ex4;
    const char* except5;
    // In data mode the colon separates the word from its count, so it must not be among the
    // characters removed.
    bool dataMode;
    const char* expected;
};

// The chosen sets are joined in fixed order with the free set last, and repeated characters are
// not filtered out, as "::" after the fourth set shows. Spaces in the free set are treated as
// separators and dropped, except a leading one: " a b" gives " ab". In data mode the colon
// disappears from the fourth set and from the free set alike.
const CollectCase kCollectCases[] = {
    {"NoneChosen", false, false, false, false, "", false, ""},
    {"FirstSet", true, false, false, false, "", false, "@#$%&!?"},
    {"SetsInOrder", false, true, false, true, "", false, "*_-+=^<>:;\",.'"},
    {"AllSets", true, true, true, true, "", false, "@#$%&!?*_-+=^<>(){[}]|\\/:;\",.'"},
    {"FreeSetLast", true, false, false, false, "x y z", false, "@#$%&!?xyz"},
    {"LeadingSpaceOfFreeSetKept", false, false, false, false, " a b", false, " ab"},
    {"ColonsStayInText", false, false, false, true, "::", false, ":;\",.'::"},
    {"ColonsGoInData", false, false, false, true, "a:b", true, ";\",.'ab"},
    {"UnicodeFreeSet", false, false, false, false, "€ — 😀", false, "€—😀"},
};

class CollectSpecialCases : public TextTest, public ::testing::WithParamInterface<CollectCase>
{
};

TEST_P(CollectSpecialCases, JoinTheChosenSets)
{
    const CollectCase& c = GetParam();
    GenerationSettings& s = ws.Settings;
    s.CBEx1 = c.ex1;
    s.CBEx2 = c.ex2;
    s.CBEx3 = c.ex3;
    s.CBEx4 = c.ex4;
    s.Except5 = U(c.except5);
    ws.DataMode = c.dataMode;

    EXPECT_EQ(CollectSpecialCharacters(ws), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Text, CollectSpecialCases, ::testing::ValuesIn(kCollectCases), CaseName());

// ---- The characters a source file uses

struct CharacterCase
{
    const char* name;
    // Raw bytes instead of text, because the encoding of the file is part of what is tested.
    QByteArray bytes;
    const char* expected;
};

// The result lists each character once, ordered by code: space, "Z" (U+005A), "é" (U+00E9), "€"
// (U+20AC). In the last row the byte E9 followed by a space is not valid UTF-8, so the file is
// read as Windows-1252, where E9 is "é" and 80 is "€".
const CharacterCase kCharacterCases[] = {
    {"OneLine", "ab ba", " ab"},
    {"LinesAreTrimmed", "  xy  \r\nzz\t\n", "xyz"},
    {"EmptyLinesAddNothing", "b\n\n\na\nc", "abc"},
    {"CodeOrder", "\xE2\x82\xAC \xC3\xA9\nZ", " Z\xC3\xA9\xE2\x82\xAC"},
    {"OutsideBasicPlane", "x\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80"},
    {"Windows1252File", "caf\xE9 \x80", " acf\xC3\xA9\xE2\x82\xAC"},
};

class AnalyseCharacterCases : public TextTest, public ::testing::WithParamInterface<CharacterCase>
{
protected:
    // A member, so the folder lasts as long as the fixture and the file is still there when the
    // analysis reads it.
    TempDir dir;
};

TEST_P(AnalyseCharacterCases, ListEveryCharacterOnce)
{
    const CharacterCase& c = GetParam();
    // This text differs from the file's content, so the final checks notice if the analysis
    // replaces the loaded lines or the entries.
    UseLines({QStringLiteral("the loaded text"), QStringLiteral("stays")});
    ws.Words.WordEntries = {QStringLiteral("00000001 kept")};
    ws.CurrentTextFile = dir.Write(QStringLiteral("source.txt"), c.bytes);

    AnalyseEachCharacter(ws);

    EXPECT_EQ(ws.UsedChars, U(c.expected));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ws.WorkingText, QStringList({QStringLiteral("the loaded text"), QStringLiteral("stays")}));
    EXPECT_EQ(ws.Words.WordEntries, QStringList({QStringLiteral("00000001 kept")}));
}

INSTANTIATE_TEST_SUITE_P(Text, AnalyseCharacterCases, ::testing::ValuesIn(kCharacterCases), CaseName());

TEST_F(OtherWordLists, AnalysingMissingFileNamesIt)
{
    const TempDir dir;
    // The path is formed but no file is written there, so opening it has to fail.
    ws.CurrentTextFile = dir.File(QStringLiteral("gone.txt"));
    AnalyseEachCharacter(ws);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("gone.txt")));
}

TEST_F(OtherWordLists, ChangedSpecialCharactersRestoreTextBeforeNextRun)
{
    EditExclusionsCharacters(ws);
    EXPECT_TRUE(ws.RestoreTextPending);

    // Reset by hand, so that the last check proves TransferUsedCharacters sets the flag itself.
    ws.RestoreTextPending = false;
    // The leading space has to arrive unchanged in Except5: CollectSpecialCharacters keeps a space
    // only at the front of that set.
    ws.UsedChars = QStringLiteral(" ,.");
    TransferUsedCharacters(ws);
    EXPECT_EQ(ws.Settings.Except5, QStringLiteral(" ,."));
    EXPECT_TRUE(ws.RestoreTextPending);
}

// ---- Entries and data lines, piece by piece

TEST(WordEntries, FormatAndParts)
{
    struct Case
    {
        long long count;
        const char* word;
        const char* entry;
    };
    // Counts are limited to the eight digits an entry has room for: 123456789 becomes 99999999 and
    // -3 becomes 0. A wider number or a minus sign would break the rule that text order equals
    // numeric order.
    const Case cases[] = {
        {5, "alpha", "00000005 alpha"},
        {12, "New York", "00000012 New York"},
        {0, "zero", "00000000 zero"},
        {99999999, "most", "99999999 most"},
        {123456789, "beyond", "99999999 beyond"},
        {-3, "below", "00000000 below"},
        {7, "", "00000007 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QString entry = WordEntry(c.count, U(c.word));
        EXPECT_EQ(entry, U(c.entry));
        // The word is everything after the space that follows the digits, so "New York" keeps its
        // own space and an empty word comes back empty.
        EXPECT_EQ(EntryWord(entry), U(c.word));
        EXPECT_EQ(EntryCount(entry), std::clamp(c.count, 0LL, 99999999LL));
    }
}

TEST(WordEntries, SplitDataLineKeepsTextBeforeFirstColon)
{
    struct Case
    {
        const char* line;
        int count;
        const char* kept;
    };
    // The number is read right after the first colon and ends at the first non-digit: "word:17abc"
    // gives 17, while "a:b:7" gives 0 because "b" follows. Without a colon the line stays whole
    // and the 42 in it is not taken as a count.
    const Case cases[] = {
        {"alpha:5", 5, "alpha"}, {"New~York:12", 12, "New~York"}, {"no colon 42", 0, "no colon 42"},
        {"empty:", 0, "empty"},  {"word:abc", 0, "word"},         {"word:17abc", 17, "word"},
        {"a:b:7", 0, "a"},       {"two:3:4", 3, "two"},           {":9", 9, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A modifiable copy, because SplitDataLine returns the count and also shortens the line it
        // is given to the part before the colon.
        QString line = U(c.line);
        EXPECT_EQ(SplitDataLine(line), c.count);
        EXPECT_EQ(line, U(c.kept));
    }
}

TEST(WordEntries, ReverseKeepsSurrogatePairs)
{
    EXPECT_EQ(ReverseWord(U("abc")), U("cba"));
    // Reversing unit by unit would swap the two halves of the emoji and leave an invalid string,
    // so the pair has to move as one.
    EXPECT_EQ(ReverseWord(U("x😀y")), U("y😀x"));
    EXPECT_EQ(ReverseWord(QString()), QString());
    // U+FEFF that comes to the front stays a character.
    EXPECT_EQ(ReverseWord(QStringLiteral("ab") + QChar(0xFEFF)), QChar(0xFEFF) + QStringLiteral("ba"));
}

} // namespace
