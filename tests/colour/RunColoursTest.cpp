// Colours in whole runs: personal colours, the colours of several sources, and nembrisca-cli's
// --palette and --picture.
#include "CliRunner.h"
#include "ColourTestSupport.h"
#include "base/Random.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Checks word colours at the end of complete runs, in two ways. The fixture here prepares a
// workspace with font lists, calls Starting in the same process and reads the colours from
// ws.PlacedWords. The command-line tests start the program through RunCli and know just its exit
// code, its error text and the picture it wrote, so they count pixel colours instead.
struct RunColoursTest : ColourFixture
{
    void SetUp() override
    {
        // Comes first, because the lines below work on the workspace that the base fixture
        // prepares.
        ColourFixture::SetUp();
        LoadFontLists(ws, false);
        ws.Settings.AmountBar = 20;
    }
};

TEST_F(RunColoursTest, PersonalColoursColourTheRun)
{
    // Two colours that are not in the personal set, so a word coloured from the palette would make
    // the final comparison fail.
    UsePalette(QStringLiteral("plain"), {PackRgb(1, 100, 1), PackRgb(100, 1, 1)});
    ws.Settings.CustomBar = 3;
    ws.PersonalColors = {PackRgb(200, 20, 20), PackRgb(20, 200, 20), PackRgb(20, 20, 200), 0, 0, 0, 0, 0};
    ws.Settings.CustomBox2 = true;
    UseEmergencyText(ws);
    Starting(ws);
    ASSERT_GT(ws.PlacedWords.Count(), 10);
    const std::set<PackedColor> personal(ws.PersonalColors.begin(), ws.PersonalColors.begin() + 3);
    std::set<PackedColor> used;
    // PlacedWords is counted from 1, so the last word has the index Count().
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        used.insert(ws.PlacedWords[n].Color);
    // Equality proves two things: no word has a foreign colour, and each of the three personal
    // colours is used at least once.
    EXPECT_EQ(used, personal);
}

TEST_F(RunColoursTest, EachSourceTakesItsOwnPersonalColour)
{
    const QString first =
        dir.Write(QStringLiteral("eins.txt"), "alpha alpha alpha beta beta gamma\ndelta alpha beta\n");
    // Shares no word with the first file, so the word alone tells which source it came from.
    const QString second =
        dir.Write(QStringLiteral("zwei.txt"), "rot rot rot grün grün blau\ngelb rot grün\n");
    // The order matters: the first file belongs to the first personal colour and the second file
    // to the second.
    ws.RecentTextFiles = {first, second};
    ws.Settings.CustomBar = 2;
    ws.PersonalColors = {PackRgb(220, 30, 30), PackRgb(30, 30, 220), 0, 0, 0, 0, 0, 0};
    ws.Settings.CustomBox2 = true;
    ws.Settings.CBDual = true;
    ws.Settings.WordCutBar = 3;
    Starting(ws);
    ASSERT_GT(ws.PlacedWords.Count(), 4);
    const std::set<QString> fromFirst = {QStringLiteral("alpha"), QStringLiteral("beta"),
                                         QStringLiteral("gamma"), QStringLiteral("delta")};
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& placed = ws.PlacedWords[n];
        SCOPED_TRACE(placed.Word.toStdString());
        // A word missing from the set above must be from the second file. "alpha" expects (220,
        // 30, 30) and "rot" expects (30, 30, 220).
        EXPECT_EQ(Hex(placed.Color),
                  Hex(fromFirst.count(placed.Word) ? PackRgb(220, 30, 30) : PackRgb(30, 30, 220)));
    }
}

// ---- nembrisca-cli

class CliColoursTest : public ::testing::Test
{
protected:
    CliRun Cli(const QStringList& arguments) const
    {
        CliRun run = RunCli(temp, arguments);
        EXPECT_TRUE(run.finished);
        return run;
    }

    // The colours of a picture's pixels with how often each occurs.
    static std::map<QRgb, int> Census(const QString& path)
    {
        // A picture that cannot be read has no size, so the loops do not run and the result is
        // empty.
        const QImage image(path);
        std::map<QRgb, int> counts;
        // The mask removes the alpha byte, so opaque black, 0xFF000000, is counted under 0.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[image.pixel(x, y) & 0xFFFFFFu];
        return counts;
    }

    TempDir temp;
};

