#include "Run.h"

#include "base/Numbers.h"
#include "colour/PersonalColours.h"
#include "colour/PictureColours.h"
#include "colour/WordColor.h"
#include "engine/Canvas.h"
#include "engine/Educational.h"
#include "engine/OverviewGrid.h"
#include "engine/Masks.h"
#include "engine/Placement.h"
#include "engine/Redraw.h"
#include "engine/ShellSort.h"
#include "model/Workspace.h"
#include "engine/ViewerZoom.h"
#include "text/Exclusions.h"
#include "engine/Video.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace {

// Clears the run flags however the run ends, an escaping error included.
class RunFlagsGuard
{
public:
    explicit RunFlagsGuard(Workspace& workspace) : ws(workspace) {}
    ~RunFlagsGuard()
    {
        // An error on its way out of the run must not leave the progress window standing.
        if (std::uncaught_exceptions() > 0)
            ws.CloseProgressWindow();
        ws.RunInProgress = false;
        ws.ContinueRun = false;
    }
    // A copy would clear the flags at its own end, while the run is still going.
    RunFlagsGuard(const RunFlagsGuard&) = delete;
    RunFlagsGuard& operator=(const RunFlagsGuard&) = delete;

private:
    Workspace& ws;
};

void ShowSelectionPercent(Workspace& ws, int r)
{
    // At least 1, so that an empty selection does not divide by zero. With 80 words, r = 20 gives
    // 24.75, shown as 25.
    const int amount = std::max(1, ws.Words.Amount);
    ws.ShowPercent(RoundHalfEven(static_cast<double>(r) / amount * 99.0));
}

// Ends a run that has nothing to place, leaving the same status text as a completed one. The
// caller must still return.
void StopBeforePlacement(Workspace& ws)
{
    ws.RunInProgress = false;
    ws.CloseProgressWindow();
    ws.SetStatus(ws.Lang(SectionInterface(), 61));
}

void OpenRunProgress(Workspace& ws, const QString& statusPanelText)
{
    ws.OpenProgressWindow(ws.Lang(SectionMessages(), 10), ws.Settings.AmountBar);
    ws.SetProgressStatus(ws.Lang(SectionMessages(), 11) + QStringLiteral("..."));
    ws.SetStatus(statusPanelText);
    ws.host.SetProgressValue(2);
}

// Fills the word list from one of two origins; callers check AnalysisOK afterwards before they
// select from it.
void Count(Workspace& ws)
{
    if (ws.Settings.CustomBox)
        BuildCustomWordList(ws);
    else
        CountWords(ws);
}

// Drops the words of the active exclusion list, then mirrors the words; returns how many of the
// filled positions still hold a word.
int ApplyExclusionsAndInversion(Workspace& ws, int filled)
{
    if (ws.ExclusionsActive) {
        ApplyExclusions(ws);
        // Selection may fill one position beyond Amount, and exclusions can change Amount: 11
        // filled positions with Amount 10 become 10.
        filled = std::min(filled, ws.Words.Amount);
    }
    if (ws.Settings.CBInvertChars)
        InvertWords(ws);
    return filled;
}

// Canvas set-up and placement inside the run's protected block: a failure there is caught so that
// the run still finishes its last steps, kept in the workspace and said in the status bar.
// False when the run ended before placing (its mask could not be read).
bool SetUpAndPlace(Workspace& ws)
{
    ws.RunFailure.reset();
    try {
        if (!SetUpCanvas(ws))
            return false;
        if (!ws.KeepPlacement) {
            PlaceWords(ws);
            // The font box shows the font the words were placed in (" Random font" picks one).
            ws.Settings.FontsBox = ws.RunFont;
        }
        ws.SaveDataEnabled = true;
    } catch (const std::bad_alloc&) {
        ws.CloseProgressWindow();
        ws.Canvas = Raster();
        ws.RunFailure =
            Error{ErrorKind::NoMemory, QStringLiteral("Not enough memory for a canvas of this size")};
        ws.host.Show(Shown::RunProblem, QLatin1Char(' ') + ws.RunFailure->text);
    } catch (const std::exception& failure) {
        // The run still finishes its last steps; what stopped the placement is said.
        ws.CloseProgressWindow();
        ws.RunFailure =
            Error{ErrorKind::Failed,
                  QStringLiteral("The placement stopped: %1").arg(QString::fromLocal8Bit(failure.what()))};
        ws.host.Show(Shown::RunProblem, QLatin1Char(' ') + ws.RunFailure->text);
    }
    return true;
}

