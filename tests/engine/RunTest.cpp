/*
 * Runs Starting on small texts with known word counts and checks what it leaves in the workspace
 * and tells the host. The fixture owns a host that records calls and a workspace built on it; a
 * test counts a text, runs, then compares the two. Some tests call SelectWords and
 * PrepareOverviewGrid directly, in that order, since the grid needs the number of positions
 * filled. The host can also throw or call back into the test during a run, which provokes failures
 * and a second Start. Multiple sources are read from files in a temporary folder.
 */
#include "engine/Run.h"
#include "QtPrinters.h"

#include "RecordingHost.h"
#include "TempDir.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "engine/Canvas.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The places where a Host is called during a run; a test can make one of them throw once.
enum class HostCall
{
    ProcessEvents,
    // Thrown from Show whatever the place, so the first text shown anywhere sets it off.
    PanelText,
    ProgressStatus,
    // The one call here whose failure Starting keeps to itself and records in RunFailure; failures
    // at the other three reach the caller.
    ShowPicture,
};

// Each override records the call first and throws afterwards, so the lists of the base class also
// hold the call that failed.
class ScriptedHost : public RecordingHost
{
public:
    void ProcessEvents() override
    {
        RecordingHost::ProcessEvents();
        ThrowIfArmed(HostCall::ProcessEvents);
        // Reached only when nothing was thrown above. The test for an empty function is needed
        // because calling one throws an exception of its own.
        if (onProcessEvents)
            onProcessEvents();
    }
    void Show(Shown place, const QString& text) override
    {
        RecordingHost::Show(place, text);
        ThrowIfArmed(HostCall::PanelText);
    }
    void SetProgressStatus(const QString& text) override
    {
        RecordingHost::SetProgressStatus(text);
        ThrowIfArmed(HostCall::ProgressStatus);
    }
    void ShowPicture(const QImage& picture) override
    {
        RecordingHost::ShowPicture(picture);
        ThrowIfArmed(HostCall::ShowPicture);
    }

    // Runs at each ProcessEvents call while set, so it acts from inside the run under test.
    std::function<void()> onProcessEvents;
    // Disarms itself when it fires. An empty value afterwards is how the tests know that the
    // failure really took place.
    std::optional<HostCall> throwAt;
    bool throwOutOfMemory = false; // what is thrown there: lack of memory, else a runtime error

private:
    void ThrowIfArmed(HostCall call)
    {
        // An empty optional equals no HostCall, so an unarmed host passes straight through.
        if (throwAt == call) {
            // Cleared before the throw, so that host calls made while the failed run closes its
            // window, and those of the next run, go through.
            throwAt.reset();
            if (throwOutOfMemory)
                throw std::bad_alloc();
            // This text comes back in RunFailure and in the RunProblem place, where a test
            // compares it word for word.
            throw std::runtime_error("failure inside the run");
        }
    }
};

// Lines in which each word appears as often as given, one line per word.
QStringList TextWithCounts(const std::vector<std::pair<QString, int>>& words)
{
    // For example {pear, 2} and {fig, 1} give the two lines "pear pear" and "fig".
    QStringList lines;
    for (const auto& [word, count] : words) {
        QStringList repeated;
        for (int i = 0; i < count; ++i)
            repeated.append(word);
        lines.append(repeated.join(QLatin1Char(' ')));
    }
    return lines;
}

// Eight words with distinct counts, most frequent first.
const std::vector<std::pair<QString, int>> kEightWords = {
    {QStringLiteral("glossel"), 9}, {QStringLiteral("canvas"), 8}, {QStringLiteral("palette"), 7},
    {QStringLiteral("spiral"), 6},  {QStringLiteral("probe"), 5},  {QStringLiteral("raster"), 4},
    {QStringLiteral("density"), 3}, {QStringLiteral("mask"), 2},
};

// Most tests use kEightWords, whose counts fall from 9 to 2 without a tie, so the rank of each
// word is certain: "glossel" is 1 and "mask" is 8.
class RunTest : public testing::Test
{
protected:
    RunTest()
    {
        ws.TempFolder = temp.Path();
        SetFixedSeed(4242);
    }
    // Gives back the unseeded state, which is shared by the whole test program.
    ~RunTest() override { SetFixedSeed(std::nullopt); }

    // Makes lines the loaded text, as loading does, and counts them.
    void UseText(const QStringList& lines)
    {
        ws.WorkingText = lines;
        ws.LoadedText = lines;
        ws.LineCount = static_cast<int>(lines.size());
        // Tells the next ordinary run to begin from LoadedText; that run clears the flag again.
        ws.RestoreTextPending = true;
        CountWords(ws);
        // A failed assertion leaves only this helper, not the calling test. It also requires a
        // function that returns nothing.
        ASSERT_TRUE(ws.Words.AnalysisOK);
    }

    QString WriteSource(const QString& name, const QStringList& lines)
    {
        const QString path = temp.File(name);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(WriteTextFile(path, lines).Ok());
        return path;
    }

    // Forgets what the host saw so far (loading and counting talk to it too).
    void ClearHost()
    {
        // Clears the records only. An armed throwAt, a callback and stopAtProcessEvents stay as
        // the test set them.
        host.messages.clear();
        host.shown.clear();
        host.shownHistory.clear();
        host.settingCaptions.clear();
        host.events.clear();
        host.progressOpenCount = 0;
        host.processEventsCalls = 0;
    }

