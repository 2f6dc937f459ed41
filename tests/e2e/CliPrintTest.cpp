// nembrisca-cli print and font-sheet: a raw data file printed to PDF sheets, and the font sheet.
#include "CliRunner.h"

#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Tests printing by the page count of the PDF files that come out, and the font sheet by its
// picture format and size. The print test first needs a raw data file and a project file, which a
// make run puts into the temporary folder; the print runs then read that same pair with different
// options. Bad calls are told apart by exit code alone.
int PdfPages(const QString& path)
{
    // The lookahead passes over the page tree node: a file with one "/Type /Pages" and four "/Type
    // /Page" entries counts as 4.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s])"));
    // Latin-1 turns each byte into one character, so binary streams in the PDF cannot upset the
    // conversion. The count relies on page entries being stored as readable text.
    return static_cast<int>(QString::fromLatin1(ReadAll(path)).count(page));
}

class CliPrintTest : public testing::Test
{
protected:
    TempDir temp;
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }
    void MakeRaw()
    {
        const CliRun made = Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("4"),
                                 QStringLiteral("--raw"), temp.File(QStringLiteral("g.dat")),
                                 QStringLiteral("--save-project"), temp.File(QStringLiteral("g.mpr")),
                                 QStringLiteral("--out"), temp.File(QStringLiteral("g.png"))});
        // A failure here leaves only this helper; the test that called it goes on and then fails
        // at its first print run.
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
};

TEST_F(CliPrintTest, PostersPrintNSquaredPages)
{
    MakeRaw();
    struct Case
    {
        QStringList options;
        // The option gives the sheets along one side, so the total is its square: 2 gives 4 and 3
        // gives 9. Scaling alone stays on one page.
        int pages;
    };
    const Case cases[] = {
        {{}, 1},
        {{QStringLiteral("--pages"), QStringLiteral("2")}, 4},
        {{QStringLiteral("--pages"), QStringLiteral("3"), QStringLiteral("--portrait"),
          QStringLiteral("--center")},
         9},
        {{QStringLiteral("--scale"), QStringLiteral("40"), QStringLiteral("--center")}, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A file of its own for each case keeps an earlier PDF from being counted in place of one
        // that was not written.
        const QString pdf = temp.File(QStringLiteral("out%1.pdf").arg(++n));
        QStringList arguments{QStringLiteral("print"),
                              QStringLiteral("--raw"),
                              temp.File(QStringLiteral("g.dat")),
                              QStringLiteral("--project"),
                              temp.File(QStringLiteral("g.mpr")),
                              QStringLiteral("--pdf"),
                              pdf};
        arguments += c.options;
        const CliRun run = Cli(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("%1 pages").arg(c.pages))) << run.out.toStdString();
        // The report is searched for a piece of text, in which "4 pages" would also be found
        // inside "14 pages"; the count in the PDF is exact.
        EXPECT_EQ(PdfPages(pdf), c.pages) << c.options.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CliPrintTest, BadUsageAndUnreadableInputAreRefused)
{
    const struct
    {
        QStringList arguments;
        // Expects 2 when the command line itself is wrong and 1 when a file cannot be read or
        // written. The case with x.dat and a.png expects 2, so the output name decides there and
        // not the raw file.
        int code;
    } cases[] = {
        {{QStringLiteral("print"), QStringLiteral("--pdf"), temp.File(QStringLiteral("a.pdf"))}, 2},
        {{QStringLiteral("print"), QStringLiteral("--raw"), temp.File(QStringLiteral("none.dat")),
          QStringLiteral("--pdf"), temp.File(QStringLiteral("a.pdf"))},
         1},
        {{QStringLiteral("print"), QStringLiteral("--raw"), QStringLiteral("x.dat"), QStringLiteral("--pdf"),
          QStringLiteral("a.png")},
         2},
        {{QStringLiteral("print"), QStringLiteral("--pages"), QStringLiteral("17")}, 2},
        {{QStringLiteral("print"), QStringLiteral("--scale"), QStringLiteral("5")}, 2},
        {{QStringLiteral("font-sheet")}, 2},
        {{QStringLiteral("font-sheet"), QStringLiteral("--out"),
          temp.File(QStringLiteral("no/such/folder/f.jpg"))},
         1},
        // The sheet is written under exactly the name given: one that is not a JPEG's is refused.
        {{QStringLiteral("font-sheet"), QStringLiteral("--out"), temp.File(QStringLiteral("map.png"))}, 2},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.exitCode, c.code) << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("a.pdf"))));
    // The refused call named map.png, so a map.jpg would mean that the extension had been swapped
    // silently.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("map.jpg"))));
}

TEST_F(CliPrintTest, FontSheetIsAJpegFortyEightFortyThreeWide)
{
    const CliRun run =
        Cli({QStringLiteral("font-sheet"), QStringLiteral("--out"), temp.File(QStringLiteral("Map.JPEG"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The capital extension must be accepted and kept. The reader takes the size from the JPEG
    // header without decoding the whole picture.
    QImageReader reader(temp.File(QStringLiteral("Map.JPEG")));
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size().width(), 4843);
    EXPECT_GT(reader.size().height(), 500);
}

} // namespace
