// The supersize analysis: its tokens and output lines against a literal reading of the rules
// (whole file in lines, characters deleted, cut at spaces, sorted, grouped), on real text and on
// every encoding, at every chunk size and number of parts; its log, its stop and its output file.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "base/TextFile.h"
#include "base/Clock.h"
#include "text/Supersize.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

using ::PrintTo;

// The rules read literally: every line of the whole file, the characters deleted, "  " made " ",
// cut at spaces, the tokens sorted, runs equal after ASCII lower-casing counted.
QStringList ReferenceLines(const QString& path, const QString& characters)
{
    const Result<TextFileContents> file = ReadTextFile(path);
    // EXPECT is used because an ASSERT returns without a value, which does not compile in a
    // function that returns a list.
    EXPECT_TRUE(file.Ok());
    // Works on whole code points, so a character stored as a surrogate pair is deleted as one and
    // not by halves.
    const QList<uint> deleted = characters.toUcs4();
    QStringList tokens;
    for (const QString& line : file.Value().lines) {
        QList<uint> kept;
        for (uint code : line.toUcs4())
            if (!deleted.contains(code))
                kept.append(code);
        QString cleaned = FromCodePoints(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
        cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
        // Empty pieces come from runs of spaces that the single replacement pass left over, and
        // from spaces at either end of a line.
        for (const QString& piece : cleaned.split(QLatin1Char(' ')))
            if (!piece.isEmpty())
                tokens.append(piece);
    }
    // The grouping below compares neighbours only, so words that differ just in ASCII case must be
    // brought together first.
    WordOrder().Sort(tokens);
    QStringList lines;
    qsizetype i = 0;
    // Here i marks the start of a run and j the first token behind it. For the sorted tokens cat,
    // hat, The, the, the last run has i = 2 and j = 4 and gives "the: 2".
    while (i < tokens.size()) {
        const QString lowered = AsciiLower(tokens[i]);
        qsizetype j = i + 1;
        while (j < tokens.size() && AsciiLower(tokens[j]) == lowered)
            ++j;
        lines.append(QStringLiteral("%1: %2").arg(AsciiLower(tokens[j - 1])).arg(j - i));
        i = j;
    }
    return lines;
}

// Goes through the program's own reader, so tests compare lines and need not care about the
// output's encoding or line breaks.
QStringList OutputLines(const QString& path)
{
    const Result<TextFileContents> file = ReadTextFile(path);
    EXPECT_TRUE(file.Ok()) << path.toStdString();
    return file.Value().lines;
}

// Gives each test its own folder, since the analysis writes its result beside the source. Analyse
// runs the counting directly; the tests of the log, the button and stopping call AnalyseSuperFile
// instead.
class SupersizeTest : public TextTest
{
protected:
    TempDir temp;

    QString Source(const QString& name, const QByteArray& bytes) { return temp.Write(name, bytes); }

    // The source is handed over through the workspace, not as an argument, so SuperFile still
    // names this file afterwards.
    bool Analyse(const QString& path, SupersizeOptions options = {})
    {
        ws.SuperFile = path;
        return RunSupersizeAnalysis(ws, options);
    }

    // The log without its time stamps.
    QStringList LogTexts() const
    {
        QStringList texts;
        // The stamp "13:05:09" takes eight characters and two spaces follow, so the text starts at
        // index 10.
        for (const QString& line : ws.SuperLog)
            texts.append(line.mid(10));
        return texts;
    }
};

// ---- Output path

TEST(SupersizeOutputPathTest, ExtensionReplacedByFreqTxt)
{
    struct Case
    {
        const char* source;
        const char* output;
    };
    // Only the last extension gives way: "novel.part1.txt" keeps ".part1", and a name without an
    // extension simply gets the ending added.
    const Case cases[] = {
        {"/data/big.txt", "/data/big_Freq.txt"},
        {"/data/big", "/data/big_Freq.txt"},
        {"/data/novel.part1.txt", "/data/novel.part1_Freq.txt"},
        {"/data/Große Wörter.md", "/data/Große Wörter_Freq.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SupersizeOutputPath(U(c.source)), U(c.output)) << c.source;
}

// ---- The edge cases of the rules

TEST_F(SupersizeTest, CommaInTheSetAndCaseFolding)
{
    // Adds the comma to the deleted characters; without it "cat," would be a word of its own.
    ws.Settings.Except5 = QStringLiteral(",");
    ASSERT_TRUE(Analyse(Source(QStringLiteral("cat.txt"), "The cat, the hat\n")));
    EXPECT_EQ(OutputLines(temp.File(QStringLiteral("cat_Freq.txt"))),
              (QStringList{QStringLiteral("cat: 1"), QStringLiteral("hat: 1"), QStringLiteral("the: 2")}));
}

TEST_F(SupersizeTest, TokensOfTheRules)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        std::vector<const char*> lines;
    };
    // The apostrophe and the tab are deleted, not turned into spaces, so "red\tfox" becomes the
    // one word "redfox". CR, LF and CRLF each end a line. The UTF-8 literals are split because a
    // hex escape runs on over any hex digits, and the "be" of "ber" would be taken into it.
    const std::vector<Case> cases = {
        {"OneWordPerLine", "alpha\r\nbeta\nalpha\rgamma", {"alpha: 2", "beta: 1", "gamma: 1"}},
        {"ApostropheDeleted", "don't DON'T dont", {"dont: 3"}},
        {"TabJoinsWords", "red\tfox red fox", {"fox: 1", "red: 1", "redfox: 1"}},
        {"SpacesAtEitherEnd", "   first  middle   last   ", {"first: 1", "last: 1", "middle: 1"}},
        {"OnlyAsciiLowerCased",
         "\xC3\x9C"
         "ber \xC3\xBC"
         "ber ABC abc",
         {"abc: 2",
          "\xC3\x9C"
          "ber: 1",
          "\xC3\xBC"
          "ber: 1"}},
        {"NoWordsAtAll", "  \n\t\n'''", {}},
    };
    for (const Case& c : cases) {
        const QString path = Source(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.text);
        ASSERT_TRUE(Analyse(path)) << c.name;
        const QStringList got = OutputLines(SupersizeOutputPath(path));
        QStringList want;
        for (const char* line : c.lines)
            want.append(U(line));
        // For the case without words this expects an output file that exists and reads as no
        // lines.
        EXPECT_EQ(got, want) << c.name;
        // Checks the reference against the hand-written lines as well, since later tests rely on
        // the reference alone.
        EXPECT_EQ(got, ReferenceLines(path, SupersizeCharacters(ws))) << c.name;
    }
}

// A byte-order mark inside the text (files joined together) is the character U+FEFF: a word that
// begins with it is a word of its own, never folded into the same word without it.
TEST_F(SupersizeTest, MarkInsideTheTextStaysPartOfItsWord)
{
    const QString path = Source(QStringLiteral("joined.txt"), "The \xEF\xBB\xBFThe the\n\xEF\xBB\xBF"
                                                              "the end\n");
    ASSERT_TRUE(Analyse(path));
    // Both marked words fold to the same lower-case form, so they count 2 together, apart from the
    // 2 without a mark.
    const QString marked = QChar(0xFEFF) + QStringLiteral("the: 2");
    EXPECT_EQ(OutputLines(SupersizeOutputPath(path)),
              (QStringList{QStringLiteral("end: 1"), QStringLiteral("the: 2"), marked}));
    EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), ReferenceLines(path, SupersizeCharacters(ws)));
}

