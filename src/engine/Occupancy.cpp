#include "Occupancy.h"

#include "base/Numbers.h"
#include "engine/Masks.h"
#include "engine/ShellSort.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <ranges>
#include <utility>

namespace {

// The probe's ink (its pixels that are not free), dilated by radius b in each direction: the box
// blur of the probe turns a pixel non-white exactly when some ink lies within b pixels
// horizontally and vertically, so the ink after the blur is this dilation (each channel is a
// floored mean of 2b + 1 values, below 255 as soon as one value is). Across, the window of
// 2b + 1 pixels is made of windows of 1, 2, 4, ... pixels, each the OR of two of the one before,
// so that a row takes a few passes the processor does many pixels at a time; down, a count per
// column slides over the rows.
void DilatedInk(const QImage& probe, int b, std::vector<std::uint8_t>& ink)
{
    const int width = probe.width();
    const int height = probe.height();
    const size_t w = static_cast<size_t>(std::max(0, width));
    ink.resize(w * static_cast<size_t>(std::max(0, height)));
    if (width <= 0 || height <= 0)
        return;
    b = std::max(0, b);
    const size_t reach = static_cast<size_t>(b);
    // The rows' ink dilated across; with no radius they are the ink itself.
    thread_local std::vector<std::uint8_t> across;
    std::vector<std::uint8_t>& rows = b > 0 ? across : ink;
    rows.resize(ink.size());
    // A row's ink between margins of b pixels of no ink, so that no window reads beyond the row:
    // the window of pixel x holds padded[x .. x + 2b].
    const size_t window = 2 * reach + 1;
    const size_t length = w + 2 * reach;
    std::vector<std::uint8_t> padded(length, 0);
    // power[i] holds the OR of padded[i .. i + span - 1]; sum the OR of the spans taken so far.
    std::vector<std::uint8_t> power(length, 0);
    std::vector<std::uint8_t> sum(w, 0);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const ArgbColor*>(probe.constScanLine(y));
        std::uint8_t* out = rows.data() + static_cast<size_t>(y) * w;
        if (b == 0) {
            for (size_t x = 0; x < w; ++x)
                out[x] = line[x] != kFreeCell ? 1 : 0;
            continue;
        }
        std::uint8_t* row = padded.data() + reach;
        for (size_t x = 0; x < w; ++x)
            row[x] = line[x] != kFreeCell ? 1 : 0;
        std::copy(padded.begin(), padded.end(), power.begin());
        std::fill(sum.begin(), sum.end(), std::uint8_t{0});
        size_t taken = 0;
        for (size_t span = 1; span <= window; span *= 2) {
            if ((window & span) != 0) {
                const std::uint8_t* from = power.data() + taken;
                for (size_t x = 0; x < w; ++x)
                    sum[x] |= from[x];
                taken += span;
            }
            if (span * 2 > window)
                break;
            for (size_t i = 0; i + span < length; ++i)
                power[i] |= power[i + span];
        }
        std::copy(sum.begin(), sum.end(), out);
    }
    if (b == 0)
        return;
    // Down: the count of ink rows within b of each row, per column.
    std::vector<std::uint16_t> count(w, 0);
    const auto add = [&](int y, int sign) {
        const std::uint8_t* from = rows.data() + static_cast<size_t>(y) * w;
        if (sign > 0) {
            for (size_t x = 0; x < w; ++x)
                count[x] = static_cast<std::uint16_t>(count[x] + from[x]);
        } else {
            for (size_t x = 0; x < w; ++x)
                count[x] = static_cast<std::uint16_t>(count[x] - from[x]);
        }
    };
    for (int y = 0; y < std::min(b, height); ++y)
        add(y, 1);
    for (int y = 0; y < height; ++y) {
        if (y + b < height)
            add(y + b, 1);
        if (y - b - 1 >= 0)
            add(y - b - 1, -1);
        std::uint8_t* out = ink.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x)
            out[x] = count[x] != 0 ? 1 : 0;
    }
}

// The fit test asks whether any footprint cell is blocked, so the order of the cells decides only
// how soon a blocked one is met. Walked row by row, a probe that lies over a gap between two lines
// of words reads a whole free row before it meets ink; taken in bit-reversed order, the first few
// cells (or runs of cells) are spread over the whole word and a blocked one is usually among them.
template <typename Item> void SpreadInBitReversedOrder(std::vector<Item>& items)
{
    const size_t n = items.size();
    if (n < 4)
        return;
    int bits = 0;
    while ((size_t{1} << bits) < n)
        ++bits;
    std::vector<Item> spread;
    spread.reserve(n);
    // The reversed counter counts on from its top bit: the carry runs downwards.
    const size_t top = size_t{1} << (bits - 1);
    size_t reversed = 0;
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        if (reversed < n)
            spread.push_back(items[reversed]);
        size_t bit = top;
        while (bit != 0 && (reversed & bit) != 0) {
            reversed ^= bit;
            bit >>= 1;
        }
        reversed |= bit;
    }
    items = std::move(spread);
}

// The longest run goes first: it meets a blocked cell soonest, and when it does, the next offset at
// which it fits lies furthest on.
void LongestFirst(std::vector<PlacementScratch::ProbeRun>& runs)
{
    const auto longest =
        std::ranges::max_element(runs, {}, [](const PlacementScratch::ProbeRun& r) { return r.to - r.from; });
    if (longest != runs.end())
        std::rotate(runs.begin(), longest, longest + 1);
}

void SetBlocked(PlacementScratch::BlockedBits& b, int x, int y)
{
    b.bits[static_cast<size_t>(y) * static_cast<size_t>(b.words) + static_cast<size_t>(x >> 6)] |=
        std::uint64_t{1} << (x & 63);
    b.columns[static_cast<size_t>(x) * static_cast<size_t>(b.columnWords) + static_cast<size_t>(y >> 6)] |=
        std::uint64_t{1} << (y & 63);
}

