#pragma once
// The settings panels (DockShape, DockColor, DockPict, DockVid, DockXtra, DockBend, DockSuper,
// PrefPanel) and the main column Panel6. Each is built from the binding table; the panels with
// pictures of their own (palettes, previews, the picture) keep them up to date.

#include "app/ControlBindings.h"

#include <QWidget>

#include <functional>

class ControlBinder;
class QGridLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class QVBoxLayout;
struct Workspace;

class SettingsPanel : public QWidget
{
public:
    SettingsPanel(PanelId id, Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    [[nodiscard]] PanelId Id() const { return id; }
    // Redraws the panel's own pictures from the core's state.
    virtual void UpdatePictures() {}
    // A setting of the binding table changed; a panel with handlers of its own runs them and
    // answers true when nothing else needs to run.
    virtual bool SettingChanged(const QString& /*name*/) { return false; }
    // The caption of the panel's floating window.
    [[nodiscard]] QString Caption() const { return caption; }
    void SetCaption(const QString& text) { caption = text; }

protected:
    // Adds a widget on a row of its own at the end of a group box.
    void AddToGroup(const QString& group, QWidget* widget);
    // A line under the groups saying that the panel's commands come with a later version.
    void AddNotice(const QString& text);
    // A picture strip (a label showing a raster).
    QLabel* AddStrip(const QString& group, const QString& name);

    PanelId id;
    Workspace& ws;
    ControlBinder& binder;
    QVBoxLayout* layout;
    QString caption;
};

class ShapePanel : public SettingsPanel
{
public:
    ShapePanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);
};

class ColourPanel : public SettingsPanel
{
public:
    ColourPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);
    void UpdatePictures() override;
    // Rolls the variation and scheme groups up or down as the preferences say.
    void ChangeRollUpState();
    // A click on a personal colour patch (the handler asks for the colour).
    std::function<void(int x, int width)> personalPatchClicked;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddRollUp(const QString& group, bool* state);
    QLabel* paletteStrip;
    QLabel* variationPreview;
    QLabel* schemePreview;
    QLabel* personalStrip;
};

class PicturePanel : public SettingsPanel
{
public:
    PicturePanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);
    void UpdatePictures() override;

private:
    QLabel* picture;
    QLabel* effectStrip;
};

// The panel of a kind whose own commands are not part of this version: its settings are there
// (they travel in projects), with a line that says so.
class PlainPanel : public SettingsPanel
{
public:
    PlainPanel(PanelId id, Workspace& ws, ControlBinder& binder, const QString& notice,
               QWidget* parent = nullptr);
};

// Makes the panel of an id (the bend and video panels, with handlers of their own, are made by
// the main window).
[[nodiscard]] SettingsPanel* MakeSettingsPanel(PanelId id, Workspace& ws, ControlBinder& binder,
                                               QWidget* parent);
