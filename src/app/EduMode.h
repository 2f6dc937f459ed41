#pragma once
// The classroom face of the main window: " Educational" in the preferences swaps the normal tab
// buttons and settings column for three big buttons ("Shape", "Colours", "Text") whose panels
// (DockEduShape, DockEduColor, DockEduText) open in docks beside the viewer, tabbed together. The
// panels hold five sliders, the shape and picture strips, the palette box with the background
// bar, and the grid in which pupils type their own words. Every control only sets the normal
// settings through the core (engine/Educational.h), so the run is the same run.

#include "app/ControlBindings.h"
#include "app/EduStrip.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class ControlBinder;
class QAbstractTableModel;
class QAction;
class QCheckBox;
class QDockWidget;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QtHost;
struct Workspace;

// What the mode needs of the main window: its widgets by name, the binder, the viewer pages, the
// menu entries, and the window's own redraw and refresh.
struct EduWindow
{
    QWidget* window = nullptr;
    ControlBinder* binder = nullptr;
    QTabWidget* pages = nullptr;
    std::function<QObject*(const QString& name)> findNamed;
    std::function<QAction*(const QString& name)> action;
    std::function<void()> syncFromCore;
    std::function<void()> redrawGlossel;
};

class EduMode : public QObject
{
public:
    EduMode(Workspace& ws, QtHost& host, EduWindow window);

    [[nodiscard]] bool Active() const { return active; }
    // SetInstallationType: " Educational" was switched; the mode is entered or left to match.
    void SetInstallationType();
    // ChangeEduTab: the panel of button number (0 "Shape", 1 "Colours", 2 "Text") in its dock.
    void ChangeEduTab(int number);
    // A control of the binding table that belongs to the mode changed its setting.
    void SettingChanged(const ControlBinding& binding);
    // The panels show the core's state again (cheap: the strips are not read again).
    void Sync();
    // While a run places words the panels wait.
    void SetEnabled(bool on);

    // The handlers of the strips, " No shape", "Save my shape".
    void MultiMaskImageSelect(int index);
    void MultiPictImageSelect(int index);
    void NoEduShape();
    void SaveEduMask();

    // The dock classroom panel number (0, 1, 2) is shown in; nullptr before it was first shown.
    [[nodiscard]] QDockWidget* PanelDock(int number) const { return docks[static_cast<size_t>(number)]; }
    [[nodiscard]] QWidget* Panel(int number) const { return panels[static_cast<size_t>(number)]; }
    [[nodiscard]] int DockedPanel() const { return docked; }
    [[nodiscard]] EduStrip* MaskStrip() const { return maskStrip; }
    [[nodiscard]] EduStrip* PictureStrip() const { return pictureStrip; }
    [[nodiscard]] QTableView* Grid() const { return grid; }
    [[nodiscard]] const ThumbnailCache& Thumbnails() const { return thumbnails; }

    // The name "Save my shape" asks for; nothing when the question was cancelled. By default an
    // input box; tests script it.
    std::function<std::optional<QString>(const QString& title, const QString& prompt)> askMaskName;

private:
    void Enter();
    void Leave();
    QWidget* BuildColumn();
    QWidget* BuildShapePanel();
    QWidget* BuildColourPanel();
    QWidget* BuildTextPanel();
    void AddSlider(QWidget* group, const char* name);
    void FillStrips();
    void ShowNormalMenus(bool shown);
    void SetUseEduText();
    void ReturnDockedPanel();
    QDockWidget* DockOf(int number);
    void AfterColourChange(bool redraw);
    [[nodiscard]] QString EduText(int key) const;

    Workspace& ws;
    QtHost& host;
    EduWindow main;
    QWidget& window;
    bool active = false;
    QWidget* page = nullptr;   // the hidden "Educational" sheet the panels live on
    QWidget* column = nullptr; // EduTab: the three buttons in the main column
    std::array<QWidget*, 3> panels{};
    std::array<QPushButton*, 3> buttons{};
    std::array<QDockWidget*, 3> docks{};
    int docked = 0; // the panel shown last (0, 1, 2)
    EduStrip* maskStrip = nullptr;
    EduStrip* pictureStrip = nullptr;
    QLabel* noPictures = nullptr;
    QCheckBox* noShape = nullptr;
    QLabel* paletteStrip = nullptr; // PaletteEduImg32
    QLabel* backPanel = nullptr;    // BackEduPanel
    QTableView* grid = nullptr;     // EduStringGrid
    QAbstractTableModel* gridModel = nullptr;
    ThumbnailCache thumbnails;
};
