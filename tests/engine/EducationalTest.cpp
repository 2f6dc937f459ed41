// The educational mode's core: own-word sizes and their cycles, the refusals, a run of own words,
// the settings that switching the mode on and off changes, the shape strip's selections, the
// palette box and background bar, and saving a pupil's own shape.
#include "engine/Educational.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "colour/Palettes.h"
#include "engine/Masks.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

// Checks the mode in which pupils enter their own words and weights. Rows go into EduStringGrid as
// text, OwnWordRows picks the usable ones, OwnWordSizesFor turns their weights into 250 sizes, and
// LoadOwnWords puts both into the word list from which Starting places words. The other tests
// cover the settings, shapes, pictures and colours that the mode sets on the same Workspace. The
// fixture gives a test folders of its own, a fixed random seed and known message texts, and
// RecordingHost keeps the messages shown and supplies prepared answers. Many checks rely on order,
// such as setting CBUseEduText before calling SetUseEduText.
QString Shipped(const char* folder)
{
    return QStringLiteral(NEMBRISCA_SOURCE_DIR) + QStringLiteral("/data/") + QString::fromLatin1(folder);
}

// Fills the grid from row 1, since row 0 is the header: the word goes into column 1 and the weight
// into column 2. The weight is passed as text so that tests can enter values that are not numbers.
void SetRows(Workspace& ws, const std::vector<std::pair<QString, QString>>& rows)
{
    PrepareEduGrid(ws);
    int r = 1;
    for (const auto& [word, weight] : rows) {
        ws.EduStringGrid.SetCell(1, r, word);
        ws.EduStringGrid.SetCell(2, r, weight);
        ++r;
    }
}

struct EducationalFixture : testing::Test
{
    RecordingHost host;
    Workspace ws{host};
    TempDir temp;

    void SetUp() override
    {
        // A fixed seed makes runs repeatable. It is set outside the workspace, so TearDown has to
        // release it or it would carry over into later tests.
        SetFixedSeed(5);
        ws.Folders.Masks = temp.File(QStringLiteral("Masks"));
        QDir().mkpath(ws.Folders.Masks);
        ws.Folders.Pictures = temp.File(QStringLiteral("Pictures"));
        ws.TempFolder = temp.File(QStringLiteral("Temp"));
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
        // The messages are given known texts so that tests can tell the refusals apart: 86 is the
        // heading, 87 and 88 are the two reasons, and educational 35 starts the refusal of a name.
        ws.Texts.SetText(QStringLiteral("messages"), 86, QStringLiteral("No own words:"));
        ws.Texts.SetText(QStringLiteral("messages"), 87, QStringLiteral("no row"));
        ws.Texts.SetText(QStringLiteral("messages"), 88, QStringLiteral("no weight"));
        ws.Texts.SetText(QStringLiteral("educational"), 35, QStringLiteral("A plain name:"));
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // Writes a black 300 x 200 picture with a centred rectangle of 150 x 100 in the given colour,
    // and returns its path. The format is JPEG, so colours read back may differ slightly from
    // those drawn.
    QString WriteMask(const QString& name, QColor colour) const
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        painter.fillRect(QRect(75, 50, 150, 100), colour);
        painter.end();
        const QString path = QDir(ws.Folders.Masks).filePath(name + QStringLiteral(".jpg"));
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(picture.save(path, "JPEG", 95));
        return path;
    }
};

} // namespace

// ---- Own-word sizes

