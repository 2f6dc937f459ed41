#include "Placement.h"

#include "base/Numbers.h"
#include "base/Random.h"
#include "colour/WordColor.h"
#include "engine/Educational.h"
#include "engine/Masks.h"
#include "engine/Occupancy.h"
#include "engine/FinishRun.h"
#include "engine/ViewerZoom.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"
#include "text/LanguageCount.h"

#include <algorithm>
#include <cmath>

namespace {

// Row = ProbabilityBar / 10, column = try number mod 10; 1 is vertical. Row r holds r + 1
// vertical entries; the bar's 100 continues with the last row.
constexpr int kOrientationPattern[10][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, 1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};

struct Attempt
{
    int x = 0;
    int y = 0;
    float angle = 0.0f;
    int fontIndex = 0;
    int size = 0;
    PackedColor color = 0;
    int curveSize = 0; // the size the curve gives the word, before any growth or shrinking
};

// "Force 100%" places the words in at most this many passes, each with smaller sizes than the last.
constexpr int kMostPasses = 15;
// Its first pass starts a little above the size at which the words' boxes fill the free area: by
// the square root of the area ratio when the canvas is filled, linearly otherwise.
constexpr double kFillHeadroom = 1.2;
constexpr double kForceHeadroom = 1.4;
// The window's pending messages are handled every so many words.
constexpr int kWordsBetweenEvents = 4;

QString ItemText(const char* name, int index)
{
    const SettingInfo* info = FindSetting(QString::fromLatin1(name));
    if (!info || index < 0 || index >= info->items.size())
        return {};
    return info->items[index];
}

// The smallest size a word may shrink to: the end of the size curve at the current base size.
int SmallestCurveSize(const Workspace& ws)
{
    const int smin = RoundHalfEven(static_cast<double>(ws.BaseSize) / (ws.Settings.SizeRangeBar + 3));
    return std::max(1, RoundHalfEven(static_cast<double>(smin) * static_cast<double>(ws.FontSizeFactor)));
}

// Filling, a word that finds no room at the end of the size curve shrinks on, to a quarter of that
// size (never below 3 points, the 4 pixels the peers' smallest words have), rather than being left
// out: a word left out costs a whole pass. The report says how many words were drawn below their
// curve size and by how much.
constexpr int kFillLeastSize = 3;
int FillSmallestSize(const Workspace& ws)
{
    const int smallest = SmallestCurveSize(ws);
    return std::min(smallest, std::max(kFillLeastSize, smallest / 4));
}

// The next smaller size a word that found no room is tried at.
int ShrinkStep(int size)
{
    return std::max(1, RoundHalfEven(size * 0.12));
}

// Filling the canvas with words that shrink to fit, a pass starts each word larger than its curve
// size, by a growth that begins where the pass's first word just fits the canvas and that falls
// to the share of its curve size at which each word found room. Large words thus take the room
// that is there, and the words after one that had to shrink start no larger than the room left
// suggests, so they seldom walk the whole canvas in vain.
// The cells a footprint spans, across and down.
struct CellBox
{
    int width = 0;
    int height = 0;
};

CellBox RunsBox(const std::vector<PlacementScratch::ProbeRun>& rows)
{
    if (rows.empty())
        return {};
    int top = rows.front().row;
    int bottom = top;
    int left = rows.front().from;
    int right = rows.front().to;
    for (const PlacementScratch::ProbeRun& run : rows) {
        top = std::min(top, run.row);
        bottom = std::max(bottom, run.row);
        left = std::min(left, run.from);
        right = std::max(right, run.to);
    }
    return {right - left, bottom - top + 1};
}

struct Growth
{
    bool on = false;
    bool first = true;
    double factor = 1.0;
    double cap = 1.0;   // what the room left allows the word in hand and those after it
    double share = 1.0; // the text-box area the free area takes, as the passes measured it
    double boost = 1.0; // how much larger than the room left suggests a word starts
    // The spans of footprints that found no room anywhere in this pass. Room only shrinks as words
    // are placed, so a later footprint that spans at least as much across and down seldom finds
    // any either: it is passed over without walking the canvas again (the least such spans kept).
    std::vector<CellBox> failed;
    // Per class of footprint thickness, how far out (in pixels, a lap times its step) the last word
    // of that class found room: the next one starts its walk there rather than walking the crowded
    // middle again, and walks the laps inside only when the outer ones hold no room.
    std::vector<int> reachOf;
    [[nodiscard]] static size_t ClassOf(CellBox box)
    {
        const int thickness = std::max(1, std::min(box.width, box.height));
        return static_cast<size_t>(std::log(static_cast<double>(thickness)) / std::log(1.25));
    }
    [[nodiscard]] int StartLap(CellBox box, int step) const
    {
        const size_t c = ClassOf(box);
        return c < reachOf.size() && step > 0 ? reachOf[c] / step : 0;
    }
    void NoteFound(CellBox box, int lap, int step)
    {
        const size_t c = ClassOf(box);
        if (reachOf.size() <= c)
            reachOf.resize(c + 1, 0);
        reachOf[c] = lap * step;
    }
    [[nodiscard]] bool KnownToFail(CellBox box) const
    {
        return std::any_of(failed.begin(), failed.end(),
                           [box](CellBox f) { return f.width <= box.width && f.height <= box.height; });
    }
    // The largest size below `size` at which a footprint that spans `box` at `size` is no longer
    // known to fail: spans shrink with the size, so the ladder of sizes need not be walked down
    // step by step.
    [[nodiscard]] int SizeOutside(CellBox box, int size) const
    {
        double ratio = 1.0;
        for (const CellBox f : failed)
            if (f.width <= box.width && f.height <= box.height && box.width > 0 && box.height > 0)
                ratio = std::min(ratio, std::max(static_cast<double>(f.width) / box.width,
                                                 static_cast<double>(f.height) / box.height));
        return static_cast<int>(std::floor(size * ratio * 0.98));
    }
    void NoteFailed(CellBox box)
    {
        if (box.width <= 0 || KnownToFail(box))
            return;
        std::erase_if(failed, [box](CellBox f) { return f.width >= box.width && f.height >= box.height; });
        failed.push_back(box);
    }
};

// How much text-box area the free cells take, as the first filling pass supposes: boxes hold
// more paper than ink (the line height above and below lower-case letters), and small words nest
// into the gaps of large ones, so the boxes of words that fit add up to more than the free area.
// The passes after the first correct it by what they measure.
constexpr double kFillableShare = 3.0;
// How much larger than the room left suggests a word starts in the first filling pass; corrected
// along with the share.
constexpr double kFillBoost = 1.3;

// The most frequent words grow further still, the word of rank r by 1 + 2 / sqrt(r): the first by
// three, the fourth by two, the hundredth by 1.2. Large leading words give the picture its
// contrasts, and their thick strokes cover more of the canvas than the same area in small words
// would; a leading word that finds no room at that size shrinks like any other.
double LeadingGrowth(int rank)
{
    return 1.0 + 2.0 / std::sqrt(static_cast<double>(std::max(1, rank)));
}

// The most frequent words, which start at least at their curve size, and how much larger than the
// room left suggests the words after them start.
constexpr int kLeadingRanks = 50;
constexpr double kRoomMargin = 1.25;

// The growth at which the word just fits the canvas in its better orientation, with a margin.
double CanvasGrowth(const Workspace& ws, const QString& word, int size)
{
    const QSizeF box = ScaledWordBox(ws, word, size);
    if (box.width() <= 0.0 || box.height() <= 0.0)
        return 1.0;
    const double w = ws.CanvasWidth;
    const double h = ws.CanvasHeight;
    const double across = std::min(w / box.width(), h / box.height());
    const double upright = std::min(h / box.width(), w / box.height());
    return std::max(1.0, 0.9 * std::max(across, upright));
}

// A footprint drawn at one size, lined up as runs, to be scaled to another.
struct Drawn
{
    int size = 0;
    int width = 0;
    int height = 0;
    std::vector<PlacementScratch::ProbeRun> rows;
    std::vector<PlacementScratch::ProbeRun> columns;
    bool turned = false; // drawn in the other orientation and turned
};

// The footprint of the other orientation, a quarter turn on, standing for this one until it is
// drawn.
Drawn Turned(const Drawn& other, int cellSize)
{
    Drawn turned{other.size, other.height, other.width, {}, {}, true};
    TurnRuns(other.rows, other.columns, other.width, cellSize, turned.rows, turned.columns);
    return turned;
}

// A large word is first tried with a sketch: its footprint drawn at a third of its size and scaled
// up. Drawing a word costs with its area, and most large words of a filling pass find no room at
// their first size. Below 40 points a sketch would lose the word's shape; words under three times
// that are drawn at once.
constexpr int kSketchSmallest = 40;
constexpr int kSketchFactor = 3;

// The size a word is sketched at: a third of its size, rounded down to a multiple of 8 points, so
// that words share sketch sizes and the font engine is loaded for few of them. The scaling to the
// word's size takes the sketch's size as it is.
int SketchSize(int size)
{
    return std::max(kSketchSmallest, size / kSketchFactor / 8 * 8);
}

// Draws the word's footprint at `size`, and leaves the probe's font at `restoreSize`.
Drawn DrawFootprint(Workspace& ws, PlacementScratch& scratch, const QString& word, int angle, int fontIndex,
                    int size, int restoreSize)
{
    scratch.Probe.font.sizePoints = size;
    RenderProbe(ws, scratch, word, static_cast<float>(angle), fontIndex);
    BuildProbePoints(ws, scratch);
    BuildProbeRuns(scratch);
    scratch.Probe.font.sizePoints = restoreSize;
    return {size, scratch.Probe.Width(), scratch.Probe.Height(), scratch.ProbeRuns, scratch.ProbeColumnRuns};
}

// Tries one word on the canvas; true with the point, angle, font, size and colour when it fits.
bool TryWord(Workspace& ws, PlacementScratch& scratch, int k, int rank, const QString& word, Attempt& attempt,
             Growth& growth)
{
    const GenerationSettings& s = ws.Settings;
    const int angleBar = s.WordAngleBar;
    int a = s.RandomAngleBox ? Random(angleBar) : angleBar;
    if (s.BendBox)
        a -= 45;
    const bool vertical = ChooseVertical(ws, k);
    if (vertical)
        a = -a;
    if (a == 0 || a == 90)
        a = vertical ? 90 : 0;

    int fontIndex = ws.RunFont;
    if (s.SelIndexList.size() > 1)
        fontIndex = s.SelIndexList[Random(static_cast<int>(s.SelIndexList.size()))];
    ws.Canvas.font.face = ws.FontName(fontIndex);

    float c = WordSize(ws, ws.BaseSize, s.SizeRangeBar, s.SizeEngineBox, rank);
    int size = RoundHalfEven(static_cast<double>(c) * static_cast<double>(ws.FontSizeFactor));
    PackedColor color = WordColor(ws, rank);
    ws.StringGrid.SetCell(3, rank, QString::number(size));
    if (s.CBAsMask && s.CBBlackOutline && ws.PlacementStage == 1)
        color = PackRgb(0, 0, 0);
    if (s.EditBox && rank < static_cast<int>(ws.Words.EditedSizes.size()))
        size = ws.Words.EditedSizes[static_cast<size_t>(rank)];
    if (s.CBUseEduText) {
        // An own word's size is its own, not the curve's (whose rank may hold no count at all),
        // and the spiral steps by it: a step from a curve size of hundreds of points left the
        // canvas at once.
        size = OwnWordSize(ws, rank);
        c = static_cast<float>(size);
    }
    ws.Canvas.font.sizePoints = size;
    ws.Canvas.font.color = color;
    scratch.Probe.font = ws.Canvas.font;

    const int attempts = s.OptimBox == Optimisation::None ? 1 : 2;
    // Without an angle, the second attempt draws the word at 90 degrees less: a quarter turn.
    const bool quarterTurn = attempts == 2 && angleBar == 0 && !s.BendBox;
    const int smallest =
        s.ShrinkToFit ? std::min(size, growth.on ? FillSmallestSize(ws) : SmallestCurveSize(ws)) : size;
    const int curveSize = size;
    if (growth.on) {
        if (growth.first) {
            growth.factor = CanvasGrowth(ws, word, size);
            growth.first = false;
        }
        growth.factor = std::min(growth.factor, std::max(1.0, growth.cap));
        // The leading words start at least at their curve size. The words after them start where
        // the room left suggests, below their curve size when the words before them found room
        // only there: at the share of its curve size at which the last word found room, grown as
        // the leading words grow and by a quarter more. At their curve sizes they walked the
        // whole canvas at size after size in vain.
        const bool leadingWord = rank <= kLeadingRanks;
        const double room =
            growth.factor * LeadingGrowth(rank) * (leadingWord ? 1.0 : kRoomMargin) * growth.boost;
        // No word starts larger than the canvas holds.
        const double start = std::max(growth.factor, std::min(room, CanvasGrowth(ws, word, size)));
        size = std::max(leadingWord ? size : smallest, RoundHalfEven(size * start));
        c = static_cast<float>(static_cast<double>(c) * size / std::max(1, curveSize));
        ws.Canvas.font.sizePoints = size;
        scratch.Probe.font = ws.Canvas.font;
    }
    const int firstSize = size;
    const int firstAngle = a;
    // The footprint last drawn in each orientation, and the size it was drawn at.
    Drawn drawnAt[2];
    while (true) {
        // The spiral's step follows the size before the factor, shrunk along with the word.
        const double before = size == firstSize ? static_cast<double>(c)
                                                : static_cast<double>(c) * size / std::max(1, firstSize);
        // Filling, the spiral's points lie no further apart than in the densest glossel: at a low
        // density they lay a word's size apart and walked past the gaps the canvas still had.
        const double spacing = (110.0 - s.DensityBar) / 10.0;
        const int step =
            RoundHalfEven((growth.on ? std::min(spacing, 1.0) : spacing) * std::max(before / 5.0, 1.0));
        a = firstAngle;
        // The next size to try: a step smaller, or, filling, where no footprint known to fail
        // spans as much any more (the larger of the orientations' answers).
        int nextSize = 0;
        for (int attemptNumber = 1; attemptNumber <= attempts; ++attemptNumber) {
            ws.GridX = step;
            ws.GridY = step;
            QPoint p;
            // Filling, a word is first tried with a footprint drawn at another size and scaled to
            // this one: a small sketch of a large word, or the footprint of a size that found no
            // room; the other orientation starts from the first one's footprint, turned. It is
            // drawn at this size and in this orientation only when that finds room somewhere.
            Drawn& drawn = drawnAt[attemptNumber - 1];
            if (growth.on && drawn.size == 0 && attemptNumber == 2 && quarterTurn && drawnAt[0].size > 0)
                drawn = Turned(drawnAt[0], ws.CellSize);
            if (growth.on && drawn.size == 0 && size >= kSketchFactor * kSketchSmallest)
                drawn = DrawFootprint(ws, scratch, word, a, fontIndex, SketchSize(size), size);
            bool likely = true;
            if (growth.on && drawn.size > 0 && (drawn.size != size || drawn.turned)) {
                const double factor = static_cast<double>(size) / drawn.size;
                if (drawn.size == size) {
                    const CellBox box = RunsBox(drawn.rows);
                    likely =
                        !growth.KnownToFail(box) &&
                        FindSpiralFitFor(ws, scratch, drawn.rows, drawn.columns, drawn.width, drawn.height,
                                         step, s.FillCanvas, p, growth.StartLap(box, step));
                } else {
                    const std::vector<PlacementScratch::ProbeRun> rows = ScaledRuns(drawn.rows, factor);
                    const CellBox box = RunsBox(rows);
                    if (growth.KnownToFail(box)) {
                        nextSize = std::max(nextSize, growth.SizeOutside(box, size));
                    } else {
                        nextSize = std::max(nextSize, size - ShrinkStep(size));
                    }
                    likely = !growth.KnownToFail(box) &&
                             FindSpiralFitFor(ws, scratch, rows, ScaledRuns(drawn.columns, factor),
                                              RoundHalfEven(drawn.width * factor),
                                              RoundHalfEven(drawn.height * factor), step, s.FillCanvas, p,
                                              growth.StartLap(box, step));
                }
            }
            bool fits = false;
            if (likely) {
                RenderProbe(ws, scratch, word, static_cast<float>(a), fontIndex);
                BuildProbePoints(ws, scratch);
                if (growth.on) {
                    BuildProbeRuns(scratch);
                    const CellBox box = RunsBox(scratch.ProbeRuns);
                    int lap = 0;
                    fits = !growth.KnownToFail(box) &&
                           FindSpiralFitFor(ws, scratch, scratch.ProbeRuns, scratch.ProbeColumnRuns,
                                            scratch.Probe.Width(), scratch.Probe.Height(), step, s.FillCanvas,
                                            p, growth.StartLap(box, step), &lap);
                    if (growth.KnownToFail(box)) {
                        nextSize = std::max(nextSize, growth.SizeOutside(box, size));
                    } else {
                        nextSize = std::max(nextSize, size - ShrinkStep(size));
                    }
                    if (fits)
                        growth.NoteFound(box, lap, step);
                    if (!fits) {
                        growth.NoteFailed(box);
                        drawn = {size, scratch.Probe.Width(), scratch.Probe.Height(), scratch.ProbeRuns,
                                 scratch.ProbeColumnRuns};
                    }
                } else {
                    fits = FindSpiralFit(ws, scratch, step, s.FillCanvas, p);
                }
            }
            if (fits) {
                attempt = {p.x(), p.y(), static_cast<float>(a), fontIndex, size, color, curveSize};
                if (growth.on)
                    growth.factor =
                        std::min(growth.factor, static_cast<double>(size) / std::max(1, curveSize));
                return true;
            }
            if (angleBar > 0)
                a = -a;
            else
                a = a - 90;
        }
        if (size <= smallest)
            return false;
        size = std::max(smallest, growth.on && nextSize > 0 ? std::min(nextSize, size - ShrinkStep(size))
                                                            : size - ShrinkStep(size));
        ws.Canvas.font.sizePoints = size;
        scratch.Probe.font = ws.Canvas.font;
    }
}

void RecordPlaced(Workspace& ws, PlacementScratch& scratch, int rank, const QString& word, const Attempt& at)
{
    const int n = ws.PlacedWords.Count() + 1;
    TPlaced placed;
    placed.FirstBendChar = ws.BendCharacters.Count() + 1;
    ws.BendRecording = true;
    int drawnX = at.x;
    int drawnY = at.y;
    if (ws.Settings.BendBox) {
        drawnX = scratch.BendOffsetX + at.x;
        drawnY = scratch.BendOffsetY + at.y;
        DrawBendedWord(ws, ws.Canvas, drawnX, drawnY, word, at.fontIndex, at.angle);
    } else {
        DrawWord(ws.Canvas, word, at.angle * 10.0f, static_cast<float>(at.x), static_cast<float>(at.y),
                 ws.CurrentWordStyle());
    }
    ws.BendRecording = false;
    MarkPlaced(ws, scratch, at.x, at.y, n);

    ws.StringGrid.SetCell(3, rank, QString::number(at.size));
    const bool multiple = ws.Settings.CBDual;
    ws.StringGrid.SetCell(4, rank,
                          multiple && rank < static_cast<int>(ws.SourceNumbers.size())
                              ? QString::number(ws.SourceNumbers[static_cast<size_t>(rank)])
                              : QStringLiteral("x"));

    placed.X = drawnX;
    placed.Y = drawnY;
    placed.Color = at.color;
    placed.Word = word;
    placed.FontIndex = at.fontIndex;
    placed.Size = at.size;
    placed.Angle = at.angle;
    placed.Count = rank < static_cast<int>(ws.Words.WordCounts.size())
                       ? ws.Words.WordCounts[static_cast<size_t>(rank)]
                       : 0;
    ws.PlacedWords.Append(placed);
}

// The text area of the word at place j of the placement order.
long long AreaAt(const PlacementScratch& scratch, int j)
{
    if (j < 0 || j >= static_cast<int>(scratch.PlacementOrderList.size()))
        return 0;
    const int rank = scratch.PlacementOrderList[static_cast<size_t>(j)];
    return rank >= 0 && rank < static_cast<int>(scratch.PlacementAreas.size())
               ? scratch.PlacementAreas[static_cast<size_t>(rank)]
               : 0;
}

// The text area the word at place j of the order asks for when filling: its area grown as the
// leading words grow.
double GrownAreaAt(const PlacementScratch& scratch, int j)
{
    if (j < 0 || j >= static_cast<int>(scratch.PlacementOrderList.size()))
        return 0.0;
    const double leading = LeadingGrowth(scratch.PlacementOrderList[static_cast<size_t>(j)]);
    return static_cast<double>(AreaAt(scratch, j)) * leading * leading;
}

bool LoadEarlierCanvas(Workspace& ws)
{
    const QImage& earlier = ws.EarlierCanvas;
    // A picture of another canvas size (the paper changed since) cannot carry on.
    if (earlier.isNull() || earlier.width() != ws.CanvasWidth || earlier.height() != ws.CanvasHeight)
        return false;
    // Kept from a canvas, it is in the canvas's own format already.
    ws.Canvas.Image() = earlier;
    return true;
}

// Filling, the scale of the words is found by measurement: a pass is tried with the free area
// taking kFillableShare of text-box area, and while every word found room, the words that had to
// shrink were few and the ink grew, the next pass tries a larger share. The fullest pass is kept.
constexpr int kFillTrials = 2;
// Past this share of words drawn below their curve size, a larger scale would only squeeze the
// later words: the sizes would no longer tell the counts.
constexpr double kMostBelowCurve = 0.3;
// A pass whose ink grew by less than this over the pass before ends the search.
constexpr double kLeastInkGain = 1.02;

// How much larger the next pass's share is: a pass where few words had to shrink below their
// curve size left room, one where many did is near what the canvas holds.
double FillShareStep(double belowShare)
{
    return 1.0 + 0.6 * (1.0 - std::min(1.0, belowShare / kMostBelowCurve));
}

// The drawn and the curve size of each word a pass placed.
struct DrawnSize
{
    int drawn = 0;
    int curve = 0;
};

// A filling pass kept while a later one tries a larger scale.
struct KeptPass
{
    Raster canvas;
    Raster occupancy;
    Raster indexMap;
    PlacedList placed;
    PlacedList bend;
    StringTable grid;
    std::vector<DrawnSize> sizes;
    int failed = 0;
    long long ink = -1;
};

// The canvas pixels that are not the background.
long long InkPixels(const Raster& canvas, ArgbColor background)
{
    const QImage& image = canvas.Image();
    long long ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const ArgbColor*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ink += line[x] != background ? 1 : 0;
    }
    return ink;
}

