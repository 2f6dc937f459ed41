#pragma once
// The "Video" panel (DockVid): length, frame rate, lead in and out, frame size, compressor,
// the dynamics of the words and their path. Its handlers are the core's; the panel shows what
// they return (labels, the frame sizes of a family, the estimate in the status bar).

#include "app/SettingsPanels.h"

#include <functional>

class VideoPanel : public SettingsPanel
{
public:
    VideoPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    void UpdatePictures() override;
    bool SettingChanged(const QString& name) override;

    // Test mode switched: the player shows its buttons only outside it.
    std::function<void(bool buttonsShown)> testModeChanged;

private:
    void ApplyEnabled();
};