// ---- Against the literal rules, on real text and on every encoding, in parts and chunks

struct Variant
{
    const char* name;
    int threads;
    std::int64_t chunk;
};
// The tiny sizes cut the input many times, also in the middle of words. The odd ones, 17 and 19,
// shift each cut against characters of two or four bytes. Splitting into parts adds seams at which
// the partial counts must still come together.
const Variant kVariants[] = {
    {"OnePartLargeChunks", 1, 4 << 20}, {"OnePartTinyChunks", 1, 16},    {"OnePartOddChunks", 1, 17},
    {"TwoParts", 2, 1 << 12},           {"ThreePartsTinyChunks", 3, 19},
};

TEST_F(SupersizeTest, RealTextGivesTheLinesOfTheRules)
{
    const QString path = temp.File(QStringLiteral("pride.txt"));
    // Works on a copy, because the result is written beside its source and would otherwise land
    // among the test data.
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("text/pride-excerpt.txt")), path));
    for (const bool punctuation : {false, true}) {
        ws.Settings.CBEx1 = punctuation;
        ws.Settings.CBEx3 = punctuation;
        ws.Settings.CBEx4 = punctuation;
        // Computed once for each set of characters, as the lines must not depend on the number of
        // parts or the chunk size.
        const QStringList want = ReferenceLines(path, SupersizeCharacters(ws));
        // Guards against two empty lists agreeing with each other.
        ASSERT_GT(want.size(), 800);
        for (const Variant& v : kVariants) {
            ASSERT_TRUE(Analyse(path, {v.threads, v.chunk, 4096})) << v.name;
            EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), want)
                << v.name << " punctuation " << punctuation;
        }
    }
}

