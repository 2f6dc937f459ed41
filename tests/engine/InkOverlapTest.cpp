// No two placed words share ink: every cell of a word's footprint that holds ink is tested, for
// straight and bended words alike, whatever the quality's cell size.
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>

namespace {

struct OverlapCase
{
    // Also becomes the last part of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    std::uint64_t seed;
};

// GoogleTest finds this through the argument's type; without it a failing case would be shown as
// raw bytes.
void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.name;
}

// The pairs of placed words whose ink meets: each word is drawn alone and its ink pixels are laid
// over the owners of the pixels drawn before it.
std::set<std::pair<int, int>> OverlappingPairs(Workspace& ws)
{
    const int width = ws.CanvasWidth;
    const int height = ws.CanvasHeight;
    constexpr ArgbColor kWhite = 0xFFFFFFFFu;
    // 0 means no ink yet, which works because placed words are numbered from 1. The sizes are
    // widened before multiplying so that a large canvas cannot overflow int.
    std::vector<int> owner(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::set<std::pair<int, int>> pairs;
    Raster alone(width, height);
    // One blank row to compare whole lines with, so the pixel loop runs only on rows the word
    // touches.
    const std::vector<ArgbColor> whiteRow(static_cast<size_t>(width), kWhite);
    const int count = ws.PlacedWords.Count();
    for (int n = 1; n <= count; ++n) {
        alone.Clear(kWhite);
        TPlaced& placed = ws.PlacedWords[n];
        if (ws.Settings.BendBox) {
            alone.font.face = ws.FontName(placed.FontIndex);
            // The bended drawing takes its colour from the placed word, so black is put in for the
            // moment: a pale word could otherwise pass for blank canvas. The word's own colour
            // goes back afterwards.
            const PackedColor colour = placed.Color;
            placed.Color = 0;
            DrawAndRecordBendedWord(ws, alone, n);
            placed.Color = colour;
        } else {
            alone.font.face = ws.FontName(placed.FontIndex);
            alone.font.sizePoints = placed.Size;
            alone.font.color = 0;
            DrawWord(alone, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                     static_cast<float>(placed.Y), ws.CurrentWordStyle());
        }
        const QImage& image = std::as_const(alone).Image();
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const ArgbColor*>(image.constScanLine(y));
            if (std::memcmp(line, whiteRow.data(), whiteRow.size() * sizeof(ArgbColor)) == 0)
                continue;
            for (int x = 0; x < width; ++x) {
                // Anything not pure white is ink, so the faint antialiased edges count as well.
                if (line[x] == kWhite)
                    continue;
                int& who =
                    owner[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                // The owner is replaced by the later word after the check. If words 3, 7 and 9
                // share a pixel, it yields {3, 7} and {7, 9} but not {3, 9}; that is enough, as
                // the test wants no pairs at all. The set keeps a pair once however many pixels it
                // shares.
                if (who != 0 && who != n)
                    pairs.insert({who, n});
                who = n;
            }
        }
    }
    return pairs;
}

class InkOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
protected:
    // Declared before the workspace, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    RecordingHost host;
    Workspace ws{host};

    // The fixed seed outlives the fixture, so it is cleared here, which happens even when an
    // ASSERT has ended the test early.
    void TearDown() override { SetFixedSeed(std::nullopt); }
};

TEST_P(InkOverlapTest, NoTwoPlacedWordsShareInk)
{
    const OverlapCase& c = GetParam();
    // Set before the layout runs, so that a failing case gives the same words and positions again.
    SetFixedSeed(c.seed);
    LoadFontLists(ws, false);
    UseEmergencyText(ws);
    for (const auto& [name, value] : c.settings)
        ASSERT_TRUE(SetSettingByName(ws.Settings, QString::fromLatin1(name), QString::fromLatin1(value)).Ok())
            << name;
    CountWords(ws);
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    // An almost empty canvas would have no overlaps and pass without proving anything.
    ASSERT_GT(ws.PlacedWords.Count(), 20);
    const auto pairs = OverlappingPairs(ws);
    std::string named;
    // Keeps the message short; the length is tested before adding, so the last pair may run past
    // 400.
    for (const auto& [a, b] : pairs)
        if (named.size() < 400)
            named += " " + ws.PlacedWords[a].Word.toStdString() + "/" + ws.PlacedWords[b].Word.toStdString();
    EXPECT_EQ(pairs.size(), 0u) << c.name << " with " << ws.PlacedWords.Count() << " words:" << named;
}

// The built-in text's words at 40 points, as many as it has: a crowded canvas where bent words meet.
#define WORDS                                                                                                \
    {"AmountBar", "250"},                                                                                    \
    {                                                                                                        \
        "FontSizeBar", "40"                                                                                  \
    }
// WORDS expands to two settings, 250 words and size 40. The curve cases other than the circular
// ones switch RBCirc off before choosing their own. The last case spells its settings out because
// it takes 40 words, with OptimBox 2, "Force 100%".
INSTANTIATE_TEST_SUITE_P(
    Curves, InkOverlapTest,
    ::testing::Values(
        OverlapCase{"straight", {WORDS}, 3}, OverlapCase{"straight_fast", {WORDS, {"QualityBox", "1"}}, 3},
        OverlapCase{"circular", {WORDS, {"BendBox", "1"}, {"RBCirc", "1"}}, 3},
        OverlapCase{"circular_seed_5", {WORDS, {"BendBox", "1"}, {"RBCirc", "1"}}, 5},
        OverlapCase{"circular_fast", {WORDS, {"BendBox", "1"}, {"RBCirc", "1"}, {"QualityBox", "1"}}, 3},
        OverlapCase{"wave", {WORDS, {"BendBox", "1"}, {"RBCirc", "0"}, {"RBWave", "1"}}, 3},
        OverlapCase{"parabolic", {WORDS, {"BendBox", "1"}, {"RBCirc", "0"}, {"RBPara", "1"}}, 3},
        OverlapCase{"crossword", {WORDS, {"BendBox", "1"}, {"RBCirc", "0"}, {"RBCros", "1"}}, 3},
        OverlapCase{"crossword_fast",
                    {WORDS, {"BendBox", "1"}, {"RBCirc", "0"}, {"RBCros", "1"}, {"QualityBox", "1"}},
                    3},
        OverlapCase{"crossword_force",
                    {{"AmountBar", "40"},
                     {"FontSizeBar", "40"},
                     {"BendBox", "1"},
                     {"RBCirc", "0"},
                     {"RBCros", "1"},
                     {"OptimBox", "2"}},
                    3}),
    [](const ::testing::TestParamInfo<OverlapCase>& param) { return std::string(param.param.name); });
#undef WORDS

} // namespace
