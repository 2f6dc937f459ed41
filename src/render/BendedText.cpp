#include "BendedText.h"

#include "model/Workspace.h"
#include "render/WordDrawing.h"

void DrawBendedWord(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees)
{
    // The curves (circle, wave, parabola, crossword) come with their own drawing routines; until
    // then a bended word is drawn straight at its angle, so every caller already goes through here.
    target.font.face = ws.FontName(fontIndex);
    DrawWord(target, text, angleDegrees * 10.0f, static_cast<float>(x), static_cast<float>(y),
             ws.CurrentWordStyle());
}
