#include "Redraw.h"

#include "base/ScopedFlag.h"
#include "colour/WordColor.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"

#include <algorithm>
#include <optional>

void DrawPlacedWord(Workspace& ws, Raster& target, const TPlaced& placed, PackedColor color)
{
    target.font.face = ws.FontName(placed.FontIndex);
    target.font.sizePoints = placed.Size;
    target.font.color = color;
    if (ws.Settings.BendBox)
        DrawBendedWord(ws, target, placed.X, placed.Y, placed.Word, placed.FontIndex, placed.Angle);
    else
        DrawWord(target, placed.Word, placed.Angle * 10.0f, static_cast<float>(placed.X),
                 static_cast<float>(placed.Y), ws.CurrentWordStyle());
}

void ColourBendCharacters(Workspace& ws, int i, PackedColor color)
{
    const int count = ws.PlacedWords.Count();
    if (i < 1 || i > count)
        return;
    // A word's characters run up to the next word's first one; the last word's up to the total
    // the placement remembered. Words restored from a raw data file have no character records.
    const int first = ws.PlacedWords[i].FirstBendChar;
    if (first < 1)
        return;
    const int last = std::min(ws.BendCharacters.Count(),
                              i < count ? ws.PlacedWords[i + 1].FirstBendChar - 1 : ws.BendCharactersTotal);
    for (int k = first; k <= last; ++k)
        ws.BendCharacters[k].Color = color;
}

void RedrawGlossel(Workspace& ws, RedrawSender sender)
{
    if (!ws.GlosselReady || ws.RedrawBusy || ws.Settings.PictureBox)
        return;
    const ScopedFlag busy(ws.RedrawBusy);
    std::optional<ScopedFlag> keep;
    if (sender == RedrawSender::RedrawBtn)
        keep.emplace(ws.KeepPlacement);

    // " No colours" draws black words on white in a redraw as in the run, never on a dark panel.
    ws.Background = BackgroundColor(ws, true);
    if (!ws.KeepPlacement)
        ws.ReadableMoved = 0;
    ws.Canvas.SetSize(ws.CanvasWidth, ws.CanvasHeight);
    ws.Canvas.Clear(PackedToArgb(ws.Background));
    // A bended glossel's characters are recorded again as they are drawn: each word's characters
    // take its colour, and the list matches the picture also after a raw data file was read
    // (which holds no characters) or the curve changed since the run.
    if (ws.Settings.BendBox) {
        ws.BendCharacters.Clear();
        ws.BendCharactersTotal = 0;
    }
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        TPlaced& placed = ws.PlacedWords[i];
        if (!ws.KeepPlacement)
            placed.Color = WordColor(ws, i);
        if (ws.Settings.BendBox) {
            ws.Canvas.font.face = ws.FontName(placed.FontIndex);
            DrawAndRecordBendedWord(ws, ws.Canvas, i);
        } else {
            DrawPlacedWord(ws, ws.Canvas, placed, placed.Color);
        }
    }
    ShowInViewer(ws, ws.Canvas);
}

void ShowInViewer(Workspace& ws, const Raster& picture)
{
    ws.Viewer.Picture = picture;
    ws.host.ShowPicture(picture.Image());
}

void ShowNewGlossel(Workspace& ws)
{
    ws.Viewer.UndoSteps.clear();
    ws.Viewer.SelectedWord = 0;
    ShowInViewer(ws, ws.Canvas);
}
