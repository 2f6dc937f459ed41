/*
 * Rounds off a placement run once its words are placed. It writes the closing lines of the run
 * report from counts the workspace kept during the run, then lets the picture colour the canvas
 * where that is switched on. After that it keeps a copy of the canvas if needed, shows the result,
 * marks the glossel as ready and sets the zoom.
 */
#include "FinishRun.h"

#include "base/Numbers.h"
#include "colour/PictureColours.h"
#include "colour/WordColor.h"
#include "engine/Redraw.h"
#include "engine/ViewerZoom.h"
#include "model/Workspace.h"

#include <algorithm>
#include <utility>

void FinishRun(Workspace& ws)
{
    ws.CloseProgressWindow();
    const int placed = ws.PlacedWords.Count();
    const int amount = std::max(1, ws.Words.Amount);
    // With an amount of 200, 120 words from the first stage and 150 now on the canvas, the second
    // stage reports 30 of 200, that is 15 %.
    if (ws.PlacementStage == 2) {
        // The second stage of a picture-as-mask run adds to the first stage's words: each stage
        // reports its own share, never one sum above 100 %.
        const int added = std::max(0, placed - ws.FirstStagePlaced);
        ws.RunReport.append(QStringLiteral("Ratio of placed words in the second stage: %1")
                                .arg(RoundHalfEven(100.0 * added / amount)) +
                            QStringLiteral("%"));
        ws.RunReport.append(QStringLiteral("Placed words in both stages: %1 (%2 + %3)")
                                .arg(placed)
                                .arg(ws.FirstStagePlaced)
                                .arg(added));
    } else {
        ws.RunReport.append(
            QStringLiteral("Ratio of placed words: %1").arg(RoundHalfEven(100.0 * placed / amount)) +
            QStringLiteral("%"));
    }
    if (ws.Settings.ReadableColours)
        ws.RunReport.append(QStringLiteral("Readable colours: %1 words moved to a contrast of at least 3:1")
                                .arg(ws.ReadableMoved));
    // The time is taken before the picture colours are applied, so their cost is not in it.
    ws.RunReport.append(QString::asprintf("Processed in %3.1f sec.",
                                          static_cast<double>(ws.PlacementStart.elapsed()) / 1000.0));
    // A picture-as-mask run colours its words once, after the second stage has added its own.
    if (PictureColoursOn(ws) && !(ws.Settings.CBAsMask && ws.PlacementStage == 1))
        ApplyPictureColours(ws.Canvas, ws.Picture.Image(),
                            ws.Settings.CBEducat ? ws.Settings.BackEduPanel : ws.Background,
                            !ws.Settings.RadioWhite);
    // The copy is taken after the colouring, so it holds the words in their final colours.
    if (ws.Settings.RBMask1 && !ws.Canvas.IsEmpty())
        ws.EarlierCanvas = std::as_const(ws.Canvas).Image();
    ShowNewGlossel(ws);
    ws.GlosselReady = true;
    SetZoom(ws);
}
