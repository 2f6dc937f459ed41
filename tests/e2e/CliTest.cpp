// Whole-program runs of nembrisca-cli: what a person at a terminal sees.
#include "CliRunner.h"
#include "QtPrinters.h"
#include "TempDir.h"
#include "base/ProgramFiles.h"
#include "base/TextFile.h"
#include "model/GenerationSettings.h"
#include "model/LanguageTexts.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// Starts the program with a given command line and compares its output, error text and exit code
// with what a user should see. Input texts are written to the fixture's temporary folder first,
// and their paths go into the arguments. Some expected values are literals, while others come from
// the program's own settings table, message texts and version function, so those follow a change
// in the program. Several tests compare one run with another instead of with a fixed text.
class CliTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    QString Source(const QString& name, const QByteArray& bytes) const { return temp.Write(name, bytes); }

    TempDir temp;
};

// ---- count

TEST_F(CliTest, CountPrintsWordsMostFrequentFirst)
{
    // The full stop stays part of the word, so "hat." is listed with it. Among equal counts the
    // expected order runs backwards through the alphabet: sat, hat., and.
    const QString file = Source(QStringLiteral("cat.txt"), "the cat and the hat.\nthe cat sat\n");
    const CliRun run = Cli({QStringLiteral("count"), file});
    ExpectSuccess(run);
    EXPECT_EQ(run.out, QStringLiteral("the: 3\ncat: 2\nsat: 1\nhat.: 1\nand: 1\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST_F(CliTest, FrequencyDataRoundTrips)
{
    // Lines of the form word, colon, number are taken as ready counts, so New~York keeps its 12
    // and is not counted as one occurrence. The output is ordered by count although the input is
    // not.
    const QString file = Source(QStringLiteral("data.txt"), "New~York: 12\nParis: 5\nLos~Angeles: 7\n");
    const CliRun first = Cli({QStringLiteral("count"), file});
    ExpectSuccess(first);
    EXPECT_EQ(first.out, QStringLiteral("New~York: 12\nLos~Angeles: 7\nParis: 5\n"));

    // What count prints is itself a frequency data file that reads back the same.
    const QString again = Source(QStringLiteral("again.txt"), first.out.toUtf8());
    const CliRun second = Cli({QStringLiteral("count"), again});
    ExpectSuccess(second);
    EXPECT_EQ(second.out, first.out);
}

TEST_F(CliTest, SettingsGivenOnTheCommandLineTakeEffect)
{
    const QString file = Source(QStringLiteral("tree.txt"), "The cat and THE hat\nTree TREE Tree on a mat\n");
    const CliRun plain = Cli({QStringLiteral("count"), file});
    ExpectSuccess(plain);
    // Without the settings the trees keep a capital, however the equal spellings are ordered.
    const QString firstLine = plain.out.section(QLatin1Char('\n'), 0, 0);
    // The three spellings Tree, TREE and Tree are counted as one word. The comparison ignores case
    // because either spelling may stand for the group.
    EXPECT_EQ(firstLine.compare(QStringLiteral("tree: 3"), Qt::CaseInsensitive), 0)
        << plain.out.toStdString();
    EXPECT_NE(firstLine, QStringLiteral("tree: 3"));
    // Shows that the three-letter word is there by default, so its absence below is the work of
    // the minimum length.
    EXPECT_TRUE(plain.out.contains(QStringLiteral("mat: 1\n"))) << plain.out.toStdString();

    // Minimum length 4 keeps only the trees, and lower case spells them in small letters.
    const std::vector<QStringList> forms = {
        {QStringLiteral("--set"), QStringLiteral("WordCutBar=4"), QStringLiteral("--set"),
         QStringLiteral("RadioBtn3=1")},
        {QStringLiteral("--set=wordcutbar=4"), QStringLiteral("--set=RadioBtn3=on")},
    };
    for (const QStringList& sets : forms) {
        SCOPED_TRACE(sets.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Cli(QStringList{QStringLiteral("count"), file} + sets);
        ExpectSuccess(run);
        EXPECT_EQ(run.out, QStringLiteral("tree: 3\n"));
    }
}

TEST_F(CliTest, EveryEncodingGivesTheSameCount)
{
    const QString text =
        QString::fromUtf8("café crème brûlée\nCAFÉ café naïve Über über\nthe café is open\n");
    QString crlf = text;
    // The text has bare line feeds only, so the replacement cannot double a carriage return.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    struct EncodingCase
    {
        const char* name;
        QByteArray bytes;
    };
    const EncodingCase cases[] = {
        {"utf8.txt", text.toUtf8()},
        {"utf8-bom.txt", EncodeText(text, TextEncoding::Utf8Bom)},
        {"utf16le.txt", EncodeText(text, TextEncoding::Utf16LE)},
        {"utf16be.txt", EncodeText(text, TextEncoding::Utf16BE)},
        {"cp1252.txt", EncodeText(text, TextEncoding::Windows1252)},
        {"crlf.txt", crlf.toUtf8()},
        {"utf16le-crlf.txt", EncodeText(crlf, TextEncoding::Utf16LE)},
        {"cp1252-crlf.txt", EncodeText(crlf, TextEncoding::Windows1252)},
    };
    // In "café" the last letter is at index 3 and takes the single byte E9; in UTF-8 it would be
    // C3 A9 and the search would return -1. The index 4 is the place of cp1252.txt in the table,
    // so a case added before it shifts the number.
    ASSERT_EQ(cases[4].bytes.indexOf('\xE9'), 3) << "the Windows-1252 file holds single-byte letters";
    // ASCII lower-casing leaves É alone, so "CAFÉ" stays a word of its own.

    QString expected;
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli({QStringLiteral("count"), Source(QString::fromLatin1(c.name), c.bytes)});
        ExpectSuccess(run);
        // The first case, plain UTF-8, sets the expected output and has its content checked; the
        // later ones only have to match it. An empty first output would fail the checks in this
        // block.
        if (expected.isEmpty()) {
            expected = run.out;
            EXPECT_TRUE(expected.startsWith(QString::fromUtf8("café: 3\n"))) << expected.toStdString();
            // The line breaks on both sides tie the match to a whole line, so a longer word with
            // the same ending does not count.
            EXPECT_TRUE(expected.contains(QString::fromUtf8("\nCAFÉ: 1\n"))) << expected.toStdString();
            EXPECT_TRUE(expected.contains(QString::fromUtf8("\nbrûlée: 1\n"))) << expected.toStdString();
        }
        EXPECT_EQ(run.out, expected);
    }
}

// ---- Failures: a non-zero exit and one line on stderr that says why

TEST_F(CliTest, FailuresSayWhyInOneLine)
{
    // The last two cases expect wording from the program's message table, so they look it up there
    // instead of repeating it.
    const LanguageTexts texts = LanguageTexts::BuiltInEnglish();
    // The longest word here, "epsilon", has seven letters, so a minimum length of 10 leaves
    // nothing to count.
    const QString good = Source(QStringLiteral("good.txt"), "alpha beta gamma\ndelta epsilon\n");
    const QString blank = Source(QStringLiteral("blank.txt"), "\n  \n");
    struct FailureCase
    {
        const char* name;
        QStringList arguments;
        QString reason; // a part of the line
    };
    const FailureCase cases[] = {
        {"missing file",
         {QStringLiteral("count"), temp.File(QStringLiteral("missing.txt"))},
         QStringLiteral("missing.txt")},
        {"folder instead of file", {QStringLiteral("count"), temp.Path()}, QStringLiteral("is a folder")},
        {"unknown setting",
         {QStringLiteral("count"), good, QStringLiteral("--set"), QStringLiteral("NoSuchThing=1")},
         QStringLiteral("NoSuchThing")},
        {"bad value",
         {QStringLiteral("count"), good, QStringLiteral("--set"), QStringLiteral("DensityBar=abc")},
         QStringLiteral("DensityBar")},
        {"bad value for start",
         {QStringLiteral("start"), QStringLiteral("--set"), QStringLiteral("CBRotate=perhaps")},
         QStringLiteral("CBRotate")},
        {"no file to count", {QStringLiteral("count")}, QStringLiteral("FILE")},
        {"two files to count", {QStringLiteral("count"), good, good}, QStringLiteral("FILE")},
        {"set without its value",
         {QStringLiteral("count"), good, QStringLiteral("--set")},
         QStringLiteral("--set")},
        {"set without '='",
         {QStringLiteral("count"), good, QStringLiteral("--set"), QStringLiteral("WordCutBar")},
         QStringLiteral("Name=Value")},
        {"text without its file",
         {QStringLiteral("start"), QStringLiteral("--text")},
         QStringLiteral("--text")},
        {"seed that is no number",
         {QStringLiteral("start"), QStringLiteral("--seed"), QStringLiteral("x")},
         QStringLiteral("--seed")},
        {"unknown option",
         {QStringLiteral("count"), good, QStringLiteral("--frobnicate")},
         QStringLiteral("--frobnicate")},
        {"unknown command", {QStringLiteral("bogus")}, QStringLiteral("bogus")},
        {"file of blank lines", {QStringLiteral("count"), blank}, texts.Text(SectionMessages(), 103)},
        {"no word long enough",
         {QStringLiteral("count"), good, QStringLiteral("--set"), QStringLiteral("WordCutBar=10")},
         texts.Text(SectionInterface(), 201)},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli(c.arguments);
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        // A crash can also leave a non-zero exit code; the exit status tells it apart from a
        // refusal.
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_TRUE(run.err.endsWith(QLatin1Char('\n'))) << run.err.toStdString();
        // Only together with the check for a final line break does this mean exactly one line:
        // "a\nb" also holds one break, but does not end in it.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
}

// ---- start and settings

TEST_F(CliTest, StartOnTheBuiltInTextPrintsTheRunReport)
{
    const CliRun run = Cli({QStringLiteral("start")});
    ExpectSuccess(run);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // value() gives an empty string when the line does not exist, so a short report fails the
    // check without an out-of-range access.
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("Source: built-in text"))) << run.out.toStdString();
    // The size is compared as a whole line. The ratio and the time can differ from run to run, so
    // only their labels are looked for, once each.
    EXPECT_TRUE(lines.contains(QStringLiteral("Dimensions: 877 x 618"))) << run.out.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Ratio of placed words: ")).size(), 1) << run.out.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Processed in ")).size(), 1) << run.out.toStdString();
}