TEST_F(SupersizeTest, LongWordsMixedCaseAndLettersInTheSetGiveTheLinesOfTheRules)
{
    // Words of every length around the eight and sixteen bytes the counting takes at a time, in
    // mixed case, with digits and accents inside, one word longer than the staging area, and
    // (second round) a letter among the deleted characters.
    QByteArray text;
    // Twenty-six letters in alternating case, so lengths 1 to 26 pass both the eight and the
    // sixteen byte marks.
    const QByteArray stem = "AbCdEfGhIjKlMnOpQrStUvWxYz";
    for (int length = 1; length <= stem.size(); ++length) {
        // The tab is deleted, so the lower and upper forms join into a word of twice the length:
        // at length 2 the line "Ab ab\tAB" gives "Ab" and "abAB".
        text +=
            stem.left(length) + ' ' + stem.left(length).toLower() + "\t" + stem.left(length).toUpper() + '\n';
        // No line break here; the closing space keeps the last word apart from the first word of
        // the next round.
        text += stem.left(length) + "7" + stem.left(length) + " \xC3\xA9" + stem.left(length) + "\xC3\xA9 ";
    }
    // Both words have 200001 letters and differ only in case, so they must meet as one entry with
    // a count of 2.
    text += "\n" + QByteArray(200000, 'Q') + "q " + QByteArray(200001, 'q') + "\r\n";
    text += "Supercalifragilisticexpialidocious SUPERCALIFRAGILISTICEXPIALIDOCIOUS don't\n";
    const QString path = Source(QStringLiteral("long.txt"), text);
    // Characters are deleted before lower-casing and by exact case: with "e" in the set, "abcde"
    // shrinks to "abcd" while "AbCdE" keeps its E, and the two no longer fold together.
    for (const char* deleted : {"", "e", "E7"}) {
        ws.Settings.Except5 = QString::fromLatin1(deleted);
        const QStringList want = ReferenceLines(path, SupersizeCharacters(ws));
        ASSERT_GT(want.size(), 60) << deleted;
        for (const Variant& v : kVariants) {
            ASSERT_TRUE(Analyse(path, {v.threads, v.chunk, 4096})) << v.name;
            EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), want) << v.name << " deleting " << deleted;
        }
    }
}

TEST_F(SupersizeTest, EveryEncodingGivesTheLinesOfTheRules)
{
    // Mixes characters of one to four UTF-8 bytes, and the last line has no break. Lower-casing
    // touches ASCII only, so CAFÉ turns into cafÉ and not café.
    const QString text = U("Élan vital — élan, ÉLAN! Straße\tStrasse 'quoted' café Café CAFÉ\r\n"
                           "naïve 😀 smile 😀smile ﬁne «guillemets» über Über\n"
                           "second—line ends without a break");
    struct Case
    {
        const char* name;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"Utf8", TextEncoding::Utf8},
        {"Utf8Bom", TextEncoding::Utf8Bom},
        {"Utf16LE", TextEncoding::Utf16LE},
        {"Utf16BE", TextEncoding::Utf16BE},
    };
    // Deleted characters beyond ASCII, one of them outside the first plane.
    ws.Settings.Except5 = U("— « » 😀 ,");
    for (const Case& c : cases) {
        const QString path =
            Source(QString::fromLatin1(c.name) + QStringLiteral(".txt"), EncodeText(text, c.encoding));
        // Read back from the encoded file itself, so the reference takes the same decoding path
        // for a source with or without a mark.
        const QStringList want = ReferenceLines(path, SupersizeCharacters(ws));
        ASSERT_FALSE(want.isEmpty());
        for (const Variant& v : kVariants) {
            ASSERT_TRUE(Analyse(path, {v.threads, v.chunk, 4096})) << c.name << " " << v.name;
            EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), want) << c.name << " " << v.name;
        }
    }
}