TEST(OwnWordSizes, TheFirstCycleFollowsTheWeightsAndLaterCyclesMoveTowardsTheSmallest)
{
    const std::vector<OwnWordRow> rows = {
        {QStringLiteral("sun"), 10}, {QStringLiteral("moon"), 5}, {QStringLiteral("star"), 1}};
    // With the slider at 15, the heaviest word gets 5 * 15 = 75. The others get their share of 15,
    // rounded with halves going to the even number, times 5: 15 * 5 / 10 = 7.5 becomes 8 and gives
    // 40, and 15 * 1 / 10 = 1.5 becomes 2 and gives 10.
    const std::vector<int> sizes = OwnWordSizesFor(rows, 15);
    // Positions run from 1 to 250; entry 0 is there so that a position can be used as the index.
    ASSERT_EQ(sizes.size(), 251u);
    // Position: the size there. The heaviest word shrinks once q * 0.012 * 9 reaches a half
    // (q = 5, position 16); the middle one at q = 11 (position 35); the lightest never.
    const std::map<int, int> expected = {{1, 75},   {2, 40},   {3, 10},   {4, 75},   {13, 75},
                                         {16, 70},  {32, 40},  {35, 30},  {36, 10},  {100, 45},
                                         {101, 20}, {247, 10}, {248, 10}, {249, 10}, {250, 10}};
    // Position 100 traces a later cycle: it is the heaviest word at q = 33, whose weight falls to
    // 10 - 33 * 0.012 * 9 = 6.4, rounded to 6. Then 15 * 6 / 10 = 9, and 9 * 5 = 45.
    for (const auto& [position, size] : expected)
        EXPECT_EQ(sizes[static_cast<size_t>(position)], size) << "position " << position;
}

TEST(OwnWordSizes, TheFontSizeSliderScalesThemAndEqualWeightsStayEqual)
{
    struct Case
    {
        std::vector<int> weights;
        int a;
        std::vector<int> firstSizes; // positions 1..n
    };
    // The zero in the row with weights 2000 and 1 comes from rounding: 10 * 1 / 2000 = 0.005
    // rounds to 0. In the last row it comes from the weight itself.
    const std::vector<Case> cases = {
        {{3}, 20, {100}},
        {{7, 7}, 8, {40, 40}},
        {{4, 2, 1}, 34, {170, 85, 40}}, // 8.5 rounds to the even 8
        {{2000, 1}, 10, {50, 0}},       // a weight far below the largest has no size
        {{5, 0, -3}, 12, {60, 0, 0}},   // weights 0 and below give no size
    };
    for (const Case& c : cases) {
        std::vector<OwnWordRow> rows;
        for (int weight : c.weights)
            rows.push_back({QStringLiteral("w"), weight});
        const std::vector<int> sizes = OwnWordSizesFor(rows, c.a);
        ASSERT_EQ(sizes.size(), 251u);
        for (size_t p = 0; p < c.firstSizes.size(); ++p)
            EXPECT_EQ(sizes[p + 1], c.firstSizes[p])
                << "weights[0] " << c.weights[0] << " position " << p + 1;
        // The later cycles are covered here too: a weight below zero must not lead to a negative
        // size at any position.
        for (int size : sizes)
            EXPECT_GE(size, 0);
    }
}

TEST(OwnWordSizes, NoRowOrNoWeightAboveZeroGivesNoSizes)
{
    // When no weight is above zero there is no largest one to measure the others against, so the
    // result is an empty list. That differs from a list with zeros in it, which is what a single
    // weight of 0 beside a positive one gives.
    EXPECT_TRUE(OwnWordSizesFor({}, 15).empty());
    EXPECT_TRUE(OwnWordSizesFor({{QStringLiteral("a"), 0}}, 15).empty());
    EXPECT_TRUE(OwnWordSizesFor({{QStringLiteral("a"), -4}, {QStringLiteral("b"), 0}}, 15).empty());
}

TEST_F(EducationalFixture, OnlyRowsWithAWordAndAWholeNumberCount)
{
    // Four of these rows drop out for their weight or word: an empty word, a weight in letters, a
    // fraction and a word of spaces; the last one drops out for its missing weight. Spaces around
    // a word or number are trimmed, and a negative weight still counts as a row, since the sizes
    // deal with it later.
    SetRows(ws, {{QStringLiteral("sun"), QStringLiteral("5")},
                 {QString(), QStringLiteral("3")},
                 {QStringLiteral("moon"), QStringLiteral("many")},
                 {QStringLiteral("  star "), QStringLiteral(" 7 ")},
                 {QStringLiteral("half"), QStringLiteral("2.5")},
                 {QStringLiteral("   "), QStringLiteral("4")},
                 {QStringLiteral("Ähre"), QStringLiteral("-2")},
                 {QStringLiteral("sky"), QString()}});
    // Row 50 is the last of the grid and follows a long gap, so finding it shows that the search
    // neither stops at an empty row nor misses the end.
    ws.EduStringGrid.SetCell(1, 50, QStringLiteral("last"));
    ws.EduStringGrid.SetCell(2, 50, QStringLiteral("1"));
    const std::vector<OwnWordRow> rows = OwnWordRows(ws);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].word, QStringLiteral("sun"));
    EXPECT_EQ(rows[1].word, QStringLiteral("star"));
    EXPECT_EQ(rows[1].weight, 7);
    EXPECT_EQ(rows[2].word, QStringLiteral("Ähre"));
    EXPECT_EQ(rows[2].weight, -2);
    EXPECT_EQ(rows[3].word, QStringLiteral("last"));
}

