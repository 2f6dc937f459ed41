#pragma once
// Drawing a finished glossel again from its placed words, without a new placement: the redraw
// button, the colour controls and the raw-data load all come through here. Also the one way a
// glossel reaches the viewer, so the viewer's picture and its undo steps stay with the glossel.

#include "base/Colors.h"

struct Workspace;
struct TPlaced;
class Raster;

// Who asked for the redraw: the redraw button keeps every word's recorded colour; a colour
// control (or a load, which sets KeepPlacement itself) lets each word take WordColor of its number.
enum class RedrawSender
{
    Other,
    RedrawBtn,
};

// Draws the glossel again on a canvas of the last run's size, in the background colour of the
// current controls, and shows it. Does nothing before a glossel exists, while RedrawBusy is set or
// while " Use colors from picture" is on.
void RedrawGlossel(Workspace& ws, RedrawSender sender = RedrawSender::Other);

// Draws one placed word on target in the given colour, with its font, size, position and angle:
// along its curve with " Activate character bending" on, straight otherwise.
void DrawPlacedWord(Workspace& ws, Raster& target, const TPlaced& placed, PackedColor color);
// Gives the character records of placed word i (bended words) the colour.
void ColourBendCharacters(Workspace& ws, int i, PackedColor color);

// Shows the target in the viewer as the viewer's picture.
void ShowInViewer(Workspace& ws, const Raster& picture);
// Shows a new glossel (a finished run, a restored raw data file): the canvas becomes the viewer's
// picture, and undo steps of an earlier glossel are dropped, since they would bring its picture
// back over this one's placed words.
void ShowNewGlossel(Workspace& ws);