TEST_F(CliColoursTest, APaletteColoursTheWordsAndTheSliderTheBackground)
{
    // The shipped palette "testcolors" has 12 colours, so 14 is black.
    const QString out = temp.File(QStringLiteral("palette.png"));
    const CliRun run =
        Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("3"),
             QStringLiteral("--palette"), QStringLiteral("testcolors"), QStringLiteral("--set"),
             QStringLiteral("BackColorBar=14"), QStringLiteral("--set"), QStringLiteral("AmountBar=30"),
             QStringLiteral("--set"), QStringLiteral("AliasBtn=0"), QStringLiteral("--out"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // Loads the same palette in the test process to learn which colours the program may use.
    RecordingHost host;
    Workspace ws(host);
    ws.Folders.Colours = ShippedColours();
    ListPaletteFiles(ws);
    ws.Settings.GifColorBox = static_cast<int>(ws.PaletteNames.indexOf(QStringLiteral("testcolors")));
    ASSERT_TRUE(LoadSelectedPalette(ws));
    // Holds entries 1 to N without the alpha byte, in the form Census uses. White and the button
    // face are left out, so either of them in the picture would be reported.
    std::set<QRgb> palette;
    for (int i = 1; i <= ws.PaletteCount; ++i)
        palette.insert(PackedToArgb(ws.PaletteTable[static_cast<size_t>(i)]) & 0xFFFFFFu);

    const std::map<QRgb, int> census = Census(out);
    ASSERT_FALSE(census.empty());
    // Without antialiasing every pixel is the background or a palette colour.
    int wordColours = 0;
    for (const auto& [colour, count] : census) {
        // Black is the chosen background and not a word colour.
        if (colour == 0)
            continue;
        EXPECT_TRUE(palette.count(colour)) << std::hex << colour;
        ++wordColours;
    }
    // Counts different colours, not pixels, so a picture in one or two palette colours would fail.
    EXPECT_GE(wordColours, 6);
    // The background, black, covers more than any word colour.
    const auto most = std::max_element(census.begin(), census.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, 0u);
}

TEST_F(CliColoursTest, AnUnknownPaletteOrPictureSaysWhyInOneLine)
{
    struct Case
    {
        QStringList arguments;
        // A piece of text the error must contain, so that the user can see which argument was
        // meant.
        QString reason;
    };
    const Case cases[] = {
        {{QStringLiteral("--palette"), QStringLiteral("no such colours")}, QStringLiteral("no such colours")},
        {{QStringLiteral("--picture"), temp.File(QStringLiteral("missing.png"))},
         QStringLiteral("missing.png")},
        {{QStringLiteral("--set"), QStringLiteral("GifColorBox=300")}, QStringLiteral("GifColorBox")},
        {{QStringLiteral("--palette")}, QStringLiteral("--palette")},
        {{QStringLiteral("--picture")}, QStringLiteral("--picture")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        // The case's arguments go last. An option without its value is then really at the end and
        // cannot take the next option as its value.
        const CliRun run = Cli(
            QStringList{QStringLiteral("make"), QStringLiteral("--out"), temp.File(QStringLiteral("x.png"))} +
            c.arguments);
        EXPECT_NE(run.exitCode, 0);
        // Exactly one line break, so neither silence nor a longer report passes.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
    }
}

TEST_F(CliColoursTest, APictureColoursTheWords)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    // One flat colour, so the words have a single possible colour wherever they lie on the
    // picture.
    picture.fill(QColor(30, 160, 90));
    const QString source = temp.File(QStringLiteral("green.png"));
    ASSERT_TRUE(picture.save(source));
    const QString out = temp.File(QStringLiteral("picture.png"));
    const CliRun run =
        Cli({QStringLiteral("make"), QStringLiteral("--seed"), QStringLiteral("3"),
             QStringLiteral("--picture"), source, QStringLiteral("--set"), QStringLiteral("AmountBar=20"),
             QStringLiteral("--set"), QStringLiteral("FontSizeBar=20"), QStringLiteral("--out"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(out);
    EXPECT_EQ(image.width(), image.height()); // the canvas takes the picture's proportions
    const std::map<QRgb, int> census = Census(out);
    // Black background, words in the picture's green (and its darker antialiased edges).
    int green = 0;
    int other = 0;
    // Sorts each colour into one of three groups: the exact green, darker shades that are passed
    // over, and the rest.
    for (const auto& [colour, count] : census) {
        if (colour == 0)
            continue;
        // 0x1EA05A is (30, 160, 90). An edge pixel half covered over black is about (15, 80, 45),
        // and such blends stay at or below the green in every channel. A colour above it in one
        // channel counts as foreign.
        if (colour == 0x1EA05Au)
            green += count;
        else if (qRed(colour) <= 30 && qGreen(colour) <= 160 && qBlue(colour) <= 90)
            continue;
        else
            other += count;
    }
    // Requires a real area of words, since an all-black picture would pass the check for foreign
    // colours as well.
    EXPECT_GT(green, 1000);
    EXPECT_EQ(other, 0);
}

} // namespace
