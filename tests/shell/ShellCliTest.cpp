// The command line's project and raw data options, run as a person runs them: a glossel saved as
// raw data by one run and drawn again by another without a new placement.
#include "CliRunner.h"
#include "ShellTestSupport.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataCipher.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// One temporary folder serves all the runs of a test, so a file saved by a first run is there for
// the next; googletest builds a new fixture, and with it a new folder, for each test.
class ShellCliTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const
    {
        CliRun run = RunCli(temp, arguments, true);
        // A crashed program has no exit code worth comparing. Folding the exit status into
        // finished lets one check of that flag cover a run that did not end and a run that
        // crashed.
        run.finished = run.finished && run.status == QProcess::NormalExit;
        // Whatever happens, the pass phrase is not part of what the program says.
        EXPECT_FALSE(run.out.contains(DefaultRawDataPassPhrase()));
        EXPECT_FALSE(run.err.contains(DefaultRawDataPassPhrase()));
        return run;
    }
    // An ASSERT leaves only the function it stands in, so after a failure here the calling test
    // goes on with its next line. Later steps must therefore bear a file that was not made, as the
    // null check on the first picture does below.
    static void ExpectSuccess(const CliRun& run)
    {
        ASSERT_TRUE(run.finished) << run.failure.toStdString() << "\n" << run.err.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    QString File(const QString& name) const { return temp.File(name); }

    TempDir temp;
};

TEST_F(ShellCliTest, ARawDataFileSavedByOneRunIsDrawnAgainPixelForPixel)
{
    // The space and the sign outside Latin-1 must survive both the passing of arguments to another
    // process and the opening of the file.
    const QString raw = File(QStringLiteral("Glossel ☂.dat"));
    const CliRun made =
        Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--raw"),
             raw, QStringLiteral("--out"), File(QStringLiteral("a.png"))});
    ExpectSuccess(made);
    EXPECT_TRUE(made.out.contains(QStringLiteral("placed words")));
    // No seed is given this time, so equal pictures can only come from the placement stored in the
    // raw data.
    const CliRun redrawn = Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), raw,
                                QStringLiteral("--out"), File(QStringLiteral("b.png"))});
    ExpectSuccess(redrawn);

    const QImage a(File(QStringLiteral("a.png")));
    const QImage b(File(QStringLiteral("b.png")));
    // Two pictures that failed to load would have equal sizes and compare as equal, so the first
    // must be shown to be real before the comparisons mean anything.
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    // QImage also compares the pixel formats; bringing both to RGB32 leaves only size and colours
    // to decide.
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));

    // raw-text shows the deciphered lines: background, width, height, then the words.
    const CliRun text = Cli({QStringLiteral("raw-text"), raw});
    ExpectSuccess(text);
    const QStringList lines = SplitLines(text.out);
    // This has to stop the test, because the lines below index up to lines[3].
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], QString::number(a.width()));
    EXPECT_EQ(lines[2], QString::number(a.height()));
    EXPECT_EQ(SplitCommaText(lines[3]).size(), 10);
    // Each line end takes one byte more in the file than in the output, so a text of 4 lines gives
    // a file 4 bytes longer. The count is taken in UTF-8 bytes, not characters, and the sum holds
    // only while the cipher adds no header or padding.
    EXPECT_EQ(QFileInfo(raw).size(),
              text.out.toUtf8().size() + lines.size()); // CR LF in the file, LF printed
}

TEST_F(ShellCliTest, AProjectSavedByOneRunIsAppliedByTheNextAndTheRedraw)
{
    const QString project = File(QStringLiteral("Reise ☂.mpr"));
    const QString raw = File(QStringLiteral("Reise ☂.dat"));
    ExpectSuccess(
        Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--set"),
             QStringLiteral("CanvasSizeBar=2"), QStringLiteral("--set"), QStringLiteral("DensityBar=64"),
             QStringLiteral("--set"), QStringLiteral("BackColorBar=2"), QStringLiteral("--save-project"),
             project, QStringLiteral("--raw"), raw, QStringLiteral("--out"), File(QStringLiteral("a.png"))}));
    IniFile ini;
    ASSERT_TRUE(ini.Load(project));
    // The project file keeps settings under numbered keys, so the test reads the values given with
    // --set back by number; Var18, for one, holds DensityBar.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Var13")), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Var18")), QStringLiteral("64"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Project"), QStringLiteral("Var64")), QStringLiteral("2"));

    // Without the project the canvas of the settings is another one: the file is refused.
    const CliRun refused = Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), raw,
                                QStringLiteral("--out"), File(QStringLiteral("x.png"))});
    ASSERT_TRUE(refused.finished) << refused.failure.toStdString();
    // Exit code 1 stands for a complete command that failed in its work; 2 is kept for a command
    // line that is itself incomplete, as the table of mistakes further down shows.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("error: ")));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.png"))));

    // The command is the refused one plus --project, so the canvas size the project brings is what
    // makes the raw data acceptable.
    ExpectSuccess(Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), raw, QStringLiteral("--project"),
                       project, QStringLiteral("--out"), File(QStringLiteral("b.png"))}));
    EXPECT_EQ(QImage(File(QStringLiteral("a.png"))).convertToFormat(QImage::Format_RGB32),
              QImage(File(QStringLiteral("b.png"))).convertToFormat(QImage::Format_RGB32));

    // The project applied to a new run, with a setting given on the command line winning over it.
    const CliRun next =
        Cli({QStringLiteral("make"), QStringLiteral("--project"), project, QStringLiteral("--set"),
             QStringLiteral("DensityBar=40"), QStringLiteral("--save-project"),
             File(QStringLiteral("next.mpr")), QStringLiteral("--out"), File(QStringLiteral("c.png"))});
    ExpectSuccess(next);
    // The width proves that the project's canvas size was applied: with CanvasSizeBar=2 it is
    // 1236, while a run that leaves the canvas alone gives 877, the number the next test expects.
    EXPECT_EQ(QImage(File(QStringLiteral("c.png"))).width(), 1236);
    IniFile nextIni;
    ASSERT_TRUE(nextIni.Load(File(QStringLiteral("next.mpr"))));
    // The project is applied first and --set after it: DensityBar goes from 64 to 40, while Var13,
    // which the command line does not touch, keeps the project's 2.
    EXPECT_EQ(nextIni.ReadString(QStringLiteral("Project"), QStringLiteral("Var18")), QStringLiteral("40"));
    EXPECT_EQ(nextIni.ReadString(QStringLiteral("Project"), QStringLiteral("Var13")), QStringLiteral("2"));
}

