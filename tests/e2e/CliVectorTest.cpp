// nembrisca-cli writing vector files: --out FILE.emf, .pdf and .svg from make and redraw, with
// and without bending, and the bend settings through --set.
#include "CliRunner.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// Makes glossels as vector files and reads them back to see which words or characters they hold.
// One make run can write both the raw data file and the SVG; the helpers turn each into a list of
// texts, and the lists are compared in order. A fixed seed in the shared arguments lets separate
// runs be compared as well, including whole SVG files byte for byte. Bent words, missing folders
// and out-of-range bend values are covered the same way.
class CliVectorTest : public testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const { return RunCli(temp, arguments); }

    // The words (or characters) of the SVG's text elements.
    static QStringList SvgTexts(const QString& path)
    {
        QStringList texts;
        QXmlStreamReader xml(ReadAll(path));
        while (!xml.atEnd()) {
            // readElementText moves on to the closing tag and reports an error if it meets a child
            // element, which the check after the loop would then show.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                texts.append(xml.readElementText());
        }
        EXPECT_FALSE(xml.hasError());
        return texts;
    }

    // The placed words of a raw data file, through raw-text.
    QStringList RawWords(const QString& raw) const
    {
        const CliRun run = Cli({QStringLiteral("raw-text"), raw});
        EXPECT_EQ(run.exitCode, 0);
        QStringList words;
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first three lines are skipped as they hold no words. Cutting at quotation marks
        // makes piece 3 the second quoted value: in a "x" b "word" c the pieces are a, x, b, word
        // and c.
        for (qsizetype i = 3; i < lines.size(); ++i)
            words.append(lines[i].section(QLatin1Char('"'), 3, 3));
        return words;
    }

    // The common start of the make calls. The same seed and the same 15 words are what make two
    // runs comparable, so a test that adds its own options changes only what those options affect.
    QStringList Make(const QStringList& extra) const
    {
        return QStringList{QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("7"),
                           QStringLiteral("--set"), QStringLiteral("AmountBar=15")} +
               extra;
    }

    TempDir temp;
};

TEST_F(CliVectorTest, MakeWritesEachVectorFormatByItsExtension)
{
    const struct
    {
        // The capital extension shows that the format is chosen without regard to case.
        const char* name;
        QByteArray start;
    } cases[] = {
        {"glossel.pdf", "%PDF-"},
        {"glossel.SVG", "<?xml"},
        {"glossel.emf", QByteArray("\x01\x00\x00\x00", 4)},
    };
    for (const auto& c : cases) {
        const QString out = temp.File(QString::fromLatin1(c.name));
        const CliRun run = Cli(Make({QStringLiteral("--out"), out}));
        ExpectSuccess(run);
        EXPECT_TRUE(ReadAll(out).startsWith(c.start)) << c.name;
        EXPECT_TRUE(run.out.contains(out)) << run.out.toStdString();
    }
}

TEST_F(CliVectorTest, TheSvgHoldsEveryPlacedWord)
{
    const QString raw = temp.File(QStringLiteral("g.dat"));
    const QString svg = temp.File(QStringLiteral("g.svg"));
    // Both files come from one run, so they must describe the same layout.
    ExpectSuccess(Cli(Make({QStringLiteral("--raw"), raw, QStringLiteral("--out"), svg})));
    const QStringList words = RawWords(raw);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(SvgTexts(svg), words);
}

// The alt text beside a PNG is the SVG's description of the same glossel, word for word; readable
// colours move colours without moving a word, and the report says how many.
TEST_F(CliVectorTest, TheAltTextBesideAPictureIsTheSvgsDescription)
{
    const QString png = temp.File(QStringLiteral("g.png"));
    const QString alt = temp.File(QStringLiteral("g.txt"));
    const QString svg = temp.File(QStringLiteral("g.svg"));
    // Both runs share these pale colours on white, and only the first asks for readable ones.
    // Equal descriptions therefore show that the colour change left the words alone.
    const QStringList pale{QStringLiteral("--palette"), QStringLiteral("pearl"), QStringLiteral("--set"),
                           QStringLiteral("BackPanel=#FFFFFF")};
    const CliRun run =
        Cli(Make(pale + QStringList{QStringLiteral("--set"), QStringLiteral("ReadableColours=1"),
                                    QStringLiteral("--report"), QStringLiteral("--alt-text"), alt,
                                    QStringLiteral("--out"), png}));
    ExpectSuccess(run);
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("Readable colours: 15 words moved to a contrast of at least 3:1")))
        << run.out.toStdString();
    ExpectSuccess(Cli(Make(pale + QStringList{QStringLiteral("--out"), svg})));
    QXmlStreamReader xml(ReadAll(svg));
    QString desc;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("desc"))
            desc = xml.readElementText();
    const QString text = QString::fromUtf8(ReadAll(alt));
    EXPECT_TRUE(text.startsWith(QStringLiteral("glossel of 15 words; most frequent: ")))
        << text.toStdString();
    EXPECT_EQ(text, desc + QLatin1Char('\n'));
    // One opening line and 15 more, as many as there are words, give 16 line breaks.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 16);
}