TEST_F(EducationalFixture, TheGridHasItsHeaderAndRowNumbers)
{
    // The header texts are set first, because PrepareEduGrid writes them into row 0.
    ws.Texts.SetText(QStringLiteral("educational"), 6, QStringLiteral("Word"));
    ws.Texts.SetText(QStringLiteral("educational"), 4, QStringLiteral("Weight"));
    PrepareEduGrid(ws);
    // One header row and 50 rows for words.
    EXPECT_EQ(ws.EduStringGrid.RowCount(), 51);
    EXPECT_EQ(ws.EduStringGrid.Row(0), (std::vector<QString>{QStringLiteral("no."), QStringLiteral("Word"),
                                                             QStringLiteral("Weight")}));
    EXPECT_EQ(ws.EduStringGrid.Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(ws.EduStringGrid.Cell(0, 50), QStringLiteral("50"));
}

TEST_F(EducationalFixture, FrequencyLinesFillTheGrid)
{
    // The weight is split off at the last colon, so the word may contain colons itself: "time:
    // 12:30: 4" gives "time: 12:30" and 4. A tab separates as well, a tilde becomes a space, and
    // an empty line takes no row.
    const int filled = FillEduGrid(ws, {QStringLiteral("sun: 10"), QString(), QStringLiteral("ice~cream:3"),
                                        QStringLiteral("moon\t5"), QStringLiteral("time: 12:30: 4"),
                                        QStringLiteral("nothing")});
    EXPECT_EQ(filled, 5);
    EXPECT_EQ(ws.EduStringGrid.Cell(1, 1), QStringLiteral("sun"));
    EXPECT_EQ(ws.EduStringGrid.Cell(2, 1), QStringLiteral("10"));
    EXPECT_EQ(ws.EduStringGrid.Cell(1, 2), QStringLiteral("ice cream"));
    EXPECT_EQ(ws.EduStringGrid.Cell(1, 3), QStringLiteral("moon"));
    EXPECT_EQ(ws.EduStringGrid.Cell(2, 3), QStringLiteral("5"));
    EXPECT_EQ(ws.EduStringGrid.Cell(1, 4), QStringLiteral("time: 12:30"));
    EXPECT_EQ(ws.EduStringGrid.Cell(2, 4), QStringLiteral("4"));
    // The line "nothing" filled a row and was counted above, but it has no weight, so only four of
    // the five rows are usable.
    EXPECT_EQ(OwnWordRows(ws).size(), 4u);

    // A longer list fills the 50 rows; filling again clears what was there.
    QStringList many;
    // Both places of %1 take the same number, which gives lines such as "w50: 50".
    for (int i = 1; i <= 60; ++i)
        many.append(QStringLiteral("w%1: %1").arg(i));
    EXPECT_EQ(FillEduGrid(ws, many), 50);
    EXPECT_EQ(ws.EduStringGrid.Cell(1, 50), QStringLiteral("w50"));
    EXPECT_EQ(FillEduGrid(ws, {QStringLiteral("one: 1")}), 1);
    // Row 2 held w2 from the longer list; it must be empty, or old words would join the new ones.
    EXPECT_TRUE(ws.EduStringGrid.Cell(1, 2).isEmpty());
}

// ---- Loading own words and the run

TEST_F(EducationalFixture, LoadOwnWordsFillsTheWordListAndTheOverview)
{
    SetRows(ws, {{QStringLiteral("sun"), QStringLiteral("10")},
                 {QStringLiteral("moon"), QStringLiteral("5")},
                 {QStringLiteral("star"), QStringLiteral("1")}});
    ws.Settings.EduFontSizeBar = 15;
    ws.Settings.EduAmountBar = 40;
    ASSERT_TRUE(LoadOwnWords(ws));
    // Amount is how many words to place and comes from the slider, while the word list always gets
    // its 250 positions.
    EXPECT_EQ(ws.Words.Amount, 40);
    EXPECT_EQ(ws.Words.DistinctWords, 250);
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("sun"));
    // The three rows repeat in turn: position 5 is (5 - 1) % 3 = 1, the second row, and position
    // 250 is 249 % 3 = 0, the first.
    EXPECT_EQ(ws.Words.WordTexts[5], QStringLiteral("moon"));
    EXPECT_EQ(ws.Words.WordTexts[250], QStringLiteral("sun"));
    EXPECT_EQ(OwnWordSize(ws, 1), 75);
    EXPECT_EQ(OwnWordSize(ws, 3), 10);
    // Positions outside 1 to 250 give size 0 instead of reading past the list.
    EXPECT_EQ(OwnWordSize(ws, 0), 0);
    EXPECT_EQ(OwnWordSize(ws, 251), 0);
    EXPECT_EQ(ws.StringGrid.RowCount(), 251);
    // The columns are the position, the word, its weight and its size; the fifth stays empty.
    EXPECT_EQ(ws.StringGrid.Row(2),
              (std::vector<QString>{QStringLiteral("2"), QStringLiteral("moon"), QStringLiteral("5"),
                                    QStringLiteral("40"), QString()}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EducationalFixture, AnOwnWordsRunWithoutUsableRowsIsRefusedWithAMessage)
{
    struct Case
    {
        std::vector<std::pair<QString, QString>> rows;
        QString reason;
    };
    // In the second case one row lacks a number and the other a word, so neither is usable. In the
    // third both rows are usable but no weight is above zero, which gives the other reason.
    const std::vector<Case> cases = {
        {{}, QStringLiteral("no row")},
        {{{QStringLiteral("sun"), QStringLiteral("lots")}, {QString(), QStringLiteral("4")}},
         QStringLiteral("no row")},
        {{{QStringLiteral("sun"), QStringLiteral("0")}, {QStringLiteral("moon"), QStringLiteral("-1")}},
         QStringLiteral("no weight")},
    };
    ws.Settings.CBUseEduText = true;
    for (const Case& c : cases) {
        host.messages.clear();
        // Canvas and placed words are emptied for each case, so that what is checked after
        // Starting can only come from that call.
        ws.Canvas = Raster();
        ws.PlacedWords.Clear();
        SetRows(ws, c.rows);
        EXPECT_FALSE(LoadOwnWords(ws));
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QStringLiteral("No own words:\n") + c.reason);

        host.messages.clear();
        // The same refusal has to hold for a whole run: one message, nothing drawn or placed, and
        // neither the running flag nor the progress display left on.
        Starting(ws);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_TRUE(host.messages[0].text.endsWith(c.reason));
        EXPECT_TRUE(ws.Canvas.IsEmpty());
        EXPECT_EQ(ws.PlacedWords.Count(), 0);
        EXPECT_FALSE(ws.RunInProgress);
        EXPECT_FALSE(host.progressOpen);
    }
}

TEST_F(EducationalFixture, ARunOfOwnWordsPlacesThePupilsWordsAtTheirSizes)
{
    SetRows(ws, {{QStringLiteral("sun"), QStringLiteral("10")},
                 {QStringLiteral("moon"), QStringLiteral("5")},
                 {QStringLiteral("star"), QStringLiteral("1")}});
    ws.Settings.CBUseEduText = true;
    // Setting the flag alone is not enough; SetUseEduText applies what goes with it, such as the
    // change of WordCutBar.
    SetUseEduText(ws);
    ws.Settings.EduFontSizeBar = 15;
    ws.Settings.EduAmountBar = 30;
    ws.Settings.CanvasSizeBar = 2;
    Starting(ws);
    ASSERT_FALSE(ws.Canvas.IsEmpty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(ws.Words.Amount, 30);
    // Fewer than the 30 words may find room, so the test asks only for more than ten.
    ASSERT_GT(ws.PlacedWords.Count(), 10);
    // Each word at a size of its own weight: 75 (later 70) for sun, 40 for moon, 10 for star.
    const std::map<QString, std::set<int>> allowed = {
        {QStringLiteral("sun"), {75, 70}}, {QStringLiteral("moon"), {40}}, {QStringLiteral("star"), {10}}};
    std::map<QString, int> placed;
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n) {
        const TPlaced& word = ws.PlacedWords[n];
        // ASSERT ends the test for an unexpected word, since the lookup with at() below would
        // throw.
        ASSERT_TRUE(allowed.count(word.Word)) << word.Word.toStdString();
        EXPECT_TRUE(allowed.at(word.Word).count(word.Size)) << word.Word.toStdString() << " " << word.Size;
        ++placed[word.Word];
    }
    EXPECT_EQ(placed.size(), 3u);
    // The largest word is tried first.
    EXPECT_EQ(ws.PlacedWords[1].Word, QStringLiteral("sun"));
    // Count carries the weight of the pupil's row, not how often the word was placed.
    EXPECT_EQ(ws.PlacedWords[1].Count, 10);
}

TEST_F(EducationalFixture, AWordOfWeightZeroIsPassedOver)
{
    // The weight 0 gives the second word size 0. It still takes every second position of the list,
    // so the run has to skip it there and go on to the next word.
    SetRows(ws,
            {{QStringLiteral("big"), QStringLiteral("9")}, {QStringLiteral("gone"), QStringLiteral("0")}});
    ws.Settings.CBUseEduText = true;
    SetUseEduText(ws);
    ws.Settings.EduAmountBar = 25;
    Starting(ws);
    ASSERT_GT(ws.PlacedWords.Count(), 0);
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        EXPECT_EQ(ws.PlacedWords[n].Word, QStringLiteral("big"));
}

// ---- Entering and leaving the mode

TEST_F(EducationalFixture, EnteringSwitchesOffWhatTheModeHasNoRoomForAndSetsTheBaseSize)
{
    // s is a reference into the workspace, so it shows the changes made by the calls below.
    GenerationSettings& s = ws.Settings;
    // Pointers to members let one loop switch on the 13 flags and a second one check them. They
    // start on because a flag that was off already would prove nothing.
    for (bool GenerationSettings::*on :
         {&GenerationSettings::RandomFontBox, &GenerationSettings::CustomBox, &GenerationSettings::URLBox,
          &GenerationSettings::ColorBox, &GenerationSettings::SchemeBox, &GenerationSettings::CBRandColor,
          &GenerationSettings::CBRandAngle, &GenerationSettings::CBColorFX, &GenerationSettings::BendBox,
          &GenerationSettings::CBShuffle, &GenerationSettings::PictureBox, &GenerationSettings::RadioBtn1,
          &GenerationSettings::CBAsMask})
        s.*on = true;
    s.RadioBtn2 = false;
    // These two start away from 0 and 2, the values that entering must set.
    s.SizeEngineBox = 5;
    s.CanvasSizeBar = 6;
    s.EduWordAngleBar = 30;
    s.EduDensitybar = 70;
    s.EduSizeRangeBar = 2;
    s.EduAmountBar = 60;
    EnterEducationalSettings(ws);
    for (bool GenerationSettings::*off :
         {&GenerationSettings::RandomFontBox, &GenerationSettings::CustomBox, &GenerationSettings::URLBox,
          &GenerationSettings::ColorBox, &GenerationSettings::SchemeBox, &GenerationSettings::CBRandColor,
          &GenerationSettings::CBRandAngle, &GenerationSettings::CBColorFX, &GenerationSettings::BendBox,
          &GenerationSettings::CBShuffle, &GenerationSettings::PictureBox, &GenerationSettings::RadioBtn1,
          &GenerationSettings::CBAsMask})
        EXPECT_FALSE(s.*off);
    EXPECT_TRUE(s.RadioBtn2);
    EXPECT_TRUE(ws.RestoreTextPending);
    EXPECT_EQ(s.SizeEngineBox, 0);
    EXPECT_EQ(s.CanvasSizeBar, 2);
    EXPECT_EQ(s.EduFontSizeBar, 20);
    // Position 20 of the slider stands for 112 points, the base size that goes with canvas size 2
    // here.
    EXPECT_EQ(s.FontSizeBoxValue(), 112);
    EXPECT_EQ(s.EduAmountBarMax, 250);
    // The sliders drive the normal controls.
    EXPECT_EQ(s.WordAngleBar, 30);
    EXPECT_EQ(s.DensityBar, 70);
    EXPECT_EQ(s.SizeRangeBar, 2);
    EXPECT_EQ(s.AmountBar, 60);

    // The settings are moved away again so that the checks after leaving show a second reset and
    // not what remained from entering.
    s.SizeEngineBox = 3;
    s.CanvasSizeBar = 5;
    s.FontSizeBox = 3;
    s.ColorBox = true;
    // The pupils' words were in use: leaving gives the normal window its text back.
    s.CBUseEduText = true;
    SetUseEduText(ws);
    LeaveEducationalSettings(ws);
    EXPECT_FALSE(s.CBUseEduText);
    // SetUseEduText had put WordCutBar to 1 for the pupils' words; leaving switches those off and
    // brings back 3.
    EXPECT_EQ(s.WordCutBar, 3);
    EXPECT_EQ(s.SizeEngineBox, 0);
    EXPECT_EQ(s.CanvasSizeBar, 2);
    EXPECT_EQ(s.EduFontSizeBar, 20);
    EXPECT_EQ(s.FontSizeBoxValue(), 112);
    EXPECT_FALSE(s.ColorBox);
}

TEST_F(EducationalFixture, TheFontSizeSliderIsTheBaseSizesItemIndex)
{
    // The slider holds a position in the list of base sizes, not points: 15 is the entry of 64
    // points.
    const std::map<int, int> points = {{8, 28}, {15, 64}, {20, 112}, {34, 256}};
    for (const auto& [position, size] : points) {
        // Setting the position changes nothing else; EduBarChange carries it over to the base
        // size.
        ws.Settings.EduFontSizeBar = position;
        EduBarChange(ws);
        EXPECT_EQ(ws.Settings.FontSizeBoxValue(), size) << position;
    }
    ws.Settings.CBUseEduText = true;
    SetUseEduText(ws);
    EXPECT_EQ(ws.Settings.WordCutBar, 1);
    ws.Settings.CBUseEduText = false;
    SetUseEduText(ws);
    EXPECT_EQ(ws.Settings.WordCutBar, 3);
}

// ---- The strips

TEST_F(EducationalFixture, AShapeThumbnailSelectsItsMaskUnlessNoShapeIsOn)
{
    // The files are written out of alphabetical order, so the order checked below must come from
    // the listing.
    WriteMask(QStringLiteral("m_Box"), Qt::white);
    WriteMask(QStringLiteral("o_Mine"), Qt::white);
    WriteMask(QStringLiteral("m_Apple"), Qt::white);
    ListMasks(ws);
    const QStringList files = EduMaskFiles(ws);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("m_Apple.jpg"));
    EXPECT_EQ(QFileInfo(files[2]).fileName(), QStringLiteral("o_Mine.jpg"));

    ws.Settings.PictureBox = true;
    ws.Settings.CBAsMask = true; // left on from the normal window
    MultiMaskImageSelect(ws, 1, false);
    // MaskBox 0 means no shape, so thumbnail 1, which is the second, becomes entry 2.
    EXPECT_EQ(ws.Settings.MaskBox, 2);
    EXPECT_FALSE(ws.Settings.PictureBox);
    EXPECT_FALSE(ws.Settings.CBAsMask);
    EXPECT_FALSE(ws.DrawnMask.IsEmpty()); // the shape is in the mask editor

    // With no shape switched on, choosing a thumbnail leaves the mask at 0.
    MultiMaskImageSelect(ws, 2, true);
    EXPECT_EQ(ws.Settings.MaskBox, 0);
    // Switching no shape off again brings back the thumbnail given, 2 becoming entry 3. An index
    // of -1 stands for no thumbnail and leaves the mask at 0.
    NoEduShape(ws, false, 2);
    EXPECT_EQ(ws.Settings.MaskBox, 3);
    NoEduShape(ws, true, 2);
    EXPECT_EQ(ws.Settings.MaskBox, 0);
    NoEduShape(ws, false, -1);
    EXPECT_EQ(ws.Settings.MaskBox, 0);
}