// How far below its curve size a word was drawn, in whole per cent of that size (0 when not below).
int ShrinkPercent(const DrawnSize& size)
{
    if (size.curve <= 0 || size.drawn >= size.curve)
        return 0;
    return RoundHalfEven(100.0 * (size.curve - size.drawn) / size.curve);
}

} // namespace

GlosselState::SizeFidelity MeasureSizeFidelity(const std::vector<int>& drawn, const std::vector<int>& curve,
                                               int leftOut)
{
    GlosselState::SizeFidelity fidelity;
    fidelity.placed = static_cast<int>(std::min(drawn.size(), curve.size()));
    fidelity.leftOut = leftOut;
    std::vector<int> shrinks;
    for (size_t i = 0; i < drawn.size() && i < curve.size(); ++i)
        if (const int percent = ShrinkPercent({drawn[i], curve[i]}); drawn[i] < curve[i])
            shrinks.push_back(percent);
    fidelity.belowCurve = static_cast<int>(shrinks.size());
    if (!shrinks.empty()) {
        std::sort(shrinks.begin(), shrinks.end());
        const size_t n = shrinks.size();
        fidelity.medianShrinkPercent =
            n % 2 == 1 ? shrinks[n / 2] : RoundHalfEven((shrinks[n / 2 - 1] + shrinks[n / 2]) / 2.0);
        fidelity.largestShrinkPercent = shrinks.back();
    }
    return fidelity;
}

