#pragma once
// Word sizes: nine curves that run from the base size at the most frequent word down to the
// smallest size at the last word of the run.

struct Workspace;

// The size in points before the font size factor, for base size s, size range r (1..5), size
// method (0..8) and word position i (1 = most frequent).
[[nodiscard]] float WordSize(Workspace& ws, int s, int r, int method, int i);
// The size word i is measured, drawn and recorded with: the curve times the factor, or the size
// typed into the overview grid with "Use edited values".
[[nodiscard]] int FontSizeForWord(Workspace& ws, int i);
// "Override amount": toggles the menu item and sets the amount bar's maximum to match.
void OverrideAmount(Workspace& ws);
