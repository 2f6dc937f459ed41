#pragma once
// Shape masks: the mask list, loading the selected mask for the preview and the run, fitting it
// to the canvas proportions, the quarter turn of " Rotate paper" and the nearest-pixel scaling to
// the grid; the mask editor's operations (pen strokes, reset, load, undo, save); and the masks
// derived from an opened picture (its alpha channel, its edges and its dark parts).
//
// The editor's picture is the drawn mask (`DrawnMask`, the last entry of the mask list). Every
// change to it is stored as "m_OnTheFly.jpg" in the masks folder, which lives until the program
// ends. The window only forwards pen strokes and clicks to the functions below and shows
// `DrawnMask` and `MaskPreview`.

#include "base/Raster.h"
#include "base/TextFile.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>

struct Workspace;

// ---- Scaling and framing (the canvas set-up)

// Scales in place with nearest-pixel sampling; the result is opaque.
void ResampleBitmap32(Raster& bitmap, int width, int height);
// Pads the mask with black to the proportions of the canvas (W x H).
void FitMaskToFrame(Raster& mask, int canvasWidth, int canvasHeight);
// Turns the mask a quarter turn inside its own frame; the side bands become black.
void RotateMask(Raster& mask);
// Reads a mask picture (opaque 24-bit colour). With an ANSI canvas during a run the picture's
// frame is first changed to the canvas proportions, centred, the added band black.
[[nodiscard]] bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file);
// The same for a canvas of the given size (the ANSI framing applies when canvasWidth > 0).
[[nodiscard]] bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file, int canvasWidth,
                                   int canvasHeight);

// ---- The mask list

// The mask files of the masks folder ("m_*.jpg", then "o_*.jpg"), names without extension.
[[nodiscard]] QStringList ListMaskFiles(const QString& masksFolder);
// Fills the mask names from the masks folder and selects "no mask".
void ListMasks(Workspace& ws);
// M: the index of the drawn mask, the mask list's last entry.
[[nodiscard]] int DrawnMaskIndex(const Workspace& ws);
// The entries of the mask list: "No mask", the mask names, "Drawn mask".
// The name a person reads for a mask file's name: "m_LightBulb" is "Light bulb", "o_MyStar" is
// "My star" (the prefix says only where the mask came from).
[[nodiscard]] QString MaskDisplayName(const QString& fileName);
[[nodiscard]] QStringList MaskBoxItems(const Workspace& ws);
// The file that stores the drawn mask, "m_OnTheFly.jpg" in the masks folder.
[[nodiscard]] QString DrawnMaskFile(const Workspace& ws);
// The file of mask list entry 1..M-1; empty for any other index.
[[nodiscard]] QString MaskFileOf(const Workspace& ws, int index);

// ---- Loading the selected mask

struct MaskLoaded
{
    bool none = false; // no mask: entry 0, or the drawn mask with nothing drawn
    QString file;      // the file that was read (empty for the editor's picture and for no mask)
};
// The mask of entry index as the preview and the run take it. The drawn mask is the editor's
// picture, else its stored file; with neither it is "no mask". A file that cannot be read leaves
// target alone; its error's text is the message that names the file. With canvasWidth > 0 an
// ANSI canvas frames the mask during a run.
[[nodiscard]] Result<MaskLoaded> LoadMaskOfEntry(const Workspace& ws, int index, Raster& target,
                                                 int canvasWidth = 0, int canvasHeight = 0);
// Selecting entry index of the mask list (SizeShapeChange with the mask list as sender): the mask
// bitmap and the preview show it; entry 0 empties the preview. An unreadable file is said in a
// message that names it.
Result<MaskLoaded> SelectMask(Workspace& ws, int index);

// ---- The mask editor

// The pen: white for " Draw" with "Mask 1", grey 808080 with "Mask 2", black for " Erase".
[[nodiscard]] ArgbColor MaskPenColour(bool erase, bool maskTwo);
// The image point under the mouse: (mouse - where the image's top-left lies in the view) / zoom,
// zoom in per cent.
[[nodiscard]] QPoint MaskImagePoint(QPointF mouse, QPointF imageOrigin, double zoomPercent);
// A stroke begins: the drawn mask is selected, an undo step is kept, the pen (PenThickBar wide,
// coloured by erase and RBMask2) is put down at the image point. An empty editor starts black.
void BeginMaskStroke(Workspace& ws, QPoint imagePoint, bool erase);
// While a stroke is on, a line to the image point.
void ContinueMaskStroke(Workspace& ws, QPoint imagePoint);
// The stroke ends: the drawn mask is stored, shown in the preview and selected.
void EndMaskStroke(Workspace& ws);
// "Reset mask": the editor's picture becomes black (an undo step is kept), is stored and
// becomes the mask bitmap and the preview.
void ResetMask(Workspace& ws);
// "Load mask": the picture file becomes the editor's picture in the normal form (black margins),
// is stored, and the drawn mask is selected. False, with a message, when it cannot be read.
bool LoadMaskFile(Workspace& ws, const QString& path);
// Double click on the preview: the selected mask into the editor, in the normal form.
void EditSelectedMask(Workspace& ws);
// Takes back the editor's last change; false when there is none.
bool UndoMask(Workspace& ws);
// Stores the editor's picture as "m_OnTheFly.jpg" (nothing when the editor is empty).
Result<void> StoreDrawnMask(Workspace& ws);
// The same after each change of the editor: a file that cannot be written is said in the one
// error box for unwritable files, and the editor keeps its picture.
void KeepDrawnMask(Workspace& ws);

// A mask name as typed by a person: a plain file name in the masks folder. Gives the file name
// with ".jpg" (and "m_" in front unless it begins "m_" or "o_", so that the list shows it), or an
// refusal (BadData) with the reason when it holds a folder separator or "..".
[[nodiscard]] Result<QString> MaskFileNameFor(const QString& name);
// "Save mask": writes the editor's picture as a JPEG mask file of that name in the masks folder,
// lists the masks again and selects the saved one; the path written. A refused name or a failed
// write shows a message and changes nothing.
Result<QString> SaveMask(Workspace& ws, const QString& name);

// ---- Masks from a picture

// A mask from the image's alpha channel (opaque white), in the normal form with black margins.
void MaskFromAlpha(Raster& target, const QImage& image);
// Derives the two picture masks and their preview from the picture opened last, read again from
// its file: the first is white along its thickened edges, the second white in its dark parts
// (darker than GrayPointBar) away from the edges. False when there is no picture to read.
bool MakePictureMasks(Workspace& ws);
// True when the picture masks exist.
[[nodiscard]] bool PictureMasksReady(const Workspace& ws);
// The mask steps of opening a picture: a picture with transparency gives the drawn mask from its
// alpha (selected), the picture masks are derived, and the drawn mask is stored.
void PictureOpenedForMasks(Workspace& ws);
// " As mask" ticked: the picture-mask preview becomes the editor's picture, is stored and shown,
// and the drawn mask is selected. Does nothing (false) without picture masks.
bool TakePictureMaskAsDrawn(Workspace& ws);
// Releasing "50% Graypoint": the picture masks again at the new threshold, then TakePictureMaskAsDrawn.
void RemakePictureMasksAtGrayPoint(Workspace& ws);