    // Expected texts are looked up by section and key, so a change of wording in the language
    // table does not break the tests.
    QString Lang(const char* section, int key) const { return ws.Lang(QString::fromLatin1(section), key); }

    [[nodiscard]] std::vector<QString> SelectedWords(int filled) const
    {
        std::vector<QString> words;
        // Positions count from 1; entry 0 of WordTexts stays empty and is left out.
        for (int r = 1; r <= filled; ++r)
            words.push_back(ws.Words.WordTexts[static_cast<size_t>(r)]);
        return words;
    }

    // These two must be down after every way out of Starting, because a RunInProgress left up
    // would make each later Start do nothing.
    void ExpectRunFlagsClear() const
    {
        EXPECT_FALSE(ws.RunInProgress);
        EXPECT_FALSE(ws.ContinueRun);
    }

    // The order matters: ws is destroyed first, then the host it refers to, and last the temporary
    // folder it was given.
    TempDir temp;
    ScriptedHost host;
    Workspace ws{host};
};

// ---- The flags and the window

TEST_F(RunTest, AnOrdinaryRunLeavesItsFlagsSettled)
{
    UseText(TextWithCounts(kEightWords));
    // The starting state is asserted so that the change checked after the run is known to be the
    // work of the run.
    ASSERT_TRUE(ws.RestoreTextPending);
    ASSERT_TRUE(ws.Settings.RBMask1);
    ws.Settings.AmountBar = 5;

    Starting(ws);

    ExpectRunFlagsClear();
    EXPECT_FALSE(ws.RestoreTextPending);
    EXPECT_TRUE(ws.MaskOneRunDone);
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_TRUE(ws.Words.AnalysisOK);
    // shown holds the last text of each place, while shownHistory holds all of them in order.
    EXPECT_EQ(host.shown[Shown::Status], Lang("interface", 61));
    EXPECT_FALSE(ws.Canvas.IsEmpty());
    EXPECT_TRUE(host.events.contains(QStringLiteral("picture")));
}

TEST_F(RunTest, MaskTwoDoesNotMarkAMaskOneRun)
{
    UseText(TextWithCounts(kEightWords));
    ASSERT_TRUE(SetSettingByName(ws.Settings, QStringLiteral("RBMask2"), QStringLiteral("1")).Ok());
    ws.Settings.AmountBar = 3;
    Starting(ws);
    ExpectRunFlagsClear();
    // The flag keeps its starting value although GlosselReady shows that the run was completed.
    EXPECT_FALSE(ws.MaskOneRunDone);
    EXPECT_TRUE(ws.GlosselReady);
}

TEST_F(RunTest, ProgressWindowOpensWithTheAmountAndClosesAtTheEnd)
{
    UseText(TextWithCounts(kEightWords));
    ws.Settings.AmountBar = 6;
    // Counting in UseText already talked to the host; without this, events[0] would not be the
    // first event of the run.
    ClearHost();

    Starting(ws);

    ASSERT_GE(host.events.size(), 3);
    // The event is the title followed by the maximum of the bar, here the 6 asked for.
    EXPECT_EQ(host.events[0], QStringLiteral("open:%1:6").arg(Lang("messages", 10)));
    EXPECT_EQ(host.events[1], QStringLiteral("status:") + Lang("messages", 11) + QStringLiteral("..."));
    EXPECT_EQ(host.progressOpenCount, 1);
    EXPECT_TRUE(host.events.contains(QStringLiteral("close")));
    EXPECT_FALSE(host.progressOpen);
    ASSERT_FALSE(host.shownHistory[Shown::Status].isEmpty());
    // The run reports 0 % before it has chosen any word, so the status does not keep an old text.
    EXPECT_EQ(host.shownHistory[Shown::Status].first(), Lang("temporary", 3) + QStringLiteral(": 0 %"));
}

TEST_F(RunTest, KeepingThePlacementOpensNoProgressWindow)
{
    UseText(TextWithCounts(kEightWords));
    // Starting then counts, selects and fills the grid, but leaves out the placement, the picture
    // and the progress window.
    ws.KeepPlacement = true;
    ClearHost();

    Starting(ws);

    EXPECT_EQ(host.progressOpenCount, 0);
    EXPECT_FALSE(host.events.contains(QStringLiteral("picture")));
    EXPECT_EQ(ws.PlacedWords.Count(), 0);
    ExpectRunFlagsClear();
    // The words are still counted and listed, for the placed words that a project brings.
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("glossel"));
    EXPECT_EQ(ws.StringGrid.Cell(1, 1), QStringLiteral("glossel"));
}

TEST_F(RunTest, PressingStopStillFinishesTheRun)
{
    UseText(TextWithCounts(kEightWords));
    ws.Settings.AmountBar = 8;
    // The earliest possible stop, at the first ProcessEvents call. The run must still go through
    // its closing steps, including the report.
    host.stopAtProcessEvents = 1;

    Starting(ws);

    EXPECT_TRUE(host.events.contains(QStringLiteral("stop-pressed")));
    ExpectRunFlagsClear();
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_EQ(host.shown[Shown::Status], Lang("interface", 61));
    EXPECT_EQ(ws.RunReport.filter(QStringLiteral("Ratio of placed words")).size(), 1);
}

