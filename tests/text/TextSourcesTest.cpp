// Bringing a text file in as the source: what is loaded, what is refused, the encodings and line
// ends, the data-file detection, and the cleaning of fetched page lines.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <string>
#include <vector>

namespace {

using ::PrintTo; // names the table cases in failure output

// Turns a table's UTF-8 literals into Qt strings through U, keeping their order. Empty literals
// stay as empty lines and an empty vector gives an empty list, both of which the data-file table
// relies on.
QStringList Utf8List(const std::vector<const char*>& items)
{
    QStringList list;
    for (const char* item : items)
        list.append(U(item));
    return list;
}

const QStringList kPrevious = {QStringLiteral("previous text"), QStringLiteral("stays here")};

// Starts each test with kPrevious as the loaded text, so that a refused file can be told from a
// loaded one. GoogleTest builds a new fixture for each test, and with it a new workspace and
// folder.
class ReadTextTest : public TextTest
{
protected:
    ReadTextTest() { UseLines(kPrevious); }

    // Nothing of the workspace changed and the window was not told of a new file.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(ws.WorkingText, kPrevious);
        EXPECT_EQ(ws.LoadedText, kPrevious);
        EXPECT_EQ(ws.LineCount, 2);
        // ShownText gives an empty string for a place the host has no record of, so these two
        // checks hold as long as no load has succeeded earlier in the same test.
        EXPECT_EQ(ShownText(Shown::WindowTitle), QString());
        EXPECT_EQ(ShownText(Shown::TextFile), QString());
    }

    TempDir dir;
};

// ---- A file that loads

TEST_F(ReadTextTest, LoadsLinesCountsAndTellsTheWindow)
{
    const QString name = U("Wörter – Probe.txt");
    const QString path = dir.Write(name, "The cat and the hat\nThe hat is red\n");

    ASSERT_TRUE(ReadText(ws, path));

    const QStringList lines = {QStringLiteral("The cat and the hat"), QStringLiteral("The hat is red")};
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ws.WorkingText, lines);
    EXPECT_EQ(ws.LoadedText, lines);
    EXPECT_EQ(ws.LineCount, 2);
    EXPECT_FALSE(ws.DataMode);
    EXPECT_EQ(ws.LoadedEncoding, TextEncoding::Utf8);
    // Each entry is a count padded to eight digits and then the word, so sorting as text also
    // sorts by count. "The" and "the" are counted together, two from the first line and one from
    // the second, giving 3. The word "is" gets no entry.
    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({QStringLiteral("00000001 and"), QStringLiteral("00000001 cat"),
                           QStringLiteral("00000001 red"), QStringLiteral("00000002 hat"),
                           QStringLiteral("00000003 the")}));
    EXPECT_EQ(ws.FreqGrid.RowCount(), 6);
    EXPECT_EQ(ws.Settings.AmountBar, 5);
    EXPECT_EQ(SettingCaption(QStringLiteral("AmountBar")), Interface(7) + QStringLiteral(": 5"));
    EXPECT_EQ(ShownText(Shown::TextFile), QStringLiteral(" ") + name);
    EXPECT_EQ(ShownText(Shown::TextType), QStringLiteral(" Text "));
    EXPECT_EQ(ShownText(Shown::LineCount), Interface(19) + QStringLiteral(": 2"));
    EXPECT_EQ(ShownText(Shown::WindowTitle), ws.ProgramTitle + QStringLiteral(" - ") + name);
}

TEST_F(ReadTextTest, AmountFollowsDistinctWordsUpTo250)
{
    struct Case
    {
        int distinct;
        bool increase;
        int amount;
    };
    // Up to 250 distinct words the amount equals their number; 600 words are held at 250. With
    // IncreaseAmount set, three words still give 250. The cases share one workspace, so the last
    // one also shows the amount going down again, from 250 to 1.
    const Case cases[] = {
        {40, false, 40}, {600, false, 250}, {250, false, 250}, {3, true, 250}, {1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distinct);
        QByteArray text;
        // Spells i as three base-26 letters after a w, so that no two words are alike: i = 27
        // gives 0, 1, 1 and thus wabb. Three letters last for 17576 words, far above the 600 used.
        for (int i = 0; i < c.distinct; ++i)
            text += "w" + QByteArray(1, static_cast<char>('a' + i / 676)) +
                    QByteArray(1, static_cast<char>('a' + i / 26 % 26)) +
                    QByteArray(1, static_cast<char>('a' + i % 26)) + "\n";
        text += "\n"; // at least two lines
        ws.Settings.IncreaseAmount = c.increase;
        ASSERT_TRUE(ReadText(ws, dir.Write(QStringLiteral("words.txt"), text)));
        EXPECT_EQ(ws.Words.DistinctWords, c.distinct);
        EXPECT_EQ(ws.Settings.AmountBar, c.amount);
        EXPECT_EQ(SettingCaption(QStringLiteral("AmountBar")),
                  Interface(7) + QStringLiteral(": %1").arg(c.amount));
    }
}

