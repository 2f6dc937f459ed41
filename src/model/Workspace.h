#pragma once
// All program-wide state of the core, composed of the parts that travel together: the session
// (settings, texts, folders), the text and its words, the recent lists, the fonts, the colours, the
// masks, what a layout makes (the glossel's rasters and placed words), the video, the run's flags
// and the viewer. A function that needs only a part takes that part; the core talks to the person
// only through the Host. The placement's scratch (the probe and its footprint) is not here: each
// placement holds its own (engine/PlacementScratch.h).

#include "base/Host.h"
#include "model/ColourState.h"
#include "model/FontState.h"
#include "model/GlosselState.h"
#include "model/MaskState.h"
#include "model/RecentLists.h"
#include "model/RunState.h"
#include "model/SessionState.h"
#include "model/SupersizeState.h"
#include "model/TextState.h"
#include "model/VideoState.h"
#include "model/ViewerState.h"

#include <QString>

struct Workspace : SessionState,
                   TextState,
                   RecentLists,
                   SupersizeState,
                   FontState,
                   ColourState,
                   MaskState,
                   GlosselState,
                   VideoState,
                   RunState
{
    explicit Workspace(Host& host);
    // A copy of every part that talks through another host: a layout made on the copy shows
    // nothing in the original's window.
    Workspace(const Workspace& other, Host& host);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    Host& host;
    ViewerState Viewer;

    // Opens the progress window; its button clears ContinueRun.
    void OpenProgressWindow(const QString& title, int maximum);
    void SetProgressStatus(const QString& text) { host.SetProgressStatus(text); }
    void CloseProgressWindow() { host.CloseProgress(); }
    void SetStatus(const QString& text) { host.Show(Shown::Status, text); }
    // The status text "[temporary] 3: n %".
    void ShowPercent(int percent);
};
