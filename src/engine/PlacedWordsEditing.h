#pragma once
// Working on a finished glossel word by word, without a new placement: the fact box that names
// the word under the mouse, recolouring that word, filling an empty area chosen in the viewer with
// a word that fits it, and undoing such a fill. The desktop program forwards its mouse and key
// events here and shows what comes back.

#include "base/Colors.h"
#include "render/WordDrawing.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

struct Workspace;
struct ViewerUndoStep;
struct TPlaced;
class Raster;

// Where the picture lies in the viewer when a mouse event comes: the view's scroll position, the
// offset of the picture in the client area (when it is smaller than the view), the zoom in per
// cent and the client size.
struct ViewerView
{
    int scrollX = 0;
    int scrollY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int zoom = 100;
    int clientWidth = 0;
    int clientHeight = 0;
};

// The number of the placed word at a canvas point, read from the index map (one pixel per
// occupancy cell): 65535 for a free cell, 0 for a cell the mask blocks or a point off the map.
[[nodiscard]] int WordNumberAtCanvasPoint(const Workspace& ws, double x, double y);
// The same for a client point of the viewer.
[[nodiscard]] int WordNumberAt(const Workspace& ws, const ViewerView& view, QPoint mouse);
// The placed word with that number, or nothing for a free cell or a number beyond the list.
// Number 0 gives the list's empty element 0.
[[nodiscard]] const TPlaced* PlacedWordOf(const Workspace& ws, int wordNumber);
// FactLbl's text for a word number: "  56 pt: word    ", or "   . . .    " beyond the list.
[[nodiscard]] QString FactText(const Workspace& ws, int wordNumber);
// The fact box's top-left: below and right of the mouse, or above or left of it in the last
// third of the client area.
[[nodiscard]] QPoint FactBoxPosition(QPoint mouse, QSize box, int clientWidth, int clientHeight);

struct FactBox
{
    int word = 0; // the word number under the mouse
    QString text; // FactLbl's caption
    QRect box;    // where the fact box goes, sized to its text
};
// A mouse move over the viewer while a glossel exists: names the word under the mouse in FactLbl,
// and while the fact box is shown (Alt held) selects it and names it in EditLbl. The box is as
// wide as the text in labelFont and boxHeight high.
FactBox ShowFact(Workspace& ws, const ViewerView& view, QPoint mouse, const QFont& labelFont, int boxHeight);

// Gives the selected word a new colour: it is drawn again over the viewer's picture in that
// colour, and its record (and the records of its characters) take the colour, so the next redraw
// keeps it. Does nothing without a glossel, while RedrawBusy is set, while " Use colors from
// picture" is on or without a selected word. True when the word was drawn.
bool RecolourWord(Workspace& ws, PackedColor color);
// The mouse over the edit panel's colour row (EditImg, as EditColourRow draws it) at point: with
// Ctrl held and a word selected, the word takes the colour under the mouse.
bool PickColourFromEditRow(Workspace& ws, const Raster& editImg, QPoint point, bool ctrlHeld);
// The edit button: shows or hides the edit panel and the redraw button together; their visibility.
bool ShowEditPanel(Workspace& ws);

// The correction that centres a word's ink rather than its box: drawn in black at angle 0 on a
// white raster of exactly its text size, the empty columns and rows around the ink give it.
[[nodiscard]] QPoint InkOffset(const Raster& target, bool vertical, const QString& word,
                               const WordStyle& style);

// An empty area's rectangle as its four edges (width = right - left).
struct EdgeRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
};
// The seed rectangles of an area of w x h: a grid of 3 by at least 8 seeds along the longer side,
// each a 3 x 3 square about its point.
[[nodiscard]] std::vector<EdgeRect> SeedRectangles(int w, int h);
// Grows a seed until each edge has met 10 pixels that are not the background (or the border).
[[nodiscard]] EdgeRect GrowRectangle(const Raster& area, ArgbColor background, EdgeRect seed);
// The largest empty rectangle of the area, grown from every seed.
[[nodiscard]] EdgeRect LargestEmptyRectangle(const Raster& area, ArgbColor background);

enum class FillResult
{
    Filled,
    TooSmall,    // the selection or its empty area is below the least size; the message was shown
    NoWordFits,  // no word fits at 4 points or more; nothing was drawn
    NotPossible, // no glossel or no words to fill with
};
struct FillOutcome
{
    FillResult result = FillResult::NotPossible;
    int position = 0; // the word list position chosen
    QString word;
    int size = 0; // points
    bool vertical = false;
    QPoint centre; // canvas point the word was drawn at
};
// Fills the selected rectangle (x1, y1)-(x2, y2) of the viewer's picture, in picture pixels, with
// the word whose shape fits its largest empty area best, at the largest size that fits (at most
// the base size), and adds it to the placed words. The viewer keeps an undo step of it.
FillOutcome FillSelection(Workspace& ws, int x1, int y1, int x2, int y2);

// A mouse button released in the viewer: panning ends, and in edit mode the selection (when the
// rectangle selection left one) is filled.
FillOutcome EndViewerPan(Workspace& ws, const QRect* selection);

inline constexpr int kViewerUndoLimit = 10;
// The viewer's picture, the index map and the number of placed words as an undo step.
[[nodiscard]] ViewerUndoStep ViewerUndoStepOf(const Workspace& ws, const QString& caption);
// Keeps such a step.
void SaveViewerUndo(Workspace& ws, const QString& caption);
// The confirmation text of an undo step: [messages] 41: "caption". and [messages] 42 below.
[[nodiscard]] QString UndoConfirmationText(const Workspace& ws, const QString& caption);
// Ctrl+Z over the viewer: asks first when " Ask for undo confirmation" is on, then brings back the
// picture of the last step, drops the word it added and forgets the other steps. True when
// something was undone.
bool UndoViewer(Workspace& ws);
// The caption of the step Ctrl+Z would undo; empty when there is none.
[[nodiscard]] QString LastViewerUndoCaption(const Workspace& ws);
// The undo itself, without asking (the window has asked already).
bool RestoreViewerUndoStep(Workspace& ws);