QString SizeFidelityText(const Workspace& ws, const GlosselState::SizeFidelity& f)
{
    QString text = ws.Lang(SectionInterface(), 400).trimmed();
    if (text.isEmpty())
        text = QStringLiteral(
            "Sizes: %1 of %2 words below their curve size (median %3%, largest %4%), %5 left out");
    return text.arg(f.belowCurve)
        .arg(f.placed)
        .arg(f.medianShrinkPercent)
        .arg(f.largestShrinkPercent)
        .arg(f.leftOut);
}

void ShowPlacedCount(Workspace& ws, int placed, int amount)
{
    const int percent = RoundHalfEven(amount > 0 ? static_cast<double>(placed) / amount * 100.0 : 0.0);
    const QString caption = ws.Lang(SectionInterface(), 343).trimmed();
    ws.host.Show(Shown::PlacedCount,
                 QStringLiteral(" %1: %2/%3 (%4")
                         .arg(caption.isEmpty() ? QStringLiteral("Placed words") : caption)
                         .arg(placed)
                         .arg(amount)
                         .arg(percent) +
                     QStringLiteral("%)"));
}

void ShowPlacedCount(Workspace& ws)
{
    ShowPlacedCount(ws, ws.PlacedWords.Count(), ws.Words.Amount);
    if (ws.GlosselReady)
        ws.host.Show(Shown::SizeFidelity, SizeFidelityText(ws, ws.LastSizeFidelity));
}