// ---- A second Start while one runs

TEST_F(RunTest, StartWhileARunIsUnderWayDoesNothing)
{
    UseText(TextWithCounts(kEightWords));
    ClearHost();
    // Raised by hand to stand for a run already under way.
    ws.RunInProgress = true;
    const QStringList entriesBefore = ws.Words.WordEntries;

    Starting(ws);

    // The refused call must leave the flag up, since it belongs to the other run; clearing it
    // would let a third Start in.
    EXPECT_TRUE(ws.RunInProgress);
    EXPECT_TRUE(host.events.isEmpty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.shown.empty());
    EXPECT_TRUE(ws.RunReport.isEmpty());
    EXPECT_EQ(ws.Words.WordEntries, entriesBefore);
    EXPECT_FALSE(ws.GlosselReady);
    EXPECT_TRUE(ws.Canvas.IsEmpty());
}

TEST_F(RunTest, StartPressedAgainFromInsideTheRunDoesNothing)
{
    UseText(TextWithCounts(kEightWords));
    ws.Settings.AmountBar = 8;
    int innerCalls = 0;
    // Presses Start at each ProcessEvents call. If Starting did not return at once, it would reach
    // ProcessEvents again and call this function without end.
    host.onProcessEvents = [&] {
        ++innerCalls;
        EXPECT_TRUE(ws.RunInProgress);
        // Copies taken before the inner call, so that anything it adds to the host or the report
        // shows up as a difference.
        const QStringList events = host.events;
        const QStringList report = ws.RunReport;
        const int opened = host.progressOpenCount;
        const bool continueRun = ws.ContinueRun;
        Starting(ws);
        EXPECT_TRUE(ws.RunInProgress);
        EXPECT_EQ(ws.ContinueRun, continueRun);
        EXPECT_EQ(host.events, events);
        EXPECT_EQ(ws.RunReport, report);
        EXPECT_EQ(host.progressOpenCount, opened);
    };

    Starting(ws);

    // Without at least one call the checks in the callback would not have run at all.
    EXPECT_GE(innerCalls, 1);
    EXPECT_EQ(host.progressOpenCount, 1);
    ExpectRunFlagsClear();
    EXPECT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.RunReport.filter(QStringLiteral("Dimensions:")).size(), 1);
}

// ---- Choosing the words

TEST_F(RunTest, AmountAboveTheDistinctWordsIsLowered)
{
    UseText(TextWithCounts(kEightWords));
    // The bar as a larger text left it.
    ws.Settings.AmountBar = 50;
    ClearHost();

    Starting(ws);

    EXPECT_EQ(ws.Words.DistinctWords, 8);
    EXPECT_EQ(ws.Words.Amount, 8);
    // One header row and eight word rows.
    EXPECT_EQ(ws.StringGrid.RowCount(), 9);
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("glossel"));
    EXPECT_EQ(ws.Words.WordTexts[8], QStringLiteral("mask"));
    // The window opens with the 50 of the bar because the amount is lowered later, once the words
    // are known. value(0) gives an empty text when there are no events, so the test fails instead
    // of reading past the end.
    EXPECT_EQ(host.events.value(0), QStringLiteral("open:%1:50").arg(Lang("messages", 10)));
    ExpectRunFlagsClear();
}

// Entries as counting leaves them: most frequent last.
const QStringList kEntries = {
    QStringLiteral("00000001 pear"), QStringLiteral("00000002 apple"),    QStringLiteral("00000002 fig"),
    QStringLiteral("00000007 plum"), QStringLiteral("00001234 New York"),
};

TEST_F(RunTest, SelectWordsFillsOneMorePositionThanTheAmount)
{
    // In kEntries the count is padded to eight digits, so sorting as text also sorts by number,
    // and the word follows the first space: "00001234 New York" gives 1234 and "New York".
    struct SelectCase
    {
        int amount;
        int amountAfter;
        int filled;
    };
    // The positions filled are the amount plus one, but no more than the five entries: amount 2
    // fills 3 and amount 4 fills 5. Amount 9 is lowered to 5, and with no sixth entry only 5 are
    // filled.
    const SelectCase cases[] = {{1, 1, 2}, {2, 2, 3}, {4, 4, 5}, {5, 5, 5}, {9, 5, 5}};
    // The entries read from the end, which puts "fig" before "apple" although both have count 2.
    const std::vector<QString> order = {QStringLiteral("New York"), QStringLiteral("plum"),
                                        QStringLiteral("fig"), QStringLiteral("apple"),
                                        QStringLiteral("pear")};
    const std::vector<int> counts = {1234, 7, 2, 2, 1};
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount);
        ws.Words.WordEntries = kEntries;
        ws.Words.DistinctWords = static_cast<int>(kEntries.size());
        ws.Words.Amount = c.amount;
        ws.Words.SizeArrays(0);

        const int filled = SelectWords(ws);

        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(ws.Words.Amount, c.amountAfter);
        // One more than the filled positions, because position 0 exists too. The loop below would
        // read past the end without it.
        ASSERT_GE(ws.Words.WordTexts.size(), static_cast<size_t>(filled) + 1);
        for (int r = 1; r <= filled; ++r) {
            EXPECT_EQ(ws.Words.WordTexts[static_cast<size_t>(r)], order[static_cast<size_t>(r - 1)])
                << "r " << r;
            EXPECT_EQ(ws.Words.WordCounts[static_cast<size_t>(r)], counts[static_cast<size_t>(r - 1)])
                << "r " << r;
        }
        EXPECT_TRUE(ws.Words.WordTexts[0].isEmpty()) << "position 0 stays empty";
    }
}

