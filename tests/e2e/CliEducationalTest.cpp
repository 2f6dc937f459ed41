// The educational mode from the command line: make --own-words FILE with the mode's settings,
// and the own-words files that are refused.
#include "CliRunner.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

// Gives make a file of words with weights and checks the count of placed words it prints, the
// words found in the raw data, and the refusals. A few words are enough for a large glossel, since
// they are repeated until the amount set is reached: three words fill 79 places. Input that cannot
// be used ends with exit code 1 and a reason. Each test writes its word files into its own
// TempDir.
TEST(CliEducational, OwnWordsMakeTheGlosselOfThePupilsWords)
{
    TempDir temp;
    // The list mixes the accepted forms: a colon or a tab before the weight, a blank line between
    // entries, and a tilde that comes out as a space, so that "Eis~creme" is looked for below as
    // "Eis creme".
    const QString words =
        temp.Write(QStringLiteral("words.txt"), "Sonne: 10\nMond: 5\n\nStern\t2\nEis~creme: 3\n");
    const QString out = temp.File(QStringLiteral("own.png"));
    const QString raw = temp.File(QStringLiteral("own.dat"));
    const CliRun run =
        RunCli(temp, {QStringLiteral("make"), QStringLiteral("--own-words"), words, QStringLiteral("--set"),
                      QStringLiteral("CBEducat=1"), QStringLiteral("--set"),
                      QStringLiteral("EduAmountBar=40"), QStringLiteral("--seed"), QStringLiteral("4"),
                      QStringLiteral("--raw"), raw, QStringLiteral("--out"), out});
    // An exit code means something only once the program has finished, so this is asserted first.
    ASSERT_TRUE(run.finished) << run.failure.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The number before "of 40" is left open: this test does not demand that all 40 find room.
    EXPECT_TRUE(run.out.contains(QStringLiteral("of 40 words placed"))) << run.out.toStdString();
    EXPECT_FALSE(QImage(out).isNull());

    // Only the pupil's words were placed.
    const CliRun text = RunCli(temp, {QStringLiteral("raw-text"), raw});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    for (const char* word : {"Sonne", "Mond", "Stern", "Eis creme"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(word))) << word;
    // This word is not in the list, so finding it would mean that text from elsewhere was placed.
    EXPECT_FALSE(text.out.contains(QStringLiteral("Nembrisca")));
}

TEST(CliEducational, OwnWordsWithoutAWeightAboveZeroAreRefused)
{
    TempDir temp;
    struct Case
    {
        QByteArray contents;
        const char* reason;
    };
    // The first file is readable, but 0 and -3 are both not above 0. In the second, one line lacks
    // the number and the other the word, so no entry is left, and an empty file gets the same
    // reason.
    const Case cases[] = {
        {"zero: 0\nminus: -3\n", "no word has a weight above 0"},
        {"no weight here\n: 5\n", "holds a word and a whole number"},
        {"", "holds a word and a whole number"},
    };
    for (const Case& c : cases) {
        const QString words = temp.Write(QStringLiteral("words.txt"), c.contents);
        // All cases share this name, which works because none may write it: a picture left by one
        // case would fail the check at once.
        const QString out = temp.File(QStringLiteral("refused.png"));
        const CliRun run = RunCli(temp, {QStringLiteral("make"), QStringLiteral("--own-words"), words,
                                         QStringLiteral("--out"), out});
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        EXPECT_EQ(run.exitCode, 1) << c.reason;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.reason))) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // A missing file ends with the same exit code as refused contents but has its own message.
    const CliRun missing = RunCli(temp, {QStringLiteral("make"), QStringLiteral("--own-words"),
                                         temp.File(QStringLiteral("none.txt")), QStringLiteral("--out"),
                                         temp.File(QStringLiteral("x.png"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("no such file")));
}

// Own words on an A4 canvas with room for them all: every one is placed, whatever size method the
// normal window has (the spiral steps by the own word's size, not by the curve's size of its rank).
TEST(CliEducational, EveryOwnWordIsPlacedWhereThereIsRoom)
{
    TempDir temp;
    const QString words = temp.Write(QStringLiteral("own.txt"), "cat: 10\ndog: 5\nemu: 1\n");
    // The amount repeats the EduAmountBar value of its case and has to change with it. The last
    // case also changes SizeEngineBox, which must not cost a single word.
    const struct
    {
        QStringList sets;
        int amount;
    } cases[] = {
        {{QStringLiteral("EduAmountBar=79")}, 79},
        {{QStringLiteral("EduFontSizeBar=15"), QStringLiteral("EduAmountBar=25")}, 25},
        {{QStringLiteral("EduAmountBar=60"), QStringLiteral("SizeEngineBox=4")}, 60},
    };
    for (const auto& c : cases) {
        QStringList arguments = {
            QStringLiteral("make"),           QStringLiteral("--own-words"), words,
            QStringLiteral("--seed"),         QStringLiteral("2"),           QStringLiteral("--set"),
            QStringLiteral("CanvasSizeBar=3")};
        // Each setting needs its own --set in front, so a case with two settings adds four
        // arguments.
        for (const QString& set : c.sets)
            arguments << QStringLiteral("--set") << set;
        arguments << QStringLiteral("--out") << temp.File(QStringLiteral("g.png"));
        const CliRun run = RunCli(temp, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // One arg call replaces both %1 marks, so 79 gives "79 of 79 words placed": a single word
        // left out fails the case.
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1 of %1 words placed").arg(c.amount)))
            << c.sets.join(QLatin1Char(' ')).toStdString() << ": " << run.out.toStdString();
    }
}