TEST_F(CliTest, SettingsListsEveryDefault)
{
    const CliRun run = Cli({QStringLiteral("settings")});
    ExpectSuccess(run);
    // A heading line, then one line a setting: name=default, its range or choices, its caption.
    QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // This has to stop the test: without a heading, the next step would remove the first setting.
    ASSERT_TRUE(lines.value(0).startsWith(QLatin1Char('#')));
    lines.removeFirst();
    // Guards the loop below, which uses one index for both the lines and the table.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(SettingsTable().size()));
    const GenerationSettings defaults;
    // The output must keep the order of the table, since line i is compared with entry i.
    for (size_t i = 0; i < SettingsTable().size(); ++i) {
        const SettingInfo& info = SettingsTable()[i];
        EXPECT_TRUE(lines[static_cast<qsizetype>(i)].startsWith(
            info.name + QLatin1Char('=') + SettingValueText(defaults, info) + QStringLiteral("  [")))
            << lines[static_cast<qsizetype>(i)].toStdString();
    }
    // The loop takes its expected values from the same table as the program, so it would follow a
    // changed default. These two literals do not.
    EXPECT_TRUE(lines.filter(QStringLiteral("AmountBar=50  [1..")).size() == 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("FontSizeBox=56  [")).size() == 1);
}

// One version for both programs, the one the about window shows.
TEST_F(CliTest, VersionPrintsTheProgramsVersion)
{
    const CliRun run = Cli({QStringLiteral("--version")});
    ExpectSuccess(run);
    // Comparing the whole output means that nothing else may be printed. The number comes from the
    // program's own function, so a new version needs no change here.
    EXPECT_EQ(run.out, QStringLiteral("nembrisca-cli ") + ProgramVersion() + QLatin1Char('\n'));
    EXPECT_TRUE(Cli({QStringLiteral("--help")}).out.contains(QStringLiteral("nembrisca-cli --version")));
}

} // namespace
