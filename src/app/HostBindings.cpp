/*
 * Turns the core's fixed places and setting names into the object names of widgets, by a switch
 * for the places and a small table for the settings. Nothing is looked up or changed here: the
 * result is only a name, which has to match the objectName given where the widget is made.
 */
#include "HostBindings.h"

#include <utility>

ShownWidget WidgetOf(Shown place)
{
    const auto panel = [](const char* name) { return ShownWidget{QString::fromLatin1(name), true}; };
    const auto caption = [](const char* name) { return ShownWidget{QString::fromLatin1(name), false}; };
    switch (place) {
    case Shown::Status:
        return panel("StatusPanel");
    // These three share one panel, so the latest text replaces the one before.
    // MainWindow::SetPanelText also remembers that text and appends the FitPanel line to it.
    case Shown::PlacedCount:
    case Shown::RunProblem:
    case Shown::VideoSize:
        return panel("DataPanel");
    // It follows the placed count in the same panel (see MainWindow::SetPanelText).
    case Shown::SizeFidelity:
        return panel("FitPanel");
    case Shown::TextType:
        return panel("TypePanel");
    case Shown::TextFile:
        return panel("TextFilePanel");
    case Shown::ExclusionState:
        return panel("ExclPanel");
    case Shown::ProjectName:
        return panel("projectPanel");
    // No child widget has to carry this name: MainWindow::SetCaption compares it first and sets
    // the window title.
    case Shown::WindowTitle:
        return caption("Form1");
    case Shown::EditorTitle:
        return caption("Form3");
    case Shown::LineCount:
        return caption("Label3");
    case Shown::DistinctWords:
        return caption("Label5");
    case Shown::PaperSize:
        return caption("SizeLbl");
    case Shown::EditedWord:
        return caption("EditLbl");
    case Shown::WordFact:
        return caption("FactLbl");
    case Shown::Zoom:
        return caption("ZoomLbl");
    case Shown::MaskNote:
        return caption("NoMaskLbl");
    case Shown::SupersizeFile:
        return caption("SuperEdit");
    case Shown::SupersizeButton:
        return caption("SuperStartBtn");
    // An empty report hides this panel in MainWindow::SetPanelText.
    case Shown::CountReport:
        return panel("CountPanel");
    }
    // Reached only by a value that no case names; the caller then gets an empty name with
    // statusPanel false.
    return {};
}

QString CaptionWidgetOf(const QString& setting)
{
    static const std::pair<const char*, const char*> labels[] = {
        {"AmountBar", "AmountLbl"},
        {"SizeRangeBar", "SizeRangeLbl"},
        {"DensityBar", "DensityLbl"},
        {"WordAngleBar", "WordAngleLbl"},
        {"PenThickBar", "PenThickLbl"},
        {"WordCutBar", "WordCutLbl"},
        {"FontSizeBar", "FontSizeLbl"},
        {"ProbabilityBar", "ProbabilityLbl"},
        {"CanvasSizeBar", "CanvasSizeLbl"},
        {"VidBar", "Label17"},
        {"VidExplBar", "Label9"},
        {"ColorsBar", "ColorsLbl"},
        {"ColorDistanceBar", "ColorDistanceLbl"},
        {"RandomBar", "RandomLbl"},
        {"ColorShiftBar", "ColorShiftLbl"},
        {"CustomBar", "Label14"},
    };
    // The match is exact and case-sensitive: "VidBar" gives "Label17", while a name outside the
    // table falls through to the return below.
    for (const auto& [field, label] : labels)
        if (setting == QLatin1String(field))
            return QString::fromLatin1(label);
    // A check box whose own caption tells a value (" Rotation: 3").
    return setting;
}
