/*
 * Builds the settings panels, each a column of groups made by the ControlBinder from the panel's
 * id. The base constructor runs first; the derived ones then look up groups by name, add their own
 * labels and end with a stretch. Pictures are not drawn during construction: UpdatePictures draws
 * them from the workspace and has to be called again after a change. The roll-up flags live in the
 * workspace's preferences, not in the panel.
 */
#include "SettingsPanels.h"

#include "app/ControlBinder.h"
#include "colour/ColourEffect.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "model/Workspace.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An empty raster clears the label, so no outdated picture stays behind.
void ShowRaster(QLabel* label, const Raster& raster)
{
    if (raster.IsEmpty())
        label->setPixmap(QPixmap());
    else
        label->setPixmap(QPixmap::fromImage(raster.Image()));
}

} // namespace

SettingsPanel::SettingsPanel(PanelId panelId, Workspace& workspace, ControlBinder& controlBinder,
                             QWidget* parent)
    : QWidget(parent), id(panelId), ws(workspace), binder(controlBinder), caption(PanelCaption(panelId))
{
    setObjectName(PanelName(panelId));
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    // The layout has to exist by now, since the binder receives it. The derived constructors'
    // bodies run after this call and rely on the groups being there to look up.
    binder.BuildPanel(panelId, this, layout);
}

void SettingsPanel::AddToGroup(const QString& group, QWidget* widget)
{
    QGroupBox* box = binder.Group(group);
    auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    // A group that is not found, or whose layout is not a grid, leaves the widget unplaced.
    if (!grid)
        return;
    widget->setParent(box);
    // The new row goes below the existing ones and spans both columns, so calls for the same group
    // stack in the order they are made.
    grid->addWidget(widget, grid->rowCount(), 0, 1, 2);
}

void SettingsPanel::AddNotice(const QString& text)
{
    auto* notice = new QLabel(text, this);
    notice->setObjectName(PanelName(id) + QStringLiteral("Notice"));
    notice->setWordWrap(true);
    notice->setEnabled(false);
    layout->addWidget(notice);
}

QLabel* SettingsPanel::AddStrip(const QString& group, const QString& name)
{
    auto* strip = new QLabel;
    strip->setObjectName(name);
    // Keeps the row's height while the strip has no picture; 21 is also the height UpdatePictures
    // asks for in the previews it sizes.
    strip->setMinimumHeight(21);
    AddToGroup(group, strip);
    return strip;
}

ShapePanel::ShapePanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Shape, workspace, controlBinder, parent)
{
    auto* size = new QLabel;
    size->setObjectName(QStringLiteral("SizeLbl"));
    AddToGroup(QStringLiteral("CanvasGroup"), size);
    layout->addStretch(1);
}

ColourPanel::ColourPanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Color, workspace, controlBinder, parent)
{
    paletteStrip = AddStrip(QStringLiteral("GroupBox6"), QStringLiteral("PaletteImg32"));
    variationPreview = AddStrip(QStringLiteral("GroupBox4"), QStringLiteral("PaletteImg"));
    schemePreview = AddStrip(QStringLiteral("GroupBox7"), QStringLiteral("SchemeImg32"));
    personalStrip = AddStrip(QStringLiteral("CustomGroup"), QStringLiteral("CustomImg24"));
    personalStrip->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so presses on the strip are caught in eventFilter.
    personalStrip->installEventFilter(this);
    AddRollUp(QStringLiteral("GroupBox4"), &ws.Preferences.ColorVariationState);
    AddRollUp(QStringLiteral("GroupBox7"), &ws.Preferences.ColorSchemeState);
    layout->addStretch(1);
}

// Gives a group a small button that flips the flag behind state. The pointer is kept by the click
// handler, so the flag must outlive the button. Adding the button does not apply the flag;
// ChangeRollUpState does that.
void ColourPanel::AddRollUp(const QString& group, bool* state)
{
    QGroupBox* box = binder.Group(group);
    if (!box)
        return;
    auto* button = new QToolButton(box);
    button->setObjectName(group + QStringLiteral("RollUp"));
    button->setAutoRaise(true);
    button->setFixedSize(20, 18);
    button->setStyleSheet(QStringLiteral("padding: 0; border: 0; background: transparent;"));
    button->setText(QStringLiteral("▴"));
    // The button is outside the group's layout and is placed by hand: 20 wide plus a gap of 2, so
    // a box 240 wide puts it at x 218. The event filter installed below repeats this on each
    // resize.
    button->move(box->width() - 22, 0);
    connect(button, &QToolButton::clicked, this, [this, state] {
        *state = !*state;
        ChangeRollUpState();
    });
    box->installEventFilter(this);
}

