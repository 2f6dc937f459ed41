// A placed word in the hand: moved, turned, resized, deleted and added only where its footprint
// fits, the others staying where they are, the index map and grid following, and each change one
// step of the viewer's undo.
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/Occupancy.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/Run.h"
#include "engine/WordInHand.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test starts from a finished glossel of its own, drawn from the emergency text, and then
// changes it by hand. The tests share no workspace, so any of them can run alone.
struct WordInHandFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        // The seed is fixed before the run, so that a failure comes back with the same random
        // draws. SetFixedSeed takes no workspace: the seed would outlive this one, which is why
        // TearDown releases it with nullopt.
        SetFixedSeed(11);
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
        ws.Settings.AmountBar = 25;
        Starting(ws);
        ASSERT_TRUE(ws.GlosselReady);
        // The tests name words 1, 2 and 3 outright and need others around them. A failed ASSERT
        // here keeps the test body from running, so no test indexes into a list that is too short.
        ASSERT_GT(ws.PlacedWords.Count(), 10);
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // A canvas point where word n can go, away from where it is.
    std::optional<QPoint> FreePlaceFor(int n)
    {
        const TPlaced& word = ws.PlacedWords[n];
        for (int y = 20; y < ws.CanvasHeight - 20; y += 10)
            for (int x = 20; x < ws.CanvasWidth - 20; x += 10) {
                // Skips the square around the word's present centre. For a word at (200, 200) the
                // point (270, 270) is passed over, while (280, 200) is tried, since one distance
                // of 80 is enough.
                if (std::abs(x - word.X) < 80 && std::abs(y - word.Y) < 80)
                    continue;
                const PlacedList before = ws.PlacedWords;
                // The probe is a real move, as only MoveWord knows whether the footprint fits. A
                // success is undone at once, so the caller gets the workspace back with the word
                // in its old place and no undo step left over; the undo test counts on that.
                if (MoveWord(ws, n, x, y) == HandResult::Done) {
                    EXPECT_TRUE(RestoreViewerUndoStep(ws));
                    return QPoint(x, y);
                }
            }
        return std::nullopt;
    }

    // No cell of the index map holds a number beyond the list, and every word owns a cell.
    void ExpectIndexMapMatchesTheList()
    {
        // Word numbers start at 1, so the vector has one slot more than there are words and is
        // indexed by the number itself.
        std::vector<int> cells(static_cast<size_t>(ws.PlacedWords.Count()) + 1, 0);
        for (int y = 0; y < ws.IndexMap.Height(); ++y)
            for (int x = 0; x < ws.IndexMap.Width(); ++x) {
                const ArgbColor pixel = ws.IndexMap.Pixel(x, y);
                if (pixel == kFreeCell || pixel == kBlockedCell)
                    continue;
                const int n = WordNumberOf(pixel);
                // This has to be an ASSERT: the number indexes the vector on the next line. It
                // leaves only this helper, though, and the calling test goes on.
                ASSERT_LE(n, ws.PlacedWords.Count());
                ++cells[static_cast<size_t>(n)];
                // The grid blocks what the index map gives to a word.
                ASSERT_EQ(ws.Occupancy.Pixel(x, y), kBlockedCell);
            }
        for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
            EXPECT_GT(cells[static_cast<size_t>(n)], 0) << "word " << n;
    }
};

TEST_F(WordInHandFixture, AWordMovesOnlyToAFreePlaceAndTheOthersStay)
{
    const PlacedList before = ws.PlacedWords;
    // copy() takes the pixels themselves, so drawing on the canvas later cannot reach the picture
    // kept for comparison.
    const QImage canvasBefore = ws.Canvas.Image().copy();
    // Onto another word's centre there is no room: nothing changes.
    EXPECT_EQ(MoveWord(ws, 1, before[2].X, before[2].Y), HandResult::NoRoom);
    EXPECT_EQ(ws.Canvas.Image(), canvasBefore);
    EXPECT_EQ(ws.PlacedWords[1].X, before[1].X);

    const std::optional<QPoint> free = FreePlaceFor(1);
    ASSERT_TRUE(free.has_value());
    ASSERT_EQ(MoveWord(ws, 1, free->x(), free->y()), HandResult::Done);
    EXPECT_EQ(ws.PlacedWords[1].X, free->x());
    EXPECT_EQ(ws.PlacedWords[1].Y, free->y());
    for (int n = 2; n <= before.Count(); ++n)
        EXPECT_EQ(ws.PlacedWords[n].X, before[n].X) << n;
    // Asks the way a click would: the canvas point must lead back to word 1, which shows that the
    // index map moved along with the list.
    EXPECT_EQ(WordNumberAtCanvasPoint(ws, free->x(), free->y()), 1);
    EXPECT_NE(ws.Canvas.Image(), canvasBefore);
    ExpectIndexMapMatchesTheList();
}

