#include "WordColor.h"

#include "engine/Workspace.h"

PackedColor BackgroundColor(const Workspace& ws, bool inRun)
{
    const GenerationSettings& s = ws.Settings;
    PackedColor color = s.ColorBox ? s.BackShape : s.BackPanel;
    if (s.PictureBox && s.RadioBlack)
        color = PackRgb(0, 0, 0);
    if (s.PictureBox && s.RadioWhite)
        color = PackRgb(255, 255, 255);
    if (inRun && s.CBNoCols)
        color = PackRgb(255, 255, 255);
    return color;
}

PackedColor WordColor(Workspace& ws, int rank)
{
    // A small set of strong colours, walked by rank, until the palettes arrive; a colour equal to
    // the background is skipped.
    static constexpr PackedColor kColors[] = {
        PackRgb(192, 57, 43),  PackRgb(41, 128, 185), PackRgb(39, 174, 96),  PackRgb(142, 68, 173),
        PackRgb(211, 84, 0),   PackRgb(22, 160, 133), PackRgb(44, 62, 80),   PackRgb(243, 156, 18),
        PackRgb(127, 140, 141), PackRgb(231, 76, 60),
    };
    constexpr int kCount = static_cast<int>(sizeof(kColors) / sizeof(kColors[0]));
    if (ws.Settings.CBNoCols)
        return PackRgb(0, 0, 0);
    const PackedColor background = ws.Background;
    for (int step = 0; step < kCount; ++step) {
        const PackedColor color = kColors[(rank + step) % kCount];
        if (color != background)
            return color;
    }
    return PackRgb(0, 0, 0);
}
