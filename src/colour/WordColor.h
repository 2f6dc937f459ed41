#pragma once
// The colour of a word and the background colour of a glossel.

#include "base/Colors.h"

struct Workspace;

// The colour of the word at position rank.
[[nodiscard]] PackedColor WordColor(Workspace& ws, int rank);
// The background colour of a glossel; inRun applies the run's own rule for " No colours".
[[nodiscard]] PackedColor BackgroundColor(const Workspace& ws, bool inRun);