float ForcePassRatio(int placed, int amount)
{
    const float half = (static_cast<float>(placed) + static_cast<float>(amount)) / 2.0f;
    return std::min(0.975f, half > 0.0f ? static_cast<float>(placed) / half : 0.0f);
}

bool ChooseVertical(const Workspace& ws, int k)
{
    const int probability = ws.Settings.ProbabilityBar;
    if (ws.Settings.CBRandAngle) {
        const int row = std::clamp(probability / 10, 0, 9);
        return kOrientationPattern[row][((k % 10) + 10) % 10] == 1;
    }
    return Random(100) >= probability;
}

void PlaceWords(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    WordList& words = ws.Words;
    // A layout made again of the same inputs starts from the seed it is given and comes out the same.
    if (ws.LayoutSeed) {
        ws.LastSeed = *ws.LayoutSeed;
        SeedWith(ws.LastSeed);
    } else {
        ws.LastSeed = SeedFromClock();
    }
    PlacementScratch scratch;
    ws.SetProgressStatus(ws.Lang(SectionMessages(), 14) + QStringLiteral("..."));

    const int w = ws.CanvasWidth;
    const int h = ws.CanvasHeight;
    const bool continueEarlier = (ws.MaskOneRunDone && s.RBMask2) || ws.PlacementStage == 2;
    // A run on the first mask leaves a glossel of its own for the grey band: the one before need
    // not stay beside the new canvas.
    if (!continueEarlier && s.RBMask1)
        ws.EarlierCanvas = QImage();
    if (!continueEarlier || !LoadEarlierCanvas(ws)) {
        ws.Canvas.SetSize(w, h);
        ws.Canvas.Clear(PackedToArgb(ws.Background));
    }
    // The animation shows the canvas growing, so the viewer fits it from the start.
    if (ws.Animate)
        SetZoom(ws);

    if (s.IncreaseAmount)
        words.Amount = s.AmountBar;
    words.EnsureArrays(words.Amount + 2);
    ws.host.SetProgressMaximum(words.Amount);

    // " Random font" picks the run's font among the first 18; the run shows the pick in the font box.
    ws.RunFont = s.RandomFontBox && !ws.FontList.isEmpty()
                     ? Random(std::min(18, static_cast<int>(ws.FontList.size())))
                     : s.FontsBox;

    if (ws.PlacementStage == 1)
        ws.ReadableMoved = 0;
    ws.RunReport.append(QStringLiteral("Engine = %1").arg(ItemText("SizeEngineBox", s.SizeEngineBox)));
    ws.RunReport.append(QStringLiteral("Optimization = %1").arg(ItemText("OptimBox", s.OptimBox)));
    if (ws.DataMode && !ws.FrequencyFormatName.isEmpty())
        ws.RunReport.append(QStringLiteral("Frequency source: %1").arg(ws.FrequencyFormatName));

    ws.CellSize = CellSizeFor(s.QualityBox, ws.BaseSize);
    if (s.CBRotate)
        RotateMask(ws.Mask);
    if (ws.PlacementStage == 2)
        MergeSecondMask(ws);
    else
        BuildOccupancy(ws);
    ws.IndexMap = ws.Occupancy;

    ws.StringGrid.SetCell(4, 0, s.CBDual ? QStringLiteral("#") : QStringLiteral("x"));
    ws.Canvas.font.face = ws.FontName(ws.RunFont);

    const std::int64_t areaSum = PlacementOrder(ws, scratch);
    const int freePercent = FreeAreaPercent(ws);

    ws.PlacementStart.start();
    const int s0 = ws.BaseSize;
    if (s.OptimBox == Optimisation::Force100) {
        const double available = static_cast<double>(freePercent) * w * h / 100.0;
        if (static_cast<double>(areaSum) > available) {
            // Text areas grow with the square of the size; filling the canvas scales the sizes
            // by the square root of the area ratio so that the words keep their room. That lands
            // near the size at which every word fits, so it needs less headroom than the linear
            // scaling: with more, the first pass fails and walks the whole canvas for nothing.
            if (s.FillCanvas)
                ws.BaseSize =
                    RoundHalfEven(std::sqrt(available / static_cast<double>(areaSum)) * (s0 * kFillHeadroom));
            else
                ws.BaseSize = RoundHalfEven(available * (s0 * kForceHeadroom) / static_cast<double>(areaSum));
        }
    }

    // A repeated pass of the second stage starts again from the first stage's picture and grid.
    const Raster stageCanvas = ws.PlacementStage == 2 ? ws.Canvas : Raster();
    const Raster stageGrid = ws.PlacementStage == 2 ? ws.Occupancy : Raster();
    const int stagePlaced = ws.PlacedWords.Count();

    const int amount = words.Amount;
    const int distinct = std::max(1, words.DistinctWords);
    // A mask that blocks every cell leaves no room for a single word: said, instead of a blank glossel.
    const long long freeCells = ws.PlacementStage == 1 ? FreeCellCount(ws, scratch) : -1;
    const bool noRoom = freeCells == 0;
    if (noRoom)
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, ws.Lang(SectionMessages(), 100));
    // A mask that leaves almost no room (a stray dot on a drawn mask) places a word or two: the person
    // is asked before the run walks the canvas for nothing.
    bool declined = false;
    const long long cells = static_cast<long long>(ws.Occupancy.Width()) * ws.Occupancy.Height();
    if (freeCells > 0 && cells > 0 && freeCells * 100 < cells && s.MaskBox != 0) {
        const QString text = ws.Lang(SectionMessages(), 102).trimmed();
        declined = ws.host.ShowMessage(
                       MessageKind::Confirmation, MessageButtons::YesNo,
                       text.isEmpty() ? QStringLiteral("The mask leaves almost no room for words. Go on?")
                                      : text) == MessageAnswer::No;
    }
    bool stopped = noRoom || declined;
    int pass = 0;
    // The progress only moves forward over all passes: with "Force 100%" a pass may follow with
    // smaller words, so each pass takes half of what is left of the bar (the first the first half).
    const bool passesMayFollow = s.OptimBox == Optimisation::Force100;
    int shownProgress = 0;
    const auto showProgress = [&](int k) {
        const double done = amount > 0 ? static_cast<double>(k) / amount : 1.0;
        const double share =
            passesMayFollow ? (1.0 - std::ldexp(1.0, -pass)) + std::ldexp(1.0, -(pass + 1)) * done : done;
        shownProgress = std::max(shownProgress, static_cast<int>(share * amount));
        ws.host.SetProgressValue(shownProgress);
    };
    // While passes follow one another the count climbs: a new pass, which starts again from an empty
    // canvas, shows its own count only once it has passed the best so far; the end shows the truth.
    int shownPlaced = 0;
    int lastPassPlaced = -1;
    const auto showPlaced = [&](int placed) {
        if (placed < shownPlaced)
            return;
        shownPlaced = placed;
        ShowPlacedCount(ws, placed, amount);
    };
    // Filling: the share of the free area that text boxes take, measured pass by pass; the fullest
    // pass with every word placed so far, and the sizes of the pass in hand.
    const bool fills = GrowsWords(s) && scratch.PlacementAreas.size() == scratch.PlacementOrderList.size();
    double fillBoost = kFillBoost;
    double fillShare = kFillableShare;
    int fillTrials = 0;
    KeptPass kept;
    std::vector<DrawnSize> passSizes;
    int passFailed = 0;
    const auto restoreKept = [&] {
        ws.Canvas = kept.canvas;
        ws.Occupancy = kept.occupancy;
        ws.IndexMap = kept.indexMap;
        ws.PlacedWords = kept.placed;
        ws.BendCharacters = kept.bend;
        ws.StringGrid = kept.grid;
        passSizes = kept.sizes;
        passFailed = kept.failed;
        lastPassPlaced = kept.placed.Count() - stagePlaced;
    };
    // A new pass starts from the canvas the stage began with (the first stage's glossel for the
    // second stage, else an empty canvas).
    const auto clearForNextPass = [&] {
        if (ws.PlacementStage == 2) {
            ws.Canvas = stageCanvas;
            ws.Occupancy = stageGrid;
            ws.PlacedWords.Truncate(stagePlaced);
        } else {
            ws.Canvas.Clear(PackedToArgb(ws.Background));
            BuildOccupancy(ws);
        }
        ws.IndexMap = ws.Occupancy;
    };
    while (pass < kMostPasses && !stopped) {
        if (pass > 0) {
            // Which pass this is and what it does, instead of a bar that starts again.
            const QString text = ws.Lang(SectionInterface(), 345).trimmed();
            ws.SetProgressStatus(
                ws.Lang(SectionMessages(), 14) + QStringLiteral("... ") +
                (text.isEmpty() ? QStringLiteral("pass %1 of at most %2: smaller words") : text)
                    .arg(pass + 1)
                    .arg(kMostPasses));
        }
        int j = 1;
        ws.BendCharacters.Clear();
        bool someWordFailed = false;
        int passPlaced = 0;
        Growth growth;
        growth.on = fills;
        growth.share = fillShare;
        growth.boost = fillBoost;
        passSizes.clear();
        passFailed = 0;
        // The text area of the words still to come, at the base size the order was measured at and
        // grown as the leading words grow.
        double remainingArea = 0.0;
        if (growth.on)
            for (int k = 1; k <= amount; ++k)
                remainingArea += GrownAreaAt(scratch, k);
        const double areaScale =
            static_cast<double>(ws.BaseSize) * ws.BaseSize / (static_cast<double>(s0) * s0);
        if (ws.PlacementStage == 1)
            ws.PlacedWords.Clear();

        for (int k = 1; k <= amount; ++k) {
            const int rank = j < static_cast<int>(scratch.PlacementOrderList.size())
                                 ? scratch.PlacementOrderList[static_cast<size_t>(j)]
                                 : j;
            const QString word = rank < static_cast<int>(words.WordTexts.size())
                                     ? words.WordTexts[static_cast<size_t>(rank)]
                                     : QString();
            // An own word of weight 0 or below has no size: it is passed over like a short word.
            // Counted by language, the word's length is the count's own (an ideograph counts two).
            const qsizetype length = LanguageCountingOn(s) ? CountedLength(word) : word.size();
            const bool tooShort = length < s.WordCutBar || (s.CBUseEduText && OwnWordSize(ws, rank) < 1);
            if (!tooShort) {
                Attempt attempt;
                if (growth.on) {
                    const double freeArea = static_cast<double>(FreeCellCount(ws, scratch)) * ws.CellSize *
                                            ws.CellSize * growth.share;
                    growth.cap =
                        remainingArea > 0.0 ? std::sqrt(freeArea / (remainingArea * areaScale)) : 1.0;
                    remainingArea -= GrownAreaAt(scratch, j);
                }
                if (TryWord(ws, scratch, k, rank, word, attempt, growth)) {
                    RecordPlaced(ws, scratch, rank, word, attempt);
                    passSizes.push_back({attempt.size, attempt.curveSize});
                    ++passPlaced;
                } else {
                    someWordFailed = true;
                    ++passFailed;
                }
            }
            ++j;
            if (j > distinct)
                j = 1;
            if (tooShort)
                continue;
            showProgress(k);
            if (ws.Animate)
                ws.host.ShowPicture(ws.Canvas.Image());
            if (!ws.ContinueRun || ws.host.StopRequested()) {
                ws.host.SetProgressValue(0);
                stopped = true;
                break;
            }
            showPlaced(passPlaced);
            if (k % kWordsBetweenEvents == 0)
                ws.host.ProcessEvents();
        }
        lastPassPlaced = passPlaced;
        if (stopped)
            break;

        if (fills && (!someWordFailed || kept.ink >= 0)) {
            // The pass is measured: its ink, and how many words it drew below their curve size.
            const long long ink = someWordFailed ? -1 : InkPixels(ws.Canvas, PackedToArgb(ws.Background));
            int below = 0;
            for (const DrawnSize& size : passSizes)
                below += size.drawn < size.curve ? 1 : 0;
            const double belowShare = passSizes.empty() ? 0.0 : static_cast<double>(below) / passSizes.size();
            const long long before = kept.ink;
            if (ink > kept.ink) {
                kept = {ws.Canvas,      ws.Occupancy,      ws.IndexMap,
                        ws.PlacedWords, ws.BendCharacters, ws.StringGrid,
                        passSizes,      passFailed,        ink};
            }
            ++fillTrials;
            const bool gained =
                before < 0 || static_cast<double>(ink) >= kLeastInkGain * static_cast<double>(before);
            if (fillTrials < kFillTrials && gained && belowShare < kMostBelowCurve &&
                pass + 1 < kMostPasses) {
                const double scaleStep = FillShareStep(belowShare);
                fillShare *= scaleStep;
                fillBoost *= std::sqrt(scaleStep);
                ++pass;
                clearForNextPass();
                continue;
            }
            if (ink < kept.ink)
                restoreKept();
            pass = kMostPasses;
        } else if (someWordFailed && s.OptimBox == Optimisation::Force100) {
            ++pass;
            // Filling, the words keep their proportions to the first word whatever the base size:
            // a pass that left words out took too large a share of the room, and the next one
            // takes less, more so the more words were left out.
            if (fills) {
                const double lessShare = 1.15 + std::min(0.5, 2.0 * passFailed / std::max(1, amount));
                fillShare /= lessShare;
                fillBoost /= std::sqrt(lessShare);
            }
            const float r = ForcePassRatio(passPlaced, amount);
            ws.BaseSize =
                std::max(12, RoundHalfEven(static_cast<double>(ws.BaseSize) * static_cast<double>(r)));
            if (pass < kMostPasses)
                clearForNextPass();
        } else {
            pass = kMostPasses;
        }
    }
    if (lastPassPlaced >= 0)
        ShowPlacedCount(ws, lastPassPlaced, amount);
    {
        std::vector<int> drawn;
        std::vector<int> curve;
        for (const DrawnSize& size : passSizes) {
            drawn.push_back(size.drawn);
            curve.push_back(size.curve);
        }
        ws.LastSizeFidelity = MeasureSizeFidelity(drawn, curve, passFailed);
        const GlosselState::SizeFidelity& f = ws.LastSizeFidelity;
        ws.RunReport.append(
            QStringLiteral("Size fidelity: %1 of %2 words drawn below their curve size (median "
                           "%3%, largest %4%), %5 left out")
                .arg(f.belowCurve)
                .arg(f.placed)
                .arg(f.medianShrinkPercent)
                .arg(f.largestShrinkPercent)
                .arg(f.leftOut));
        ws.host.Show(Shown::SizeFidelity, SizeFidelityText(ws, f));
    }

    ws.BaseSize = s0;
    ws.BendCharactersTotal = ws.BendCharacters.Count();
    FinishRun(ws);
}
