#pragma once
// The canvas of a run: its size from the paper table, the grid, the background.

#include <QString>

struct Workspace;

struct PaperSize
{
    int width = 0;
    int height = 0;
};

// The canvas size in pixels of paper step 1..8 of the series (0 metric, 1 ANSI); landscape.
[[nodiscard]] PaperSize PaperSizeFor(int series, int step);
// The paper's name ("A5", "Half A", ...).
[[nodiscard]] QString PaperName(int series, int step);

// Fixes the canvas size and clears the canvas; appends the size lines to the run report.
void SetUpCanvas(Workspace& ws);
// Records the base font size and the style flags.
void SetFontSize(Workspace& ws);
