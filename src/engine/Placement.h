#pragma once
// Placing the words of a run: each word is drawn alone into a probe, and a rectangular spiral
// walks outwards from the canvas centre until the probe's footprint covers no blocked cell.

#include <QPoint>

struct Workspace;

// Places the selected words, then finishes the run (FinishRun).
void PlaceWords(Workspace& ws);
// "Force 100%": the factor for the base size of the next pass after placing `placed` of `amount`.
[[nodiscard]] float ForcePassRatio(int placed, int amount);
// Whether try number k lays its word vertically.
[[nodiscard]] bool ChooseVertical(const Workspace& ws, int k);

// The spiral's state: a direction and four bounds over whole cell indices.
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
// Advances the spiral one step and returns the canvas point, for canvas W x H and step grid.
[[nodiscard]] QPoint NextSpiralPoint(SpiralState& state, int gridX, int gridY, int canvasWidth, int canvasHeight);
