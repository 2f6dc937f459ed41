/*
 * Turns mouse actions on the finished word picture into changes of the picture, the placed words
 * and the index map. A mouse position is scaled back to a canvas pixel and then to an index map
 * cell, whose colour names the word; ShowFact can store that number as the selection RecolourWord
 * needs. A dragged selection goes from EndViewerPan to FillSelection, which looks for an empty
 * rectangle, picks a word and size for it and draws it. The undo step holds the earlier state, so
 * it must be saved before anything changes.
 */
#include "PlacedWordsEditing.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "base/ScopedFlag.h"
#include "colour/WordColor.h"
#include "engine/Occupancy.h"
#include "engine/Redraw.h"
#include "engine/ShellSort.h"
#include "model/Workspace.h"
#include "render/WordDrawing.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

namespace {

constexpr int kEdgeLimit = 10; // differing pixels that stop an edge
// The least width and height of a selection after it is cut to the picture: 9 pixels are refused,
// 10 go on.
constexpr int kLeastSelection = 10;
// The least sides of the empty rectangle found inside the selection, so a selection that is large
// enough can still be refused when its picture is crowded.
constexpr int kLeastArea = 11;

// Word numbers start at 1 here. ShowFact stores whatever number the mouse is over, so the
// selection may also be 0 (a cell the mask blocks) or 65535 (a free cell), and both must be kept
// from indexing a word.
bool HasSelectedWord(const Workspace& ws)
{
    return ws.Viewer.SelectedWord >= 1 && ws.Viewer.SelectedWord <= ws.PlacedWords.Count();
}

bool EditingAllowed(const Workspace& ws)
{
    return ws.GlosselReady && !ws.RedrawBusy && !ws.Settings.PictureBox;
}

void ShowTooSmall(Workspace& ws)
{
    ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok, ws.Lang(SectionMessages(), 43));
}

// The pixels of one edge's line that are not the background, counted up to the limit (a count
// beyond it decides nothing more).
int DifferingPixels(const Raster& area, ArgbColor background, int fromX, int fromY, int toX, int toY)
{
    // Only the colour channels are compared; a pixel that differs from the background in alpha
    // alone counts as background.
    const ArgbColor rgb = background & 0x00FFFFFFu;
    int count = 0;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            if ((area.Pixel(x, y) & 0x00FFFFFFu) != rgb && ++count >= kEdgeLimit)
                return count;
        }
    }
    return count;
}

} // namespace

int WordNumberAtCanvasPoint(const Workspace& ws, double x, double y)
{
    // The cell size divides below, so it is held at 1 or more. The result is rounded, not cut off:
    // with cells of 4 pixels, x = 11 gives 2.75 and so cell 3.
    const int cell = std::max(1, ws.CellSize);
    const int cx = RoundHalfEven(x / cell);
    const int cy = RoundHalfEven(y / cell);
    return WordNumberOf(ws.IndexMap.Pixel(cx, cy));
}

int WordNumberAt(const Workspace& ws, const ViewerView& view, QPoint mouse)
{
    // The zoom is in per cent. At zoom 200 with scrollX 50 and offsetX 0, a mouse x of 150 lies at
    // (150 + 50) / 200 * 100 = canvas pixel 100.
    const double zoom = std::max(1, view.zoom);
    const double x = (mouse.x() + view.scrollX - view.offsetX) / zoom * 100.0;
    const double y = (mouse.y() + view.scrollY - view.offsetY) / zoom * 100.0;
    return WordNumberAtCanvasPoint(ws, x, y);
}

const TPlaced* PlacedWordOf(const Workspace& ws, int wordNumber)
{
    // A free cell reads 65535 and normally lies beyond the count, which gives null. Zero passes
    // and yields entry 0, while HasSelectedWord asks for at least 1, so a cell the mask blocks has
    // an entry to show but cannot be recoloured.
    if (wordNumber < 0 || wordNumber > ws.PlacedWords.Count())
        return nullptr;
    return &ws.PlacedWords[wordNumber];
}

QString FactText(const Workspace& ws, int wordNumber)
{
    const TPlaced* placed = PlacedWordOf(ws, wordNumber);
    if (!placed)
        return QStringLiteral("   . . .    ");
    return QStringLiteral("  %1 pt: %2    ").arg(QString::number(placed->Size), placed->Word);
}