TEST_F(RunTest, AmongEqualCountsTheLaterSortingWordComesFirst)
{
    // Four words appear twice and "elder" once. The count decides first, so "elder" comes last
    // although it sorts after "date".
    UseText({QStringLiteral("cherry apple banana date"), QStringLiteral("date elder banana apple cherry")});
    ws.Words.Amount = 10;
    const int filled = SelectWords(ws);
    ASSERT_EQ(filled, 5);
    EXPECT_EQ(SelectedWords(filled), (std::vector<QString>{QStringLiteral("date"), QStringLiteral("cherry"),
                                                           QStringLiteral("banana"), QStringLiteral("apple"),
                                                           QStringLiteral("elder")}));
    EXPECT_EQ(ws.Words.WordCounts[1], 2);
    EXPECT_EQ(ws.Words.WordCounts[5], 1);
}

TEST_F(RunTest, SelectionShowsItsProgressEveryTenEntries)
{
    QStringList entries;
    // word01 has count 1 and word25 count 25, so the entries are already in the order that
    // counting leaves.
    for (int i = 1; i <= 25; ++i)
        entries.append(WordEntry(i, QStringLiteral("word%1").arg(i, 2, 10, QLatin1Char('0'))));
    ws.Words.WordEntries = entries;
    ws.Words.DistinctWords = 25;
    // One below the number of entries, so the extra position makes the selection walk through all
    // 25.
    ws.Words.Amount = 24;
    ClearHost();

    EXPECT_EQ(SelectWords(ws), 25);

    // Entries 20, 10 and 0 are reached at positions 5, 15 and 25: round(r / 24 * 99).
    const QString progress = Lang("temporary", 3);
    // 5 / 24 * 99 is 20.6, 15 / 24 * 99 is 61.9 and 25 / 24 * 99 is 103.1. The last passes 100
    // because one position more than the amount is filled.
    EXPECT_EQ(host.shownHistory[Shown::Status],
              QStringList({progress + QStringLiteral(": 21 %"), progress + QStringLiteral(": 62 %"),
                           progress + QStringLiteral(": 103 %")}));
}

TEST_F(RunTest, OverviewGridTakesEditedSizesAndRewritesTheRows)
{
    ws.Words.WordEntries = kEntries;
    ws.Words.DistinctWords = 5;
    ws.Words.Amount = 4;
    ASSERT_EQ(ws.BaseSize, 56);
    // What the person typed into the size column before the run.
    ws.StringGrid.Resize(5, 12);
    // Column 3 is the size: 72 is a valid edit and must be taken over, while the old word and the
    // "x" must go.
    ws.StringGrid.SetRow(1, {QStringLiteral("1"), QStringLiteral("old"), QStringLiteral("3"),
                             QStringLiteral("72"), QStringLiteral("x")});
    // Not a number, so row 2 falls back to the base size of 56.
    ws.StringGrid.SetCell(3, 2, QStringLiteral("big"));
    // Spaces around a number are accepted, and this counts as 30.
    ws.StringGrid.SetCell(3, 3, QStringLiteral(" 30 "));
    // Only whole numbers count as a size; this one falls back to 56 too.
    ws.StringGrid.SetCell(3, 4, QStringLiteral("12.5"));
    // Row 9 lies beyond the new grid and has to disappear when the grid shrinks.
    ws.StringGrid.SetCell(1, 9, QStringLiteral("left over"));

    const int filled = SelectWords(ws);
    ASSERT_EQ(filled, 5);
    PrepareOverviewGrid(ws, filled);

    EXPECT_EQ(ws.StringGrid.RowCount(), 5) << "Amount + 1 rows";
    EXPECT_EQ(ws.StringGrid.ColumnCount(), 5);
    const std::vector<int> editedSizes = {72, 56, 30, 56};
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        // The sizes must be read before the rows are rewritten, because the rewriting empties the
        // column they come from.
        EXPECT_EQ(ws.Words.EditedSizes[static_cast<size_t>(r)], editedSizes[static_cast<size_t>(r - 1)]);
        EXPECT_EQ(ws.StringGrid.Row(r),
                  (std::vector<QString>{QString::number(r), ws.Words.WordTexts[static_cast<size_t>(r)],
                                        QString::number(ws.Words.WordCounts[static_cast<size_t>(r)]),
                                        QString(), QString()}));
    }
    // The fifth position is filled but has no row: its size is the base size.
    EXPECT_EQ(ws.Words.EditedSizes[5], 56);
}