TEST_F(ReadTextTest, DataFileLosesEmptyLinesAndSpaceAfterColon)
{
    // Each filled line is a name, a colon and a number, so the file is taken as data: the two
    // empty lines go and "alpha: 5" becomes "alpha:5", which leaves three of the five lines.
    const QString path = dir.Write(QStringLiteral("data.txt"), "\nalpha: 5\n\nbeta: 12\nNew~York: 3\n");

    ASSERT_TRUE(ReadText(ws, path));

    const QStringList lines = {QStringLiteral("alpha:5"), QStringLiteral("beta:12"),
                               QStringLiteral("New~York:3")};
    EXPECT_TRUE(ws.DataMode);
    EXPECT_EQ(ShownText(Shown::TextType), QStringLiteral(" Data "));
    EXPECT_EQ(ws.WorkingText, lines);
    EXPECT_EQ(ws.LoadedText, lines);
    EXPECT_EQ(ws.LineCount, 3);
    // In data mode the number in the line becomes the count, so New~York:3 gives 00000003. The
    // tilde stays in the text and turns into a space in the word entry.
    EXPECT_EQ(ws.Words.WordEntries,
              QStringList({QStringLiteral("00000003 New York"), QStringLiteral("00000005 alpha"),
                           QStringLiteral("00000012 beta")}));
    EXPECT_EQ(ShownText(Shown::LineCount), Interface(19) + QStringLiteral(": 3"));
}

TEST_F(ReadTextTest, TextFileKeepsSpaceAfterColon)
{
    const QString path = dir.Write(QStringLiteral("text.txt"), "Note: glossel words\nplain words here\n");
    ASSERT_TRUE(ReadText(ws, path));
    EXPECT_FALSE(ws.DataMode);
    EXPECT_EQ(ws.WorkingText,
              QStringList({QStringLiteral("Note: glossel words"), QStringLiteral("plain words here")}));
}

// ---- Files that do not load

// Lines of four words, the last line padded with spaces to the size asked for.
QByteArray TextOfSize(qsizetype size)
{
    // 24 bytes with the line end. For 1000001 bytes, 41666 whole lines make 999984 and 17 spaces
    // fill the rest; for 1000000 it is 16 spaces.
    const QByteArray line = "glossel words grow here\n";
    QByteArray text;
    text.reserve(size);
    while (text.size() + line.size() <= size)
        text += line;
    text += QByteArray(size - text.size(), ' ');
    return text;
}

struct LargeCase
{
    const char* name;
    bool firstActivationDone;
    qsizetype size;
    std::vector<MessageAnswer> answers;
    bool asked;
    bool loaded;
};

// The limit lies between the two sizes: 1000000 bytes load without a question, one byte more asks.
// Before the first activation even the larger file loads unasked.
const LargeCase kLargeCases[] = {
    {"DeclinedLeavesAllAsItWas", true, 1000001, {MessageAnswer::No}, true, false},
    {"AcceptedLoads", true, 1000001, {MessageAnswer::Yes}, true, true},
    {"NotAskedBeforeFirstActivation", false, 1000001, {}, false, true},
    {"NotAskedAtExactlyOneMillionBytes", true, 1000000, {}, false, true},
};

class LargeFileCases : public ReadTextTest, public ::testing::WithParamInterface<LargeCase>
{
};

