#include "WordInHand.h"

#include "base/Numbers.h"
#include "engine/Occupancy.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/PlacementScratch.h"
#include "engine/Redraw.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"
#include "text/WordCounter.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool Possible(const Workspace& ws, int n)
{
    // A bended word's characters and the colours of a picture are drawn by the run alone.
    return ws.GlosselReady && !ws.RedrawBusy && !ws.RunInProgress && !ws.Settings.BendBox &&
           !ws.Settings.PictureBox && n >= 1 && n <= ws.PlacedWords.Count() && !ws.IndexMap.IsEmpty();
}

// The grid from the index map: every cell a word or the mask holds is blocked, the cells of word
// `lifted` (taken in the hand) are free.
void GridFromIndexMap(Workspace& ws, int lifted)
{
    const int w = ws.IndexMap.Width();
    const int h = ws.IndexMap.Height();
    const ArgbColor liftedColour = lifted > 0 ? IndexColor(lifted) : kFreeCell;
    Raster grid(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const ArgbColor pixel = ws.IndexMap.Pixel(x, y);
            grid.SetPixel(x, y, pixel == kFreeCell || pixel == liftedColour ? kFreeCell : kBlockedCell);
        }
    ws.Occupancy = grid;
}

// Word n's cells of the index map become free.
void LiftFromIndexMap(Workspace& ws, int n)
{
    const ArgbColor colour = IndexColor(n);
    for (int y = 0; y < ws.IndexMap.Height(); ++y)
        for (int x = 0; x < ws.IndexMap.Width(); ++x)
            if (ws.IndexMap.Pixel(x, y) == colour)
                ws.IndexMap.SetPixel(x, y, kFreeCell);
}

// Tries the word as `candidate` describes it with its centre at (x, y) under number n, word n
// itself lifted out of the way; on success the grid and the index map hold it there.
bool FitsAt(Workspace& ws, const TPlaced& candidate, int n, int x, int y)
{
    const QImage gridBefore = ws.Occupancy.Image();
    const QImage indexBefore = ws.IndexMap.Image();
    GridFromIndexMap(ws, n);
    PlacementScratch scratch;
    scratch.Probe.font = ws.Canvas.font;
    scratch.Probe.font.sizePoints = candidate.Size;
    RenderProbe(ws, scratch, candidate.Word, candidate.Angle, candidate.FontIndex);
    BuildProbePoints(ws, scratch);
    if (!ProbeFits(ws, scratch, x, y)) {
        ws.Occupancy.Image() = gridBefore;
        ws.IndexMap.Image() = indexBefore;
        return false;
    }
    if (n <= ws.PlacedWords.Count())
        LiftFromIndexMap(ws, n);
    MarkPlaced(ws, scratch, x, y, n);
    return true;
}

void SaveHandStep(Workspace& ws, const QString& caption)
{
    ViewerUndoStep step = ViewerUndoStepOf(ws, caption);
    step.handStep = true;
    step.placed = ws.PlacedWords;
    step.occupancy = ws.Occupancy.Image();
    step.overview = ws.StringGrid;
    ws.Viewer.UndoSteps.push_back(std::move(step));
}

// Once the change is made, the oldest steps beyond the limit go.
void TrimHandSteps(Workspace& ws)
{
    while (static_cast<int>(ws.Viewer.UndoSteps.size()) > kViewerUndoLimit)
        ws.Viewer.UndoSteps.pop_front();
}

// The overview grid's row of the word: its size and whether the glossel shows it.
void ShowInOverview(Workspace& ws, const QString& word, int size, bool placed)
{
    const WordList& words = ws.Words;
    for (int r = 1; r < static_cast<int>(words.WordTexts.size()) && r < ws.StringGrid.RowCount(); ++r)
        if (words.WordTexts[static_cast<size_t>(r)] == word) {
            ws.StringGrid.SetCell(3, r, placed ? QString::number(size) : QString());
            ws.StringGrid.SetCell(4, r, placed ? QStringLiteral("x") : QString());
            return;
        }
}

// The changed word in place: the step is kept, the list takes the word and the canvas is drawn
// again with every word in its colour.
HandResult Change(Workspace& ws, int n, TPlaced candidate, int x, int y, const QString& caption)
{
    // The step holds the glossel as it was before this change; where the word finds no room, nothing
    // changed and the step goes again.
    SaveHandStep(ws, caption);
    if (!FitsAt(ws, candidate, n, x, y)) {
        ws.Viewer.UndoSteps.pop_back();
        return HandResult::NoRoom;
    }
    candidate.X = x;
    candidate.Y = y;
    if (n <= ws.PlacedWords.Count())
        ws.PlacedWords[n] = candidate;
    else
        ws.PlacedWords.Append(candidate);
    TrimHandSteps(ws);
    ShowInOverview(ws, candidate.Word, candidate.Size, true);
    RedrawGlossel(ws, RedrawSender::RedrawBtn);
    return HandResult::Done;
}

} // namespace

