/*
 * Ties the program's state to one Host, which shows its progress and status.
 */
#include "Workspace.h"

Workspace::Workspace(Host& hostRef) : host(hostRef)
{
    TempFolder = Folders.Temp;
}

// The copy takes over the state but reports to the host given here.
Workspace::Workspace(const Workspace& other, Host& hostRef)
    : SessionState(other), TextState(other), RecentLists(other), SupersizeState(other), FontState(other),
      ColourState(other), MaskState(other), GlosselState(other), VideoState(other), RunState(other),
      host(hostRef), Viewer(other.Viewer)
{
}

void Workspace::OpenProgressWindow(const QString& title, int maximum)
{
    // Set before the window opens, so that a stop from its button is not overwritten.
    ContinueRun = true;
    host.OpenProgress(title, maximum, [this] { ContinueRun = false; });
}

void Workspace::ShowPercent(int percent)
{
    SetStatus(Lang(SectionTemporary(), 3) + QStringLiteral(": %1 ").arg(percent) + QStringLiteral("%"));
}