// Words weighed against a reference: the count column holds the weight that sizes each word, its
// header says so, and a sixth column, headed as counts are, holds the word's count in the text.
// A count that weighs nothing goes back to five columns.
TEST_F(RunTest, OverviewGridShowsTheCountBesideTheWeightOfWeighedWords)
{
    ws.Words.WordEntries = kEntries;
    ws.Words.DistinctWords = 5;
    ws.Words.Amount = 4;
    const int filled = SelectWords(ws);
    ws.LastCountedWith.weighed = true;
    // Gives ranks 1 to 3 the counts 101 to 103 and leaves rank 4 without one, whose cell in the
    // sixth column must then be empty, not 0.
    for (int r = 1; r <= 3; ++r)
        ws.LastCountedWith.countOf.insert(ws.Words.WordTexts[static_cast<size_t>(r)], 100 + r);
    PrepareOverviewGrid(ws, filled);

    ASSERT_EQ(ws.StringGrid.ColumnCount(), 6);
    EXPECT_EQ(ws.StringGrid.Cell(2, 0), Lang("interface", 369));
    EXPECT_EQ(ws.StringGrid.Cell(5, 0), Lang("interface", 79));
    for (int r = 1; r <= 4; ++r) {
        SCOPED_TRACE(testing::Message() << "row " << r);
        EXPECT_EQ(ws.StringGrid.Cell(2, r), QString::number(ws.Words.WordCounts[static_cast<size_t>(r)]));
        EXPECT_EQ(ws.StringGrid.Cell(5, r), r <= 3 ? QString::number(100 + r) : QString());
    }

    // An empty record means that nothing was weighed. The grid must drop its sixth column and
    // restore the header of the third.
    ws.LastCountedWith = {};
    PrepareOverviewGrid(ws, filled);
    EXPECT_EQ(ws.StringGrid.ColumnCount(), 5);
    EXPECT_EQ(ws.StringGrid.Cell(2, 0), Lang("interface", 79));
}

TEST_F(RunTest, OverviewGridUsesTheBaseSizeOfTheRun)
{
    UseText(TextWithCounts(kEightWords));
    // Set by name, the text "40" means 40 points, as BaseSize shows below. The number held in the
    // field itself is not a point size, so assigning 40 to it would give another result.
    ASSERT_TRUE(SetSettingByName(ws.Settings, QStringLiteral("FontSizeBox"), QStringLiteral("40")).Ok());
    ws.Settings.AmountBar = 3;
    ws.KeepPlacement = true; // the sizes as the grid gives them, before any placement

    Starting(ws);

    EXPECT_EQ(ws.BaseSize, 40);
    // Amount 3 fills four positions, and the fourth gets the base size as well although it has no
    // row in the grid.
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(ws.Words.EditedSizes[static_cast<size_t>(r)], 40) << "r " << r;
    EXPECT_EQ(ws.StringGrid.RowCount(), 4);
    EXPECT_EQ(ws.StringGrid.Row(2), (std::vector<QString>{QStringLiteral("2"), QStringLiteral("canvas"),
                                                          QStringLiteral("8"), QString(), QString()}));
}

// ---- Stopping early

TEST_F(RunTest, NoWordLongEnoughStopsBeforePlacement)
{
    UseText({QStringLiteral("a cat and a dog"), QStringLiteral("run far")});
    // The longest word of the text has three letters, so a minimum of 10 leaves nothing to place.
    ws.Settings.WordCutBar = 10;
    ClearHost();

    Starting(ws);

    EXPECT_FALSE(ws.Words.AnalysisOK);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(host.messages[0].text, Lang("interface", 201) + QLatin1Char('\n') + Lang("interface", 202) +
                                         QLatin1Char('\n') + Lang("interface", 203));
    EXPECT_EQ(host.shown[Shown::Status], Lang("interface", 61));
    EXPECT_TRUE(ws.RunReport.isEmpty());
    EXPECT_FALSE(host.progressOpen);
    // The window had been opened before the words were examined, so this early way out has to
    // close it as well.
    EXPECT_TRUE(host.events.contains(QStringLiteral("close")));
    EXPECT_FALSE(host.events.contains(QStringLiteral("picture")));
    EXPECT_FALSE(ws.GlosselReady);
    ExpectRunFlagsClear();
}

// ---- The report

TEST_F(RunTest, ReportNamesTheCanvasTheRatioAndTheTime)
{
    struct ReportCase
    {
        int series;
        const char* dimensions;
    };
    const ReportCase cases[] = {{0, "Dimensions: 877 x 618"}, {1, "Dimensions: 825 x 638"}};
    UseText(TextWithCounts(kEightWords));
    qsizetype linesBefore = 0;
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.dimensions);
        ws.Settings.CBMetric = c.series;
        ws.Settings.CanvasSizeBar = 1;
        ws.Settings.AmountBar = 4;
        // The report is carried over from run to run, so the lines of this run are found by
        // cutting off those that were there before.
        const QStringList before = ws.RunReport;

        Starting(ws);

        // The report only grows.
        ASSERT_GT(ws.RunReport.size(), linesBefore);
        EXPECT_EQ(ws.RunReport.mid(0, before.size()), before);
        const QStringList added = ws.RunReport.mid(before.size());
        linesBefore = ws.RunReport.size();
        EXPECT_TRUE(added.contains(QString::fromLatin1(c.dimensions)))
            << added.join(QStringLiteral(" | ")).toStdString();
        // The pattern is anchored at both ends, so the whole line must match, and it must appear
        // once for each run.
        EXPECT_EQ(added.filter(QRegularExpression(QStringLiteral("^Ratio of placed words: \\d+%$"))).size(),
                  1);
        EXPECT_EQ(added.filter(QRegularExpression(QStringLiteral("^Processed in \\d+\\.\\d sec\\.$"))).size(),
                  1);
        EXPECT_EQ(ws.CanvasWidth, PaperSizeFor(c.series, 1).width);
        EXPECT_EQ(ws.CanvasHeight, PaperSizeFor(c.series, 1).height);
    }
}

