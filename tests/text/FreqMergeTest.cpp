// Adding up frequency files: the supersize results of the parts of a text, merged, are the supersize
// result of the whole text, byte for byte; inputs out of order or in other encodings and forms are
// sorted first, and give the same bytes however small the sorting memory and the fan-in; a merge
// that fails leaves the output as it was.
#include "TextTestSupport.h"

#include "TempDir.h"
#include "text/FreqMerge.h"
#include "text/Supersize.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace {

using ::PrintTo;

// Real prose, with the words that make the order and the line form hard: capitals beyond ASCII
// (which supersize keeps), accents, colons inside and at the end of words, apostrophes, a tab,
// emoji, a byte-order mark inside the text, and CR, LF and CR LF line ends.
QByteArray MixedText()
{
    QByteArray text = ReadAll(CorpusPath(QStringLiteral("small.txt")));
    text += "\r\nNote: the \xC3\x9C"
            "ber-word and \xC3\xBC"
            "ber, na\xC3\xAF"
            "ve caf\xC3\xA9 CAF\xC3\x89 a:b a:b: 12:30\n"
            "don't\tstop \xF0\x9F\x99\x82 \xF0\x9F\x99\x82 \xEF\xBB\xBF"
            "marked \xE2\x80\x94 Stra\xC3\x9F"
            "e strasse\rlast: line: \xC3\x86sop \xC3\xA6sop";
    return text;
}

// The text cut into parts at line ends, as near to equal as the lines allow.
std::vector<QByteArray> SplitAtLineEnds(const QByteArray& text, int parts)
{
    std::vector<QByteArray> pieces;
    qsizetype from = 0;
    for (int i = 1; i <= parts && from < text.size(); ++i) {
        qsizetype to = i == parts ? text.size() : std::max(from, text.size() * i / parts);
        while (to < text.size() && text[to - 1] != '\n')
            ++to;
        pieces.push_back(text.mid(from, to - from));
        from = to;
    }
    return pieces;
}

class FreqMergeTest : public TextTest
{
protected:
    TempDir temp;

    // The supersize result of bytes, counted by the program's own analysis.
    QString Supersize(const QString& name, const QByteArray& bytes)
    {
        ws.SuperFile = temp.Write(name, bytes);
        EXPECT_TRUE(RunSupersizeAnalysis(ws)) << name.toStdString();
        return SupersizeOutputPath(ws.SuperFile);
    }

    QByteArray Merge(const QStringList& inputs, const FreqMergeOptions& options = {})
    {
        const QString out = temp.File(QStringLiteral("merged_Freq.txt"));
        const Result<FreqMergeSummary> result = MergeFrequencyFiles(inputs, out, options);
        EXPECT_TRUE(result.Ok()) << result.Text().toStdString();
        return ReadAll(out);
    }
};

TEST_F(FreqMergeTest, TheCountsOfThePartsAddUpToTheCountOfTheWhole)
{
    const QByteArray text = MixedText();
    const QByteArray whole = ReadAll(Supersize(QStringLiteral("whole.txt"), text));
    ASSERT_GT(whole.count('\n'), 1000);
    for (const int parts : {1, 2, 3, 7, 40}) {
        QStringList counted;
        int i = 0;
        for (const QByteArray& piece : SplitAtLineEnds(text, parts))
            counted.append(Supersize(QStringLiteral("part%1.txt").arg(++i), piece));
        const QByteArray merged = Merge(counted);
        EXPECT_EQ(merged.size(), whole.size()) << parts << " parts";
        EXPECT_TRUE(merged == whole) << parts << " parts";
    }
}

TEST_F(FreqMergeTest, TheSumHoldsWithTheSpecialCharactersDeletedToo)
{
    ws.Settings.CBEx4 = true; // ": ; \" , . '" deleted: no word keeps its colon
    ws.Settings.Except5 = QStringLiteral("- !");
    const QByteArray text = MixedText();
    const QByteArray whole = ReadAll(Supersize(QStringLiteral("whole.txt"), text));
    QStringList counted;
    int i = 0;
    for (const QByteArray& piece : SplitAtLineEnds(text, 5))
        counted.append(Supersize(QStringLiteral("part%1.txt").arg(++i), piece));
    EXPECT_TRUE(Merge(counted) == whole);
}

