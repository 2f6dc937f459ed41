#pragma once
// The canvas of a run: its size from the paper table, the grid, the background.

#include <QString>

#include <map>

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

// The mask grid's step in pixels for a base size, density, size range and paper step.
[[nodiscard]] int GridStep(int baseSize, int density, int sizeRange, int paperStep);
// Fixes the canvas size, the grid, the background colour and the scaled mask; appends the paper
// factor, dimensions and grid to the run report. False, after a message naming the file, when the
// selected mask file cannot be read: then nothing has changed and the run ends there.
bool SetUpCanvas(Workspace& ws);
// The captions of the size and shape sliders, by setting (field name -> text), and the paper's
// measures under ShownName(Shown::PaperSize).
[[nodiscard]] std::map<QString, QString> SizeShapeLabels(const Workspace& ws);
// Refreshes the size and shape labels and switches " Random angle" off below 10 degrees.
void SizeShapeChange(Workspace& ws);
// Records the base font size and the style flags.
void SetFontSize(Workspace& ws);