// Brings the blocked bits in step with the grid when something else changed it since.
PlacementScratch::BlockedBits& SyncedBits(Workspace& ws, PlacementScratch& scratch)
{
    PlacementScratch::BlockedBits& b = scratch.OccupancyBits;
    const QImage& image = std::as_const(ws.Occupancy).Image();
    const qint64 key = image.cacheKey();
    if (b.key == key && b.width == image.width() && b.height == image.height())
        return b;
    b.width = image.width();
    b.height = image.height();
    b.words = (b.width + 63) / 64;
    b.columnWords = (b.height + 63) / 64;
    b.bits.assign(static_cast<size_t>(b.words) * static_cast<size_t>(b.height), 0);
    b.columns.assign(static_cast<size_t>(b.columnWords) * static_cast<size_t>(b.width), 0);
    for (int y = 0; y < b.height; ++y) {
        const auto* line = reinterpret_cast<const ArgbColor*>(image.constScanLine(y));
        for (int x = 0; x < b.width; ++x)
            if (line[x] == kBlockedCell)
                SetBlocked(b, x, y);
    }
    b.key = key;
    return b;
}

// Whether any of the cells from .. to - 1 of a row of bits is blocked.
bool AnyBlocked(const std::uint64_t* row, int from, int to)
{
    const int first = from >> 6;
    const int last = (to - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - ((to - 1) & 63));
    if (first == last)
        return (row[first] & head & tail) != 0;
    if ((row[first] & head) != 0 || (row[last] & tail) != 0)
        return true;
    for (int w = first + 1; w < last; ++w)
        if (row[w] != 0)
            return true;
    return false;
}

// Sizes the probe to w x h pixels over the workspace's probe buffer.
void SizeProbe(PlacementScratch& scratch, int w, int h)
{
    w = std::max(1, w);
    h = std::max(1, h);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (scratch.ProbePixels.size() < pixels) {
        // The old pixels need not move along; room for a half larger word saves growing again.
        scratch.ProbePixels.clear();
        scratch.ProbePixels.shrink_to_fit();
        scratch.ProbePixels.resize(pixels + pixels / 2);
    }
    scratch.Probe.Image() = QImage(reinterpret_cast<uchar*>(scratch.ProbePixels.data()), w, h,
                                   static_cast<qsizetype>(w) * 4, QImage::Format_ARGB32);
}

RasterFont FontForIndex(const Workspace& ws, int fontIndex, const RasterFont& base)
{
    RasterFont font = base;
    font.face = ws.FontName(fontIndex);
    return font;
}

} // namespace

int CellSizeFor(int qualityIndex, int baseSize)
{
    if (qualityIndex <= 0)
        return std::max(1, baseSize / 24);
    return std::max(1, 6 - qualityIndex);
}

int ProbeBlurRadius(int density, int cellSize, bool antialias)
{
    int b = RoundHalfEven((2.0 - density / 100.0) * cellSize - 1.0);
    if (antialias && b < 1)
        b = 1;
    return std::max(0, b);
}

void BuildOccupancy(Workspace& ws)
{
    const int cs = ws.CellSize;
    const int gw = std::max(1, RoundHalfEven(static_cast<double>(ws.CanvasWidth) / cs));
    const int gh = std::max(1, RoundHalfEven(static_cast<double>(ws.CanvasHeight) / cs));
    if (ws.Settings.MaskBox == 0 || ws.Mask.IsEmpty()) {
        ws.Occupancy.SetSize(gw, gh);
        ws.Occupancy.Clear(kFreeCell);
        return;
    }
    ws.Occupancy = ws.Mask;
    ResampleBitmap32(ws.Occupancy, gw, gh);
    const bool maskOne = !ws.Settings.RBMask2;
    QImage& image = ws.Occupancy.Image();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<ArgbColor*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int v = static_cast<int>((line[x] >> 16) & 0xFF);
            const bool free = maskOne ? v >= 186 : (v >= 76 && v <= 174);
            line[x] = free ? kFreeCell : kBlockedCell;
        }
    }
}

void MergeSecondMask(Workspace& ws)
{
    if (ws.Mask.IsEmpty() || ws.Occupancy.IsEmpty())
        return;
    Raster second = ws.Mask;
    ResampleBitmap32(second, ws.Occupancy.Width(), ws.Occupancy.Height());
    for (int y = 0; y < ws.Occupancy.Height(); ++y) {
        for (int x = 0; x < ws.Occupancy.Width(); ++x) {
            if ((second.Pixel(x, y) & 0x00FFFFFFu) != 0)
                ws.Occupancy.SetPixel(x, y, kFreeCell);
        }
    }
}

int FreeAreaPercent(const Workspace& ws)
{
    const Raster& grid = ws.Occupancy;
    if (grid.IsEmpty())
        return 0;
    long long free = 0;
    for (int y = 0; y < grid.Height(); ++y) {
        const auto* line = reinterpret_cast<const ArgbColor*>(grid.Image().constScanLine(y));
        for (int x = 0; x < grid.Width(); ++x)
            if ((line[x] & 0x00FFFFFFu) != 0)
                ++free;
    }
    return RoundHalfEven(static_cast<double>(free) * 100.0 / grid.Width() / grid.Height());
}

bool GrowsWords(const GenerationSettings& settings)
{
    return settings.FillCanvas && settings.ShrinkToFit && !settings.EditBox;
}

QSizeF ScaledWordBox(const Workspace& ws, const QString& word, int size)
{
    constexpr int kMeasuredSize = 100;
    RasterFont font = ws.Canvas.font;
    font.sizePoints = kMeasuredSize;
    const QSize box = MeasureWord(font, ws.CurrentWordStyle(), word);
    const double scale = static_cast<double>(std::max(1, size)) / kMeasuredSize;
    return {box.width() * scale, box.height() * scale};
}

