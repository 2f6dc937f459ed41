#pragma once
// What a layout makes: the canvas and its geometry, the grid of blocked cells, the index map, the
// placed words and bend characters, and the run's report. A layout made elsewhere (the live
// glossel's) hands this part back whole.

#include "base/Colors.h"
#include "base/Raster.h"
#include "model/PlacedWord.h"

#include <QImage>
#include <QStringList>

struct GlosselState
{
    // Canvas geometry of the last run
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    int GridX = 1;
    int GridY = 1;
    int CellSize = 2;
    PackedColor Background = PackRgb(255, 255, 255);

    // Work rasters
    Raster Canvas;
    // The glossel of the last run on the first mask, kept for a run that fills the grey band: it
    // goes on from this picture.
    QImage EarlierCanvas;
    Raster Mask;
    Raster Occupancy;
    Raster IndexMap;

    // Placed words
    PlacedList PlacedWords;
    PlacedList BendCharacters;
    int BendCharactersTotal = 0;

    bool GlosselReady = false;
    int RunFont = 0;       // the font index the last placement placed its words in
    int ReadableMoved = 0; // the words whose colour " Readable colours" moved in the last run
    QStringList RunReport;
    // How truly the last run's sizes tell the counts: the words drawn below their curve size, by
    // how much (shares of the curve size, in per cent), and the words left out.
    struct SizeFidelity
    {
        int placed = 0;
        int belowCurve = 0;
        int medianShrinkPercent = 0;
        int largestShrinkPercent = 0;
        int leftOut = 0;
    } LastSizeFidelity;
};
