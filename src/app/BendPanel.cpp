/*
 * Keeps a sample text, the curve settings and a drawn preview in step. A new curve type goes
 * through SelectBendType, a moved slider or typed text through BendBarChange; both first run the
 * global function of the same name on the workspace, then write the labels and the picture from
 * what it left there. UpdatePictures brings the whole panel back in line with the workspace.
 * Slider limits come from BendControlsFor in two places, ApplyControls and the callback given to
 * the binder, so both show the same range. Nothing is drawn until ws.StartupDone is set.
 */
#include "BendPanel.h"

#include "app/ControlBinder.h"
#include "engine/Canvas.h"
#include "model/Workspace.h"
#include "render/BendedText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QSlider>

namespace {

// The text is trimmed before the test, so an entry of blanks counts as missing and gives the
// English word.
QString LanguageCaption(const Workspace& ws, int key, const char* english)
{
    const QString text = ws.Lang(SectionInterface(), key).trimmed();
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

bool IsCurveControl(const QString& name)
{
    return name == QLatin1String("BendBox") || name == QLatin1String("RBCirc") ||
           name == QLatin1String("RBWave") || name == QLatin1String("RBPara") ||
           name == QLatin1String("RBCros");
}

} // namespace

BendPanel::BendPanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Bend, workspace, controlBinder, parent)
{
    sampleText = new QLineEdit;
    sampleText->setObjectName(QStringLiteral("BendText"));
    sampleText->setText(ws.BendText.trimmed());
    // textEdited fires for typing but not for setText, so UpdatePictures can refill the field
    // without storing the trimmed text over the typed one.
    connect(sampleText, &QLineEdit::textEdited, this, [this](const QString& text) {
        ws.BendText = text;
        BendBarChange();
    });
    AddToGroup(QStringLiteral("BendSettings"), sampleText);

    viewer32 = new QLabel;
    viewer32->setObjectName(QStringLiteral("Viewer32"));
    // The 4 extra pixels leave room for the frame, which is drawn inside the fixed size.
    viewer32->setFixedSize(kBendPreviewWidth + 4, kBendPreviewHeight + 4);
    viewer32->setAlignment(Qt::AlignCenter);
    viewer32->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(viewer32, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // The sliders' ranges follow the curve type, not the union the settings table allows.
    binder.sliderRange = [this](const QString& name, int& minimum, int& maximum) {
        const BendControls controls = BendControlsFor(ws.Settings);
        const BendSlider* slider = name == QLatin1String("BendBar1")   ? &controls.bar1
                                   : name == QLatin1String("BendBar2") ? &controls.bar2
                                   : name == QLatin1String("BendBar3") ? &controls.bar3
                                                                       : nullptr;
        // For another slider the limits stay untouched, and false leaves it the table's range.
        if (!slider)
            return false;
        minimum = slider->minimum;
        maximum = slider->maximum;
        return true;
    };
}

void BendPanel::ApplyControls()
{
    const BendControls controls = BendControlsFor(ws.Settings);
    const std::pair<const char*, const BendSlider*> sliders[] = {
        {"BendBar1", &controls.bar1}, {"BendBar2", &controls.bar2}, {"BendBar3", &controls.bar3}};
    for (const auto& [name, slider] : sliders) {
        const QString control = QString::fromLatin1(name);
        if (auto* bar = qobject_cast<QSlider*>(binder.Control(control))) {
            bar->setEnabled(slider->enabled);
            // Without the blocker a value clamped by setRange would be stored as if the user had
            // moved the slider. The range goes first: a value of 80 set while the old maximum is
            // 50 would stop at 50.
            const QSignalBlocker blocker(bar);
            bar->setRange(slider->minimum, slider->maximum);
            bar->setValue(control == QLatin1String("BendBar1")   ? ws.Settings.BendBar1
                          : control == QLatin1String("BendBar2") ? ws.Settings.BendBar2
                                                                 : ws.Settings.BendBar3);
        }
        // The last character links the two: "BendBar2" gives "BendLbl2".
        const QString label = QStringLiteral("BendLbl") + control.right(1);
        if (QWidget* shown = findChild<QWidget*>(label))
            shown->setEnabled(slider->enabled);
    }
    // The word angle belongs to the circle; the other curves set their own.
    for (const char* name : {"WordAngleBar", "RandomAngleBox"})
        if (QWidget* control = binder.Control(QString::fromLatin1(name)))
            control->setEnabled(controls.wordAngleEnabled);
    // BuildPanel gives a label the same parent as its control, so the search starts at the
    // slider's parent.
    if (QWidget* column = binder.Control(QStringLiteral("WordAngleBar")))
        if (QWidget* label = column->parentWidget()->findChild<QWidget*>(QStringLiteral("WordAngleLbl")))
            label->setEnabled(controls.wordAngleEnabled);
}

void BendPanel::WriteLabels()
{
    const BendLabels numbers = BendLabelsFor(ws.Settings);
    const std::pair<const char*, QString> labels[] = {
        {"BendLbl1", BendLabelText(LanguageCaption(ws, 280, "Curvature"), numbers.curvature)},
        {"BendLbl2", BendLabelText(LanguageCaption(ws, 281, "Angle"), numbers.angle)},
        {"BendLbl3", BendLabelText(LanguageCaption(ws, 282, "Kerning"), numbers.kerning)}};
    for (const auto& [name, text] : labels)
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
}

void BendPanel::SelectBendType()
{
    // Must run before the widgets are written, so that they show the settings it leaves.
    const BendControls controls = ::SelectBendType(ws);
    ApplyControls();
    WriteLabels();
    if (!controls.wordAngleEnabled)
        SizeShapeChange(ws);
    UpdatePreview();
}

void BendPanel::BendBarChange()
{
    (void)::BendBarChange(ws);
    WriteLabels();
    if (ws.StartupDone)
        UpdatePreview();
}

void BendPanel::UpdatePreview()
{
    if (!ws.StartupDone)
        return;
    ::UpdatePreview(ws, preview);
    viewer32->setPixmap(QPixmap::fromImage(preview.Image()));
}

void BendPanel::UpdatePictures()
{
    ApplyControls();
    WriteLabels();
    // While the user types, the field is left alone. "Wave " is stored with its blank but compared
    // as "Wave", so a refill would remove the blank just typed.
    if (sampleText->text() != ws.BendText.trimmed() && !sampleText->hasFocus())
        sampleText->setText(ws.BendText.trimmed());
    UpdatePreview();
}

bool BendPanel::SettingChanged(const QString& name)
{
    if (IsCurveControl(name)) {
        SelectBendType();
        return true;
    }
    if (name == QLatin1String("BendBar1") || name == QLatin1String("BendBar2") ||
        name == QLatin1String("BendBar3")) {
        BendBarChange();
        return true;
    }
    // A new font (or base size) is what the preview draws with.
    if (name == QLatin1String("FontsBox") && isVisible())
        UpdatePreview();
    // A font change ends here too: the preview is redrawn, yet the change is reported as not
    // handled.
    return false;
}
