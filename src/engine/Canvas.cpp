#include "Canvas.h"

#include "engine/Workspace.h"

#include <algorithm>

namespace {

constexpr int kMetricLengths[9] = {618, 877, 1236, 1754, 2480, 3508, 4961, 7024, 9930};
constexpr int kAnsiLengths[9] = {638, 825, 1275, 1650, 2550, 3300, 5100, 6600, 10200};

} // namespace

PaperSize PaperSizeFor(int series, int step)
{
    const int p = std::clamp(step, 1, 8);
    const int* lengths = series == 1 ? kAnsiLengths : kMetricLengths;
    return {lengths[p], lengths[p - 1]};
}

QString PaperName(int series, int step)
{
    static const char* const kMetric[8] = {"A6", "A5", "A4", "A3", "A2", "A1", "A0", "2A0"};
    static const char* const kAnsi[8] = {"Quarter A", "Half A", "ANSI A", "ANSI B",
                                         "ANSI C",    "ANSI D", "ANSI E", "Double E"};
    const int p = std::clamp(step, 1, 8);
    return QString::fromLatin1(series == 1 ? kAnsi[p - 1] : kMetric[p - 1]);
}

void SetFontSize(Workspace& ws)
{
    ws.BaseSize = ws.Settings.FontSizeBoxValue();
    ws.StyleBold = ws.Settings.BoldBtn;
    ws.StyleItalic = ws.Settings.ItalicBtn;
    ws.AntialiasText = ws.Settings.AliasBtn;
}

void SetUpCanvas(Workspace& ws)
{
    // A plain canvas of the selected paper size: masks, the density grid and the background rule
    // arrive with the placement.
    const PaperSize paper = PaperSizeFor(ws.Settings.CBMetric, ws.Settings.CanvasSizeBar);
    ws.CanvasWidth = paper.width;
    ws.CanvasHeight = paper.height;
    ws.FontSizeFactor = static_cast<float>(ws.Settings.FontSizeBar) / 20.0f;
    ws.GridX = 1;
    ws.GridY = 1;
    ws.Background = PackRgb(255, 255, 255);
    ws.Canvas.SetSize(paper.width, paper.height);
    ws.Canvas.Clear(PackedToArgb(ws.Background));
    ws.RunReport.append(QString::asprintf("Paper factor: %3.2f", 1.0));
    ws.RunReport.append(QString::asprintf("Dimensions: %d x %d", paper.width, paper.height));
    ws.RunReport.append(QString::asprintf("Grid: %d x %d", ws.GridX, ws.GridY));
}
