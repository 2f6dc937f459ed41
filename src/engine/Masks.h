#pragma once
// Shape masks as the canvas set-up prepares them: loading, fitting to the canvas proportions,
// the quarter turn of " Rotate paper" and the nearest-pixel scaling to the grid.

#include "base/Raster.h"

#include <QString>
#include <QStringList>

struct Workspace;

// Scales in place with nearest-pixel sampling; the result is opaque.
void ResampleBitmap32(Raster& bitmap, int width, int height);
// Pads the mask with black to the proportions of the canvas (W x H).
void FitMaskToFrame(Raster& mask, int canvasWidth, int canvasHeight);
// Turns the mask a quarter turn inside its own frame; the side bands become black.
void RotateMask(Raster& mask);
// Reads a mask picture (opaque 24-bit colour). With an ANSI canvas during a run the picture's
// frame is first changed to the canvas proportions, centred, the added band black.
[[nodiscard]] bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file);
// The mask files of the masks folder ("m_*.jpg" and "o_*.jpg"), names without extension, sorted.
[[nodiscard]] QStringList ListMaskFiles(const QString& masksFolder);
