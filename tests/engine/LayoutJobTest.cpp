// A layout made on a copy of the workspace, on a worker thread: the same picture as Start from the
// same seed, a cancelled job that changes nothing, and a changed setting that the copy follows.
#include "RecordingHost.h"
#include "base/Random.h"
#include "engine/LayoutJob.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct LayoutJobFixture : ::testing::Test
{
    RecordingHost host;
    Workspace ws{host};

    void SetUp() override
    {
        LoadFontLists(ws, false);
        UseEmergencyText(ws);
        CountWords(ws);
    }

    LayoutOutcome RunOnWorker(LayoutJob& job)
    {
        LayoutOutcome outcome;
        std::thread worker([&] { outcome = job.Run(); });
        worker.join();
        return outcome;
    }
};

TEST_F(LayoutJobFixture, AWorkerLayoutFromTheSeedOfStartGivesTheSamePicture)
{
    // Start seeds from the clock; the job takes the seed Start kept. The filling poster's settings
    // walk every pass of the fill, the plainest settings one pass.
    for (const bool fill : {false, true}) {
        ws.Settings.FillCanvas = fill;
        ws.Settings.ShrinkToFit = fill;
        ws.Settings.OptimBox = fill ? 2 : 1;
        Starting(ws);
        ASSERT_TRUE(ws.GlosselReady);
        const QImage started = ws.Canvas.Image().copy();
        const int placed = ws.PlacedWords.Count();

        const auto eventsBefore = host.events.size();
        LayoutJob job(ws, ws.LastSeed);
        LayoutOutcome outcome = RunOnWorker(job);
        // The original's window saw nothing of the job.
        EXPECT_EQ(host.events.size(), eventsBefore);
        ASSERT_TRUE(outcome.placed) << outcome.failure.toStdString();
        EXPECT_FALSE(outcome.cancelled);
        EXPECT_EQ(outcome.glossel.Canvas.Image(), started) << "fill " << fill;
        EXPECT_EQ(outcome.glossel.PlacedWords.Count(), placed);
        ApplyLayout(ws, std::move(outcome));
        EXPECT_EQ(ws.Canvas.Image(), started);
        EXPECT_EQ(ws.Viewer.Picture.Image(), started);
    }
}

TEST_F(LayoutJobFixture, ACancelledJobStopsBetweenWordsAndChangesNothing)
{
    Starting(ws);
    const QImage before = ws.Canvas.Image().copy();
    LayoutJob job(ws, ws.LastSeed);
    job.Cancel();
    LayoutOutcome outcome = RunOnWorker(job);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.placed);
    ApplyLayout(ws, std::move(outcome));
    EXPECT_EQ(ws.Canvas.Image(), before);
}

TEST_F(LayoutJobFixture, TheCopyLaysOutTheSettingsOfItsMomentAndTheOriginalKeepsItsOwn)
{
    ws.Settings.AmountBar = 40;
    Starting(ws);
    const int first = ws.Words.Amount;
    ws.Settings.AmountBar = 20;
    LayoutJob job(ws, ws.LastSeed);
    // A change after the copy was made is not the job's.
    ws.Settings.AmountBar = 60;
    LayoutOutcome outcome = RunOnWorker(job);
    ASSERT_TRUE(outcome.placed);
    EXPECT_EQ(outcome.words.Amount, 20);
    EXPECT_EQ(ws.Words.Amount, first);
    ApplyLayout(ws, std::move(outcome));
    EXPECT_EQ(ws.Words.Amount, 20);
    EXPECT_LE(ws.PlacedWords.Count(), 20);
    EXPECT_EQ(ws.StringGrid.Cell(1, 1), ws.Words.WordTexts[1]);
}

} // namespace