// ---- Errors

TEST_F(RunTest, AnErrorEscapingTheRunStillClearsItsFlags)
{
    // ShowPicture is not in this list because its failure is swallowed; another test covers it.
    const HostCall calls[] = {HostCall::ProcessEvents, HostCall::PanelText, HostCall::ProgressStatus};
    for (HostCall call : calls) {
        SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(call));
        UseText(TextWithCounts(kEightWords));
        ws.Settings.AmountBar = 4;
        // Armed only after UseText, since counting calls the host too and would set off the
        // failure before the run.
        host.throwAt = call;

        EXPECT_THROW(Starting(ws), std::runtime_error);

        EXPECT_FALSE(host.throwAt.has_value()) << "the failure happened";
        ExpectRunFlagsClear();
        EXPECT_FALSE(host.progressOpen) << "the progress window closes with the failed run";
        // The next Start runs again.
        Starting(ws);
        EXPECT_TRUE(ws.GlosselReady);
        ExpectRunFlagsClear();
        // Otherwise the next round could pass on the value left by this one.
        ws.GlosselReady = false;
    }
}

// Words of a script without spaces, cut by the language-aware count, are placed by its length
// rule: a two-character word counts four letters there, above the minimum of three.
TEST_F(RunTest, WordsCutFromAScriptWithoutSpacesArePlaced)
{
    // Must be set before UseText, because the text is cut into words while it is counted.
    ws.Settings.SegmentBox = true;
    // Cut as intended, this gives five words with the counts 4, 2, 2, 1 and 1.
    UseText({QStringLiteral("作者作者作者王维王维杜甫李白"), QStringLiteral("作者李白隐者")});
    ws.Settings.AmountBar = 5;
    Starting(ws);
    ASSERT_TRUE(ws.GlosselReady);
    EXPECT_EQ(ws.PlacedWords.Count(), ws.Words.Amount);
    // One below the five words expected, so the test still holds if the segmentation yields one
    // word fewer.
    EXPECT_GE(ws.PlacedWords.Count(), 4);
}

// " Random font": the placement reads the settings only; the run shows the font it picked.
TEST_F(RunTest, ARandomFontIsShownInTheFontBoxAndEveryWordIsPlacedInIt)
{
    UseText(TextWithCounts(kEightWords));
    ws.Settings.AmountBar = 4;
    ws.FontList = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Serif")};
    ws.Settings.RandomFontBox = true;
    std::set<int> picked;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Fixed seeds make the twelve picks the same each time the test runs, so the check for
        // more than one font cannot fail by chance.
        SetFixedSeed(seed);
        // Put back to the first entry, so that the equality below shows what this run wrote and
        // not the pick of the last one.
        ws.Settings.FontsBox = 0;
        Starting(ws);
        ASSERT_TRUE(ws.GlosselReady);
        EXPECT_EQ(ws.Settings.FontsBox, ws.RunFont);
        for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
            EXPECT_EQ(ws.PlacedWords[i].FontIndex, ws.RunFont);
        picked.insert(ws.RunFont);
        ws.GlosselReady = false;
    }
    EXPECT_GT(picked.size(), 1u) << "the font is picked at random";
}

TEST_F(RunTest, AnErrorInsideThePlacementIsSwallowed)
{
    UseText(TextWithCounts(kEightWords));
    ws.Settings.AmountBar = 4;
    // The picture is shown inside the protected part of the run, so this failure is caught there,
    // unlike those at the other host calls.
    host.throwAt = HostCall::ShowPicture;

    EXPECT_NO_THROW(Starting(ws));

    EXPECT_FALSE(host.throwAt.has_value());
    ExpectRunFlagsClear();
    EXPECT_FALSE(host.progressOpen);
    EXPECT_TRUE(ws.MaskOneRunDone) << "the steps after the protected block still run";
    EXPECT_EQ(host.shown[Shown::Status], Lang("interface", 61));
    // What stopped the placement is kept and said, not lost.
    ASSERT_TRUE(ws.RunFailure.has_value());
    // A general exception is kept as Failed with its own text; lack of memory gets a separate kind
    // and a fixed text further down.
    EXPECT_EQ(ws.RunFailure->kind, ErrorKind::Failed);
    EXPECT_EQ(ws.RunFailure->text, QStringLiteral("The placement stopped: failure inside the run"));
    // The place shows the text of the failure with a space in front.
    EXPECT_EQ(host.shown[Shown::RunProblem],
              QStringLiteral(" The placement stopped: failure inside the run"));

    // The next run that ends as it should forgets it.
    Starting(ws);
    EXPECT_FALSE(ws.RunFailure.has_value());

    // Lack of memory for the canvas: no canvas, and the workspace says why.
    host.throwAt = HostCall::ShowPicture;
    // throwAt is armed again just above because it cleared itself the first time; this flag only
    // changes what is thrown.
    host.throwOutOfMemory = true;
    EXPECT_NO_THROW(Starting(ws));
    ASSERT_TRUE(ws.RunFailure.has_value());
    EXPECT_EQ(ws.RunFailure->kind, ErrorKind::NoMemory);
    // The canvas of the run before must not survive, or it could be taken for the result of this
    // one.
    EXPECT_TRUE(ws.Canvas.IsEmpty());
    EXPECT_EQ(host.shown[Shown::RunProblem], QStringLiteral(" Not enough memory for a canvas of this size"));
}

