#pragma once
// The one table that binds the controls of the settings panels to the program: each control's
// name (its objectName, and its GenerationSettings field or preference), the panel and group it
// sits in, the label that shows its value, its English caption where no language text applies,
// and the handler its change runs. Building the panels, pushing values into the widgets, reading
// them back, the language switch and the widget tests all walk this table.

#include <QString>

#include <vector>

// The settings panels: the main window's own column and the docked panels.
enum class PanelId
{
    Main,  // Panel6, beside the viewer
    Shape, // DockShape
    Color, // DockColor
    Pict,  // DockPict
    Vid,   // DockVid
    Xtra,  // DockXtra
    Bend,  // DockBend
    Super, // DockSuper
    Pref,  // PrefPanel
    Edu,   // the educational panels DockEduShape, DockEduColor, DockEduText
};

// What a change runs after the new value is stored.
enum class ChangeHandler
{
    None,
    SizeShapeChange, // the size and shape labels
    SetFontSize,
    DefineColors,
    CreateColors,
    GIFPalette,
    BackColorBar,
    CustomColors,
    ColorSet,     // ColorBox, SchemeBox, CustomBox2
    ColourEffect, // CBColorFX, CBLumOnly
    UrlChange,
    SpecialChars, // the special-character sets: the text is restored before the next run
    Animation,
    OverrideAmount,
    Redraw,      // the glossel is drawn again with the new value
    Preference,  // a preference of the settings file, no run reads it
    Educational, // the educational mode's controls (EduMode)
};

enum class WidgetKind
{
    Auto, // from the setting's kind: slider, check or radio box, list, colour, edit
    Spin,
    Button, // a push button without a setting (the panel wires it)
};

struct ControlBinding
{
    QString name;
    PanelId panel;
    QString group;   // objectName of the group box, empty for none
    QString label;   // objectName of the value label above a slider, empty for none
    QString caption; // English caption where the language file has none for this control
    ChangeHandler handler;
    WidgetKind kind = WidgetKind::Auto;
    bool valueLabel = false; // the label shows caption + ": " + value (no core handler writes it)
};

struct ControlGroup
{
    QString name;
    PanelId panel;
    QString caption; // English caption where the language file has none
};

[[nodiscard]] const std::vector<ControlBinding>& ControlBindings();
[[nodiscard]] const std::vector<ControlGroup>& ControlGroups();
[[nodiscard]] const ControlBinding* FindBinding(const QString& name);

// The object name of a panel ("DockShape", ..., "PrefPanel"; "Panel6" for the main column).
[[nodiscard]] QString PanelName(PanelId panel);
// The English caption of a panel's dock, where the language has none.
[[nodiscard]] QString PanelCaption(PanelId panel);

// The preferences of the settings file that panels show as check boxes.
[[nodiscard]] bool IsPreferenceControl(const QString& name);
