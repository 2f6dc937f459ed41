#pragma once
// The generation run: the Start command and its variants, from counting to the finished glossel.

struct Workspace;

// The Start command. Does nothing while a run is under way.
void Starting(Workspace& ws);
// One glossel from the first CustomBar recent text files, each with its own personal colour.
void RunMultipleSources(Workspace& ws);
// The second stage of a picture-as-mask run.
void RunMaskSecondStage(Workspace& ws);
// Fills positions 1 to Amount (+1) of the word arrays from the word entries, most frequent first.
// Returns the number of positions filled.
int SelectWords(Workspace& ws);
// Writes the overview grid for the positions filled, reading back edited sizes first.
void PrepareOverviewGrid(Workspace& ws, int filled);