TEST_F(SupersizeTest, LoneSurrogatesInUtf16AreReadAsTheReaderReadsThem)
{
    // A low surrogate alone, a high surrogate followed by a letter, and one at the very end.
    const QByteArray cases[] = {
        QByteArray("\xFF\xFE"
                   "C\0a\0\x00\xDF"
                   "e\0\n\0\n\0",
                   14),
        QByteArray("\xFF\xFE"
                   "a\0\x3D\xD8"
                   "b\0 \0c\0\n\0",
                   14),
        QByteArray("\xFE\xFF"
                   "\0w\0o\0r\0d\0 \xD8\x3D",
                   14),
    };
    // The little-endian bytes 00 DF are the low surrogate DF00, and 3D D8 is the high surrogate
    // D83D. The arrays state their length of 14 because the zero bytes inside would otherwise end
    // the literal.
    int number = 0;
    for (const QByteArray& bytes : cases) {
        const QString path = Source(QStringLiteral("lone%1.txt").arg(++number), bytes);
        // The expected lines come from the reader, so the test asks for agreement with it and does
        // not spell out what a lone surrogate turns into.
        const QStringList want = ReferenceLines(path, SupersizeCharacters(ws));
        for (const Variant& v : kVariants) {
            ASSERT_TRUE(Analyse(path, {v.threads, v.chunk, 4096})) << number << " " << v.name;
            EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), want) << number << " " << v.name;
        }
    }
}

TEST_F(SupersizeTest, InvalidUtf8IsReadAsWindows1252)
{
    // Valid UTF-8 for a long stretch, then one byte that is not: the whole file is Windows-1252.
    QByteArray bytes;
    // These 200 lines are valid UTF-8, so a decision taken from the first chunks would be wrong.
    // Read as Windows-1252, their two bytes C3 A9 are two characters, not one é.
    for (int i = 0; i < 200; ++i)
        bytes += "caf\xC3\xA9 word" + QByteArray::number(i % 7) + "\n";
    bytes += "na\xEFve \x93quoted\x94 end\n";
    const QString path = Source(QStringLiteral("mixed.txt"), bytes);
    const QStringList want = ReferenceLines(path, SupersizeCharacters(ws));
    // Pins the encoding down: the byte EF is ï only in the Windows-1252 reading, so the reference
    // is known to have chosen it.
    EXPECT_TRUE(want.contains(U("naïve: 1")));
    for (const Variant& v : kVariants) {
        ASSERT_TRUE(Analyse(path, {v.threads, v.chunk, 4096})) << v.name;
        EXPECT_EQ(OutputLines(SupersizeOutputPath(path)), want) << v.name;
    }
    const QString fixture = TestDataPath(QStringLiteral("text/accents-1252.txt"));
    const QString copy = temp.File(QStringLiteral("accents-1252.txt"));
    ASSERT_TRUE(QFile::copy(fixture, copy));
    // Two parts and small chunks on a file that has accents in running text.
    ASSERT_TRUE(Analyse(copy, {2, 16, 4096}));
    EXPECT_EQ(OutputLines(SupersizeOutputPath(copy)), ReferenceLines(copy, SupersizeCharacters(ws)));
}

// ---- Log, gauge and the output as a source