TEST_F(EducationalFixture, APictureThumbnailColoursTheWordsWithThePicture)
{
    QDir().mkpath(ws.Folders.Pictures);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    ASSERT_TRUE(picture.save(QDir(ws.Folders.Pictures).filePath(QStringLiteral("b.png"))));
    ASSERT_TRUE(picture.save(QDir(ws.Folders.Pictures).filePath(QStringLiteral("a.jpg"))));
    // The name ends like a picture but the content is not one. The file is still listed, so the
    // error shows only when it is selected.
    QFile broken(QDir(ws.Folders.Pictures).filePath(QStringLiteral("c.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QStringList files = EduPictureFiles(ws);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(QFileInfo(files[0]).fileName(), QStringLiteral("a.jpg"));

    EXPECT_TRUE(SelectEducationalPicture(ws, 1));
    EXPECT_TRUE(ws.Settings.PictureBox);
    EXPECT_EQ(QFileInfo(ws.PictureFile).fileName(), QStringLiteral("b.png"));
    // Switched off first, so that the check below can show that a failed selection does not switch
    // it on.
    ws.Settings.PictureBox = false;
    EXPECT_FALSE(SelectEducationalPicture(ws, 2));
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_FALSE(ws.Settings.PictureBox);
    // An index beyond the three files is refused as well.
    EXPECT_FALSE(SelectEducationalPicture(ws, 7));
}

TEST(StripBar, TheBarFollowsTheSelectedThumbnail)
{
    struct Case
    {
        int index, count, maximum, position;
    };
    for (const Case& c : std::vector<Case>{
             {0, 10, 90, 0}, {9, 10, 90, 90}, {3, 7, 100, 50}, {1, 4, 100, 33}, {0, 1, 50, 0}, {0, 0, 50, 0}})
        EXPECT_EQ(StripBarPosition(c.index, c.count, c.maximum), c.position) << c.index << "/" << c.count;
}

// ---- Colours

TEST_F(EducationalFixture, ThePaletteBoxKeepsTheBackgroundWhiteOrBlack)
{
    ws.Folders.Colours = Shipped("Colours");
    ListPaletteFiles(ws);
    ASSERT_GT(ws.PaletteNames.size(), 2);
    ws.Settings.CBEducat = true;
    ws.StartupDone = true;
    // Both backgrounds are tried on the same palette, since the choice must keep whichever of the
    // two was set.
    for (const bool white : {true, false}) {
        ws.Settings.BackEduPanel = white ? PackRgb(255, 255, 255) : PackRgb(0, 0, 0);
        ws.Settings.PictureBox = true;
        ws.Settings.GifColorEduBox = 2;
        EXPECT_TRUE(GIFPEduPalette(ws));
        EXPECT_EQ(ws.Settings.GifColorBox, 2);
        EXPECT_FALSE(ws.Settings.PictureBox);
        // The count is read after the palette has been loaded, because the bar's positions depend
        // on it: the palette's colours come first, from 1, then white at n + 1 and black at n + 2.
        const int n = ws.PaletteCount;
        EXPECT_EQ(ws.Settings.BackColorEduBar, white ? n + 1 : n + 2);
        EXPECT_EQ(ws.Settings.BackColorBar, ws.Settings.BackColorEduBar);
        EXPECT_EQ(ws.Settings.BackPanel, white ? PackRgb(255, 255, 255) : PackRgb(0, 0, 0));
        // The educational controls and the normal ones must agree, for the bar as well as for the
        // panel.
        EXPECT_EQ(ws.Settings.BackEduPanel, ws.Settings.BackPanel);
    }
    ws.Settings.BackColorEduBar = 1;
    EXPECT_FALSE(BackColorEduBarChange(ws, false));
    EXPECT_EQ(ws.Settings.BackColorBar, 1);
    // Position 1 is a colour of the palette itself, so the panel takes it straight from the table.
    EXPECT_EQ(ws.Settings.BackEduPanel, ws.PaletteTable[1]);
    EXPECT_TRUE(BackColorEduBarChange(ws, true));
}

// ---- The pupil's own shapes

TEST_F(EducationalFixture, SaveMyShapeRefusesANameThatIsNotPlain)
{
    ListMasks(ws);
    ws.Settings.PenThickBar = 60;
    // A shape is drawn first, so that the refusals below are due to the name and not to a missing
    // shape.
    BeginMaskStroke(ws, {200, 250}, false);
    EndMaskStroke(ws);
    // The list has path separators of both kinds, the parent folder, names that are empty or all
    // spaces, and a colon.
    for (const char* name : {"../escape", "a/b", "a\\b", "..", "", "   ", "x:y"}) {
        host.messages.clear();
        const Result<QString> saved = SaveEduMask(ws, QString::fromUtf8(name));
        ASSERT_FALSE(saved) << name;
        EXPECT_EQ(saved.Kind(), ErrorKind::BadData) << name;
        ASSERT_EQ(host.messages.size(), 1u) << name;
        EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("A plain name:"))) << name;
    }
    const QStringList written = QDir(ws.Folders.Masks).entryList({QStringLiteral("o_*")}, QDir::Files);
    EXPECT_TRUE(written.isEmpty());
    // The folder above the masks is checked too, in case the name with ../ had led out of it.
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("o_escape.jpg"))));
}

