// Editing a restored glossel from the command line: the word at a point, recolouring, filling an
// area, undo and the redraw button, in the order given.
#include "CliRunner.h"
#include "TempDir.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Checks the editing options of redraw by what a user would see: exit code, printed messages and
// the pixels of the picture written. SetUp makes one glossel, keeping its raw data in g.dat and
// its picture in g.png, and the tests go on from these two files. Redraw reads g.dat again with
// the same font size, so any difference from g.png comes from the edits handed to it. Options that
// are understood but whose output cannot be written end with exit code 1, wrong options with 2.
class CliEditTest : public testing::Test
{
protected:
    // The fixed seed gives the tests a known glossel to start from. A fatal failure here makes
    // GoogleTest skip the test body, so no test runs without g.dat and g.png.
    void SetUp() override
    {
        const CliRun made =
            Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("1"),
                 QStringLiteral("--set"), QStringLiteral("FontSizeBar=20"), QStringLiteral("--raw"),
                 File(QStringLiteral("g.dat")), QStringLiteral("--out"), File(QStringLiteral("g.png"))});
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }
    QString File(const QString& name) const { return temp.File(name); }
    // redraw of the glossel with the given editing options, written to name.
    CliRun Redraw(const QStringList& edits, const QString& name) const
    {
        // FontSizeBar has to match the value in SetUp, or a redraw without any lasting edit would
        // no longer equal g.png. The edits keep their order, which decides the result: an undo has
        // to follow its fill.
        return Cli(QStringList{QStringLiteral("redraw"), QStringLiteral("--raw"),
                               File(QStringLiteral("g.dat")), QStringLiteral("--set"),
                               QStringLiteral("FontSizeBar=20")} +
                   edits + QStringList{QStringLiteral("--out"), File(name)});
    }
    QImage Picture(const QString& name) const
    {
        // One common format makes the comparison a matter of colours, not of how each PNG is
        // stored. A file that cannot be loaded gives a null image, and two null images are equal,
        // so assert the exit code before comparing.
        return QImage(File(name)).convertToFormat(QImage::Format_RGB32);
    }

    // GoogleTest builds a new fixture for each test, so every test has its own TempDir object and
    // makes its own g.dat.
    TempDir temp;
};

TEST_F(CliEditTest, AFillUndoneGivesTheGlosselBackPixelForPixel)
{
    const CliRun run =
        Redraw({QStringLiteral("--fill"), QStringLiteral("0,0,200,618"), QStringLiteral("--undo")},
               QStringLiteral("undone.png"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The text stops at the opening quote, so the word chosen for the fill is left open. Without
    // these two message checks the test would also pass if both options did nothing.
    EXPECT_TRUE(run.out.contains(QStringLiteral("fill 0,0,200,618: filled with \"")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("undone")));
    EXPECT_EQ(Picture(QStringLiteral("undone.png")), Picture(QStringLiteral("g.png")));
}

TEST_F(CliEditTest, AFilledGlosselSavedAsRawDataIsDrawnAgainWithItsNewWord)
{
    // The point 5,5 lies inside the filled area, and --fact comes after --fill, so it reports the
    // new word and not the one that stood there.
    const CliRun filled =
        Redraw({QStringLiteral("--fill"), QStringLiteral("0,0,200,618"), QStringLiteral("--fact"),
                QStringLiteral("5,5"), QStringLiteral("--save-raw"), File(QStringLiteral("f.dat"))},
               QStringLiteral("f.png"));
    ASSERT_EQ(filled.exitCode, 0) << filled.err.toStdString();
    EXPECT_TRUE(filled.out.contains(QStringLiteral("fact 5,5:    . . .    \n"))) << filled.out.toStdString();
    EXPECT_NE(Picture(QStringLiteral("f.png")), Picture(QStringLiteral("g.png")));

    // No editing option is given this time, so the filled word can only come from f.dat.
    const CliRun again =
        Cli({QStringLiteral("redraw"), QStringLiteral("--raw"), File(QStringLiteral("f.dat")),
             QStringLiteral("--set"), QStringLiteral("FontSizeBar=20"), QStringLiteral("--out"),
             File(QStringLiteral("f2.png"))});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    // The count belongs to the glossel that SetUp makes and has to be adapted if the seed or font
    // size there changes.
    EXPECT_TRUE(again.out.contains(QStringLiteral("51 words restored"))) << again.out.toStdString();
    EXPECT_EQ(Picture(QStringLiteral("f2.png")), Picture(QStringLiteral("f.png")));
}

// A raw data file that cannot be written is an output that cannot be written: exit code 1.
TEST_F(CliEditTest, ARawDataFileThatCannotBeWrittenEndsWithAnError)
{
    // The folder nowhere is not created, so opening the file fails, while f.png itself could be
    // written.
    const CliRun run = Redraw({QStringLiteral("--save-raw"), File(QStringLiteral("nowhere/f.dat"))},
                              QStringLiteral("f.png"));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String("error: cannot write"))) << run.err.toStdString();
}

