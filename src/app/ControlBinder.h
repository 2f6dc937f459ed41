#pragma once
// Makes the controls of the binding table, keeps them in step with GenerationSettings and the
// preferences, and reports each change: one connection per kind of control, not one handler per
// control.

#include "app/ControlBindings.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QWidget;
struct SettingInfo;
struct Workspace;

class ControlBinder : public QObject
{
public:
    explicit ControlBinder(Workspace& ws, QObject* parent = nullptr);

    // Builds the group boxes of a panel and their controls into the layout, in table order.
    void BuildPanel(PanelId panel, QWidget* owner, QBoxLayout* layout);
    // One control of the table (and its label, when it has one), for panels that lay out their own.
    QWidget* CreateControl(const ControlBinding& binding, QWidget* parent);
    QLabel* CreateLabel(const ControlBinding& binding, QWidget* parent);

    // Every control shows its setting again (signals blocked); ranges follow the loaded text.
    void Refresh();
    // Writes the "caption: value" labels that no handler of the core writes.
    void RefreshValueLabels();

    [[nodiscard]] QWidget* Control(const QString& name) const { return controls.value(name); }
    [[nodiscard]] QGroupBox* Group(const QString& name) const { return groups.value(name); }
    [[nodiscard]] const QHash<QString, QWidget*>& Controls() const { return controls; }

    // Called after a value was stored in the settings (the handler of the binding runs there).
    std::function<void(const ControlBinding&)> changed;
    // Called when a colour control is clicked; the handler asks for the colour.
    std::function<void(const ControlBinding&)> colourClicked;
    // Called when a push button of the table is clicked.
    std::function<void(const ControlBinding&)> buttonClicked;
    // The range a slider shows now, where it follows other settings (false: the table's range).
    std::function<bool(const QString& control, int& minimum, int& maximum)> sliderRange;
    // The caption a control shows in the current language, where the language has one.
    std::function<QString(const QString& control)> languageCaption;

    // True while Refresh() writes the widgets (no change is reported then).
    [[nodiscard]] bool Refreshing() const { return refreshing; }

private:
    void Store(const ControlBinding& binding, int value);
    void StoreText(const ControlBinding& binding, const QString& text);
    void RefreshControl(const QString& name, QWidget* widget);
    [[nodiscard]] int IntegerValue(const QString& name) const;
    [[nodiscard]] QString CaptionOf(const ControlBinding& binding) const;

    Workspace& ws;
    QHash<QString, QWidget*> controls;
    QHash<QString, QLabel*> valueLabels;
    QHash<QString, QGroupBox*> groups;
    bool refreshing = false;
};

// The swatch icon of a colour control.
void ShowColourOn(QWidget* button, unsigned colour);
