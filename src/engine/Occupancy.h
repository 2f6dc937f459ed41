#pragma once
// The occupancy grid (one pixel per cell, opaque black = blocked), the word probe with its blur,
// the footprint of ink cells, the fit test, the marking of a placed word and the index map.

#include "base/Colors.h"
#include "model/Workspace.h"
#include "engine/PlacementScratch.h"

#include <QPoint>
#include <QSizeF>
#include <QString>

#include <cstdint>

inline constexpr ArgbColor kBlockedCell = 0xFF000000u;
inline constexpr ArgbColor kFreeCell = 0xFFFFFFFFu;

// Pixels per cell for this run, from the quality box (or the base size with "Automatic").
[[nodiscard]] int CellSizeFor(int qualityIndex, int baseSize);
// The grid from the mask: the mask scaled to the cell grid, then thresholded by brightness.
void BuildOccupancy(Workspace& ws);
// Stage 2 of a picture-as-mask run: frees the second mask's area in the first stage's grid.
void MergeSecondMask(Workspace& ws);
// The share of free cells, in whole per cent.
[[nodiscard]] int FreeAreaPercent(const Workspace& ws);
// Fills the placement order (largest text area first unless the optimisation is "None") and
// returns the sum of the text areas.
[[nodiscard]] std::int64_t PlacementOrder(Workspace& ws, PlacementScratch& scratch);
// Filling the canvas with words that shrink to fit grows words beyond their curve sizes (not when
// the sizes are edited by hand).
[[nodiscard]] bool GrowsWords(const GenerationSettings& settings);
// The box of a word at `size` points, measured at one size for all and scaled: close to what
// measuring at that size gives, and it spares the font engine a size of its own for each word.
[[nodiscard]] QSizeF ScaledWordBox(const Workspace& ws, const QString& word, int size);
// Draws the word alone into the probe and widens its ink by the blur radius.
void RenderProbe(Workspace& ws, PlacementScratch& scratch, const QString& word, float angleDegrees,
                 int fontIndex);
// Trims a bended word's probe to its ink and a free margin around it, and notes the offset to the
// drawing point.
void CropProbe(PlacementScratch& scratch, int margin);
// The footprint: the probe cells that hold ink.
void BuildProbePoints(Workspace& ws, PlacementScratch& scratch);
// May the probe's centre lie at canvas pixel (x, y)?
[[nodiscard]] bool ProbeFits(Workspace& ws, PlacementScratch& scratch, int x, int y);
// The grid cells that no word and no mask blocks.
[[nodiscard]] long long FreeCellCount(Workspace& ws, PlacementScratch& scratch);
// The spiral's state: a direction (1 up, 2 left, 3 down, 4 right) and four bounds over whole
// indices. It runs in laps of four legs, each lap one index wider on every side.
struct SpiralState
{
    int direction = 1;
    int top = -1;
    int left = -1;
    int bottom = 1;
    int right = 1;
    int xi = 0;
    int yi = 0;
};
// Advances the spiral one step; false when it turned at a leg's end instead of moving.
bool StepSpiral(SpiralState& state);
// Advances the spiral one step and returns the canvas point, for canvas W x H and step grid.
[[nodiscard]] QPoint NextSpiralPoint(SpiralState& state, int gridX, int gridY, int canvasWidth,
                                     int canvasHeight);
// Walks the spiral outwards from the canvas centre, its points `step` pixels apart, and gives the
// first point where the probe's footprint fits. The plain walk ends at the first point whose probe
// reaches over a canvas edge; filling the canvas, it steps over such points and ends only after a
// whole lap of them. A blocked cell that a test meets tells how far along the walk's row or column
// the footprint finds no room, and the walk jumps past those points. It lines the probe's
// footprint up as runs first (BuildProbeRuns).
[[nodiscard]] bool FindSpiralFit(Workspace& ws, PlacementScratch& scratch, int step, bool fill,
                                 QPoint& found);
// Lines the probe's footprint up as runs of cells along its rows and along its columns
// (`ProbeRuns`, `ProbeColumnRuns`).
void BuildProbeRuns(PlacementScratch& scratch);
// The same walk for another footprint, given as its runs along rows and along columns, of a probe
// probeW x probeH pixels. Filling, the walk may start at a later lap (where a like word last found
// room) and then walks the laps inside it; foundLap, when given, takes the lap of the point found.
[[nodiscard]] bool FindSpiralFitFor(Workspace& ws, PlacementScratch& scratch,
                                    const std::vector<PlacementScratch::ProbeRun>& rowRuns,
                                    const std::vector<PlacementScratch::ProbeRun>& columnRuns, int probeW,
                                    int probeH, int step, bool fill, QPoint& found, int startLap = 0,
                                    int* foundLap = nullptr);
// A footprint drawn at one size, scaled by `factor` to stand for the word at another: each cell
// becomes the cells its pixels fall into. Close to the footprint drawn at that size, not the same.
// Takes and gives runs along one direction (rows or columns), merged where they meet.
[[nodiscard]] std::vector<PlacementScratch::ProbeRun>
ScaledRuns(const std::vector<PlacementScratch::ProbeRun>& runs, double factor);
// A footprint turned a quarter anticlockwise about its probe's centre (a probe probeW pixels wide,
// cells of cellSize), to stand for the word drawn at 90 degrees less: close to drawing it so, not
// the same. Its runs along columns become the runs along rows and the other way round; the probe's
// width and height swap.
void TurnRuns(const std::vector<PlacementScratch::ProbeRun>& rows,
              const std::vector<PlacementScratch::ProbeRun>& columns, int probeW, int cellSize,
              std::vector<PlacementScratch::ProbeRun>& turnedRows,
              std::vector<PlacementScratch::ProbeRun>& turnedColumns);
// Blocks the footprint at the point of the last successful fit and writes n into the index map.
void MarkPlaced(Workspace& ws, PlacementScratch& scratch, int x, int y, int n);
// The index map's colour for placed word n.
[[nodiscard]] constexpr ArgbColor IndexColor(int n)
{
    return 0xFF000000u + static_cast<ArgbColor>(n % 256) * 65536u +
           static_cast<ArgbColor>((n / 256) % 256) * 256u;
}
// The word number an index map colour names: the inverse of IndexColor (a free cell reads 65535,
// a cell the mask blocks 0).
[[nodiscard]] constexpr int WordNumberOf(ArgbColor pixel)
{
    return static_cast<int>((pixel >> 8) & 0xFFu) * 256 + static_cast<int>((pixel >> 16) & 0xFFu);
}

// The blur radius of the probe for a density, cell size and antialiasing.
[[nodiscard]] int ProbeBlurRadius(int density, int cellSize, bool antialias);