// ---- Special characters

TEST_F(RunTest, SpecialCharactersAreRemovedOnlyFromTheWorkingText)
{
    const QString path =
        WriteSource(QStringLiteral("cats.txt"),
                    {QStringLiteral("the cat. a cat and cat, dog"), QStringLiteral("cat; dog")});
    ASSERT_TRUE(ReadText(ws, path));
    const QStringList loaded = ws.LoadedText;
    // Searches from position 1 and gives 0 for a word that was not selected, so a missing word can
    // be checked like a count.
    const auto countOf = [this](const QString& word) {
        for (size_t r = 1; r < ws.Words.WordTexts.size(); ++r)
            if (ws.Words.WordTexts[r] == word)
                return ws.Words.WordCounts[r];
        return 0;
    };

    // 1. With ": ; \" , . '" removed, "cat.", "cat," and "cat;" are all "cat".
    ws.Settings.CBEx4 = true;
    // Far above the number of distinct words, so that each of them is selected. It is set again
    // before each run, in case the one before lowered the bar.
    ws.Settings.AmountBar = 250;
    // The change handler edits the working text; changing the setting alone does not, as step 2
    // shows.
    EditExclusionsCharacters(ws);
    Starting(ws);
    EXPECT_EQ(ws.Words.WordTexts[1], QStringLiteral("cat"));
    // The text holds "cat.", "cat", "cat," and "cat;" once each, which makes 4 without the marks.
    EXPECT_EQ(countOf(QStringLiteral("cat")), 4);
    EXPECT_EQ(countOf(QStringLiteral("cat.")), 0);
    EXPECT_EQ(ws.LoadedText, loaded);
    EXPECT_FALSE(ws.WorkingText.join(QLatin1Char(' ')).contains(QLatin1Char('.')));

    // 2. Switched off without the change handler, the run still reads the edited working text.
    ws.Settings.CBEx4 = false;
    ws.Settings.AmountBar = 250;
    Starting(ws);
    EXPECT_EQ(countOf(QStringLiteral("cat")), 4);

    // 3. After the change handler the run starts again from the text as loaded.
    EditExclusionsCharacters(ws);
    // The handler does not put the text back itself; it raises the flag, and the next run restores
    // the text from LoadedText.
    EXPECT_TRUE(ws.RestoreTextPending);
    ws.Settings.AmountBar = 250;
    Starting(ws);
    EXPECT_FALSE(ws.RestoreTextPending);
    // The marks are part of the words again, so the plain "cat" is left with one appearance.
    EXPECT_EQ(countOf(QStringLiteral("cat")), 1);
    EXPECT_EQ(countOf(QStringLiteral("cat.")), 1);
    EXPECT_EQ(countOf(QStringLiteral("cat,")), 1);
    EXPECT_EQ(countOf(QStringLiteral("dog")), 2);
    EXPECT_EQ(ws.WorkingText, loaded);
}

// ---- Multiple sources

class MultipleSourcesTest : public RunTest
{
protected:
    // A source of 50 distinct words: prefix01 .. prefix50, word i appearing i * factor times.
    QString FiftyWordSource(const QString& prefix, int factor)
    {
        std::vector<std::pair<QString, int>> words;
        // With factor 2 and prefix "beta", word 7 becomes "beta07" with 14 appearances. Two digits
        // keep all the words equally long.
        for (int i = 1; i <= 50; ++i)
            words.emplace_back(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i * factor);
        return WriteSource(prefix + QStringLiteral(".txt"), TextWithCounts(words));
    }

    void ExpectRefused(int first, int second)
    {
        // Asserted first, because the checks below read message 0.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(host.messages[0].text, Lang("interface", first) + QLatin1Char('\n') +
                                             Lang("interface", second) + QLatin1Char('\n') +
                                             Lang("interface", 195));
        // The refusal also switches the setting off, so the next Start is an ordinary run.
        EXPECT_FALSE(ws.Settings.CBDual);
        ExpectRunFlagsClear();
        EXPECT_EQ(host.progressOpenCount, 0);
        EXPECT_TRUE(ws.RunReport.isEmpty());
        EXPECT_FALSE(ws.GlosselReady);
    }
};

TEST_F(MultipleSourcesTest, WithoutPersonalColoursTheyAreSwitchedOff)
{
    // CustomBox2 stays off here. The two files would be enough, so the refusal comes from the
    // missing colours alone.
    ws.Settings.CBDual = true;
    ws.RecentTextFiles = {FiftyWordSource(QStringLiteral("alpha"), 1),
                          FiftyWordSource(QStringLiteral("beta"), 2)};
    Starting(ws);
    ExpectRefused(193, 194);
}