QPoint FactBoxPosition(QPoint mouse, QSize box, int clientWidth, int clientHeight)
{
    // The box hangs 12 pixels below and right of the mouse, but in the last third of the view it
    // flips to 5 pixels above or left. With clientHeight 300 and a box 20 high, y = 200 gives top
    // 212 and y = 201 gives 176.
    const int top = mouse.y() > clientHeight * 2 / 3 ? mouse.y() - box.height() - 5 : mouse.y() + 12;
    const int left = mouse.x() > clientWidth * 2 / 3 ? mouse.x() - box.width() - 5 : mouse.x() + 12;
    return {left, top};
}

FactBox ShowFact(Workspace& ws, const ViewerView& view, QPoint mouse, const QFont& labelFont, int boxHeight)
{
    FactBox fact;
    fact.word = WordNumberAt(ws, view, mouse);
    const TPlaced* placed = PlacedWordOf(ws, fact.word);
    // The selection follows the mouse only while the fact box is shown, and leaving a word for a
    // free cell replaces it with a number that HasSelectedWord rejects.
    if (ws.Viewer.FactBoxShown) {
        ws.Viewer.SelectedWord = fact.word;
        if (placed)
            ws.host.Show(Shown::EditedWord, placed->Word);
    }
    fact.text = FactText(ws, fact.word);
    ws.host.Show(Shown::WordFact, fact.text);
    const QSize size(QFontMetrics(labelFont).horizontalAdvance(fact.text), boxHeight);
    fact.box = QRect(FactBoxPosition(mouse, size, view.clientWidth, view.clientHeight), size);
    return fact;
}