TEST_F(CliEditTest, ARecolouredWordStaysRecolouredThroughTheRedrawButton)
{
    const CliRun run =
        Redraw({QStringLiteral("--recolour"), QStringLiteral("1=#E02020")}, QStringLiteral("r.png"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each run starts from the unedited g.dat, so the recolouring has to be given again before the
    // button.
    const CliRun button =
        Redraw({QStringLiteral("--recolour"), QStringLiteral("1=#E02020"), QStringLiteral("--redraw-button")},
               QStringLiteral("rb.png"));
    ASSERT_EQ(button.exitCode, 0) << button.err.toStdString();
    EXPECT_NE(Picture(QStringLiteral("r.png")), Picture(QStringLiteral("g.png")));
    // Drawn on top of its old pixels or drawn afresh, the word is in its new colour.
    for (const char* name : {"r.png", "rb.png"}) {
        const QImage picture = Picture(QString::fromLatin1(name));
        int red = 0;
        // Only the exact colour counts, not edge pixels blended with the background. Format_RGB32
        // pixels read with full alpha, as qRgb gives it, so plain equality works.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixel(x, y) == qRgb(0xE0, 0x20, 0x20) ? 1 : 0;
        EXPECT_GT(red, 100) << name;
    }
}

TEST_F(CliEditTest, BadEditingOptionsSayWhy)
{
    // The first three values are malformed: three numbers instead of four, letters for
    // coordinates, a colour name for #RRGGBB. The last is well formed but names a word that does
    // not exist, and still ends with 2.
    const struct
    {
        QStringList edits;
        const char* reason;
    } cases[] = {
        {{QStringLiteral("--fill"), QStringLiteral("1,2,3")}, "--fill needs X1,Y1,X2,Y2"},
        {{QStringLiteral("--fact"), QStringLiteral("a,b")}, "--fact needs X,Y"},
        {{QStringLiteral("--recolour"), QStringLiteral("1=red")}, "--recolour needs N=#RRGGBB"},
        {{QStringLiteral("--recolour"), QStringLiteral("999=#FF0000")}, "there is no placed word 999"},
    };
    for (const auto& c : cases) {
        const CliRun run = Redraw(c.edits, QStringLiteral("x.png"));
        EXPECT_EQ(run.exitCode, 2) << c.reason;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.reason))) << run.err.toStdString();
    }
    // The option itself is valid here but belongs to another command, and the message has to point
    // there.
    const CliRun make = Cli({QStringLiteral("make"), QStringLiteral("--undo"), QStringLiteral("--out"),
                             File(QStringLiteral("m.png"))});
    EXPECT_EQ(make.exitCode, 2);
    EXPECT_TRUE(make.err.contains(QStringLiteral("use it with redraw"))) << make.err.toStdString();
}

} // namespace