TEST_F(EducationalFixture, SaveMyShapeWritesTheDrawnShapeAndTheListTakesItAtOnce)
{
    WriteMask(QStringLiteral("m_Apple"), Qt::white);
    WriteMask(QStringLiteral("m_Zebra"), Qt::white);
    ListMasks(ws);
    (void)SelectMask(ws, 2); // m_Zebra
    // Without a drawn shape there is nothing to save.
    EXPECT_FALSE(SaveEduMask(ws, QStringLiteral("Nothing")));
    // The failed save must have shown its own message; the list is then emptied so that the next
    // check starts from none.
    ASSERT_EQ(host.messages.size(), 1u);
    host.messages.clear();

    ws.Settings.PenThickBar = 60;
    BeginMaskStroke(ws, {200, 250}, false);
    // The stroke runs across at height 250 from 200 to 500 with a pen of 60, so the point (350,
    // 250) lies in the middle of it.
    ContinueMaskStroke(ws, {500, 250});
    EndMaskStroke(ws);
    (void)SelectMask(ws, 2);
    // A listed mask is selected at this point, yet the drawn shape is what must be saved. The
    // spaces around the name are trimmed.
    const Result<QString> savedShape = SaveEduMask(ws, QStringLiteral(" Stripe "));
    ASSERT_TRUE(savedShape) << savedShape.Text().toStdString();
    const QString saved = savedShape.Value();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(QFileInfo(saved).fileName(), QStringLiteral("o_Stripe.jpg"));
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(ws.Folders.Masks).absoluteFilePath());
    // The lower bound of 240 instead of 255 leaves room for the losses of JPEG.
    EXPECT_GE(qRed(QImage(saved).pixel(350, 250)), 240);
    // No call of ListMasks stands between the save and this check: saving has to bring the list up
    // to date itself.
    EXPECT_EQ(ws.MaskFiles, QStringList({QStringLiteral("m_Apple"), QStringLiteral("m_Zebra"),
                                         QStringLiteral("o_Stripe")}));
    // The selection is a position in the list, so it has to be checked again after the list has
    // changed.
    EXPECT_EQ(ws.Settings.MaskBox, 2); // m_Zebra stays selected
    EXPECT_EQ(QFileInfo(EduMaskFiles(ws).last()).fileName(), QStringLiteral("o_Stripe.jpg"));

    // The same name again: No keeps the file, Yes replaces it.
    const QByteArray before = ReadAll(saved);
    // A second stroke, running down this time, makes the new picture differ from the saved one;
    // otherwise a replaced file could not be told from a kept one.
    BeginMaskStroke(ws, {350, 100}, false);
    ContinueMaskStroke(ws, {350, 400});
    EndMaskStroke(ws);
    host.answers = {MessageAnswer::No};
    const Result<QString> declined = SaveEduMask(ws, QStringLiteral("Stripe"));
    ASSERT_FALSE(declined);
    // Saying No is reported as Cancelled, which a caller can tell from the BadData of a refused
    // name.
    EXPECT_EQ(declined.Kind(), ErrorKind::Cancelled);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ReadAll(saved), before);
    host.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(SaveEduMask(ws, QStringLiteral("Stripe")));
    EXPECT_NE(ReadAll(saved), before);
    // Replacing the file must not add a second entry for the same name.
    EXPECT_EQ(ws.MaskFiles.size(), 3);
}
