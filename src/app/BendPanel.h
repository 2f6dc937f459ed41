#pragma once
// The "Bending" panel (DockBend): the curve type, its three sliders with their ranges and labels,
// the sample text and the preview (Viewer32) that draws it along the chosen curve.

#include "app/SettingsPanels.h"

#include "base/Raster.h"

class QLabel;
class QLineEdit;

class BendPanel : public SettingsPanel
{
public:
    BendPanel(Workspace& ws, ControlBinder& binder, QWidget* parent = nullptr);

    void UpdatePictures() override;
    bool SettingChanged(const QString& name) override;

    // The curve type's handler: slider ranges, disabled controls, then the preview.
    void SelectBendType();
    // The sliders' handler: the labels, then the preview.
    void BendBarChange();
    // Draws the sample text with the current curve into the preview.
    void UpdatePreview();
    // The preview as last drawn.
    [[nodiscard]] const Raster& PreviewPicture() const { return preview; }

private:
    void ApplyControls();
    void WriteLabels();

    Raster preview;
    QLabel* viewer32;
    QLineEdit* sampleText;
};