TEST_F(MultipleSourcesTest, FewerRecentFilesThanColoursAreRefused)
{
    ws.Settings.CBDual = true;
    ws.Settings.CustomBox2 = true;
    // Three colours need three recent files and only two are given.
    ws.Settings.CustomBar = 3;
    ws.RecentTextFiles = {FiftyWordSource(QStringLiteral("alpha"), 1),
                          FiftyWordSource(QStringLiteral("beta"), 2)};
    Starting(ws);
    ExpectRefused(196, 197);
}

TEST_F(MultipleSourcesTest, EachSourceAddsAmountPlusOneWords)
{
    // Placement writes the sizes and what became of each word into columns 3 and 4, so those are
    // checked in a run that keeps the placement.
    for (const bool keepPlacement : {false, true}) {
        SCOPED_TRACE(keepPlacement ? "placement kept" : "words placed");
        ClearHost();
        ws.GlosselReady = false;
        ws.KeepPlacement = keepPlacement;
        ws.Settings.CBDual = true;
        ws.Settings.CustomBox2 = true;
        ws.Settings.CustomBar = 2;
        ws.Settings.AmountBar = 10;
        ws.RecentTextFiles = {FiftyWordSource(QStringLiteral("alpha"), 1),
                              FiftyWordSource(QStringLiteral("beta"), 2)};
        ws.RestoreTextPending = true;

        Starting(ws);

        ExpectRunFlagsClear();
        EXPECT_TRUE(ws.Settings.CBDual);
        EXPECT_TRUE(ws.RestoreTextPending) << "a multiple-sources run leaves it for the next ordinary run";
        EXPECT_EQ(ws.GlosselReady, !keepPlacement);
        // Each source gives the amount plus one: (10 + 1) * 2 = 22.
        ASSERT_EQ(ws.Words.Amount, 22);
        EXPECT_EQ(ws.Words.DistinctWords, 22);
        // Source numbers use the same positions as the words, so 22 words need 23 entries with
        // position 0.
        ASSERT_GE(ws.SourceNumbers.size(), 23u);
        ASSERT_EQ(ws.StringGrid.RowCount(), 23);

        // beta50 .. beta40 (counts 100 .. 80), then alpha50 .. alpha40 (50 .. 40).
        for (int r = 1; r <= 22; ++r) {
            SCOPED_TRACE(testing::Message() << "r " << r);
            const bool beta = r <= 11;
            // Positions 1 to 11 give 50 down to 40 for beta, and 12 to 22 give 50 down to 40 for
            // alpha. The sources do not mix, because the smallest beta count is 80 and the largest
            // alpha count is 50.
            const int i = beta ? 51 - r : 62 - r;
            const QString word =
                (beta ? QStringLiteral("beta") : QStringLiteral("alpha")) + QString::number(i);
            const int count = beta ? 2 * i : i;
            EXPECT_EQ(ws.Words.WordTexts[static_cast<size_t>(r)], word);
            EXPECT_EQ(ws.Words.WordCounts[static_cast<size_t>(r)], count);
            // The number is the place of the file in RecentTextFiles, counted from 1. It has to
            // move with its word when the lists are merged by count.
            EXPECT_EQ(ws.SourceNumbers[static_cast<size_t>(r)], beta ? 2 : 1);
            EXPECT_EQ(ws.Words.EditedSizes[static_cast<size_t>(r)], ws.BaseSize);
            EXPECT_EQ(ws.StringGrid.Cell(0, r), QString::number(r));
            EXPECT_EQ(ws.StringGrid.Cell(1, r), word);
            EXPECT_EQ(ws.StringGrid.Cell(2, r), QString::number(count));
            if (keepPlacement) {
                EXPECT_EQ(ws.StringGrid.Cell(3, r), QString::number(ws.BaseSize));
                EXPECT_EQ(ws.StringGrid.Cell(4, r), QString());
            }
            if (r > 1) {
                // States the order as a rule of its own: counts do not rise from one position to
                // the next, also where the sources meet.
                EXPECT_GE(ws.Words.WordCounts[static_cast<size_t>(r - 1)],
                          ws.Words.WordCounts[static_cast<size_t>(r)]);
            }
        }
        if (keepPlacement) {
            EXPECT_EQ(host.progressOpenCount, 0) << "a kept placement opens no progress window";
        } else {
            // Only the first status text is compared, since later ones replace it during the run.
            EXPECT_EQ(host.shownHistory[Shown::Status].value(0),
                      Lang("interface", 60) + QStringLiteral("..."));
        }
        EXPECT_EQ(host.shown[Shown::Status], Lang("interface", 61));
    }
}

TEST_F(MultipleSourcesTest, AnErrorEscapingTheRunStillClearsItsFlags)
{
    ws.Settings.CBDual = true;
    ws.Settings.CustomBox2 = true;
    ws.Settings.CustomBar = 2;
    ws.Settings.AmountBar = 5;
    ws.RecentTextFiles = {FiftyWordSource(QStringLiteral("alpha"), 1),
                          FiftyWordSource(QStringLiteral("beta"), 2)};
    // Multiple sources take their own way through Starting, so the clearing of the flags after a
    // failure is checked here too.
    host.throwAt = HostCall::ProcessEvents;

    EXPECT_THROW(Starting(ws), std::runtime_error);

    ExpectRunFlagsClear();
}

} // namespace
