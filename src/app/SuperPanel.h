#pragma once
// DockSuper, "Supersize text files": the chosen file, the switches of the analysis, Start (the stop
// button while an analysis runs), the time-stamped log SuperListBox and the gauge ProgGauge. The
// analysis runs in the core and reports here through the host; the window stays responsive.

#include "app/SettingsPanels.h"
#include "text/Supersize.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

class SuperPanel : public SettingsPanel
{
public:
    SuperPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    // "Open supersize file" and "Start" (or stop).
    void OpenSuperFile();
    void StartOrStop();

    // What the core writes through the host.
    void SetLogLine(int row, const QString& text);
    void ClearLog();
    void SetGauge(int value, int maximum);

    // The switches as the analysis takes them.
    [[nodiscard]] SupersizeOptions Options() const;
    [[nodiscard]] QStringList LogLines() const;

    // Runs after the analysis (the result may have become the source text).
    std::function<void()> changed;

private:
    QLineEdit* superEdit;
    QCheckBox* keepBox;
    QCheckBox* sourceBox;
    QCheckBox* openBox;
    QListWidget* log;
    QProgressBar* gauge;
    QPushButton* openButton = nullptr;
    QPushButton* startButton = nullptr;
};
