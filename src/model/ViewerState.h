#pragma once
// The viewer's side of a glossel: the picture it shows (the canvas after a run or a redraw, with
// filled selections and recoloured words on top), its undo steps, the word under the mouse, the
// zoom and the panning. The desktop program reports the client size and the held keys; the zoom
// and editing decisions that read them are the core's, so that a test can make them without a window.

#include "base/Raster.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <deque>

// One step the viewer can go back to: the picture before a selection was filled with a word,
// and the placed words and index map that went with it.
struct ViewerUndoStep
{
    QString caption; // the word that was filled in
    QImage picture;
    QImage indexMap;
    int placedCount = 0;
};

struct ViewerState
{
    Raster Picture;
    std::deque<ViewerUndoStep> UndoSteps; // the last one is undone first
    int SelectedWord = 0;                 // the placed word under the mouse while the fact box shows
    bool EditMode = false;                // Ctrl held over the main window
    bool FactBoxShown = false;            // Alt held
    bool EditPanelVisible = false;        // EditPanel together with RedrawBtn
    int ClientWidth = 0;                  // the viewer's client area
    int ClientHeight = 0;
    double FitZoom = 1.0; // the factor at which the whole picture fits
    int Zoom = 20;        // per cent, as ZoomBar says
    bool Panning = false;
    QPoint PanScroll; // the scroll position and mouse point where panning began
    QPoint PanMouse;
};
