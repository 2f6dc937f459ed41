#pragma once
// Words that follow a curve, drawn character by character.

#include "base/Raster.h"

#include <QString>

struct Workspace;

// Draws a word along the curve chosen by the bend radio boxes, starting at (x, y).
void DrawBendedWord(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees);