HandResult MoveWord(Workspace& ws, int n, int x, int y)
{
    if (!Possible(ws, n))
        return HandResult::NotPossible;
    const TPlaced word = ws.PlacedWords[n];
    return Change(ws, n, word, x, y, word.Word);
}

HandResult TurnWord(Workspace& ws, int n)
{
    if (!Possible(ws, n))
        return HandResult::NotPossible;
    TPlaced word = ws.PlacedWords[n];
    // A quarter on from its angle; a word standing upright lies level again.
    const float turned = word.Angle + 90.0f;
    word.Angle = turned > 90.0f ? turned - 180.0f : turned;
    return Change(ws, n, word, word.X, word.Y, word.Word);
}

HandResult ResizeWord(Workspace& ws, int n, int steps)
{
    if (!Possible(ws, n) || steps == 0)
        return HandResult::NotPossible;
    TPlaced word = ws.PlacedWords[n];
    int size = word.Size;
    for (int i = 0; i < std::abs(steps); ++i) {
        const int step = std::max(1, RoundHalfEven(size / 10.0));
        size += steps > 0 ? step : -step;
    }
    if (size < 4)
        return HandResult::NoRoom;
    word.Size = size;
    return Change(ws, n, word, word.X, word.Y, word.Word);
}

HandResult DeleteWord(Workspace& ws, int n)
{
    if (!Possible(ws, n))
        return HandResult::NotPossible;
    const TPlaced word = ws.PlacedWords[n];
    SaveHandStep(ws, word.Word);
    TrimHandSteps(ws);
    LiftFromIndexMap(ws, n);
    // The words after it move up one number, in the index map as in the list.
    const int count = ws.PlacedWords.Count();
    for (int y = 0; y < ws.IndexMap.Height(); ++y)
        for (int x = 0; x < ws.IndexMap.Width(); ++x) {
            const ArgbColor pixel = ws.IndexMap.Pixel(x, y);
            if (pixel == kFreeCell || pixel == kBlockedCell)
                continue;
            const int k = WordNumberOf(pixel);
            if (k > n && k <= count)
                ws.IndexMap.SetPixel(x, y, IndexColor(k - 1));
        }
    ws.PlacedWords.Remove(n);
    GridFromIndexMap(ws, -1);
    ShowInOverview(ws, word.Word, 0, false);
    RedrawGlossel(ws, RedrawSender::RedrawBtn);
    return HandResult::Done;
}

QString NextUnplacedWord(const Workspace& ws, int* rank)
{
    QSet<QString> shown;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        shown.insert(ws.PlacedWords[i].Word);
    const WordList& words = ws.Words;
    const int entries = static_cast<int>(words.WordEntries.size());
    // The entries hold the most frequent word last.
    for (int r = 1; r <= entries; ++r) {
        const QString word = EntryWord(words.WordEntries[entries - r]);
        if (!word.isEmpty() && !shown.contains(word)) {
            if (rank)
                *rank = r;
            return word;
        }
    }
    return {};
}

HandResult AddWord(Workspace& ws, int x, int y, QString* added)
{
    if (!Possible(ws, 1))
        return HandResult::NotPossible;
    int rank = 0;
    const QString word = NextUnplacedWord(ws, &rank);
    if (word.isEmpty())
        return HandResult::NotPossible;
    const WordList& words = ws.Words;
    const int entries = static_cast<int>(words.WordEntries.size());
    TPlaced candidate;
    candidate.Word = word;
    candidate.Count = EntryCount(words.WordEntries[entries - rank]);
    candidate.FontIndex = ws.RunFont;
    // The size the curve gives its rank, no larger than the smallest placed word that counts as
    // much or more: a word added later does not outgrow those that outrank it.
    const int curve = RoundHalfEven(static_cast<double>(WordSize(ws, ws.BaseSize, ws.Settings.SizeRangeBar,
                                                                 ws.Settings.SizeEngineBox, rank)) *
                                    static_cast<double>(ws.FontSizeFactor));
    int size = std::max(4, curve);
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i)
        if (ws.PlacedWords[i].Count >= candidate.Count)
            size = std::min(size, ws.PlacedWords[i].Size);
    candidate.Size = std::max(4, size);
    // It takes the colour of the word it follows in the list of placed words.
    candidate.Color = ws.PlacedWords[ws.PlacedWords.Count()].Color;
    if (added)
        *added = word;
    return Change(ws, ws.PlacedWords.Count() + 1, candidate, x, y, word);
}