TEST_F(WordInHandFixture, TurningResizingDeletingAndAddingKeepTheListTheMapAndTheGridInStep)
{
    const int count = ws.PlacedWords.Count();
    const int last = count;
    // The smallest words have room around them to turn and grow a step.
    const float angle = ws.PlacedWords[last].Angle;
    // Whether there is room for the turn depends on the layout, so both outcomes are accepted, but
    // a refusal must be NoRoom and nothing else. The absolute difference lets a turn from 0 to 90
    // and one from 90 to 0 both pass.
    const HandResult turned = TurnWord(ws, last);
    if (turned == HandResult::Done) {
        EXPECT_FLOAT_EQ(std::abs(ws.PlacedWords[last].Angle - angle), 90.0f);
    } else {
        EXPECT_EQ(turned, HandResult::NoRoom);
    }
    const int size = ws.PlacedWords[last].Size;
    if (ResizeWord(ws, last, -1) == HandResult::Done) {
        EXPECT_LT(ws.PlacedWords[last].Size, size);
    }
    ExpectIndexMapMatchesTheList();

    // A copy, not a reference: deleting word 1 moves the second word up to number 1, and its old
    // text and place are needed afterwards to recognise it.
    const TPlaced second = ws.PlacedWords[2];
    ASSERT_EQ(DeleteWord(ws, 1), HandResult::Done);
    EXPECT_EQ(ws.PlacedWords.Count(), count - 1);
    EXPECT_EQ(ws.PlacedWords[1].Word, second.Word);
    // The second word has not moved on the canvas, but its cells must now carry number 1 instead
    // of 2.
    EXPECT_EQ(WordNumberAtCanvasPoint(ws, second.X, second.Y), 1);
    ExpectIndexMapMatchesTheList();

    // The word deleted is now the list's first word not shown, and goes back where it fits.
    const QString next = NextUnplacedWord(ws);
    EXPECT_FALSE(next.isEmpty());
    QString added;
    HandResult result = HandResult::NoRoom;
    // Tries points 15 apart until one takes the word. The result stands in both loop conditions
    // because ending the inner loop alone would let the outer one go on and add further words.
    for (int y = 20; y < ws.CanvasHeight && result != HandResult::Done; y += 15)
        for (int x = 20; x < ws.CanvasWidth && result != HandResult::Done; x += 15)
            result = AddWord(ws, x, y, &added);
    ASSERT_EQ(result, HandResult::Done);
    EXPECT_EQ(added, next);
    EXPECT_EQ(ws.PlacedWords.Count(), count);
    // An added word goes to the end of the list. One deleted and one added bring the count back,
    // so the new word bears the old last number.
    EXPECT_EQ(ws.PlacedWords[count].Word, next);
    ExpectIndexMapMatchesTheList();
}

TEST_F(WordInHandFixture, UndoStepsBackThroughEachChangeToTheGlosselOfTheRun)
{
    const PlacedList run = ws.PlacedWords;
    const QImage runCanvas = ws.Canvas.Image().copy();
    const std::optional<QPoint> free = FreePlaceFor(3);
    ASSERT_TRUE(free.has_value());
    ASSERT_EQ(MoveWord(ws, 3, free->x(), free->y()), HandResult::Done);
    const QImage moved = ws.Canvas.Image().copy();
    ASSERT_EQ(DeleteWord(ws, 1), HandResult::Done);
    // One step for the move and one for the deletion. The search in FreePlaceFor undid its own
    // trial and must not show up here.
    ASSERT_EQ(ws.Viewer.UndoSteps.size(), 2u);

    // Steps come back latest first: this one returns the deleted word and leaves word 3 where it
    // was moved to, the next one takes back the move.
    ASSERT_TRUE(RestoreViewerUndoStep(ws));
    EXPECT_EQ(ws.PlacedWords.Count(), run.Count());
    EXPECT_EQ(ws.Canvas.Image(), moved);
    ASSERT_TRUE(RestoreViewerUndoStep(ws));
    EXPECT_EQ(ws.PlacedWords[3].X, run[3].X);
    EXPECT_EQ(ws.Canvas.Image(), runCanvas);
    // With no step left the call reports false, and the glossel of the run stays as it is.
    EXPECT_FALSE(RestoreViewerUndoStep(ws));
    ExpectIndexMapMatchesTheList();
}

TEST_F(WordInHandFixture, NothingIsTakenInTheHandWhereTheRunAloneDraws)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*set)(Workspace&);
    };
    const Case cases[] = {
        {"bended glossel", [](Workspace& w) { w.Settings.BendBox = true; }},
        {"colours from a picture", [](Workspace& w) { w.Settings.PictureBox = true; }},
        {"no glossel", [](Workspace& w) { w.GlosselReady = false; }},
    };
    for (const Case& c : cases) {
        // The three values are saved and put back around each case, so that a refusal comes from
        // the one condition the case sets and not from an earlier one.
        const bool bend = ws.Settings.BendBox, picture = ws.Settings.PictureBox, ready = ws.GlosselReady;
        c.set(ws);
        EXPECT_EQ(MoveWord(ws, 1, 10, 10), HandResult::NotPossible) << c.name;
        EXPECT_EQ(DeleteWord(ws, 1), HandResult::NotPossible) << c.name;
        ws.Settings.BendBox = bend;
        ws.Settings.PictureBox = picture;
        ws.GlosselReady = ready;
    }
    // All settings are back to normal here, so only the number, one past the last word, can be the
    // reason for the refusal.
    EXPECT_EQ(MoveWord(ws, ws.PlacedWords.Count() + 1, 10, 10), HandResult::NotPossible);
}

} // namespace