std::int64_t PlacementOrder(Workspace& ws, PlacementScratch& scratch)
{
    const int amount = std::max(0, ws.Words.Amount);
    scratch.PlacementOrderList.assign(static_cast<size_t>(amount) + 1, 0);
    for (int i = 1; i <= amount; ++i)
        scratch.PlacementOrderList[static_cast<size_t>(i)] = i;
    if (ws.Settings.OptimBox == Optimisation::None)
        return 0;

    std::vector<long long> areas(static_cast<size_t>(amount) + 1, 0);
    std::int64_t sum = 0;
    const WordStyle style = ws.CurrentWordStyle();
    for (int i = 1; i <= amount; ++i) {
        RasterFont font = ws.Canvas.font;
        font.sizePoints = FontSizeForWord(ws, i);
        const QString word = i < static_cast<int>(ws.Words.WordTexts.size())
                                 ? ws.Words.WordTexts[static_cast<size_t>(i)]
                                 : QString();
        if (GrowsWords(ws.Settings)) {
            // Filling, the areas only order the words and foretell the room they ask for.
            const QSizeF box = ScaledWordBox(ws, word, font.sizePoints);
            areas[static_cast<size_t>(i)] = std::llround(box.width() * box.height());
        } else {
            const QSize box = MeasureWord(font, style, word);
            areas[static_cast<size_t>(i)] = static_cast<long long>(box.width()) * box.height();
        }
        sum += areas[static_cast<size_t>(i)];
    }
    scratch.PlacementAreas = areas;
    ShellSortByKey(areas, scratch.PlacementOrderList, amount);
    std::reverse(scratch.PlacementOrderList.begin() + 1, scratch.PlacementOrderList.end());
    return sum;
}

namespace {

// Draws a bended word from the middle of a square probe of the given side, and gives how far the
// centre of its farthest character lies from that start point (its characters are recorded while
// it is drawn, and the records are taken back).
double DrawBendedProbe(Workspace& ws, PlacementScratch& scratch, int side, const QString& word, int fontIndex,
                       float angleDegrees)
{
    SizeProbe(scratch, side, side);
    scratch.Probe.Clear(kFreeCell);
    const int start = RoundHalfEven(side / 2.0);
    const bool wasRecording = ws.BendRecording;
    const int before = ws.BendCharacters.Count();
    ws.BendRecording = true;
    DrawBendedWord(ws, scratch.Probe, start, start, word, fontIndex, angleDegrees);
    double farthest = 0.0;
    for (int n = before + 1; n <= ws.BendCharacters.Count(); ++n) {
        const TPlaced& c = ws.BendCharacters[n];
        farthest = std::max({farthest, std::abs(static_cast<double>(c.X - start)),
                             std::abs(static_cast<double>(c.Y - start))});
    }
    ws.BendCharacters.Truncate(before);
    ws.BendRecording = wasRecording;
    return farthest;
}

} // namespace

void RenderProbe(Workspace& ws, PlacementScratch& scratch, const QString& word, float angleDegrees,
                 int fontIndex)
{
    const WordStyle style = ws.CurrentWordStyle();
    const int b = ProbeBlurRadius(ws.Settings.DensityBar, ws.CellSize, style.antialias);
    constexpr int kMargin = 4;
    scratch.Probe.font = FontForIndex(ws, fontIndex, scratch.Probe.font);
    // The probe is drawn in black whatever the word's colour: a white word on a white probe would
    // otherwise leave no footprint at all.
    scratch.Probe.font.color = 0;
    const QSize text = MeasureWord(scratch.Probe.font, style, word);

    if (ws.Settings.BendBox) {
        // Twelve text heights hold most bended words; a long word, or a wide circle, reaches
        // further from its start point, and a word that left the probe would leave part of its
        // footprint out. The characters lie within the circle's radius, or within the word's
        // length along the curve (each step at most 1.2 * 1.5 character widths), of the start.
        const double radius = ws.Settings.RBCirc
                                  ? static_cast<double>(scratch.Probe.font.sizePoints) *
                                        ws.Settings.BendBar1 / std::max(1, ws.Settings.FontSizeBoxValue())
                                  : 0.0;
        // A crossword word runs downwards, each step at most 1.2 text heights.
        const double down = ws.Settings.RBCros ? 1.2 * text.height() * static_cast<double>(word.size()) : 0.0;
        const double reach =
            std::max({radius, down, 1.8 * text.width() + 2.0 * static_cast<double>(word.size())}) +
            text.height() + kMargin;
        int side = std::max(12 * (text.height() + 2 * kMargin), RoundHalfEven(2.0 * reach) + 2 * kMargin);
        // A curve can reach further still (a parabola's arms rise with the square of the word's
        // length), and a character beyond the probe leaves no ink at all: where the characters'
        // centres say the word left the probe, it is drawn again in one large enough.
        const auto sideFor = [&](double farthest) {
            return RoundHalfEven(2.0 * (farthest + 1.5 * text.height() + kMargin)) + 2 * kMargin;
        };
        if (const int needed = sideFor(DrawBendedProbe(ws, scratch, side, word, fontIndex, angleDegrees));
            needed > side) {
            side = needed;
            (void)DrawBendedProbe(ws, scratch, side, word, fontIndex, angleDegrees);
        }
        CropProbe(scratch, b + ws.CellSize + 1);
    } else {
        const double tw = text.width() + 2 * kMargin;
        const double th = text.height() + 2 * kMargin;
        const double theta = static_cast<double>(angleDegrees) / 180.0 * M_PI;
        const int pw = RoundHalfEven(std::abs(std::cos(theta) * tw) + std::abs(std::sin(theta) * th));
        const int ph = RoundHalfEven(std::abs(std::sin(theta) * tw) + std::abs(std::cos(theta) * th));
        SizeProbe(scratch, pw, ph);
        scratch.Probe.Clear(kFreeCell);
        DrawWord(scratch.Probe, word, angleDegrees * 10.0f, static_cast<float>(RoundHalfEven(pw / 2.0)),
                 static_cast<float>(RoundHalfEven(ph / 2.0)), style);
    }

    DilatedInk(std::as_const(scratch.Probe).Image(), b, scratch.ProbeInk);
}