TEST_F(CliVectorTest, WithBendingEveryCurveWritesOneTextPerCharacter)
{
    for (const char* curve : {"RBCirc=1", "RBWave=1", "RBPara=1", "RBCros=1"}) {
        SCOPED_TRACE(curve);
        const QString raw = temp.File(QStringLiteral("bent.dat"));
        const QString svg = temp.File(QStringLiteral("bent.svg"));
        const QStringList bend{QStringLiteral("--set"), QStringLiteral("BendBox=1"), QStringLiteral("--set"),
                               QString::fromLatin1(curve)};
        ExpectSuccess(
            Cli(Make(bend + QStringList{QStringLiteral("--raw"), raw, QStringLiteral("--out"), svg})));
        const QStringList words = RawWords(raw);
        ASSERT_FALSE(words.isEmpty());
        const QStringList texts = SvgTexts(svg);
        // The crossword keeps some words whole (those it lays across); every other text is one
        // character, and together they spell the placed words in order.
        EXPECT_EQ(texts.join(QString()), words.join(QString()));
        // The length is counted in UTF-16 units, so a character outside the basic plane would
        // count as 2 here.
        if (QString::fromLatin1(curve) != QLatin1String("RBCros=1")) {
            for (const QString& t : texts)
                EXPECT_EQ(t.size(), 1) << t.toStdString();
        }
        // Some words must really have been split. For the crossword, which may keep words whole,
        // this is the only check of that.
        EXPECT_GT(texts.size(), words.size());

        // The raw data file read back draws the same characters again.
        const QString again = temp.File(QStringLiteral("again.svg"));
        // The bend settings are passed again along with the raw data file, so both drawings are
        // made under the same ones.
        ExpectSuccess(Cli(QStringList{QStringLiteral("redraw"), QStringLiteral("--raw"), raw} + bend +
                          QStringList{QStringLiteral("--out"), again}));
        EXPECT_EQ(SvgTexts(again), texts);
    }
}

TEST_F(CliVectorTest, AMissingFolderGivesTheSaveMessageAndWritesNothing)
{
    for (const char* name : {"missing/glossel.pdf", "missing/glossel.svg", "missing/glossel.emf"}) {
        const QString out = temp.File(QString::fromLatin1(name));
        const CliRun run = Cli(Make({QStringLiteral("--out"), out}));
        ASSERT_TRUE(run.finished) << run.failure.toStdString();
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QStringLiteral("could not save the file in the selected folder")))
            << run.err.toStdString();
        // The folder must not be created on the way to the failed save, which also rules out a
        // file inside it.
        EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("missing"))));
    }
}

TEST_F(CliVectorTest, BendSettingsAreTakenAndKeptInTheCurvesRanges)
{
    // Returns the bytes and not the path, because the calls write to the same file and a later one
    // replaces it. The exit check matters too, as two failed runs could otherwise compare equal
    // with nothing to read.
    const auto svgOf = [&](const QString& curve, const QString& bar1) {
        const QString out = temp.File(QStringLiteral("curve.svg"));
        const CliRun run =
            Cli(Make({QStringLiteral("--set"), QStringLiteral("BendBox=1"), QStringLiteral("--set"), curve,
                      QStringLiteral("--set"), QStringLiteral("BendBar1=") + bar1, QStringLiteral("--set"),
                      QStringLiteral("BendBar3=40"), QStringLiteral("--out"), out}));
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return ReadAll(out);
    };
    // The circle's curvature starts at 30: -80 is taken as 30.
    EXPECT_EQ(svgOf(QStringLiteral("RBCirc=1"), QStringLiteral("-80")),
              svgOf(QStringLiteral("RBCirc=1"), QStringLiteral("30")));
    // A wave takes it as it is, and a negative one mirrors the wave.
    EXPECT_NE(svgOf(QStringLiteral("RBWave=1"), QStringLiteral("-80")),
              svgOf(QStringLiteral("RBWave=1"), QStringLiteral("80")));

    // The three ways to be wrong are a value that is no number, one that is neither on nor off,
    // and a name that is not a setting.
    for (const char* bad : {"BendBar1=x", "RBWave=maybe", "BendBar9=1"}) {
        const CliRun run = Cli({QStringLiteral("make"), QStringLiteral("--set"), QString::fromLatin1(bad),
                                QStringLiteral("--out"), temp.File(QStringLiteral("bad.png"))});
        EXPECT_NE(run.exitCode, 0) << bad;
    }
}

} // namespace