// The second stage of a picture-as-mask run follows a first stage that placed, with picture
// masks to place in and a mask selected that lets them be used.
bool SecondStageDue(const Workspace& ws, bool firstStagePlaced)
{
    return firstStagePlaced && ws.Settings.CBAsMask && ws.Settings.MaskBox != 0 && PictureMasksReady(ws);
}

} // namespace

// Copies the selected entries into positions 1 and up, reading WordEntries from its end, and
// returns how many positions were filled. Amount is first lowered to the number of distinct words,
// and that change stays in Workspace.
int SelectWords(Workspace& ws)
{
    WordList& words = ws.Words;
    words.Amount = std::min(words.Amount, words.DistinctWords);
    const int entries = static_cast<int>(words.WordEntries.size());
    // One word more than Amount is taken where the list has it. Amount 10 with 40 distinct words
    // and 50 entries fills 11 positions, from index 49 down to 39; Amount 40 fills only 40.
    const int filled = std::min({words.Amount + 1, words.DistinctWords, entries});
    if (static_cast<int>(words.WordCounts.size()) < filled + 2)
        words.SizeArrays(filled + 2);
    for (int r = 1; r <= filled; ++r) {
        const int index = entries - r;
        const QString& entry = words.WordEntries[index];
        words.WordCounts[static_cast<size_t>(r)] = EntryCount(entry);
        words.WordTexts[static_cast<size_t>(r)] = EntryWord(entry);
        if (index % 10 == 0)
            ShowSelectionPercent(ws, r);
    }
    return filled;
}

void PrepareOverviewGrid(Workspace& ws, int filled)
{
    WordList& words = ws.Words;
    StringTable& grid = ws.StringGrid;
    // Weighed words show their count in the text beside the weight that sizes them.
    const bool weighed = ws.LastCountedWith.weighed;
    const int columns = OverviewColumnCount(ws);
    if (grid.ColumnCount() != columns) {
        grid.Resize(columns, std::max(1, grid.RowCount()));
        SetOverviewGridHeader(ws);
    }
    grid.Resize(columns, words.Amount + 1);
    for (int r = 1; r <= filled; ++r) {
        words.EditedSizes[static_cast<size_t>(r)] =
            EditedSizeFromCell(grid.Cell(kOverviewSizeColumn, r), ws.BaseSize);
        const QString& word = words.WordTexts[static_cast<size_t>(r)];
        const auto counted = ws.LastCountedWith.countOf.constFind(word);
        grid.SetRow(r,
                    {QString::number(r), word, QString::number(words.WordCounts[static_cast<size_t>(r)]),
                     QString(), QString(),
                     weighed && counted != ws.LastCountedWith.countOf.constEnd() ? QString::number(*counted)
                                                                                 : QString()});
        if (r % 10 == 0)
            ShowSelectionPercent(ws, r);
    }
}

void Starting(Workspace& ws)
{
    if (ws.RunInProgress)
        return;
    ws.RunInProgress = true;
    RunFlagsGuard guard(ws);
    ws.PaletteCursor = 1;
    ws.PlacementStage = 1;
    ws.Words.AnalysisOK = true;
    SetFontSize(ws);

    if (ws.RestoreTextPending)
        ws.WorkingText = ws.LoadedText;

    if (ws.Settings.CBDual) {
        RunMultipleSources(ws);
        return;
    }

    if (!ws.KeepPlacement)
        OpenRunProgress(ws, ws.Lang(SectionTemporary(), 3) + QStringLiteral(": 0 %"));

    ws.PuncEdit = CollectSpecialCharacters(ws);

    // The pupils' own words take the place of the text: nothing is read, counted or selected.
    const bool ownWords = ws.Settings.CBUseEduText;
    if (ownWords && !LoadOwnWords(ws)) {
        StopBeforePlacement(ws);
        return;
    }

    if (!ownWords && ws.UrlDirty && ws.Settings.URLBox) {
        if (!ReadURL(ws)) {
            StopBeforePlacement(ws);
            return;
        }
    }

    if (!ownWords) {
        if (ws.Settings.CustomBox2)
            ApplyCustomColors(ws);
        Count(ws);
        if (!ws.Words.AnalysisOK) {
            StopBeforePlacement(ws);
            return;
        }
        const int filled = ApplyExclusionsAndInversion(ws, SelectWords(ws));
        PrepareOverviewGrid(ws, filled);
    }

    const bool placed = SetUpAndPlace(ws);

    if (SecondStageDue(ws, placed))
        RunMaskSecondStage(ws);
    if (placed && ws.Settings.RBMask1)
        ws.MaskOneRunDone = true;
    // A project load runs Start without placing words; its video would show the old glossel.
    if (ws.Settings.CBShuffle && !ws.KeepPlacement)
        IgnoreFailure(MakeVideo(ws)); // a video that fails says so itself, through the host

    ws.RunInProgress = false;
    ws.RestoreTextPending = false;
    ws.ContinueRun = false;
    ws.SetStatus(ws.Lang(SectionInterface(), 61));
}

