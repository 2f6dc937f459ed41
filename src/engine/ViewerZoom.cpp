/*
 * Zoom passes through Settings.ZoomBar in whole per cent: SetZoom and the buttons write it, then
 * ViewerZoom bounds it, copies it to Viewer.Zoom and tells the host. Panning keeps the scroll and
 * mouse positions of the press, and ViewerPanScroll works from those.
 */
#include "ViewerZoom.h"

#include "base/Numbers.h"
#include "model/Workspace.h"

#include <algorithm>

double FitZoomFor(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    if (clientWidth <= 0 || clientHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return 1.0;
    // An 800 x 600 area and a 1600 x 1000 picture give min(0.5, 0.6) x 0.98 = 0.49, bar position
    // 49.
    return std::min(static_cast<double>(clientWidth) / pictureWidth,
                    static_cast<double>(clientHeight) / pictureHeight) *
           0.98;
}

int ZoomBarFor(double factor)
{
    return std::clamp(RoundHalfEven(factor * 100.0), kZoomBarMin, kZoomBarMax);
}

QString ZoomLabelText(int percent)
{
    return QString::number(percent) + QStringLiteral("%");
}

void SetZoom(Workspace& ws)
{
    const ViewerState& v = ws.Viewer;
    if (v.ClientWidth <= 0 || v.ClientHeight <= 0 || ws.CanvasWidth <= 0 || ws.CanvasHeight <= 0)
        return;
    ws.Viewer.FitZoom = FitZoomFor(v.ClientWidth, v.ClientHeight, ws.CanvasWidth, ws.CanvasHeight);
    ws.Settings.ZoomBar = ZoomBarFor(ws.Viewer.FitZoom);
    ViewerZoom(ws);
}

void ViewerZoom(Workspace& ws, ZoomSender sender)
{
    switch (sender) {
    case ZoomSender::ZoomBtn0:
        // Uses the factor SetZoom last stored; a client area resized since then does not count.
        ws.Settings.ZoomBar = ZoomBarFor(ws.Viewer.FitZoom);
        break;
    case ZoomSender::ZoomBtn1:
        ws.Settings.ZoomBar = 100;
        break;
    case ZoomSender::ZoomBtn2:
        ws.Settings.ZoomBar = 200;
        break;
    case ZoomSender::None:
        break;
    }
    ws.Settings.ZoomBar = std::clamp(ws.Settings.ZoomBar, kZoomBarMin, kZoomBarMax);
    ws.Viewer.Zoom = ws.Settings.ZoomBar;
    ws.host.SetViewerZoom(ws.Viewer.Zoom);
    ws.host.Show(Shown::Zoom, ZoomLabelText(ws.Viewer.Zoom));
}

bool BeginViewerPan(Workspace& ws, QPoint mouse, QPoint scroll, bool modifierHeld)
{
    if (modifierHeld && ws.Viewer.EditMode)
        return false;
    ws.Viewer.Panning = true;
    ws.Viewer.PanScroll = scroll;
    ws.Viewer.PanMouse = mouse;
    return true;
}

std::optional<QPoint> ViewerPanScroll(const Workspace& ws, QPoint mouse)
{
    if (!ws.Viewer.Panning)
        return std::nullopt;
    // Measured from the press, not from the previous move: pressed at x 100 with scroll 40, a
    // mouse at 70 gives 70.
    return ws.Viewer.PanScroll + ws.Viewer.PanMouse - mouse;
}
