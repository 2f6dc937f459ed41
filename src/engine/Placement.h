#pragma once
// Placing the words of a run on the canvas.

struct Workspace;

// Places the selected words, then finishes the run (FinishRun).
void PlaceWords(Workspace& ws);