void CropProbe(PlacementScratch& scratch, int margin)
{
    const int w = scratch.Probe.Width();
    const int h = scratch.Probe.Height();
    int x1 = w, x2 = 0, y1 = h, y2 = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (scratch.Probe.Pixel(x, y) != kFreeCell) {
                x1 = std::min(x1, x);
                x2 = std::max(x2, x);
                y1 = std::min(y1, y);
                y2 = std::max(y2, y);
            }
        }
    }
    scratch.BendOffsetX = RoundHalfEven(w / 2.0 - x1 - (x2 - x1) / 2.0);
    scratch.BendOffsetY = RoundHalfEven(h / 2.0 - y1 - (y2 - y1) / 2.0);
    // The crop keeps the last ink column and row too, and a free margin on every side, the same on
    // each so that the ink's centre stays the probe's centre: the footprint's dilation reaches into
    // it, as it reaches into a straight word's margin, and covers the ink of a word that lies off
    // the cell grid by up to a cell.
    const int cw = x1 <= x2 ? x2 - x1 + 1 + 2 * margin : 1;
    const int ch = y1 <= y2 ? y2 - y1 + 1 + 2 * margin : 1;
    Raster cropped(cw, ch);
    cropped.font = scratch.Probe.font;
    cropped.Clear(kFreeCell);
    if (x1 <= x2 && y1 <= y2) {
        const int left = x1 - margin;
        const int top = y1 - margin;
        const int fromX = std::max(0, left);
        const int toX = std::min(w, left + cw);
        const QImage& source = std::as_const(scratch.Probe).Image();
        QImage& target = cropped.Image();
        for (int y = std::max(0, top); y < std::min(h, top + ch); ++y) {
            const auto* from = reinterpret_cast<const ArgbColor*>(source.constScanLine(y)) + fromX;
            auto* to = reinterpret_cast<ArgbColor*>(target.scanLine(y - top)) + (fromX - left);
            std::copy(from, from + (toX - fromX), to);
        }
    }
    scratch.Probe = cropped;
}