TEST_P(LargeFileCases, AskBeforeLoading)
{
    const LargeCase& c = GetParam();
    ws.FirstActivationDone = c.firstActivationDone;
    host.answers.assign(c.answers.begin(), c.answers.end());
    const QString path = dir.Write(QStringLiteral("large.txt"), TextOfSize(c.size));

    EXPECT_EQ(ReadText(ws, path), c.loaded);

    if (c.asked) {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Confirmation);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(host.messages[0].text, MessagesLines({44, 45, 46}));
    } else {
        EXPECT_TRUE(host.messages.empty());
    }
    if (c.loaded) {
        // Rounds up so that the padded last line counts too: (1000001 + 23) / 24 gives 41667,
        // which is 41666 whole lines and the one of spaces.
        EXPECT_EQ(ws.LineCount, (c.size + 23) / 24);
        EXPECT_EQ(ws.Words.WordEntries.size(), 4);
    } else {
        ExpectUnchanged();
    }
}

INSTANTIATE_TEST_SUITE_P(Text, LargeFileCases, ::testing::ValuesIn(kLargeCases), CaseName());

// A text with nothing in it is refused, and says so; a text of one line is counted.
TEST_F(ReadTextTest, AnEmptyTextIsRefusedAndOneLineIsCounted)
{
    // No bytes, a lone line end, blanks with mixed line ends, and a byte order mark alone. These
    // must run before the one-line loop, since ExpectUnchanged looks for the starting text, which
    // the first successful load replaces.
    const QByteArray empty[] = {"", "\n", "  \r\n\t\n", "\xEF\xBB\xBF"};
    for (const QByteArray& bytes : empty) {
        SCOPED_TRACE(bytes.toStdString());
        host.messages.clear();
        const QString path = dir.Write(QStringLiteral("empty.txt"), bytes);
        EXPECT_FALSE(ReadText(ws, path));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(host.messages[0].text, ws.Lang(SectionMessages(), 103) + QLatin1Char('\n') + path);
        ExpectUnchanged();
    }
    // The same line without a line end, with CR LF, and with a byte order mark and LF. Neither a
    // closing line end nor the mark may add a line, so each counts as one.
    const QByteArray oneLine[] = {"only one line of words, only one", "only one line of words, only one\r\n",
                                  "\xEF\xBB\xBFonly one line of words, only one\n"};
    for (const QByteArray& bytes : oneLine) {
        SCOPED_TRACE(bytes.toStdString());
        host.messages.clear();
        EXPECT_TRUE(ReadText(ws, dir.Write(QStringLiteral("line.txt"), bytes)));
        EXPECT_TRUE(host.messages.empty());
        EXPECT_EQ(ws.LineCount, 1);
        EXPECT_GE(ws.Words.DistinctWords, 4);
    }
}

TEST_F(ReadTextTest, FileThatCannotBeOpenedIsNamed)
{
    // A name in the folder that was not written, and the folder itself, which exists but cannot be
    // read as a file.
    const QString paths[] = {dir.File(U("nowhere ö.txt")), dir.Path()};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        host.messages.clear();
        EXPECT_FALSE(ReadText(ws, path));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(host.messages[0].text.contains(path));
        ExpectUnchanged();
    }
}

// ---- Is it a data file?

struct DetectCase
{
    const char* name;
    std::vector<const char*> lines;
    bool dataMode;
    std::vector<const char*> after;
};

// Empty lines are dropped up to the first text line, which ends the scan and leaves the rest
// untouched: in ScanStopsAfterFirstTextLine two go before hello and the two after it stay. Whole
// numbers may have spaces round them, while a fraction or a line of blanks is text. With no text
// line found the answer is data, even for an empty list.
const DetectCase kDetectCases[] = {
    {"DataLinesLoseEveryEmptyLine", {"", "a:1", "", "", "b:2", ""}, true, {"a:1", "b:2"}},
    {"WholeNumbersAreDataLines", {"", "12", " 42 ", "a:3"}, true, {"12", " 42 ", "a:3"}},
    {"ScanStopsAfterFirstTextLine",
     {"", "a:1", "", "hello", "", "b:2", ""},
     false,
     {"a:1", "hello", "", "b:2", ""}},
    {"TextFromTheStart", {"hello", "", "x:1"}, false, {"hello", "", "x:1"}},
    {"FractionIsText", {"a:1", "4.5", ""}, false, {"a:1", "4.5", ""}},
    {"BlankLineIsText", {"a:1", "   ", ""}, false, {"a:1", "   ", ""}},
    {"ColonAnywhereMakesDataLine", {"what: ever text", "x"}, false, {"what: ever text", "x"}},
    {"NothingAtAll", {}, true, {}},
    {"OnlyEmptyLines", {"", "", ""}, true, {}},
};