TEST_F(SupersizeTest, LogLinesInOrder)
{
    const QString path = Source(QStringLiteral("log.txt"), "one two two\nthree\n");
    ws.SuperFile = path;
    {
        // Each line carries the time of the program's clock.
        const ScopedClock clock([] { return QDateTime(QDate(2027, 1, 1), QTime(13, 5, 9)); });
        // The clock is replaced only inside this block; the next run uses the real time again.
        AnalyseSuperFile(ws);
    }
    for (const QString& line : ws.SuperLog)
        EXPECT_TRUE(line.startsWith(QStringLiteral("13:05:09  "))) << line.toStdString();
    // The log compared below holds the lines of one run, so a second run has to start the log
    // afresh.
    AnalyseSuperFile(ws);
    const QStringList texts = LogTexts();
    // A progress line appears once, with its last percentage, because it is updated in place and
    // not added again. The first line lists the deleted characters, here the apostrophe and the
    // tab.
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("Exclusions: '\t"), QStringLiteral("Processing lines"),
                         QStringLiteral("Line processing: 100%"), QStringLiteral("Word sorting started"),
                         QStringLiteral("Word sorting completed (can take considerable time)"),
                         QStringLiteral("Counting words: 100%"), QStringLiteral("Creating frequencies data"),
                         QStringLiteral("Frequency data saved"), QStringLiteral("Done")}));
    // Demands exactly two spaces behind the time, which LogTexts relies on when it cuts ten
    // characters.
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  \\S"));
    for (const QString& line : ws.SuperLog)
        EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
    // After the run the host has been shown the same log, the gauge is back at 0 and the button
    // has its starting caption again.
    EXPECT_EQ(host.supersizeLog, ws.SuperLog);
    EXPECT_EQ(host.supersizeProgress.first, 0);
    EXPECT_EQ(ShownText(Shown::SupersizeButton), Interface(1));
    EXPECT_FALSE(ws.SuperRunning);
    EXPECT_TRUE(host.openedFiles.isEmpty());

    // The result is opened only on request: after three runs, the list holds just the path from
    // this last one.
    ws.OpenFreqFile = true;
    AnalyseSuperFile(ws);
    EXPECT_EQ(host.openedFiles, QStringList{SupersizeOutputPath(path)});
}

TEST_F(SupersizeTest, OutputOpensAsADataSource)
{
    const QString path = temp.File(QStringLiteral("pride.txt"));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("text/pride-excerpt.txt")), path));
    ASSERT_TRUE(Analyse(path));
    std::map<QString, int> written;
    for (const QString& line : OutputLines(SupersizeOutputPath(path))) {
        // The last ": " is the separator, since a word may itself hold a colon: "note:: 1" splits
        // at index 5 into "note:" and 1.
        const qsizetype colon = line.lastIndexOf(QStringLiteral(": "));
        written[line.left(colon)] = line.mid(colon + 2).toInt();
    }
    ws.Settings.WordCutBar = 1;
    ASSERT_TRUE(ReadText(ws, SupersizeOutputPath(path)));
    EXPECT_TRUE(ws.DataMode);
    std::map<QString, int> read;
    for (const QString& entry : std::as_const(ws.Words.WordEntries))
        read[EntryWord(entry)] = EntryCount(entry);
    // A word holding a colon is cut there by the data format; every other word comes back whole.
    for (auto it = written.begin(); it != written.end();)
        it = it->first.contains(QLatin1Char(':')) ? written.erase(it) : std::next(it);
    // Drops the shortened words that the cut at a colon produced. A lost word or a wrong count
    // still shows, because the written entries are not thinned out to match.
    for (auto it = read.begin(); it != read.end();)
        it = written.count(it->first) ? std::next(it) : read.erase(it);
    EXPECT_EQ(read, written);
    // Makes sure the two filters left a real comparison and not two nearly empty maps.
    EXPECT_GT(read.size(), 800u);
}

// ---- Stopping

