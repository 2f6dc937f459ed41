#include "Placement.h"

#include "engine/Run.h"
#include "engine/Workspace.h"

void PlaceWords(Workspace& ws)
{
    // Until the packing search arrives the canvas stays empty: no word is placed.
    if (ws.PlacementStage == 1)
        ws.PlacedWords.Clear();
    ws.PlacementStart.start();
    FinishRun(ws);
}