TEST_F(ShellCliTest, TheRawDataPassPhraseOfTheSettingsFileIsUsed)
{
    // This must be written before the first run, since each run reads the settings afresh. The
    // pass phrase mixes umlauts, a symbol and a character that takes two UTF-16 units, so a lossy
    // conversion on the way to the cipher would show.
    WriteUtf8(File(QStringLiteral("data/Settings/Nembrisca.ini")),
              QStringLiteral("[Settings]\nRawDataPassPhrase=Grüße ✓ 🌍\n"));
    const QString raw = File(QStringLiteral("words.dat"));
    ExpectSuccess(
        Cli({QStringLiteral("make"), QStringLiteral("--set"), QStringLiteral("AmountBar=5"),
             QStringLiteral("--raw"), raw, QStringLiteral("--out"), File(QStringLiteral("a.png"))}));
    // Deciphering here with the phrase spelled out proves that the run used it. Reading back
    // through the program alone would also succeed if both runs ignored the settings file.
    const Result<QStringList> read = DecryptFileToLines(raw, QStringLiteral("Grüße ✓ 🌍"));
    ASSERT_TRUE(read.Ok()) << read.Text().toStdString();
    const QStringList& lines = read.Value();
    // value(1) gives an empty string when the list is too short, so a bad file fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(lines.value(1), QStringLiteral("877"));
    // raw-text reads it back with that pass phrase.
    const CliRun text = Cli({QStringLiteral("raw-text"), raw});
    ExpectSuccess(text);
    EXPECT_EQ(text.out.split(QLatin1Char('\n')).value(1), QStringLiteral("877"));
    // Deciphered text that is no glossel (the fixture holds one plain line) is refused.
    const CliRun plain =
        Cli({QStringLiteral("raw-text"), ShellFixture(QStringLiteral("cipher/words_custom.dat"))});
    EXPECT_EQ(plain.exitCode, 1);
    // The check comes before the first line is printed, so a refused file leaves nothing on
    // standard output.
    EXPECT_TRUE(plain.out.isEmpty());
}

TEST_F(ShellCliTest, MistakesGiveAOneLineReason)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    // The cases with code 2 lack a required option, file or option value; those with code 1 are
    // complete but name a file that does not exist.
    const Case cases[] = {
        {{QStringLiteral("redraw"), QStringLiteral("--out"), File(QStringLiteral("a.png"))}, 2},
        {{QStringLiteral("redraw"), QStringLiteral("--raw"), File(QStringLiteral("missing.dat")),
          QStringLiteral("--out"), File(QStringLiteral("a.png"))},
         1},
        {{QStringLiteral("raw-text")}, 2},
        {{QStringLiteral("raw-text"), File(QStringLiteral("missing.dat"))}, 1},
        {{QStringLiteral("make"), QStringLiteral("--project"), File(QStringLiteral("missing.mpr")),
          QStringLiteral("--out"), File(QStringLiteral("a.png"))},
         1},
        {{QStringLiteral("make"), QStringLiteral("--raw")}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = Cli(c.arguments);
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("nembrisca-cli: "))) << run.err.toStdString();
        // A single line end means the reason is one line and is closed by a newline.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
    }
    // A damaged raw data file is refused, as an error, and nothing is written.
    TempDir files;
    const QString broken = files.Write(QStringLiteral("broken.dat"), QByteArray(64, 'x'));
    const CliRun run = Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), broken,
                            QStringLiteral("--out"), File(QStringLiteral("a.png"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("nembrisca-cli: error: "))) << run.err.toStdString();
    // The failing cases above name the same output file, so this also shows that none of them left
    // a picture there.
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("a.png"))));
}

TEST_F(ShellCliTest, TheUsageNamesTheNewCommands)
{
    const CliRun help = Cli({QStringLiteral("--help")});
    ExpectSuccess(help);
    for (const char* text : {"--project NAME|FILE.mpr", "--save-project FILE.mpr", "--raw FILE.dat",
                             "nembrisca-cli redraw", "nembrisca-cli raw-text FILE.dat"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(text))) << text;
}

} // namespace
