#pragma once
// The viewer's zoom and panning: the fit zoom for a picture and a client area, the zoom buttons
// and bar, and the hand that drags the picture about.

#include <QPoint>
#include <QString>

#include <optional>

struct Workspace;

inline constexpr int kZoomBarMin = 5;
inline constexpr int kZoomBarMax = 200;

// The factor at which a picture of pictureWidth x pictureHeight fits a client area, with a small
// margin (0.98 of the tighter side). 1 when either size is unknown.
[[nodiscard]] double FitZoomFor(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);
// ZoomBar's position for a zoom factor: round(factor x 100), held within the bar's range.
[[nodiscard]] int ZoomBarFor(double factor);
// ZoomLbl's text for a zoom in per cent.
[[nodiscard]] QString ZoomLabelText(int percent);

// Which control asked for a zoom.
enum class ZoomSender
{
    None,     // the zoom bar itself, or SetZoom
    ZoomBtn0, // "Fit"
    ZoomBtn1, // "1x"
    ZoomBtn2, // "2x"
};

// After a run, after a load, and at the start of an animated placement: the fit zoom of the
// canvas in the viewer's client area (ws.Viewer.ClientWidth/Height) is remembered and taken.
// Does nothing while the client size is unknown.
void SetZoom(Workspace& ws);
// The zoom buttons and the bar: the viewer takes ZoomBar's position in per cent and ZoomLbl says so.
void ViewerZoom(Workspace& ws, ZoomSender sender = ZoomSender::None);

// A mouse button pressed in the viewer at client point `mouse` while the view is scrolled to
// `scroll`. With a modifier held in edit mode the rectangle selection takes over and nothing
// happens here; otherwise panning starts. True when panning started.
bool BeginViewerPan(Workspace& ws, QPoint mouse, QPoint scroll, bool modifierHeld);
// While panning, the scroll position the view takes for the mouse at `mouse`; nothing otherwise.
[[nodiscard]] std::optional<QPoint> ViewerPanScroll(const Workspace& ws, QPoint mouse);
