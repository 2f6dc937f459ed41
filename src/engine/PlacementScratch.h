#pragma once
// The placement's scratch: the probe a word is drawn into alone, its footprint as cells and as
// runs, the grid's blocked cells as bits, where the last fit lay, and the order the words are
// tried in. Each placement holds its own, so that two layouts (Start's and the live glossel's)
// never share one.

#include "base/Raster.h"

#include <cstdint>
#include <vector>

struct PlacementScratch
{
    Raster Probe;
    std::vector<int> PlacementOrderList;   // positions 1..Amount in the order they are tried
    std::vector<long long> PlacementAreas; // text areas by position at the base size of the order
    struct ProbePoint
    {
        int column;
        int row;
    };
    std::vector<ProbePoint> ProbePoints;
    std::vector<std::uint8_t> ProbeInk; // the probe's ink after the blur, one byte per pixel
    // The probe's pixels: one buffer that only grows, so that drawing the next word does not map
    // fresh memory and touch it in page by page.
    std::vector<std::uint32_t> ProbePixels;
    // The footprint again as runs of ink cells along its rows and along its columns, for the fit
    // test, and the grid's blocked cells as bits, 64 to a word, by rows and again by columns, kept
    // in step with the grid (the grid picture's cache key tells when something else changed it).
    // A test over runs and words reads a row or column of cells at once instead of cell by cell,
    // and a blocked cell it meets tells how far along that row or column the footprint cannot lie.
    struct ProbeRun
    {
        int row;  // the row (of a column run: the column)
        int from; // first column (of a column run: first row)
        int to;   // one past the last
    };
    std::vector<ProbeRun> ProbeRuns;
    std::vector<ProbeRun> ProbeColumnRuns;
    struct BlockedBits
    {
        std::vector<std::uint64_t> bits;
        std::vector<std::uint64_t> columns;   // the same bits by columns
        int width = 0, height = 0, words = 0; // cells across, down, and words per row
        int columnWords = 0;                  // words per column
        qint64 key = -1;                      // the grid picture's cache key the bits match
    };
    BlockedBits OccupancyBits;
    int LastFitX = 0; // grid cell of the probe's top-left at the last fit
    int LastFitY = 0;
    int BendOffsetX = 0;
    int BendOffsetY = 0;
};