void ColourPanel::ChangeRollUpState()
{
    // Both flags are read afresh on each call, so this also applies preferences changed elsewhere.
    // A further group needs an entry here as well as its AddRollUp call.
    const std::pair<const char*, bool> groups[] = {{"GroupBox4", ws.Preferences.ColorVariationState},
                                                   {"GroupBox7", ws.Preferences.ColorSchemeState}};
    for (const auto& [name, rolledUp] : groups) {
        QGroupBox* box = binder.Group(QString::fromLatin1(name));
        if (!box)
            continue;
        // A rolled-up group keeps its title and hides everything else.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->objectName().endsWith(QLatin1String("RollUp")))
                child->setVisible(!rolledUp);
        if (auto* button = box->findChild<QToolButton*>(QString::fromLatin1(name) + QStringLiteral("RollUp")))
            button->setText(rolledUp ? QStringLiteral("▾") : QStringLiteral("▴"));
        // A height of 24 leaves room for the title row; QWIDGETSIZE_MAX is Qt's value for no
        // limit.
        box->setMaximumHeight(rolledUp ? 24 : QWIDGETSIZE_MAX);
    }
    // The dock's scroll area takes the new height; the main window keeps its own size.
    updateGeometry();
}

bool ColourPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Passes on the x within the label and the width of the pixmap, from which the receiver can
    // work out the patch. The press is consumed only when a callback is set.
    if (watched == personalStrip && event->type() == QEvent::MouseButtonPress && personalPatchClicked) {
        personalPatchClicked(static_cast<QMouseEvent*>(event)->position().toPoint().x(),
                             personalStrip->pixmap().width());
        return true;
    }
    // The resize is not consumed, so the group still handles it. Groups without a roll-up button
    // are left alone.
    if (event->type() == QEvent::Resize)
        if (auto* box = qobject_cast<QGroupBox*>(watched))
            if (auto* button = box->findChild<QToolButton*>(box->objectName() + QStringLiteral("RollUp")))
                button->move(box->width() - 22, 0);
    return SettingsPanel::eventFilter(watched, event);
}

void ColourPanel::UpdatePictures()
{
    ShowRaster(paletteStrip, PaletteStrip(ws));
    ShowRaster(variationPreview, VariationPreview(ws, 224, 21));
    ShowRaster(schemePreview, DrawColorPatches(ws, 224, 21));
    ShowRaster(personalStrip, PersonalColourStrip(ws));
}

PicturePanel::PicturePanel(Workspace& workspace, ControlBinder& controlBinder, QWidget* parent)
    : SettingsPanel(PanelId::Pict, workspace, controlBinder, parent)
{
    picture = new QLabel;
    picture->setObjectName(QStringLiteral("PictureImg"));
    picture->setFixedSize(224, 150);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    AddToGroup(QStringLiteral("PictureGroup"), picture);
    effectStrip = AddStrip(QStringLiteral("ColorFXBox"), QStringLiteral("EffectStrip"));
    auto* hint = new QLabel;
    hint->setObjectName(QStringLiteral("ColorFXLbl"));
    hint->setWordWrap(true);
    AddToGroup(QStringLiteral("ColorFXBox"), hint);
    layout->addStretch(1);
}

void PicturePanel::UpdatePictures()
{
    // Fits the picture into 220 x 146, the label less 4 each way, and keeps its proportions: 400 x
    // 200 becomes 220 x 110. Smaller pictures are enlarged.
    if (ws.Picture.IsEmpty())
        picture->setPixmap(QPixmap());
    else
        picture->setPixmap(QPixmap::fromImage(ws.Picture.Image().scaled(
            picture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ShowRaster(effectStrip, EffectStrip(ws, 224, 21));
}

PlainPanel::PlainPanel(PanelId panelId, Workspace& workspace, ControlBinder& controlBinder,
                       const QString& notice, QWidget* parent)
    : SettingsPanel(panelId, workspace, controlBinder, parent)
{
    // Added before the stretch so that the notice sits right below the groups and not at the
    // bottom edge.
    if (!notice.isEmpty())
        AddNotice(notice);
    layout->addStretch(1);
}

// Ids without a case get a PlainPanel with no notice, so a panel with pictures of its own needs a
// case here. The parent, when given, owns the result.
SettingsPanel* MakeSettingsPanel(PanelId id, Workspace& ws, ControlBinder& binder, QWidget* parent)
{
    switch (id) {
    case PanelId::Shape:
        return new ShapePanel(ws, binder, parent);
    case PanelId::Color:
        return new ColourPanel(ws, binder, parent);
    case PanelId::Pict:
        return new PicturePanel(ws, binder, parent);
    default:
        return new PlainPanel(id, ws, binder, {}, parent);
    }
}