// Inputs the program reads as frequency sources but not in supersize's order or form: each is
// sorted first and comes out as supersize writes it.
TEST_F(FreqMergeTest, InputsOutOfOrderOrInOtherFormsAreSortedFirst)
{
    const auto utf16 = [](const char* utf8, QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(QString::fromUtf8(utf8)));
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"InOrderAlready", "apple: 2\r\nbanana: 3\r\n", "apple: 2\r\nbanana: 3\r\n"},
        {"MostFrequentFirst", "the: 9\r\nbanana: 3\r\napple: 2\r\n", "apple: 2\r\nbanana: 3\r\nthe: 9\r\n"},
        {"AWordTwice", "apple: 2\nzebra: 1\napple: 5\n", "apple: 7\r\nzebra: 1\r\n"},
        {"NoSpaceAfterTheColonAndBlanks", "pear:4\n\n  \t\nfig:  +1 \t\n", "fig: 1\r\npear: 4\r\n"},
        {"ColonsInTheWord", "a:b: 3\nnote:: 2\n", "a:b: 3\r\nnote:: 2\r\n"},
        {"OldLineEnds", "plum: 1\rcherry: 2\r", "cherry: 2\r\nplum: 1\r\n"},
        {"AccentsAndCase", "\xC3\xA9t\xC3\xA9: 1\nzoo: 1\nEte: 1\nete: 2\n",
         "Ete: 1\r\nete: 2\r\n\xC3\xA9t\xC3\xA9: 1\r\nzoo: 1\r\n"},
        {"Windows1252", "caf\xE9: 2\nabc: 1\n", "abc: 1\r\ncaf\xC3\xA9: 2\r\n"},
        {"Utf8WithMark",
         "\xEF\xBB\xBF"
         "apple: 1\nbanana: 1\n",
         "apple: 1\r\nbanana: 1\r\n"},
        {"Utf16LE", utf16("zebra: 1\r\n\xC3\xA4pfel: 2\r\n", QStringConverter::Utf16LE),
         "\xC3\xA4pfel: 2\r\nzebra: 1\r\n"},
        {"Utf16BE", utf16("zebra: 1\r\nbirne: 2\r\n", QStringConverter::Utf16BE), "birne: 2\r\nzebra: 1\r\n"},
    };
    for (const Case& c : cases) {
        const QString input = temp.Write(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.bytes);
        EXPECT_EQ(Merge({input}), QByteArray(c.expected)) << c.name;
    }
}