TEST_F(SupersizeTest, StoppedAnalysisWritesNothingAndKeepsAnEarlierResult)
{
    QByteArray text;
    // Enough lines that, at the small chunk size used below, events are processed while each phase
    // is still under way.
    for (int i = 0; i < 3000; ++i)
        text += "word" + QByteArray::number(i) + " and some more words\n";
    const QString path = Source(QStringLiteral("big.txt"), text);
    const QString output = SupersizeOutputPath(path);

    struct Case
    {
        const char* name;
        int stopAt; // the ProcessEvents call at which Start is pressed again
        int threads;
    };
    // Positive numbers stop at a given call; -1 and -2 mark a phase instead, which the callback
    // recognises by the last log line.
    const Case cases[] = {
        {"WhileReadingOnePart", 2, 1},
        {"WhileReadingInParts", 1, 2},
        {"WhileSorting", -1, 1}, // the call right after "Word sorting started"
        {"WhileWriting", -2, 1}, // during "Counting words"
    };
    for (const Case& c : cases) {
        for (const bool earlier : {false, true}) {
            // Clears the result of the round before, so the file checks below speak for this round
            // alone.
            QFile::remove(output);
            if (earlier)
                temp.Write(QFileInfo(output).fileName(), "earlier: 1\r\n");
            ws.SuperFile = path;
            // The stop positions count calls from the start of the run.
            host.processEventsCalls = 0;
            host.duringProcessEvents = [&](int call) {
                // The log may still be empty at the first calls, so that is tested before its last
                // line is looked at.
                const bool sorting = !ws.SuperLog.isEmpty() &&
                                     ws.SuperLog.back().endsWith(QLatin1String("Word sorting started"));
                const bool writing =
                    !ws.SuperLog.isEmpty() && ws.SuperLog.back().contains(QLatin1String("Counting words"));
                // For the writing case the stop waits until counting has moved past 0%. The space
                // in " 0%" matters: without it, 10% or 20% would match too.
                if ((c.stopAt > 0 && call == c.stopAt) || (c.stopAt == -1 && sorting) ||
                    (c.stopAt == -2 && writing && !ws.SuperLog.back().endsWith(QLatin1String(" 0%")) &&
                     call > 1))
                    AnalyseSuperFile(ws); // the Start button is the stop button now
            };
            // Returns once the nested call from the callback has stopped the run, so the checks
            // below see the state after stopping.
            AnalyseSuperFile(ws, {c.threads, 64, 100});
            // The callback holds references to this round's variables and must not outlive them.
            host.duringProcessEvents = nullptr;
            EXPECT_FALSE(ws.SuperRunning) << c.name;
            EXPECT_EQ(ShownText(Shown::SupersizeButton), Interface(1)) << c.name;
            EXPECT_EQ(host.supersizeProgress.first, 0) << c.name;
            EXPECT_FALSE(LogTexts().contains(QStringLiteral("Done"))) << c.name;
            // An earlier result survives byte for byte, so the new one must not touch that file
            // before the run is complete.
            if (earlier)
                EXPECT_EQ(ReadAll(output), QByteArray("earlier: 1\r\n")) << c.name;
            else
                EXPECT_FALSE(QFileInfo::exists(output)) << c.name;
            // No temporary file is left beside it either.
            EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files).size(), earlier ? 2 : 1) << c.name;
        }
    }
}

TEST_F(SupersizeTest, MissingFileStartsNothing)
{
    // The path is made up and no file is created for it.
    ws.SuperFile = temp.File(QStringLiteral("gone.txt"));
    AnalyseSuperFile(ws);
    // The call ends quietly, with neither a log line nor a message.
    EXPECT_TRUE(ws.SuperLog.isEmpty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(SupersizeTest, OpeningAFileShowsItsNameAndLogsIt)
{
    const QString path = Source(QStringLiteral("chosen.txt"), "a b\n");
    // One answer for two calls: the second finds the queue empty, which counts as cancelling.
    host.fileAnswers.push_back(path);
    ASSERT_TRUE(SuperTextFile(ws));
    EXPECT_EQ(ws.SuperFile, path);
    // The label shows the bare file name, while SuperFile keeps the full path.
    EXPECT_EQ(ShownText(Shown::SupersizeFile), QStringLiteral("chosen.txt"));
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("Supersize file opened")});
    EXPECT_FALSE(SuperTextFile(ws)); // cancelled
    // Cancelling leaves the earlier choice in place.
    EXPECT_EQ(ws.SuperFile, path);
}

} // namespace
