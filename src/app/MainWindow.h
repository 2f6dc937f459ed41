#pragma once
// TForm1, the main window: the menus, the main column with the tab buttons and Start, the viewer
// area (Viewer, Mask, Text), the status bar and the settings panels docked beside the viewer. It
// composes the panels, passes each change to the core and shows what the core made; it computes
// nothing.

#include "app/AppTexts.h"
#include "app/ControlBindings.h"
#include "base/Colors.h"
#include "app/MainMenus.h"
#include "render/VectorExport.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

class QTranslator;
class ControlBinder;
class MaskEditor;
class BendPanel;
class VideoPlayerPage;
class FontSelectionsBox;
class PrintOptionsWindow;
class EduMode;
class QDockWidget;
class QLabel;
class LiveGlossel;
class QMenu;
class QPushButton;
class QTabWidget;
class QtHost;
class SettingsPanel;
class TextPanel;
class TextTools;
class ViewerPanel;
struct Workspace;

class MainWindow : public QMainWindow
{
public:
    MainWindow(Workspace& ws, QtHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's creation: the core's start-up with the window's own steps around it.
    void FormCreate();
    // The first activation (later ones do nothing).
    void FormActivate();
    // Closing: settings written, private fonts removed, the drawn mask deleted. Safe to repeat.
    void FormClose();

    // The Start command.
    void Starting();
    // The colour controls and the redraw button draw the glossel again from its placed words.
    void RedrawGlossel();
    // A language of the language menu (numbered from 1) becomes the current one.
    void ReloadLanguage(int number);
    // Shows a settings panel in its dock beside the viewer (tabbed with the other open panels).
    void ChangeTab(PanelId panel);
    void ChangeData();
    // Applies a skin index and keeps it for the settings file.
    void SelectSkin(int index);
    // The status bar's clock, memory and remaining time.
    void ShowDate();
    // The arguments a second start of the program handed over.
    void ReceiveArguments(const QStringList& arguments);
    // Applies a project file (its settings; the placed words when its raw data lies beside it).
    void ApplyProjectFile(const QString& path);
    // Opens a text file as the current source.
    bool OpenTextFile(const QString& path);

    // Everything the window shows is taken from the core again.
    void SyncFromCore();

    [[nodiscard]] ControlBinder& Binder() { return *binder; }
    [[nodiscard]] EduMode& Educational() { return *edu; }
    [[nodiscard]] ViewerPanel& Viewer() { return *viewer; }
    [[nodiscard]] LiveGlossel& Live() { return *live; }
    [[nodiscard]] MaskEditor& Masks() { return *maskEditor; }
    [[nodiscard]] VideoPlayerPage& Player() { return *videoPlayer; }
    [[nodiscard]] QTabWidget& Pages() { return *pageControl2; }
    [[nodiscard]] SettingsPanel* Panel(PanelId id) const;
    // The dock a settings panel is shown in, and the one shown last.
    [[nodiscard]] QDockWidget* PanelDock(PanelId id) const;
    [[nodiscard]] QDockWidget* ShownDock() const;
    [[nodiscard]] QLabel* StatusPanel(const QString& name) const { return statusPanels.value(name); }
    [[nodiscard]] QAction* Action(const QString& name) const { return menus.actions.value(name); }
    [[nodiscard]] FontSelectionsBox* FontSelections() const { return fontSelections; }
    [[nodiscard]] PrintOptionsWindow* PrintWindow() const { return printWindow; }
    // A named object of any of the window's parts (the docked panels included).
    [[nodiscard]] QObject* FindNamed(const QString& name) const;
    [[nodiscard]] bool CtrlHeld() const { return ctrlHeld; }
    [[nodiscard]] bool InternetAvailable() const { return internetAvailable; }
    [[nodiscard]] TextTools* Tools() const { return textTools; }

    // Runs once the first activation is done (the command line continues there).
    std::function<void()> afterFirstActivation;
    // The placed-word editing hooks: Ctrl+Z on the Viewer page (the caption of the last undo step,
    // empty when there is none, and the undo itself) and the fact box that Alt shows and hides.
    std::function<QString()> lastUndoCaption;
    std::function<void()> undoLastStep;
    std::function<void(bool shown)> factBox;
    // Unattended (--screenshot): nothing waits for a person.
    bool unattended = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* BuildMainColumn();
    void BuildStatusBar();
    QHash<QString, std::function<void()>> Commands();
    void ApplyLanguage();
    void ApplyHints();
    void RebuildLanguageMenu();
    void RebuildSkinMenu();
    void FillExampleProjects(QMenu* menu);
    // The shipped example projects of the Projects folder (the program's own defaults aside).
    [[nodiscard]] QStringList ExampleProjectFiles() const;
    void SetGridHeaders();
    void SetCaption(const QString& control, const QString& text);
    void SetPanelText(const QString& panel, const QString& text);
    void OnSettingChanged(const ControlBinding& binding);
    void OnColourClicked(const ControlBinding& binding);
    void OnButtonClicked(const ControlBinding& binding);
    void ShowStartupNotice();
    void WriteValueLabels();
    [[nodiscard]] QString PanelWindowCaption(PanelId id) const;
    void LayOut();
    void BuildDocks();
    void RestoreDocks();
    void KeepOnScreen();
    void FitSettingsColumn();
    void KeepDocks();

    // Commands of the menus.
    void OpenTextCommand();
    void OpenPictureCommand();
    void SavePictureCommand(bool transparent = false);
    void SaveVectorCommand(VectorFormat format);
    void LoadProjectCommand();
    void SaveProjectCommand();
    void SaveRawDataCommand();
    void OverrideAmountCommand();
    void OpenWinFolders(const QString& entry);
    void ShowHelp();
    void ShowAboutUs();
    void ContactUs();
    void ShowWebUpdate(bool fromMenu);
    void CheckForCS();
    void StartProbe();
    bool ModifyColorsAt(int x, int width);
    std::optional<PackedColor> AskColour(PackedColor start);

    Workspace& ws;
    QtHost& host;
    ControlBinder* binder = nullptr;
    ViewerPanel* viewer = nullptr;
    EduMode* edu = nullptr;
    LiveGlossel* live = nullptr;
    TextPanel* textPanel = nullptr;
    TextTools* textTools = nullptr;
    QWidget* maskPage = nullptr;
    MaskEditor* maskEditor = nullptr;
    VideoPlayerPage* videoPlayer = nullptr;
    QTabWidget* pageControl2 = nullptr;
    SettingsPanel* mainColumn = nullptr;
    QWidget* tabNormal = nullptr;
    QPushButton* startButton = nullptr;
    FontSelectionsBox* fontSelections = nullptr;
    PrintOptionsWindow* printWindow = nullptr;
    std::map<PanelId, SettingsPanel*> panels;
    std::map<PanelId, QDockWidget*> docks;
    int dockedPanel = -1;
    QHash<QString, QLabel*> statusPanels;
    QString placedCountText; // the placed count last written, which the size fidelity follows
    BuiltMenus menus;
    QTimer dateTimer;
    QTimer updateTimer;
    bool ctrlHeld = false;
    bool closing = false;
    bool closePending = false;
    bool settingsChanged = false;   // by the person, since a project was last opened or saved
    QTranslator* qtTexts = nullptr; // Qt's own texts in the window's language
    bool internetAvailable = false;
    bool webUpdateShown = false;
    WebAddresses web;
};