// However small the memory for sorting (a run a line) and the fan-in (two files at a time), the
// bytes are those of the merge in one pass.
TEST_F(FreqMergeTest, RunsAndRoundsGiveTheSameBytes)
{
    const QByteArray text = MixedText();
    QStringList counted;
    int i = 0;
    for (const QByteArray& piece : SplitAtLineEnds(text, 9))
        counted.append(Supersize(QStringLiteral("part%1.txt").arg(++i), piece));
    // One input out of order: the same counts, most frequent first, as the frequency export has it.
    QList<QByteArray> lines = ReadAll(counted.first()).split('\n');
    std::reverse(lines.begin(), lines.end());
    counted.append(temp.Write(QStringLiteral("reversed.txt"), lines.join('\n')));
    const QByteArray expected = Merge(counted);

    FreqMergeOptions tight;
    tight.memoryBytes = 1;
    tight.fanIn = 2;
    tight.workFolder = temp.File(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(tight.workFolder));
    const QString out = temp.File(QStringLiteral("tight_Freq.txt"));
    const Result<FreqMergeSummary> result = MergeFrequencyFiles(counted, out, tight);
    ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
    EXPECT_EQ(result.Value().sortedFirst, 1);
    EXPECT_EQ(result.Value().words, static_cast<std::uint64_t>(expected.count('\n')));
    EXPECT_TRUE(ReadAll(out) == expected);
    // The runs and rounds are gone with the merge.
    EXPECT_TRUE(QDir(tight.workFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(FreqMergeTest, AFailedMergeLeavesTheOutputAsItWas)
{
    const QString good = temp.Write(QStringLiteral("good.txt"), "apple: 1\r\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* error; // a part of the reason
    };
    const std::vector<Case> cases = {
        {"NoColon", "apple: 1\nbanana\n", "line 2"},
        {"NoCount", "apple: 1\r\n\r\nbanana: lots\r\n", "line 3"},
        {"NegativeCount", "apple: -1\n", "line 1"},
        {"NoWord", ": 4\n", "line 1"},
        {"CountTooLarge", "apple: 99999999999999999999\n", "line 1"},
        {"SumTooLarge", "apple: 18446744073709551615\n", "larger than the largest count"},
        {"OutOfOrderAndBad", "zebra: 1\napple: 1\nbad line\n", "line 3"},
    };
    const QString out = temp.Write(QStringLiteral("out_Freq.txt"), "earlier result\r\n");
    for (const Case& c : cases) {
        const QString bad = temp.Write(QString::fromLatin1(c.name) + QStringLiteral(".txt"), c.bytes);
        const Result<FreqMergeSummary> result = MergeFrequencyFiles({good, bad}, out);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_TRUE(result.Text().contains(QString::fromLatin1(c.error)))
            << c.name << ": " << result.Text().toStdString();
        if (QByteArrayView(c.error).startsWith("line")) {
            EXPECT_TRUE(result.Text().contains(bad)) << c.name << ": " << result.Text().toStdString();
        }
        EXPECT_EQ(ReadAll(out), QByteArray("earlier result\r\n")) << c.name;
    }
    const Result<FreqMergeSummary> missing =
        MergeFrequencyFiles({good, temp.File(QStringLiteral("gone.txt"))}, out);
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Kind(), ErrorKind::NotFound);
    EXPECT_TRUE(missing.Text().contains(QStringLiteral("gone.txt"))) << missing.Text().toStdString();
    EXPECT_EQ(ReadAll(out), QByteArray("earlier result\r\n"));
    // Nothing of the merge stays beside the output.
    EXPECT_EQ(QDir(temp.Path())
                  .entryList(QStringList{QStringLiteral(".merge-freq*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

// A word can begin with U+FEFF (a mark inside the text), and when it is a part's first word its
// result begins with the bytes of a byte-order mark: merged as supersize results, they stay the
// word's; merged as any frequency file, they are a mark and dropped, as the text reader drops it.
TEST_F(FreqMergeTest, AMarkAtTheStartIsTheFirstWordsInSupersizeResults)
{
    const QByteArray first = "zoo \xEF\xBB\xBF"
                             "aardvark\n";
    const QByteArray second = "zoo \xEF\xBB\xBF"
                              "aardvark ant\n";
    const QByteArray whole = ReadAll(Supersize(QStringLiteral("whole.txt"), first + second));
    ASSERT_TRUE(whole.startsWith("\xEF\xBB\xBF"
                                 "aardvark: 2\r\n"));
    const QStringList counted{Supersize(QStringLiteral("first.txt"), first),
                              Supersize(QStringLiteral("second.txt"), second)};
    FreqMergeOptions supersized;
    supersized.markIsText = true;
    EXPECT_TRUE(Merge(counted, supersized) == whole);
    EXPECT_EQ(Merge(counted), QByteArray("aardvark: 2\r\nant: 1\r\nzoo: 2\r\n"));
}

TEST_F(FreqMergeTest, EmptyInputsGiveAnEmptyFile)
{
    const QString empty = temp.Write(QStringLiteral("empty.txt"), "");
    const QString blank = temp.Write(QStringLiteral("blank.txt"), "\r\n\n");
    EXPECT_EQ(Merge({empty, blank}), QByteArray());
    EXPECT_EQ(Merge({empty, temp.Write(QStringLiteral("one.txt"), "one: 1\n")}), QByteArray("one: 1\r\n"));
}

} // namespace