class DetectDataCases : public TextTest, public ::testing::WithParamInterface<DetectCase>
{
};

TEST_P(DetectDataCases, DecideAndDropEmptyLines)
{
    const DetectCase& c = GetParam();
    // Starts in the opposite mode, with the pending flag false, so that neither check can pass
    // unless DetectDataFile sets the value itself.
    UseLines(Utf8List(c.lines), !c.dataMode);
    ws.RestoreTextPending = false;

    DetectDataFile(ws);

    EXPECT_EQ(ws.DataMode, c.dataMode);
    EXPECT_EQ(ws.WorkingText, Utf8List(c.after));
    EXPECT_TRUE(ws.RestoreTextPending);
    EXPECT_EQ(ShownText(Shown::TextType), c.dataMode ? QStringLiteral(" Data ") : QStringLiteral(" Text "));
}

INSTANTIATE_TEST_SUITE_P(Text, DetectDataCases, ::testing::ValuesIn(kDetectCases), CaseName());

// ---- Cleaning a fetched line

struct CleanCase
{
    const char* name;
    const char* line;
    const char* cleaned; // empty: dropped
};

// Markup words and non-letters turn into spaces, and runs of spaces shrink to one. A leading space
// is dropped, a trailing one stays, and a result shorter than two characters becomes empty. Markup
// matches inside words, so strings loses tr and gives "s ings". Order matters: tdiv loses div
// first and leaves t, whereas taking td first would leave iv.
const CleanCase kCleanCases[] = {
    {"NonLettersBecomeSpaces", "Tables & chairs 2019", "Tables chairs "},
    {"TwoCharactersAreKept", "a1", "a "},
    {"OneLetterIsDropped", "x", ""},
    {"OnlyDigitsAreDropped", "2019", ""},
    {"EmptyIsDropped", "", ""},
    {"MarkupInsideWords", "strings", "s ings"},
    {"MarkupWordsAreCaseSensitive", "Script DIV ul TABLE", "Script DIV ul TABLE"},
    {"UpperCaseListsAreMarkup", "ULTRA LIGHT", "TRA GHT"},
    {"Tags", "<div class=\"x\">Hello</div>", "x Hello "},
    {"WholeTagLineIsDropped", "<html><body><br/></body></html>", ""},
    {"MarkupInListOrder", "tdiv", "t "},
    {"OnlyOneLeadingSpaceDropped", "\t\tword\t", "word "},
    {"LatinOneLettersAreNotLetters", "naïve café", "na ve caf "},
    {"BeyondLatinOneIsKept", "€uro Ωmega ☃", "€uro Ωmega ☃"},
    {"AddressesLoseTheirParts", "see http://www.example.org/link.css", "see example org "},
    {"EntitiesGo", "a&nbsp;b", "a b"},
};

class CleanFetchedCases : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(CleanFetchedCases, KeepOnlyLetterText)
{
    const CleanCase& c = GetParam();
    EXPECT_EQ(CleanFetchedLine(U(c.line)), U(c.cleaned));
}

INSTANTIATE_TEST_SUITE_P(Text, CleanFetchedCases, ::testing::ValuesIn(kCleanCases), CaseName());

// ---- The built-in text

TEST(EmergencyTextTest, IsTextToCountWithoutDataLines)
{
    // The host is declared before the workspace that is built on it, so it is destroyed after it.
    RecordingHost host;
    Workspace ws(host);
    UseEmergencyText(ws);
    EXPECT_GE(ws.WorkingText.size(), 2);
    EXPECT_EQ(ws.LoadedText, ws.WorkingText);
    EXPECT_EQ(ws.LineCount, ws.WorkingText.size());
    EXPECT_FALSE(ws.DataMode);
    CountWords(ws);
    EXPECT_TRUE(ws.Words.AnalysisOK);
    EXPECT_GT(ws.Words.DistinctWords, 10);
}

} // namespace
