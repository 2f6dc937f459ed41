// nembrisca-cli's text tools: supersize and the exclusion list of --exclude.
#include "CliRunner.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Covers supersize, which writes its counts to a file, and the word lists that count and make
// leave out. Sources and lists are written to the temporary folder before the runs. Supersize is
// judged by the bytes of its result file and by its log, from which a helper strips the time
// stamps; the exclusion tests read what is printed.
class CliTextTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    // The log lines without their time stamps.
    static QStringList LogTexts(const QString& out)
    {
        QStringList texts;
        // Assumes a stamp of ten characters in front of each line; a shorter line becomes an empty
        // text.
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texts.append(line.mid(10));
        return texts;
    }

    TempDir temp;
};

TEST_F(CliTextTest, SupersizeWritesTheFrequencyFileBesideTheSource)
{
    const QString file = temp.Write(QStringLiteral("big.txt"), "The cat, the hat\ndon't stop\n");
    const CliRun run =
        Cli({QStringLiteral("supersize"), file, QStringLiteral("--set"), QStringLiteral("Except5=,")});
    ExpectSuccess(run);
    // The result is in alphabetical order with CR LF line ends, unlike the output of count. The
    // comma goes because of Except5, and the apostrophe goes without being asked for, so "don't"
    // becomes "dont".
    EXPECT_EQ(ReadAll(temp.File(QStringLiteral("big_Freq.txt"))),
              QByteArray("cat: 1\r\ndont: 1\r\nhat: 1\r\nstop: 1\r\nthe: 2\r\n"));
    const QStringList log = LogTexts(run.out);
    // The comma from the setting comes first, followed by the apostrophe and the tab.
    EXPECT_EQ(log.value(0), QStringLiteral("Exclusions: ,'\t"));
    // Log lines are checked by position, so a line added to the log before them shifts these
    // indexes.
    EXPECT_EQ(log.value(2), QStringLiteral("Line processing: 100%"));
    EXPECT_EQ(log.value(5), QStringLiteral("Counting words: 100%"));
    EXPECT_EQ(log.last(), QStringLiteral("Done"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("Line processing: 100%"))) << run.err.toStdString();
}

TEST_F(CliTextTest, SupersizeOfAMissingFileFails)
{
    const CliRun run = Cli({QStringLiteral("supersize"), temp.File(QStringLiteral("gone.txt"))});
    ASSERT_TRUE(run.finished) << run.failure.toStdString();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("gone.txt")));
    // A failed run must not leave a result file that could be taken for a count.
    EXPECT_FALSE(QFile::exists(temp.File(QStringLiteral("gone_Freq.txt"))));
}

TEST_F(CliTextTest, CountAndMakeLeaveOutTheExcludedWords)
{
    const QString file =
        temp.Write(QStringLiteral("cat.txt"), "The cat and the hat\nthe cat sat on THE mat\n");
    // One entry is in small letters and one in capitals, yet both must remove their word in any
    // spelling: The, the and THE all go. The expected output also lacks "on", which the list does
    // not name.
    const QString list = temp.Write(QStringLiteral("common.txt"), "the\nAND\n");
    const CliRun count = Cli({QStringLiteral("count"), file, QStringLiteral("--exclude"), list});
    ExpectSuccess(count);
    EXPECT_EQ(count.out, QStringLiteral("cat: 2\nsat: 1\nmat: 1\nhat: 1\n"));

    const CliRun make = Cli({QStringLiteral("make"), QStringLiteral("--text"), file,
                             QStringLiteral("--exclude"), list, QStringLiteral("--seed"), QStringLiteral("1"),
                             QStringLiteral("--out"), temp.File(QStringLiteral("cat.png"))});
    ExpectSuccess(make);
    // Four words are left after the exclusion: cat, sat, mat and hat.
    EXPECT_TRUE(make.out.contains(QStringLiteral("of 4 words placed"))) << make.out.toStdString();

    const CliRun missing = Cli(
        {QStringLiteral("count"), file, QStringLiteral("--exclude"), temp.File(QStringLiteral("nope.txt"))});
    EXPECT_NE(missing.exitCode, 0);
}

TEST_F(CliTextTest, ShippedListsDropTheCommonWords)
{
    const QString file = temp.Write(QStringLiteral("p.txt"),
                                    "The house of the people and the garden of the house\nOf course it is\n");
    const CliRun run = Cli({QStringLiteral("count"), file, QStringLiteral("--exclude"),
                            QStringLiteral(NEMBRISCA_SOURCE_DIR "/data/Sources/Exclusions_English.txt")});
    ExpectSuccess(run);
    EXPECT_EQ(run.out, QStringLiteral("house: 2\npeople: 1\ngarden: 1\ncourse: 1\n"));
}

} // namespace