void RunMultipleSources(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    const int n = s.CustomBar;
    const auto refuse = [&](int first, int second) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ws.Lang(SectionInterface(), first) + QLatin1Char('\n') +
                                ws.Lang(SectionInterface(), second) + QLatin1Char('\n') +
                                ws.Lang(SectionInterface(), 195));
        s.CBDual = false;
        ws.RunInProgress = false;
        ws.ContinueRun = false;
    };
    if (!s.CustomBox2) {
        refuse(193, 194);
        return;
    }
    if (ws.RecentTextFiles.size() < n) {
        refuse(196, 197);
        return;
    }

    if (!ws.KeepPlacement)
        OpenRunProgress(ws, ws.Lang(SectionInterface(), 60) + QStringLiteral("..."));

    struct Collected
    {
        int source;
        int editedSize;
        int count;
        QString word;
    };
    std::vector<Collected> collection;
    const int a = s.AmountBar;
    for (int k = 1; k <= n; ++k) {
        // A source that cannot be read adds nothing, rather than the words of the one before it.
        if (!ReadText(ws, ws.RecentTextFiles[k - 1]))
            continue;
        s.AmountBar = std::min(s.AmountBarMax, a);
        ApplyCustomColors(ws);
        Count(ws);
        if (!ws.Words.AnalysisOK)
            continue;
        const int filled = ApplyExclusionsAndInversion(ws, SelectWords(ws));
        for (int r = 1; r <= filled; ++r)
            collection.push_back({k, ws.BaseSize, ws.Words.WordCounts[static_cast<size_t>(r)],
                                  ws.Words.WordTexts[static_cast<size_t>(r)]});
    }

    const int total = static_cast<int>(collection.size());
    std::vector<long long> keys(static_cast<size_t>(total) + 1, 0);
    std::vector<int> order(static_cast<size_t>(total) + 1, 0);
    for (int i = 1; i <= total; ++i) {
        keys[static_cast<size_t>(i)] = collection[static_cast<size_t>(i - 1)].count;
        order[static_cast<size_t>(i)] = i;
    }
    ShellSortByKey(keys, order, total);

    WordList& words = ws.Words;
    words.Amount = total;
    words.SizeArrays(total + 1);
    ws.SourceNumbers.assign(static_cast<size_t>(total) + 1, 0);
    ws.StringGrid.Resize(5, total + 1);
    for (int r = 1; r <= total; ++r) {
        const Collected& entry =
            collection[static_cast<size_t>(order[static_cast<size_t>(total - r + 1)] - 1)];
        words.WordCounts[static_cast<size_t>(r)] = entry.count;
        ws.SourceNumbers[static_cast<size_t>(r)] = entry.source;
        words.EditedSizes[static_cast<size_t>(r)] = entry.editedSize;
        words.WordTexts[static_cast<size_t>(r)] = entry.word;
        ws.StringGrid.SetRow(r, {QString::number(r), entry.word, QString::number(entry.count),
                                 QString::number(entry.editedSize), QString()});
    }
    words.DistinctWords = total;

    const bool placed = SetUpAndPlace(ws);
    if (SecondStageDue(ws, placed))
        RunMaskSecondStage(ws);
    if (placed && s.RBMask1)
        ws.MaskOneRunDone = true;
    if (s.CBShuffle && !ws.KeepPlacement)
        IgnoreFailure(MakeVideo(ws)); // a video that fails says so itself, through the host
    ws.SetStatus(ws.Lang(SectionInterface(), 61));
    ws.RunInProgress = false;
    ws.ContinueRun = false;
}

void RunMaskSecondStage(Workspace& ws)
{
    ws.PlacementStage = 2;
    ws.FirstStagePlaced = ws.PlacedWords.Count();
    if (!ws.Canvas.IsEmpty())
        ws.EarlierCanvas = std::as_const(ws.Canvas).Image();
    if (!ws.Occupancy.IsEmpty())
        ws.Occupancy.Image().save(ws.TempFile(QStringLiteral("prob32~.bmp")), "BMP");
    OpenRunProgress(ws, ws.Lang(SectionInterface(), 60) + QStringLiteral("..."));
    SetUpAndPlace(ws);
}