void BuildProbePoints(Workspace& ws, PlacementScratch& scratch)
{
    scratch.ProbePoints.clear();
    const int cs = ws.CellSize;
    const int w = scratch.Probe.Width();
    const int h = scratch.Probe.Height();
    if (w <= 0 || h <= 0 || cs <= 0 ||
        scratch.ProbeInk.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return;
    // A cell holds ink when any of its pixels does; a pixel beyond the probe counts as ink (a probe
    // narrower or lower than a cell). The pixel rows of a row of cells are first laid over each other.
    std::vector<std::uint8_t> band(static_cast<size_t>(w));
    int row = 0;
    for (int y0 = 0; y0 == 0 || y0 <= h - cs - 1; y0 += cs, ++row) {
        std::fill(band.begin(), band.end(), std::uint8_t{0});
        bool beyond = false;
        for (int y = y0; y < y0 + cs; ++y) {
            if (y >= h) {
                beyond = true;
                break;
            }
            const std::uint8_t* line =
                scratch.ProbeInk.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            for (size_t x = 0; x < band.size(); ++x)
                band[x] |= line[x];
        }
        int column = 0;
        for (int x0 = 0; x0 == 0 || x0 <= w - cs - 1; x0 += cs, ++column) {
            bool ink = beyond;
            for (int x = x0; x < x0 + cs && !ink; ++x)
                ink = x >= w || band[static_cast<size_t>(x)] != 0;
            if (ink)
                scratch.ProbePoints.push_back({column, row});
        }
    }
    SpreadInBitReversedOrder(scratch.ProbePoints);
}

bool ProbeFits(Workspace& ws, PlacementScratch& scratch, int x, int y)
{
    const double cs = ws.CellSize;
    const int gx = RoundHalfEven(x / cs);
    const int gy = RoundHalfEven(y / cs);
    const int cw = RoundHalfEven(scratch.Probe.Width() / cs);
    const int ch = RoundHalfEven(scratch.Probe.Height() / cs);
    const Raster& grid = ws.Occupancy;
    if (gx < 0 || gy < 0 || gx + cw / 2.0 > grid.Width() - 1 || gy + ch / 2.0 > grid.Height() - 1)
        return false;
    const int ox = gx - RoundHalfEven(scratch.Probe.Width() / cs / 2.0);
    const int oy = gy - RoundHalfEven(scratch.Probe.Height() / cs / 2.0);
    scratch.LastFitX = ox;
    scratch.LastFitY = oy;
    const PlacementScratch::BlockedBits& blocked = SyncedBits(ws, scratch);
    for (const PlacementScratch::ProbePoint& p : scratch.ProbePoints) {
        const int cx = p.column + ox;
        const int cy = p.row + oy;
        if (cx < 0 || cy < 0 || cx >= blocked.width || cy >= blocked.height)
            continue; // outside the grid reads as free
        if ((blocked.bits[static_cast<size_t>(cy) * static_cast<size_t>(blocked.words) +
                          static_cast<size_t>(cx >> 6)] >>
             (cx & 63)) &
            1u)
            return false;
    }
    return true;
}

namespace {

// The set bits of n words, counted with the processor's own instruction where it has one.
[[gnu::target_clones("popcnt", "default")]] long long CountBits(const std::uint64_t* words, size_t n)
{
    long long count = 0;
    for (size_t i = 0; i < n; ++i)
        count += std::popcount(words[i]);
    return count;
}

} // namespace

long long FreeCellCount(Workspace& ws, PlacementScratch& scratch)
{
    const PlacementScratch::BlockedBits& b = SyncedBits(ws, scratch);
    return static_cast<long long>(b.width) * b.height - CountBits(b.bits.data(), b.bits.size());
}

namespace {

// p / q rounded to the nearest whole number, halves to even (q > 0). The walk's points and cells
// are such quotients of small integers; in double precision they are never nearer a half than
// 1 / (2q) without being one, so this gives what RoundHalfEven gives on the double quotient.
int RoundQuotient(long long p, long long q)
{
    long long f = p / q;
    long long r = p % q;
    if (r < 0) {
        r += q;
        --f;
    }
    if (2 * r > q || (2 * r == q && (f & 1) != 0))
        ++f;
    return static_cast<int>(f);
}

// The first blocked cell at or after `from` in a line of bits `count` cells long, else count.
int FirstBlockedFrom(const std::uint64_t* line, int count, int from)
{
    if (from >= count)
        return count;
    from = std::max(from, 0);
    int w = from >> 6;
    std::uint64_t word = line[w] & (~std::uint64_t{0} << (from & 63));
    const int words = (count + 63) >> 6;
    while (word == 0) {
        if (++w >= words)
            return count;
        word = line[w];
    }
    return std::min(count, (w << 6) + std::countr_zero(word));
}

// The last blocked cell before `before` in a line of bits, else -1.
int LastBlockedBefore(const std::uint64_t* line, int count, int before)
{
    before = std::min(before, count);
    if (before <= 0)
        return -1;
    int w = (before - 1) >> 6;
    std::uint64_t word = line[w] & (~std::uint64_t{0} >> (63 - ((before - 1) & 63)));
    while (word == 0) {
        if (--w < 0)
            return -1;
        word = line[w];
    }
    return (w << 6) + 63 - std::countl_zero(word);
}

// The free cells of a line's word w, cells outside the line read as free.
std::uint64_t FreeWord(const std::uint64_t* line, int count, int w)
{
    const int words = (count + 63) >> 6;
    if (w < 0 || w >= words)
        return ~std::uint64_t{0};
    std::uint64_t free = ~line[w];
    if ((count & 63) != 0 && w == words - 1)
        free |= ~std::uint64_t{0} << (count & 63);
    return free;
}

// The cells of word w of a line at which a stretch of `length` free cells (at most 64) begins:
// the free cells of the word and the next, ANDed with themselves shifted by up to length - 1.
std::uint64_t StretchStarts(const std::uint64_t* line, int count, int w, int length)
{
    std::uint64_t low = FreeWord(line, count, w);
    std::uint64_t high = FreeWord(line, count, w + 1);
    for (int have = 1; have < length;) {
        const int step = std::min(have, length - have);
        low &= (low >> step) | (high << (64 - step));
        high &= high >> step;
        have += step;
    }
    return low;
}

// A footprint run that meets a blocked cell at offset `at` (cells outside the line read as free)
// keeps meeting one while it moves on along its line, until it reaches a stretch of free cells as
// long as itself. Moving forwards, the offsets before the returned one all fail; moving backwards,
// those after it. Runs up to 64 cells long get the exact next offset at which they fit, found a
// word of cells at a time; longer ones search long gaps only so far: the answer may stop short,
// never overshoot.
int NextFreeOffset(const std::uint64_t* line, int count, const PlacementScratch::ProbeRun& run, int at,
                   bool forwards)
{
    const int length = run.to - run.from;
    const int from = std::max(0, at + run.from);
    const int to = std::min(count, at + run.to);
    if (forwards) {
        // A fit begins after the last blocked cell under the run.
        const int start = LastBlockedBefore(line, count, to) + 1;
        if (length <= 64) {
            const int words = (count + 63) >> 6;
            for (int w = start >> 6; w < words; ++w) {
                std::uint64_t starts = StretchStarts(line, count, w, length);
                if (w == start >> 6)
                    starts &= ~std::uint64_t{0} << (start & 63);
                if (starts != 0)
                    return (w << 6) + std::countr_zero(starts) - run.from;
            }
            return std::max(start, words << 6) - run.from;
        }
        int begin = start;
        for (int i = 0; i < 16; ++i) {
            const int blocked = FirstBlockedFrom(line, count, begin);
            if (blocked >= begin + length || blocked >= count)
                break;
            begin = blocked + 1;
        }
        return begin - run.from;
    }
    // A fit ends at or before the first blocked cell under the run.
    const int end = FirstBlockedFrom(line, count, from);
    if (length <= 64) {
        // The last cell at which a stretch can begin; before the line every cell is free.
        const int last = end - length;
        for (int w = last >> 6;; --w) {
            std::uint64_t starts = StretchStarts(line, count, w, length);
            if (w == last >> 6)
                starts &= ~std::uint64_t{0} >> (63 - (last & 63));
            if (starts != 0)
                return (w << 6) + 63 - std::countl_zero(starts) - run.from;
        }
    }
    int stop = end;
    for (int i = 0; i < 16; ++i) {
        const int blocked = LastBlockedBefore(line, count, stop);
        if (blocked < stop - length)
            break;
        stop = blocked;
    }
    return stop - length - run.from;
}

// Whether any cell of a run at offset `at` is blocked.
bool RunBlocked(const std::uint64_t* line, int count, const PlacementScratch::ProbeRun& run, int at)
{
    const int from = std::max(0, at + run.from);
    const int to = std::min(count, at + run.to);
    return from < to && AnyBlocked(line, from, to);
}

// Lines the footprint's cells up as runs along its rows and along its columns, each list in spread
// order.
void RunsFrom(const std::vector<PlacementScratch::ProbePoint>& cells,
              std::vector<PlacementScratch::ProbeRun>& rows, std::vector<PlacementScratch::ProbeRun>& columns)
{
    rows.clear();
    columns.clear();
    if (cells.empty())
        return;
    int minColumn = cells.front().column, maxColumn = minColumn;
    int minRow = cells.front().row, maxRow = minRow;
    for (const PlacementScratch::ProbePoint& p : cells) {
        minColumn = std::min(minColumn, p.column);
        maxColumn = std::max(maxColumn, p.column);
        minRow = std::min(minRow, p.row);
        maxRow = std::max(maxRow, p.row);
    }
    const int width = maxColumn - minColumn + 1;
    const int height = maxRow - minRow + 1;
    std::vector<std::uint8_t> ink(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const PlacementScratch::ProbePoint& p : cells)
        ink[static_cast<size_t>(p.row - minRow) * static_cast<size_t>(width) +
            static_cast<size_t>(p.column - minColumn)] = 1;
    const auto at = [&](int x, int y) {
        return ink[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
    };
    // The runs of `lines` lines of `length` cells each.
    const auto collect = [](int lines, int length, const auto& inked, const auto& run) {
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < length;) {
                if (!inked(l, i)) {
                    ++i;
                    continue;
                }
                const int from = i;
                while (i < length && inked(l, i))
                    ++i;
                run(l, from, i);
            }
        }
    };
    collect(
        height, width, [&](int y, int x) { return at(x, y); },
        [&](int y, int from, int to) {
            rows.push_back({y + minRow, from + minColumn, to + minColumn});
        });
    collect(
        width, height, [&](int x, int y) { return at(x, y); },
        [&](int x, int from, int to) {
            columns.push_back({x + minColumn, from + minRow, to + minRow});
        });
    SpreadInBitReversedOrder(rows);
    SpreadInBitReversedOrder(columns);
    LongestFirst(rows);
    LongestFirst(columns);
}

// The first index in [lo, hi] at which a condition holds that, once it holds, holds on; hi + 1
// when it never does.
template <typename Condition> int FirstWhere(int lo, int hi, Condition holds)
{
    // A binary search over the indices; clang's ranges with this standard library refuse the
    // iota view as a forward range, so the search is written out.
    int first = lo;
    int count = std::max(0, hi + 1 - lo);
    while (count > 0) {
        const int half = count / 2;
        if (!holds(first + half)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}
// The last index in [lo, hi] at which a condition holds that, once it fails, fails on; lo - 1 when
// it never does.
template <typename Condition> int LastWhere(int lo, int hi, Condition holds)
{
    return FirstWhere(lo, hi, [&holds](int i) { return !holds(i); }) - 1;
}

} // namespace

bool StepSpiral(SpiralState& st)
{
    switch (st.direction) {
    case 1:
        if (st.yi > st.top) {
            --st.yi;
            return true;
        }
        st.direction = 2;
        --st.top;
        return false;
    case 2:
        if (st.xi > st.left) {
            --st.xi;
            return true;
        }
        st.direction = 3;
        --st.left;
        return false;
    case 3:
        if (st.yi < st.bottom) {
            ++st.yi;
            return true;
        }
        st.direction = 4;
        ++st.bottom;
        return false;
    default:
        if (st.xi < st.right) {
            ++st.xi;
            return true;
        }
        st.direction = 1;
        ++st.right;
        return false;
    }
}

QPoint NextSpiralPoint(SpiralState& st, int gridX, int gridY, int canvasWidth, int canvasHeight)
{
    StepSpiral(st);
    const long long stretched = static_cast<long long>(st.xi) * gridX * canvasWidth;
    const int x = RoundHalfEven(static_cast<double>(stretched) / canvasHeight + canvasWidth / 2.0);
    const int y = RoundHalfEven(canvasHeight / 2.0 + static_cast<double>(st.yi) * gridY);
    return {x, y};
}

std::vector<PlacementScratch::ProbeRun> ScaledRuns(const std::vector<PlacementScratch::ProbeRun>& runs,
                                                   double factor)
{
    std::vector<PlacementScratch::ProbeRun> scaled;
    if (factor <= 0.0)
        return scaled;
    // A cell c covers the cells from floor(c * factor) to ceil((c + 1) * factor) - 1; the spans of
    // neighbouring cells meet, so a run of cells becomes one run on each line its line reaches.
    const auto first = [factor](int cell) {
        return std::max(0, static_cast<int>(std::floor(cell * factor)));
    };
    const auto last = [factor](int cell) {
        return std::max(0, static_cast<int>(std::ceil((cell + 1) * factor)) - 1);
    };
    // The scaled runs go straight into buckets by line (counted first), each line's runs then in
    // order of their start.
    int lines = 0;
    for (const PlacementScratch::ProbeRun& run : runs)
        if (run.row >= 0 && run.to > run.from)
            lines = std::max(lines, last(run.row) + 1);
    std::vector<int> bucketStart(static_cast<size_t>(lines) + 1, 0);
    for (const PlacementScratch::ProbeRun& run : runs) {
        if (run.row < 0 || run.to <= run.from)
            continue;
        for (int line = first(run.row); line <= last(run.row); ++line)
            ++bucketStart[static_cast<size_t>(line) + 1];
    }
    for (size_t i = 1; i < bucketStart.size(); ++i)
        bucketStart[i] += bucketStart[i - 1];
    scaled.resize(static_cast<size_t>(bucketStart.back()));
    std::vector<int> filled(bucketStart.begin(), bucketStart.end() - 1);
    for (const PlacementScratch::ProbeRun& run : runs) {
        if (run.row < 0 || run.to <= run.from)
            continue;
        const int from = first(std::max(0, run.from));
        const int to = last(run.to - 1) + 1;
        for (int line = first(run.row); line <= last(run.row); ++line)
            scaled[static_cast<size_t>(filled[static_cast<size_t>(line)]++)] = {line, from, to};
    }
    for (int line = 0; line < lines; ++line) {
        const auto begin = scaled.begin() + bucketStart[static_cast<size_t>(line)];
        const auto end = scaled.begin() + bucketStart[static_cast<size_t>(line) + 1];
        if (end - begin > 1)
            std::sort(begin, end,
                      [](const PlacementScratch::ProbeRun& p, const PlacementScratch::ProbeRun& q) {
                          return p.from < q.from;
                      });
    }
    // Runs that meet or overlap on a line become one.
    size_t kept = 0;
    for (const PlacementScratch::ProbeRun& run : scaled) {
        if (kept > 0 && scaled[kept - 1].row == run.row && run.from <= scaled[kept - 1].to)
            scaled[kept - 1].to = std::max(scaled[kept - 1].to, run.to);
        else
            scaled[kept++] = run;
    }
    scaled.resize(kept);
    SpreadInBitReversedOrder(scaled);
    LongestFirst(scaled);
    return scaled;
}

void TurnRuns(const std::vector<PlacementScratch::ProbeRun>& rows,
              const std::vector<PlacementScratch::ProbeRun>& columns, int probeW, int cellSize,
              std::vector<PlacementScratch::ProbeRun>& turnedRows,
              std::vector<PlacementScratch::ProbeRun>& turnedColumns)
{
    const int cs = std::max(1, cellSize);
    // The word turns about the probe's centre pixel (cx, cy), and the turned probe, its width and
    // height swapped, has its centre at (cy, cx). Turning anticlockwise on the screen, pixel (x, y)
    // goes to (y, 2 * cx - 1 - x): cell (c, r) to (r, k - c), k the cells of 2 * cx less one.
    const int k = RoundQuotient(2LL * RoundHalfEven(probeW / 2.0), cs) - 1;
    turnedRows.clear();
    turnedColumns.clear();
    for (const PlacementScratch::ProbeRun& run : columns)
        turnedRows.push_back({k - run.row, run.from, run.to});
    for (const PlacementScratch::ProbeRun& run : rows)
        turnedColumns.push_back({run.row, k - run.to + 1, k - run.from + 1});
}

void BuildProbeRuns(PlacementScratch& scratch)
{
    RunsFrom(scratch.ProbePoints, scratch.ProbeRuns, scratch.ProbeColumnRuns);
}

bool FindSpiralFit(Workspace& ws, PlacementScratch& scratch, int step, bool fill, QPoint& found)
{
    BuildProbeRuns(scratch);
    return FindSpiralFitFor(ws, scratch, scratch.ProbeRuns, scratch.ProbeColumnRuns, scratch.Probe.Width(),
                            scratch.Probe.Height(), step, fill, found);
}

bool FindSpiralFitFor(Workspace& ws, PlacementScratch& scratch,
                      const std::vector<PlacementScratch::ProbeRun>& rowRuns,
                      const std::vector<PlacementScratch::ProbeRun>& columnRuns, int probeW, int probeH,
                      int step, bool fill, QPoint& found, int startLap, int* foundLap)
{
    const long long w = ws.CanvasWidth;
    const long long h = ws.CanvasHeight;
    const int cs = std::max(1, ws.CellSize);
    if (h <= 0 || w <= 0 || step <= 0)
        return false;
    const PlacementScratch::BlockedBits& b = SyncedBits(ws, scratch);
    const int gw = b.width;
    const int gh = b.height;
    const int cw = RoundQuotient(probeW, cs);
    const int ch = RoundQuotient(probeH, cs);
    const int hx = RoundQuotient(probeW, 2LL * cs);
    const int hy = RoundQuotient(probeH, 2LL * cs);

    // The spiral's points are stretched across by the canvas's proportions and lie `step` pixels
    // apart down.
    const auto pointXOf = [&](long long xi) { return RoundQuotient(2 * xi * step * w + w * h, 2 * h); };
    const auto pointYOf = [&](long long yi) { return RoundQuotient(h + 2 * yi * step, 2); };
    const auto cellOf = [&](int pixel) { return RoundQuotient(pixel, cs); };
    // The points and cells of the indices the walk can reach, worked out once: both indices stay
    // within about half the canvas height in steps, a lap or two further when filling.
    const int reach = static_cast<int>(h / (2 * step)) + 4;
    std::vector<int> table(static_cast<size_t>(reach) * 8 + 4);
    int* const tableX = table.data() + reach;
    int* const tableCellX = tableX + 2 * reach + 1;
    int* const tableY = tableCellX + 2 * reach + 1;
    int* const tableCellY = tableY + 2 * reach + 1;
    for (int i = -reach; i <= reach; ++i) {
        tableX[i] = pointXOf(i);
        tableCellX[i] = cellOf(tableX[i]);
        tableY[i] = pointYOf(i);
        tableCellY[i] = cellOf(tableY[i]);
    }
    const auto inTable = [reach](int i) { return i >= -reach && i <= reach; };
    // For each cell the table's points reach, the first index whose point lies in that cell or
    // beyond: where a jump to a cell lands without a search.
    const auto firstIndices = [reach](const int* cells) {
        std::vector<int> first(static_cast<size_t>(cells[reach] - cells[-reach] + 1));
        int i = -reach;
        for (int c = cells[-reach]; c <= cells[reach]; ++c) {
            while (cells[i] < c)
                ++i;
            first[static_cast<size_t>(c - cells[-reach])] = i;
        }
        return first;
    };
    const std::vector<int> firstX = firstIndices(tableCellX);
    const std::vector<int> firstY = firstIndices(tableCellY);
    // The first index in [lo, hi] whose point lies in cell c or beyond, else hi + 1.
    const auto firstReaching = [&](const std::vector<int>& first, const int* cells, const auto& cellOfIndex,
                                   int lo, int hi, int c) {
        if (c > cells[-reach] && c <= cells[reach])
            return std::clamp(first[static_cast<size_t>(c - cells[-reach])], lo, std::max(lo, hi + 1));
        return FirstWhere(lo, hi, [&](int i) { return cellOfIndex(i) >= c; });
    };
    const auto pointX = [&](int i) { return inTable(i) ? tableX[i] : pointXOf(i); };
    const auto pointY = [&](int i) { return inTable(i) ? tableY[i] : pointYOf(i); };
    const auto cellX = [&](int i) { return inTable(i) ? tableCellX[i] : cellOf(pointXOf(i)); };
    const auto cellY = [&](int i) { return inTable(i) ? tableCellY[i] : cellOf(pointYOf(i)); };
    // Whether the probe centred at x (at y) reaches over the canvas's left or right (top or bottom)
    // edge, the probe's half sizes taken exactly.
    const auto beforeX = [&](long long x) { return probeW >= 2 * x; };
    const auto afterX = [&](long long x) { return 2 * x + probeW >= 2 * w; };
    const auto beforeY = [&](long long y) { return probeH >= 2 * y; };
    const auto afterY = [&](long long y) { return 2 * y + probeH >= 2 * h; };

    SpiralState spiral;
    // A walk that starts at a later lap goes outwards from there, and then walks the laps inside it.
    startLap = fill ? std::clamp(startLap, 0, reach) : 0;
    const auto startAt = [&spiral](int lap) { spiral = {1, -1 - lap, -1 - lap, 1 + lap, 1 + lap, lap, lap}; };
    startAt(startLap);
    int lap = startLap;
    int endLap = INT_MAX;
    const int& direction = spiral.direction;
    const int& top = spiral.top;
    const int& left = spiral.left;
    const int& bottom = spiral.bottom;
    const int& right = spiral.right;
    int& xi = spiral.xi;
    int& yi = spiral.yi;
    // What failed tests taught: the cells of one row from .. to, and of one column, where the
    // footprint's centre finds no room in this walk.
    struct Known
    {
        int line = -1, from = 0, to = -1;
        bool Has(int l, int c) const { return l == line && c >= from && c <= to; }
    } row, column;
    bool lapHadRoom = false;
    int x = pointX(xi);
    int y = pointY(yi);
    int gx = cellX(xi);
    int gy = cellY(yi);
    // Where the next step lands when the walk goes on along its leg: a skip sets the index one short
    // of its target, and the step moves onto it; it never sends the walk back.
    const auto skipTo = [&](int target) {
        switch (direction) {
        case 1:
            yi = std::min(yi, std::max(top, target) + 1);
            break;
        case 2:
            xi = std::min(xi, std::max(left, target) + 1);
            break;
        case 3:
            yi = std::max(yi, std::min(bottom, target) - 1);
            break;
        default:
            xi = std::max(xi, std::min(right, target) - 1);
            break;
        }
    };
    while (true) {
        const int directionBefore = direction;
        if (StepSpiral(spiral)) {
            if (direction == 1 || direction == 3) {
                y = pointY(yi);
                gy = cellY(yi);
            } else {
                x = pointX(xi);
                gx = cellX(xi);
            }
        }
        const bool across = direction == 2 || direction == 4;
        const bool outsideX = beforeX(x) || afterX(x);
        const bool outsideY = beforeY(y) || afterY(y);
        if (outsideX || outsideY) {
            if (!fill)
                return false;
            // The rest of the leg lies outside too, or the leg comes back in further on.
            if (across ? outsideY : outsideX) {
                skipTo(direction == 1 || direction == 2 ? INT_MIN / 2 : INT_MAX / 2);
            } else if (direction == 4 && beforeX(x)) {
                skipTo(FirstWhere(xi + 1, right, [&](int i) { return !beforeX(pointX(i)); }));
            } else if (direction == 2 && afterX(x)) {
                skipTo(LastWhere(left, xi - 1, [&](int i) { return !afterX(pointX(i)); }));
            } else if (direction == 3 && beforeY(y)) {
                skipTo(FirstWhere(yi + 1, bottom, [&](int i) { return !beforeY(pointY(i)); }));
            } else if (direction == 1 && afterY(y)) {
                skipTo(LastWhere(top, yi - 1, [&](int i) { return !afterY(pointY(i)); }));
            } else {
                skipTo(direction == 1 || direction == 2 ? INT_MIN / 2 : INT_MAX / 2);
            }
        } else {
            lapHadRoom = true;
            const bool inGrid =
                gx >= 0 && gy >= 0 && 2 * gx + cw <= 2 * (gw - 1) && 2 * gy + ch <= 2 * (gh - 1);
            if (inGrid && !row.Has(gy, gx) && !column.Has(gx, gy)) {
                const int ox = gx - hx;
                const int oy = gy - hy;
                const bool forwards = direction == 3 || direction == 4;
                const std::vector<PlacementScratch::ProbeRun>& runs = across ? rowRuns : columnRuns;
                const int lineAt = across ? oy : ox;
                const int offset = across ? ox : oy;
                const int lines = across ? gh : gw;
                const int count = across ? gw : gh;
                const int words = across ? b.words : b.columnWords;
                const std::uint64_t* data = across ? b.bits.data() : b.columns.data();
                const PlacementScratch::ProbeRun* failed = nullptr;
                const std::uint64_t* failedLine = nullptr;
                for (const PlacementScratch::ProbeRun& run : runs) {
                    const int l = run.row + lineAt;
                    if (l < 0 || l >= lines)
                        continue; // cells outside the grid read as free
                    const std::uint64_t* line = data + static_cast<size_t>(l) * static_cast<size_t>(words);
                    if (RunBlocked(line, count, run, offset)) {
                        failed = &run;
                        failedLine = line;
                        break;
                    }
                }
                if (!failed) {
                    scratch.LastFitX = ox;
                    scratch.LastFitY = oy;
                    found = QPoint(x, y);
                    if (foundLap)
                        *foundLap = lap;
                    return true;
                }
                // The centre finds no room from here to where the failed run first fits again.
                const int next = NextFreeOffset(failedLine, count, *failed, offset, forwards);
                const int centre = across ? hx : hy;
                Known& known = across ? row : column;
                known.line = across ? gy : gx;
                known.from = forwards ? offset + centre : next + 1 + centre;
                known.to = forwards ? next - 1 + centre : offset + centre;
                switch (direction) {
                case 1:
                    skipTo(firstReaching(firstY, tableCellY, cellY, top, yi - 1, known.from) - 1);
                    break;
                case 2:
                    skipTo(firstReaching(firstX, tableCellX, cellX, left, xi - 1, known.from) - 1);
                    break;
                case 3:
                    skipTo(firstReaching(firstY, tableCellY, cellY, yi + 1, bottom, known.to + 1));
                    break;
                default:
                    skipTo(firstReaching(firstX, tableCellX, cellX, xi + 1, right, known.to + 1));
                    break;
                }
            }
        }
        // A lap ends when the walk turns upwards again; the laps after one wholly outside lie
        // further out still.
        if (fill && directionBefore == 4 && direction == 1) {
            ++lap;
            const bool outerDone = !lapHadRoom || lap >= endLap;
            lapHadRoom = false;
            if (outerDone) {
                if (endLap != INT_MAX || startLap == 0)
                    return false;
                // The laps inside the one the walk started at, from the centre.
                endLap = startLap;
                lap = 0;
                startAt(0);
                row = Known{};
                column = Known{};
                x = pointX(0);
                y = pointY(0);
                gx = cellX(0);
                gy = cellY(0);
            }
        }
    }
}

void MarkPlaced(Workspace& ws, PlacementScratch& scratch, int /*x*/, int /*y*/, int n)
{
    const ArgbColor index = IndexColor(n);
    PlacementScratch::BlockedBits& b = SyncedBits(ws, scratch);
    for (const PlacementScratch::ProbePoint& p : scratch.ProbePoints) {
        const int cx = p.column + scratch.LastFitX;
        const int cy = p.row + scratch.LastFitY;
        ws.Occupancy.SetPixel(cx, cy, kBlockedCell);
        ws.IndexMap.SetPixel(cx, cy, index);
        if (cx >= 0 && cy >= 0 && cx < b.width && cy < b.height)
            SetBlocked(b, cx, cy);
    }
    b.key = std::as_const(ws.Occupancy).Image().cacheKey();
}