bool RecolourWord(Workspace& ws, PackedColor color)
{
    if (!EditingAllowed(ws) || !HasSelectedWord(ws))
        return false;
    const ScopedFlag busy(ws.RedrawBusy);
    try {
        // The drawing goes to a copy of what the viewer shows, or of the canvas while the viewer
        // has no picture of its own.
        Raster picture = ws.Viewer.Picture.IsEmpty() ? ws.Canvas : ws.Viewer.Picture;
        TPlaced& placed = ws.PlacedWords[ws.Viewer.SelectedWord];
        // The old pixels stay underneath; the word in its new colour goes on top.
        DrawPlacedWord(ws, picture, placed, color);
        // The new colour is recorded only after the drawing has worked, so an exception in
        // DrawPlacedWord leaves the word's record as it was.
        placed.Color = color;
        // The characters of a bended word go with it, as the exports and the video read them.
        if (ws.Settings.BendBox)
            ColourBendCharacters(ws, ws.Viewer.SelectedWord, color);
        ShowInViewer(ws, picture);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PickColourFromEditRow(Workspace& ws, const Raster& editImg, QPoint point, bool ctrlHeld)
{
    if (!ctrlHeld || !HasSelectedWord(ws))
        return false;
    // A click outside the row's picture is turned away before its pixel is read.
    if (point.x() < 0 || point.y() < 0 || point.x() >= editImg.Width() || point.y() >= editImg.Height())
        return false;
    return RecolourWord(ws, ArgbToPacked(editImg.Pixel(point.x(), point.y())));
}

bool ShowEditPanel(Workspace& ws)
{
    ws.Viewer.EditPanelVisible = !ws.Viewer.EditPanelVisible;
    return ws.Viewer.EditPanelVisible;
}

QPoint InkOffset(const Raster& target, bool vertical, const QString& word, const WordStyle& style)
{
    const QSize box = MeasureWord(target.font, style, word);
    const int wt = box.width();
    const int ht = box.height();
    if (wt <= 0 || ht <= 0)
        return {};
    Raster ink(wt, ht);
    ink.Clear(0xFFFFFFFFu);
    ink.font = target.font;
    ink.font.color = 0;
    // Centred on the middle of a raster of exactly its size, the box lies at the top-left corner.
    DrawWord(ink, word, 0.0f, static_cast<float>(wt) / 2.0f, static_cast<float>(ht) / 2.0f, style);

    int gl = -1, c2 = -1, gt = -1, r2 = -1;
    for (int y = 0; y < ht; ++y) {
        for (int x = 0; x < wt; ++x) {
            // Anything but pure white is ink, so the pale edge pixels of smoothed letters widen
            // the ink's bounds as well.
            if (ink.Pixel(x, y) == 0xFFFFFFFFu)
                continue;
            if (gl < 0 || x < gl)
                gl = x;
            c2 = std::max(c2, x);
            if (gt < 0)
                gt = y;
            r2 = y;
        }
    }
    // Nothing was drawn, as with a word of blanks, so there are no bounds to reckon with and the
    // offset is zero.
    if (gl < 0)
        return {};
    if (vertical)
        return {r2 - gt - ht, gl + (wt - c2)};
    return {gl + (wt - c2), gt + (ht - r2)};
}

// Spreads 3 x 3 pixel seeds over the area, denser along its longer side and leaving out the outer
// grid lines. For 300 x 100, s is 9 and t is 3, which makes 8 * 2 = 16 seeds; the first has its
// centre at (33, 33) and spans 32 to 34 both ways. A square area gets s = 8 and t = 3, so 14
// seeds.
std::vector<EdgeRect> SeedRectangles(int w, int h)
{
    std::vector<EdgeRect> seeds;
    if (w <= 0 || h <= 0)
        return seeds;
    int s = 3;
    int t = 3;
    if (w < h)
        t = std::max(8, RoundHalfEven(static_cast<double>(h) / w * 3.0));
    else
        s = std::max(8, RoundHalfEven(static_cast<double>(w) / h * 3.0));
    for (int a = 1; a <= s - 1; ++a) {
        for (int b = 1; b <= t - 1; ++b) {
            const int cx = RoundHalfEven(static_cast<double>(a) / s * w);
            const int cy = RoundHalfEven(static_cast<double>(b) / t * h);
            // A seed next to the border starts within it.
            seeds.push_back({std::clamp(cx - 1, 0, w - 1), std::clamp(cy - 1, 0, h - 1),
                             std::clamp(cx + 1, 0, w - 1), std::clamp(cy + 1, 0, h - 1)});
        }
    }
    return seeds;
}

// Grows a seed line by line on all four sides. Each count runs on over the lines its edge has
// passed, so a few stray pixels do not stop it: with 0, 4 and 7 differing pixels on rows 5, 4 and
// 3, the top count goes 0, 4, 11, and the edge steps back to row 4 and stops there. Every edge
// still moving is counted before any moves, so all four measure the same rectangle. A pass either
// moves such an edge or stops it, so the loop ends.
EdgeRect GrowRectangle(const Raster& area, ArgbColor background, EdgeRect r)
{
    const int w = area.Width();
    const int h = area.Height();
    enum Edge
    {
        Top,
        Left,
        Bottom,
        Right
    };
    std::array<int, 4> count{};
    std::array<bool, 4> stopped{};
    const auto anyBelow = [&count] {
        return std::any_of(count.begin(), count.end(), [](int c) { return c < kEdgeLimit; });
    };
    // The counts are tested only here, between passes: an edge that fills its count while looking
    // along a line still steps back within that pass, whereas one that became full by reaching the
    // border stays there if the others are full too.
    while (anyBelow()) {
        // Each moving edge looks along its current line.
        if (!stopped[Top])
            count[Top] += DifferingPixels(area, background, r.left, r.top, r.right, r.top);
        if (!stopped[Bottom])
            count[Bottom] += DifferingPixels(area, background, r.left, r.bottom, r.right, r.bottom);
        if (!stopped[Left])
            count[Left] += DifferingPixels(area, background, r.left, r.top, r.left, r.bottom);
        if (!stopped[Right])
            count[Right] += DifferingPixels(area, background, r.right, r.top, r.right, r.bottom);
        // Then it moves out while it has met few, or one back and stops once it has met enough.
        // One that reaches the border counts as full, so it steps back next time, if there is one.
        if (!stopped[Top]) {
            if (count[Top] < kEdgeLimit) {
                if (--r.top <= 0) {
                    r.top = 0;
                    count[Top] = kEdgeLimit;
                }
            } else {
                ++r.top;
                stopped[Top] = true;
            }
        }
        if (!stopped[Left]) {
            if (count[Left] < kEdgeLimit) {
                if (--r.left <= 0) {
                    r.left = 0;
                    count[Left] = kEdgeLimit;
                }
            } else {
                ++r.left;
                stopped[Left] = true;
            }
        }
        if (!stopped[Bottom]) {
            if (count[Bottom] < kEdgeLimit) {
                if (++r.bottom >= h - 1) {
                    r.bottom = h - 1;
                    count[Bottom] = kEdgeLimit;
                }
            } else {
                --r.bottom;
                stopped[Bottom] = true;
            }
        }
        if (!stopped[Right]) {
            if (count[Right] < kEdgeLimit) {
                if (++r.right >= w - 1) {
                    r.right = w - 1;
                    count[Right] = kEdgeLimit;
                }
            } else {
                --r.right;
                stopped[Right] = true;
            }
        }
    }
    return r;
}

// Grows every seed and takes the rectangle with the greatest area. The arrays count from 1 to n
// and leave slot 0 unused; the sort carries each rectangle's number along with its area, so the
// last companion names the winner. An area without seeds gives an empty result.
EdgeRect LargestEmptyRectangle(const Raster& area, ArgbColor background)
{
    const std::vector<EdgeRect> seeds = SeedRectangles(area.Width(), area.Height());
    if (seeds.empty())
        return {};
    const int n = static_cast<int>(seeds.size());
    std::vector<EdgeRect> grown(seeds.size() + 1);
    std::vector<long long> keys(seeds.size() + 1, 0);
    std::vector<int> companions(seeds.size() + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const EdgeRect r = GrowRectangle(area, background, seeds[static_cast<size_t>(i - 1)]);
        grown[static_cast<size_t>(i)] = r;
        // The width is widened before the multiplication, so the area of a large picture is not
        // computed in int.
        keys[static_cast<size_t>(i)] = static_cast<long long>(r.Width()) * r.Height();
        companions[static_cast<size_t>(i)] = i;
    }
    ShellSortByKey(keys, companions, n);
    return grown[static_cast<size_t>(companions[static_cast<size_t>(n)])];
}

FillOutcome FillSelection(Workspace& ws, int x1, int y1, int x2, int y2)
{
    FillOutcome outcome;
    const Raster& shown = ws.Viewer.Picture.IsEmpty() ? ws.Canvas : ws.Viewer.Picture;
    // Words are numbered from 1, so the last usable number is one less than the list's size, even
    // if Amount says more.
    const int amount = std::min(ws.Words.Amount, static_cast<int>(ws.Words.WordTexts.size()) - 1);
    if (shown.IsEmpty() || amount < 1)
        return outcome;
    // The selection may be dragged either way and may reach beyond the picture.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // The right and lower bounds are exclusive and may equal the picture's width and height. A
    // drag from x = -20 to 5 is cut to 0 to 5, and its 5 pixels are then too few.
    x1 = std::clamp(x1, 0, shown.Width());
    x2 = std::clamp(x2, 0, shown.Width());
    y1 = std::clamp(y1, 0, shown.Height());
    y2 = std::clamp(y2, 0, shown.Height());
    const int w = x2 - x1;
    const int h = y2 - y1;
    if (w < kLeastSelection || h < kLeastSelection) {
        ShowTooSmall(ws);
        outcome.result = FillResult::TooSmall;
        return outcome;
    }

    try {
        Raster area;
        area.Image() = shown.Image().copy(x1, y1, w, h);
        const GenerationSettings& s = ws.Settings;
        int fontIndex = s.FontsBox;
        // With several fonts selected, one is drawn at random for this fill; the same index must
        // go to the probe and the placed word below, so that both match what was drawn.
        if (s.SelIndexList.size() > 1)
            fontIndex = s.SelIndexList[static_cast<size_t>(Random(static_cast<int>(s.SelIndexList.size())))];
        area.font.face = ws.FontName(fontIndex);
        const WordStyle style = ws.CurrentWordStyle();

        const EdgeRect r = LargestEmptyRectangle(area, PackedToArgb(ws.Background));
        const bool vertical = r.Height() > r.Width();
        // A turned word is still measured lying flat, so the proportion is turned instead: a 50 x
        // 200 selection with an upright empty rectangle gives 4 and favours a word four times as
        // wide as it is high.
        const float target = vertical ? static_cast<float>(h) / static_cast<float>(w)
                                      : static_cast<float>(w) / static_cast<float>(h);

        // The word whose box has the selection's proportion, the first of equals.
        int chosen = 1;
        float best = 0.0f;
        for (int i = 1; i <= amount; ++i) {
            const QSize box = MeasureWord(area.font, style, ws.Words.WordTexts[static_cast<size_t>(i)]);
            const float proportion =
                box.height() > 0 ? static_cast<float>(box.width()) / static_cast<float>(box.height()) : 0.0f;
            const float distance = std::abs(target - proportion);
            if (i == 1 || distance < best) {
                best = distance;
                chosen = i;
            }
        }
        const QString word = ws.Words.WordTexts[static_cast<size_t>(chosen)];
        outcome.position = chosen;
        outcome.word = word;
        outcome.vertical = vertical;

        // The sides are named by length because the word's flat width must fit the long side,
        // whichever way it is drawn.
        const int longSide = vertical ? r.Height() : r.Width();
        const int shortSide = vertical ? r.Width() : r.Height();
        if (longSide < kLeastArea || shortSide < kLeastArea) {
            ShowTooSmall(ws);
            outcome.result = FillResult::TooSmall;
            return outcome;
        }

        // Tries the sizes upwards and stops at the first that is above BaseSize or too big for the
        // rectangle, so the size to use is one less: if 17 fits and 18 does not, n ends at 18. An
        // n of 3 or 4 means that at best size 3 was possible, which is refused; the least size
        // drawn is 4.
        int n = 3;
        for (;; ++n) {
            area.font.sizePoints = n;
            const QSize box = MeasureWord(area.font, style, word);
            if (n > ws.BaseSize || box.width() > longSide || box.height() > shortSide)
                break;
        }
        outcome.size = n - 1;
        if (n <= 4) {
            outcome.result = FillResult::NoWordFits;
            return outcome;
        }

        // This comes after the last refusal, so a selection that cannot be filled leaves no undo
        // step, and before the viewer, the index map and the word list change, because the step
        // records them as they are now.
        SaveViewerUndo(ws, word);
        Raster picture = shown;
        picture.font = area.font;
        picture.font.sizePoints = n - 1;
        picture.font.color = WordColor(ws, Random(ws.Words.Amount));
        const QPoint ink = InkOffset(picture, vertical, word, style);
        // The rectangle was found in the cut-out area, whose corner is (x1, y1) on the canvas;
        // adding that corner brings the point back to canvas pixels.
        const int x = RoundHalfEven((r.left + r.right + ink.x()) / 2.0) + x1;
        const int y = RoundHalfEven((r.top + r.bottom + ink.y()) / 2.0) + y1;
        const int angle = vertical ? 90 : 0;
        // DrawWord gets the angle times ten, 900 for an upright word, while the placed word and
        // the probe below get plain degrees.
        DrawWord(picture, word, static_cast<float>(angle * 10), static_cast<float>(x), static_cast<float>(y),
                 style);
        ShowInViewer(ws, picture);
        outcome.centre = {x, y};

        TPlaced placed;
        placed.X = x;
        placed.Y = y;
        placed.Color = picture.font.color;
        placed.Word = word;
        placed.FontIndex = fontIndex;
        placed.Size = n - 1;
        placed.Angle = static_cast<float>(angle);
        placed.Count = chosen < static_cast<int>(ws.Words.WordCounts.size())
                           ? ws.Words.WordCounts[static_cast<size_t>(chosen)]
                           : 0;
        ws.PlacedWords.Append(placed);

        // The index map names the new word under its footprint, so the fact box finds it; the
        // occupancy grid and the canvas stay as the run left them.
        PlacementScratch scratch;
        // RenderProbe takes no size as a parameter, so the probe's font must have it beforehand.
        scratch.Probe.font.sizePoints = n - 1;
        RenderProbe(ws, scratch, word, static_cast<float>(angle), fontIndex);
        BuildProbePoints(ws, scratch);
        // The footprint's corner is rounded once: rounding every cell on its own would send pairs
        // of columns or rows to one cell when the corner falls on a half, and leave stripes free.
        const double cell = std::max(1, ws.CellSize);
        // The probe is centred on the word's drawing point. With x = 100, cells of 4 and a probe
        // 50 pixels wide, its left column is 25 - 6.25 = 18.75, rounded to 19, and each footprint
        // cell adds its own column to that.
        const int left = RoundHalfEven(x / cell - scratch.Probe.Width() / cell / 2.0);
        const int top = RoundHalfEven(y / cell - scratch.Probe.Height() / cell / 2.0);
        // The word must already be appended, as its number is the new count. Word 300 is stored as
        // red 44 and green 1, which WordNumberOf reads back as 1 * 256 + 44.
        const ArgbColor index = IndexColor(ws.PlacedWords.Count());
        for (const PlacementScratch::ProbePoint& point : scratch.ProbePoints)
            ws.IndexMap.SetPixel(left + point.column, top + point.row, index);
        outcome.result = FillResult::Filled;
    } catch (const std::exception&) {
        outcome.result = FillResult::NotPossible;
    }
    return outcome;
}

FillOutcome EndViewerPan(Workspace& ws, const QRect* selection)
{
    // Panning ends in any case, even when there is no selection to fill or edit mode is off.
    ws.Viewer.Panning = false;
    if (!ws.Viewer.EditMode || !selection)
        return {};
    // The far corner is computed from the width and height because FillSelection expects exclusive
    // bounds, whereas QRect's right() and bottom() lie one pixel further in.
    return FillSelection(ws, selection->left(), selection->top(), selection->left() + selection->width(),
                         selection->top() + selection->height());
}

// Keeps the picture and the index map whole but only the number of placed words: a fill adds its
// word at the end, so cutting the list back to that number takes it away again.
ViewerUndoStep ViewerUndoStepOf(const Workspace& ws, const QString& caption)
{
    const Raster& shown = ws.Viewer.Picture.IsEmpty() ? ws.Canvas : ws.Viewer.Picture;
    ViewerUndoStep step;
    step.caption = caption;
    step.picture = shown.Image();
    step.indexMap = ws.IndexMap.Image();
    step.placedCount = ws.PlacedWords.Count();
    return step;
}

void SaveViewerUndo(Workspace& ws, const QString& caption)
{
    ws.Viewer.UndoSteps.push_back(ViewerUndoStepOf(ws, caption));
    // Beyond the limit the oldest steps are dropped from the front, so the newest ones stay
    // available.
    while (static_cast<int>(ws.Viewer.UndoSteps.size()) > kViewerUndoLimit)
        ws.Viewer.UndoSteps.pop_front();
}

QString UndoConfirmationText(const Workspace& ws, const QString& caption)
{
    return ws.Lang(SectionMessages(), 41) + QStringLiteral(": \"") + caption + QStringLiteral("\".\n") +
           ws.Lang(SectionMessages(), 42);
}

bool UndoViewer(Workspace& ws)
{
    // Without a step there is nothing to take back, and no placed word to drop.
    if (ws.Viewer.UndoSteps.empty())
        return false;
    const ViewerUndoStep& step = ws.Viewer.UndoSteps.back();
    // With confirmation switched on, only the answer No keeps the step; the caller then gets
    // false, just as when there is nothing to undo.
    if (ws.Preferences.CBConfirmUndo &&
        ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                            UndoConfirmationText(ws, step.caption)) == MessageAnswer::No)
        return false;
    return RestoreViewerUndoStep(ws);
}

QString LastViewerUndoCaption(const Workspace& ws)
{
    return ws.Viewer.UndoSteps.empty() ? QString() : ws.Viewer.UndoSteps.back().caption;
}

bool RestoreViewerUndoStep(Workspace& ws)
{
    if (ws.Viewer.UndoSteps.empty())
        return false;
    const ViewerUndoStep& step = ws.Viewer.UndoSteps.back();
    // The picture is taken out of the step first, because both ways below remove the step before
    // they show it.
    Raster picture;
    picture.Image() = step.picture;
    if (step.handStep) {
        // A word taken in the hand goes back by itself: the steps before it stay, to go back further.
        ws.PlacedWords = step.placed;
        ws.Occupancy.Image() = step.occupancy;
        ws.IndexMap.Image() = step.indexMap;
        ws.Canvas.Image() = step.picture;
        ws.StringGrid = step.overview;
        ws.Viewer.UndoSteps.pop_back();
        ShowInViewer(ws, picture);
        return true;
    }
    // A fill writes to neither the occupancy grid nor the canvas, so here only the index map, the
    // word list and the shown picture go back. The list is only ever shortened, and left alone if
    // it is already as short as the step says.
    ws.IndexMap.Image() = step.indexMap;
    if (step.placedCount < ws.PlacedWords.Count())
        ws.PlacedWords.Truncate(step.placedCount);
    // Unlike a hand step, this one takes all earlier steps with it, so no further undo is possible
    // until a new step is saved.
    ws.Viewer.UndoSteps.clear();
    ShowInViewer(ws, picture);
    return true;
}
