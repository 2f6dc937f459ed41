// nembrisca-cli merge-freq: a text cut at line ends, each part counted by supersize, the results
// merged, is the supersize result of the whole text byte for byte; wrong usage and a bad input.
#include "CliRunner.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks merge-freq against supersize, with supersize of the uncut text as the expected answer. A
// helper writes bytes to a source file, runs supersize on it and returns the path of the result;
// the test feeds those paths to merge-freq and compares the bytes. The second test runs a table of
// bad command lines and inputs that share one output path, which has to stay unused throughout.
class CliMergeFreqTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    // Counts bytes with the supersize command; its result's path.
    QString Supersize(const QString& name, const QByteArray& bytes, const QStringList& sets = {}) const
    {
        const QString source = temp.Write(name, bytes);
        QStringList arguments{QStringLiteral("supersize"), source};
        for (const QString& set : sets)
            arguments << QStringLiteral("--set") << set;
        ExpectSuccess(Cli(arguments));
        QString result = source;
        // Cuts the extension, so names passed in must end in a dot and three letters: whole.txt
        // becomes whole_Freq.txt in the same folder.
        result.chop(4);
        return result + QStringLiteral("_Freq.txt");
    }

    TempDir temp;
};

TEST_F(CliMergeFreqTest, ThePartsOfATextAddUpToTheWholeText)
{
    QByteArray text = ReadAll(CorpusPath(QStringLiteral("small.txt")));
    // The literal is split after \x9C because a hex escape takes in all hex digits that follow,
    // and the b and e of "ber" are hex digits. The leading line break keeps the added text off the
    // last corpus line, and the missing one at the end leaves the last part without a line end.
    text += "\nNote: \xC3\x9C"
            "ber caf\xC3\xA9 a:b: don't\tstop\r\nend";
    const QList<QStringList> settings = {{}, {QStringLiteral("CBEx4=1"), QStringLiteral("Except5=- !")}};
    for (const QStringList& sets : settings) {
        const QByteArray whole = ReadAll(Supersize(QStringLiteral("whole.txt"), text, sets));
        // Two empty results would compare equal below and prove nothing.
        ASSERT_FALSE(whole.isEmpty());
        // Six parts, each ending at a line end.
        QStringList arguments{QStringLiteral("merge-freq")};
        qsizetype from = 0;
        for (int i = 1; i <= 6; ++i) {
            qsizetype to = i == 6 ? text.size() : text.size() * i / 6;
            // Moves the cut forward to just behind the next line break, so no word is split
            // between parts. With 600 bytes the first cut starts at 100 and moves on from there.
            // If one line spans several sixths, the next cut stops at the same line break and that
            // part is empty, never negative in length.
            while (to < text.size() && text[to - 1] != '\n')
                ++to;
            arguments << Supersize(QStringLiteral("part%1.txt").arg(i), text.mid(from, to - from), sets);
            // Starting where the last part ended means that no byte is lost or counted twice.
            from = to;
        }
        const QString out = temp.File(QStringLiteral("all_Freq.txt"));
        arguments << QStringLiteral("--out") << out;
        const CliRun run = Cli(arguments);
        ExpectSuccess(run);
        // A plain comparison keeps a failure message down to the settings in use instead of both
        // files in full.
        EXPECT_TRUE(ReadAll(out) == whole) << sets.join(QLatin1Char(' ')).toStdString();
        // A frequency file holds one word a line, so its line breaks give the number of words
        // merge-freq should report.
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1 words from 6 files").arg(whole.count('\n'))))
            << run.out.toStdString();
    }
}

TEST_F(CliMergeFreqTest, WrongUsageAndBadInputs)
{
    const QString good = temp.Write(QStringLiteral("a_Freq.txt"), "apple: 1\r\n");
    const QString bad = temp.Write(QStringLiteral("b_Freq.txt"), "apple: 1\r\nnot a count line\r\n");
    const QString out = temp.File(QStringLiteral("out_Freq.txt"));
    struct Case
    {
        const char* name;
        QStringList arguments;
        // The table expects 2 for a wrong command line and 1 for an input that cannot be read or
        // parsed.
        int exitCode;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"NoOut", {QStringLiteral("merge-freq"), good}, 2, QStringLiteral("--out")},
        {"NoInput",
         {QStringLiteral("merge-freq"), QStringLiteral("--out"), out},
         2,
         QStringLiteral("at least one")},
        {"UnknownOption",
         {QStringLiteral("merge-freq"), good, QStringLiteral("--fast"), QStringLiteral("--out"), out},
         2,
         QStringLiteral("--fast")},
        {"BadMemory",
         {QStringLiteral("merge-freq"), good, QStringLiteral("--memory"), QStringLiteral("0"),
          QStringLiteral("--out"), out},
         2,
         QStringLiteral("--memory")},
        {"BadLine",
         {QStringLiteral("merge-freq"), good, bad, QStringLiteral("--out"), out},
         1,
         QStringLiteral("line 2")},
        {"MissingInput",
         {QStringLiteral("merge-freq"), good, temp.File(QStringLiteral("gone.txt")), QStringLiteral("--out"),
          out},
         1,
         QStringLiteral("gone.txt")},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        // Exit code and error text mean something only after the program has ended, so this check
        // stops the test.
        ASSERT_TRUE(run.finished) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << c.name << ": " << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
    const CliRun help = Cli({QStringLiteral("merge-freq"), QStringLiteral("--help")});
    ExpectSuccess(help);
    EXPECT_TRUE(help.out.contains(QStringLiteral("nembrisca-cli merge-freq FILE... --out FILE")));
    EXPECT_TRUE(Cli({QStringLiteral("--help")}).out.contains(QStringLiteral("merge-freq")));
}

} // namespace
