#pragma once
// Colours from a picture: opening the picture, and at the end of a run letting it colour the
// words, which were drawn white on black (" Black") or black on white (" White").

#include "base/Result.h"
#include "base/Colors.h"
#include "base/Raster.h"

#include <QImage>
#include <QRect>
#include <QString>

struct Workspace;

// The filter of the picture dialog (OpenPictureDialog).
[[nodiscard]] QString PictureDialogFilter();

// The loading part of OpenPicture: the file becomes the picture (kept with its alpha channel,
// noted in PictureHasAlpha), " Use colors from picture" becomes available (it is not switched
// on) and " As mask" is switched off. A file that cannot be read changes nothing.
Result<void> OpenPicture(Workspace& ws, const QString& path);

// Where a picture of pictureSize lands when fitted, centred, into a W x H canvas.
[[nodiscard]] QRect FitPictureRect(int canvasWidth, int canvasHeight, int pictureWidth, int pictureHeight);
// The picture fitted (bilinear) and centred on a W x H picture filled with the fill colour.
[[nodiscard]] QImage FittedPicture(const QImage& picture, int canvasWidth, int canvasHeight,
                                   PackedColor fill);
// One canvas pixel's colour from the picture pixel p and the canvas pixel's red channel v.
[[nodiscard]] ArgbColor PictureColourPixel(ArgbColor picturePixel, int v, bool blackMode);
// After the run: the word pixels of the canvas take the fitted picture's colours; the background
// stays black (" Black") or white (" White"), and words outside the picture take the fill colour.
void ApplyPictureColours(Raster& canvas, const QImage& picture, PackedColor fill, bool blackMode);
