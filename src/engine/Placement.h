#pragma once
// Placing the words of a run: each word is drawn alone into a probe, and a rectangular spiral
// walks outwards from the canvas centre until the probe's footprint covers no blocked cell.

#include "model/Workspace.h"

#include <vector>

// Places the selected words, then finishes the run (FinishRun).
void PlaceWords(Workspace& ws);
// The status bar's "Placed words: n/amount (p%)", in the current language; without counts, those
// of the glossel in hand (a change of language writes it again).
void ShowPlacedCount(Workspace& ws, int placed, int amount);
void ShowPlacedCount(Workspace& ws);
// "Force 100%": the factor for the base size of the next pass after placing `placed` of `amount`.
[[nodiscard]] float ForcePassRatio(int placed, int amount);
// Whether try number k lays its word vertically.
[[nodiscard]] bool ChooseVertical(const Workspace& ws, int k);
// How truly the sizes tell the counts: of the words drawn at `drawn` points whose curve gave them
// `curve` points, those below their curve size, the median and largest shrink, and `leftOut`.
[[nodiscard]] GlosselState::SizeFidelity MeasureSizeFidelity(const std::vector<int>& drawn,
                                                             const std::vector<int>& curve, int leftOut);
// The status bar's size fidelity line, in the current language.
[[nodiscard]] QString SizeFidelityText(const Workspace& ws, const GlosselState::SizeFidelity& fidelity);
