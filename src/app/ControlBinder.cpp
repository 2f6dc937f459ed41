/*
 * Turns rows of the binding table into Qt widgets and carries values both ways between them and
 * the workspace. A widget's signal goes through Store or StoreText into a preference or setting
 * and then out through the changed callback. Refresh goes the other way, with signals held back so
 * that showing a value does not store it again. The setting's kind picks the widget, and list
 * entries come from the table or from what the workspace holds at run time. languageCaption should
 * be set before the controls are built, because a refresh rewrites the value labels but not the
 * other captions.
 */
#include "ControlBinder.h"

#include "engine/Masks.h"
#include "engine/Video.h"
#include "model/GenerationSettings.h"
#include "model/Workspace.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <variant>

namespace {

// Null means that the name is no preference; IntegerValue and Store then look in the settings
// table. The pointer leads into the workspace, so writing through it changes the preference
// itself.
bool* PreferenceField(Workspace& ws, const QString& name)
{
    if (name == QLatin1String("CBSysfonts"))
        return &ws.Preferences.CBSysfonts;
    if (name == QLatin1String("CBUpdate"))
        return &ws.Preferences.CBUpdate;
    if (name == QLatin1String("CBConfirmUndo"))
        return &ws.Preferences.CBConfirmUndo;
    if (name == QLatin1String("LiveGlossel"))
        return &ws.Preferences.LiveGlossel;
    return nullptr;
}

bool IsRuntimeList(const QString& name);

// The entries of the lists whose entries are found at run time.
QStringList RuntimeItems(const Workspace& ws, const QString& name)
{
    if (name == QLatin1String("FontsBox"))
        return ws.FontList;
    if (name == QLatin1String("GifColorBox") || name == QLatin1String("GifColorEduBox"))
        return ws.PaletteNames;
    if (name == QLatin1String("MaskBox")) {
        // The position in this list is the stored value: 0 is no mask, the files follow from 1,
        // and the drawn mask comes last. With three files the drawn mask is entry 4.
        // ShowMaskPictures counts on this order.
        QStringList items{ws.Lang(SectionInterface(), 62).trimmed()};
        if (items.first().isEmpty())
            items.first() = QStringLiteral("No mask");
        for (const QString& file : ws.MaskFiles)
            items.append(ws.Texts.Name(MaskDisplayName(file)));
        const QString drawn = ws.Lang(SectionInterface(), 63).trimmed();
        items.append(drawn.isEmpty() ? QStringLiteral("Drawn mask") : drawn);
        return items;
    }
    // These entries depend on the chosen video type, so the list can change while the program
    // runs; RefreshControl notices that by comparing the texts.
    if (name == QLatin1String("VideoSizesBox"))
        return VideoSizeItems(ws.Settings.VideoTypeBox);
    if (name == QLatin1String("CodecBox")) {
        QStringList items;
        // With no codec names the list still gets one entry, so index 0 has something to show.
        for (const QString& codec :
             ws.VideoCodecNames.isEmpty() ? QStringList{QStringLiteral("Uncompressed")} : ws.VideoCodecNames)
            items.append(ws.Texts.Name(codec));
        return items;
    }
    return {};
}

// The entries of a list as the window shows them: found at run time, or the table's own in the
// language's names. The three lists whose entries are numbered language texts get them elsewhere.
QStringList ShownItems(const Workspace& ws, const QString& name, const SettingInfo& info)
{
    if (IsRuntimeList(name))
        return RuntimeItems(ws, name);
    QStringList items;
    for (const QString& item : info.items)
        items.append(ws.Texts.Name(item));
    return items;
}

// Has to name the same lists as RuntimeItems. A name found only here would show an empty list, and
// one found only there would show the table's entries.
bool IsRuntimeList(const QString& name)
{
    return name == QLatin1String("FontsBox") || name == QLatin1String("GifColorBox") ||
           name == QLatin1String("GifColorEduBox") || name == QLatin1String("MaskBox") ||
           name == QLatin1String("VideoSizesBox") || name == QLatin1String("CodecBox");
}

// The mask list shows each mask as a small picture beside its name. The pictures are read at their
// small size (a JPEG decodes scaled) and kept, so that a list refilled reads no file again.
void ShowMaskPictures(const Workspace& ws, const QString& name, QComboBox* combo)
{
    if (name != QLatin1String("MaskBox"))
        return;
    // Shared by every binder and kept until the program ends. The key joins path and modification
    // time, so a file that was changed on disk is read again under a new key.
    static QHash<QString, QIcon> pictures;
    constexpr int kSide = 24;
    combo->setIconSize(QSize(kSide, kSide));
    // Starts at 1 to pass over the "No mask" entry and stops at the last file, so the drawn mask
    // gets no picture. The second test guards against a box with fewer entries than files.
    for (int index = 1; index <= ws.MaskFiles.size() && index < combo->count(); ++index) {
        const QString file = MaskFileOf(ws, index);
        const QFileInfo info(file);
        const QString key =
            file + QLatin1Char('@') + QString::number(info.lastModified().toMSecsSinceEpoch());
        auto found = pictures.find(key);
        if (found == pictures.end()) {
            QImageReader reader(file);
            // Asks for the size before decoding, so that the reader can scale while it reads: 600
            // x 300 becomes 24 x 12. If the size is not known, the picture is read unscaled.
            const QSize size = reader.size();
            if (size.isValid() && size.width() > 0 && size.height() > 0)
                reader.setScaledSize(size.scaled(kSide, kSide, Qt::KeepAspectRatio));
            const QImage picture = reader.read();
            // A failed read is kept as an empty icon, so an unreadable file is not tried again at
            // each refill.
            found = pictures.insert(key, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
        }
        combo->setItemIcon(index, *found);
    }
}

// RefreshControl leaves the entries of these lists alone. Comparing them with the table's entries
// would find a difference and put the table's words over the language texts.
bool IsNumberedTextList(const QString& name)
{
    return name == QLatin1String("SizeEngineBox") || name == QLatin1String("QualityBox") ||
           name == QLatin1String("OptimBox");
}

} // namespace

void ShowColourOn(QWidget* button, unsigned colour)
{
    auto* tool = qobject_cast<QToolButton*>(button);
    if (!tool)
        return;
    QPixmap swatch(44, 16);
    swatch.fill(QColor(PackedRed(colour), PackedGreen(colour), PackedBlue(colour)));
    QPainter painter(&swatch);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // The pen adds one pixel to each side's length, so a rectangle of 43 x 15 outlines the full 44
    // x 16 swatch.
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    tool->setIcon(QIcon(swatch));
    tool->setIconSize(swatch.size());
    tool->setProperty("packedColour", colour);
}

// The workspace is held by reference and must outlive the binder. No widget exists until a panel
// is built or a control is created.
ControlBinder::ControlBinder(Workspace& workspace, QObject* parent) : QObject(parent), ws(workspace)
{
}

QString ControlBinder::CaptionOf(const ControlBinding& binding) const
{
    if (languageCaption) {
        // Null and empty differ here: null means the language has no text and the table's caption
        // is used, while an empty text is shown as it is.
        const QString text = languageCaption(binding.name);
        if (!text.isNull())
            return text;
    }
    return binding.caption;
}

// Gives null for a binding without a label, which callers must expect; BuildPanel chooses its
// layout by it.
QLabel* ControlBinder::CreateLabel(const ControlBinding& binding, QWidget* parent)
{
    if (binding.label.isEmpty())
        return nullptr;
    auto* label = new QLabel(parent);
    label->setObjectName(binding.label);
    QString text;
    if (languageCaption)
        text = languageCaption(binding.label);
    label->setText(text.isNull() ? binding.caption : text);
    // Filed under the control's name, not the label's, because RefreshValueLabels needs that name
    // to find the value. Until it runs, the label shows the caption without a number.
    if (binding.valueLabel)
        valueLabels.insert(binding.name, label);
    return label;
}

// The order of the branches matters: a button is known by its binding alone, and a preference may
// have no settings entry, so info can be null in the first two. The handlers hold the binding by
// reference, so it must outlive the widget; BuildPanel passes rows of the table for this reason.
QWidget* ControlBinder::CreateControl(const ControlBinding& binding, QWidget* parent)
{
    const SettingInfo* info = FindSetting(binding.name);
    const QString& name = binding.name;
    QWidget* widget = nullptr;

    if (binding.kind == WidgetKind::Button) {
        auto* button = new QPushButton(CaptionOf(binding), parent);
        connect(button, &QPushButton::clicked, this, [this, &binding] {
            if (buttonClicked)
                buttonClicked(binding);
        });
        widget = button;
    } else if (IsPreferenceControl(name) || (info && info->kind == SettingKind::Flag)) {
        QAbstractButton* button = nullptr;
        if (info && !info->radioGroup.isEmpty())
            button = new QRadioButton(CaptionOf(binding), parent);
        else
            button = new QCheckBox(CaptionOf(binding), parent);
        if (auto* radio = qobject_cast<QRadioButton*>(button)) {
            // Each radio group is exclusive on its own, whatever shares its parent.
            const QString groupName = info->radioGroup.join(QLatin1Char(','));
            // The joined member names serve as the group's key: the first radio button creates the
            // group and later ones find it. This needs each member's row to list the names in the
            // same order, as "A,B" and "B,A" would make two groups.
            auto* group = parent->findChild<QButtonGroup*>(groupName);
            if (!group) {
                group = new QButtonGroup(parent);
                group->setObjectName(groupName);
            }
            group->addButton(radio);
        }
        connect(button, &QAbstractButton::toggled, this, [this, &binding](bool on) {
            // A radio button going off is not stored, because the one going on clears the rest of
            // its group in Store; otherwise one click would report two changes. Check boxes and
            // preferences are stored both ways.
            if (!refreshing &&
                (on || !FindSetting(binding.name) || FindSetting(binding.name)->radioGroup.isEmpty()))
                Store(binding, on ? 1 : 0);
        });
        widget = button;
    } else if (info && info->kind == SettingKind::Choice) {
        auto* combo = new QComboBox(parent);
        // Filled before the signal is connected: the first entry added to an empty box becomes
        // current, and index 0 would be stored over the real setting.
        combo->addItems(ShownItems(ws, name, *info));
        ShowMaskPictures(ws, name, combo);
        // A list of the program's own entries is as wide as its widest entry in the language; the
        // lists of names found on the machine (fonts, palettes) keep a width of their own.
        const bool machineNames = name == QLatin1String("FontsBox") || name == QLatin1String("GifColorBox") ||
                                  name == QLatin1String("GifColorEduBox");
        combo->setSizeAdjustPolicy(machineNames ? QComboBox::AdjustToMinimumContentsLengthWithIcon
                                                : QComboBox::AdjustToContents);
        // At least 12 characters wide. For the machine's names this alone sets the width, so one
        // long font name cannot stretch the panel.
        combo->setMinimumContentsLength(12);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, &binding](int index) {
            // Index -1 means that nothing is selected, as after clear(), and is no choice to
            // store.
            if (!refreshing && index >= 0)
                Store(binding, index);
        });
        widget = combo;
    } else if (info && info->kind == SettingKind::Integer && binding.kind == WidgetKind::Spin) {
        auto* spin = new QSpinBox(parent);
        spin->setRange(info->minimum, info->maximum);
        connect(spin, &QSpinBox::valueChanged, this, [this, &binding](int value) {
            if (!refreshing)
                Store(binding, value);
        });
        widget = spin;
    } else if (info && info->kind == SettingKind::Integer) {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        // The table's range is only a start; RefreshControl below narrows it to what the other
        // settings allow. It is set before the connection, so a clamped start value is not stored.
        slider->setRange(info->minimum, info->maximum);
        slider->setMinimumWidth(150);
        connect(slider, &QSlider::valueChanged, this, [this, &binding](int value) {
            if (!refreshing)
                Store(binding, value);
        });
        widget = slider;
    } else if (info && info->kind == SettingKind::Color) {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(false);
        // Unlike the value controls, a click stores nothing here; it only passes the binding on to
        // the callback.
        connect(button, &QToolButton::clicked, this, [this, &binding] {
            if (colourClicked)
                colourClicked(binding);
        });
        widget = button;
    } else if (info && info->kind == SettingKind::Text) {
        auto* edit = new QLineEdit(parent);
        connect(edit, &QLineEdit::textEdited, this, [this, &binding](const QString& text) {
            if (!refreshing)
                StoreText(binding, text);
        });
        widget = edit;
    } else {
        // A switch of a tool this version does not have: shown, but it sets nothing.
        auto* box = new QCheckBox(CaptionOf(binding), parent);
        box->setEnabled(false);
        widget = box;
    }
    widget->setObjectName(name);
    controls.insert(name, widget);
    // Gives the new widget its current value at once. refreshing is normally false at this point,
    // so the signal blocker in RefreshControl is what prevents a store.
    RefreshControl(name, widget);
    return widget;
}

void ControlBinder::BuildPanel(PanelId panel, QWidget* owner, QBoxLayout* layout)
{
    for (const ControlGroup& groupInfo : ControlGroups()) {
        if (groupInfo.panel != panel)
            continue;
        auto* group = new QGroupBox(owner);
        group->setObjectName(groupInfo.name);
        QString title;
        if (languageCaption)
            title = languageCaption(groupInfo.name);
        group->setTitle(title.isNull() ? groupInfo.caption : title);
        groups.insert(groupInfo.name, group);
        auto* grid = new QGridLayout(group);
        grid->setColumnStretch(1, 1);
        grid->setVerticalSpacing(4);
        int row = 0;
        const auto& bindings = ControlBindings();
        // Counted by index because a row may also take in the next binding; ++i then steps past it
        // so that it is not created twice.
        for (size_t i = 0; i < bindings.size(); ++i) {
            const ControlBinding& binding = bindings[i];
            if (binding.panel != panel || binding.group != groupInfo.name)
                continue;
            QLabel* label = CreateLabel(binding, group);
            QWidget* control = CreateControl(binding, group);
            const bool slider = qobject_cast<QSlider*>(control) != nullptr;
            if (label && slider) {
                // The label stands above its slider and both span the two columns, so the pair
                // uses two rows: label in row 0, slider in row 1, the next control from row 2.
                grid->addWidget(label, row++, 0, 1, 2);
                grid->addWidget(control, row++, 0, 1, 2);
            } else if (label && qobject_cast<QLineEdit*>(control) && i + 1 < bindings.size() &&
                       bindings[i + 1].panel == panel && bindings[i + 1].group == binding.group &&
                       bindings[i + 1].kind == WidgetKind::Button) {
                // An edit followed by its button (a file chosen in a dialog) shares the cell with it.
                grid->addWidget(label, row, 0);
                auto* cell = new QHBoxLayout;
                cell->setSpacing(4);
                cell->addWidget(control, 1);
                cell->addWidget(CreateControl(bindings[++i], group));
                grid->addLayout(cell, row++, 1);
            } else if (label) {
                grid->addWidget(label, row, 0);
                grid->addWidget(control, row++, 1);
            } else {
                // A check box followed by the edit it switches shares a row with it.
                const bool pairs = qobject_cast<QCheckBox*>(control) && i + 1 < bindings.size() &&
                                   bindings[i + 1].group == binding.group &&
                                   bindings[i + 1].label.isEmpty() && FindSetting(bindings[i + 1].name) &&
                                   FindSetting(bindings[i + 1].name)->kind == SettingKind::Text;
                // Two short check boxes in a row share it.
                const auto shortBox = [&](size_t at) {
                    // The bound is tested first, so the caller may ask about i + 1 at the end of
                    // the table. The caption is measured in the current language: 14 characters
                    // still share a row, 15 do not, so the layout can differ between languages.
                    return at < bindings.size() && bindings[at].panel == panel &&
                           bindings[at].group == binding.group && bindings[at].label.isEmpty() &&
                           bindings[at].kind == WidgetKind::Auto && FindSetting(bindings[at].name) &&
                           FindSetting(bindings[at].name)->kind == SettingKind::Flag &&
                           CaptionOf(bindings[at]).trimmed().size() <= 14 &&
                           !CaptionOf(bindings[at]).trimmed().isEmpty();
                };
                if (pairs && binding.group == QLatin1String("Label16")) {
                    grid->addWidget(control, row, 0);
                    const ControlBinding& next = bindings[++i];
                    grid->addWidget(CreateControl(next, group), row++, 1);
                } else if (pairs) {
                    // A longer edit (an address, a word) takes the row under its switch.
                    grid->addWidget(control, row++, 0, 1, 2);
                    const ControlBinding& next = bindings[++i];
                    grid->addWidget(CreateControl(next, group), row++, 0, 1, 2);
                } else if (shortBox(i) && shortBox(i + 1) &&
                           (i + 2 >= bindings.size() || FindSetting(bindings[i + 2].name) == nullptr ||
                            FindSetting(bindings[i + 2].name)->kind != SettingKind::Text)) {
                    grid->addWidget(control, row, 0);
                    const ControlBinding& next = bindings[++i];
                    grid->addWidget(CreateControl(next, group), row++, 1);
                } else {
                    // Also taken by a short box when the second binding after it is a text
                    // setting. With flags A and B and text C, A stands alone so that B can still
                    // be paired with C.
                    grid->addWidget(control, row++, 0, 1, 2);
                }
            }
        }
        layout->addWidget(group);
    }
}

int ControlBinder::IntegerValue(const QString& name) const
{
    // Preferences are asked first, as in Store, so reading and writing agree on where a name
    // lives.
    if (bool* preference = PreferenceField(ws, name))
        return *preference ? 1 : 0;
    const SettingInfo* info = FindSetting(name);
    if (!info)
        return 0;
    // The field is a variant of member pointers, and its type picks the conversion. Text fields
    // give 0, as does a name without a setting.
    return std::visit(
        [this](auto field) -> int {
            using T = std::remove_reference_t<decltype(ws.Settings.*field)>;
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool>)
                return static_cast<int>(ws.Settings.*field);
            else if constexpr (std::is_same_v<T, PackedColor>)
                return static_cast<int>(ws.Settings.*field);
            else
                return 0;
        },
        info->field);
}

void ControlBinder::Store(const ControlBinding& binding, int value)
{
    if (bool* preference = PreferenceField(ws, binding.name)) {
        *preference = value != 0;
    } else if (const SettingInfo* info = FindSetting(binding.name)) {
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(ws.Settings.*field)>;
                if constexpr (std::is_same_v<T, bool>) {
                    ws.Settings.*field = value != 0;
                } else if constexpr (std::is_same_v<T, int>) {
                    // The upper limit can follow other settings, so it is worked out at each
                    // store. std::max keeps it from falling below the minimum, which std::clamp
                    // does not allow: a minimum of 1 with a computed maximum of 0 gives 1 to 1.
                    ws.Settings.*field = std::clamp(
                        value, info->minimum, std::max(info->minimum, SettingMaximum(ws.Settings, *info)));
                } else if constexpr (std::is_same_v<T, PackedColor>) {
                    ws.Settings.*field = static_cast<PackedColor>(value);
                }
            },
            info->field);
        // A radio box switched on switches the others of its group off.
        if (value != 0)
            for (const QString& other : info->radioGroup)
                if (other != binding.name)
                    // The group's names come from the table itself: "0" is always taken.
                    IgnoreFailure(SetSettingByName(ws.Settings, other, QStringLiteral("0")));
    }
    // Runs after the store, so the labels and the changed handler both see the value as it was
    // kept, possibly clamped, not as the widget sent it.
    RefreshValueLabels();
    if (changed)
        changed(binding);
}

// The value labels are not rewritten here, as they show whole numbers and no text.
void ControlBinder::StoreText(const ControlBinding& binding, const QString& text)
{
    // A text field takes any text; the binding's name comes from the table itself.
    IgnoreFailure(SetSettingByName(ws.Settings, binding.name, text));
    if (changed)
        changed(binding);
}

void ControlBinder::RefreshControl(const QString& name, QWidget* widget)
{
    const SettingInfo* info = FindSetting(name);
    const QSignalBlocker blocker(widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
        // Qt does not let the checked button of an exclusive group be switched off directly. It
        // goes off when the member whose setting is on gets checked, so the order in which a group
        // is refreshed does not matter.
        button->setChecked(IntegerValue(name) != 0);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (info && !IsNumberedTextList(name)) {
            const QStringList items = ShownItems(ws, name, *info);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i)
                shown.append(combo->itemText(i));
            // Refilled only when the entries differ, for instance after a change of language or
            // video type; otherwise the items and their icons stay.
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
                ShowMaskPictures(ws, name, combo);
            }
        }
        // Must follow the refill, which loses the selection. A stored 7 in a list of 5 shows the
        // last entry, 4, and an empty list gives -1, no selection. The setting itself is not
        // changed.
        combo->setCurrentIndex(std::min(IntegerValue(name), combo->count() - 1));
    } else if (auto* slider = qobject_cast<QSlider*>(widget); slider && info) {
        int minimum = info->minimum;
        int maximum = std::max(info->minimum, SettingMaximum(ws.Settings, *info));
        if (sliderRange)
            (void)sliderRange(name, minimum, maximum);
        // The range comes before the value, as the slider clamps to the range it has at that
        // moment. A value outside it is clamped on screen only, because the signals are blocked.
        slider->setRange(minimum, maximum);
        slider->setValue(IntegerValue(name));
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        spin->setValue(IntegerValue(name));
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && info) {
        const QString text = SettingValueText(ws.Settings, *info);
        // An equal text is left alone because setText moves the cursor to the end, which would
        // disturb someone typing in the middle.
        if (edit->text() != text)
            edit->setText(text);
    } else if (info && info->kind == SettingKind::Color) {
        ShowColourOn(widget, static_cast<unsigned>(IntegerValue(name)));
    }
}

void ControlBinder::Refresh()
{
    // The blocker in RefreshControl silences just the widget being written. The flag also covers
    // others that react to it, such as the radio button its group switches off. The hash has no
    // fixed order, so each control is written from the workspace and not from another control.
    refreshing = true;
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        RefreshControl(it.key(), it.value());
    refreshing = false;
    RefreshValueLabels();
}

void ControlBinder::RefreshValueLabels()
{
    for (auto it = valueLabels.cbegin(); it != valueLabels.cend(); ++it) {
        // The key is the control's name; its row in the table supplies the label's name and the
        // default caption.
        const ControlBinding* binding = FindBinding(it.key());
        if (!binding)
            continue;
        QString caption;
        if (languageCaption)
            caption = languageCaption(binding->label);
        if (caption.isNull())
            caption = binding->caption;
        // A caption "Angle" with the value 45 becomes "Angle: 45". arg() works on the ": %1" part
        // alone, so a percent sign in a translated caption is left as it is.
        it.value()->setText(caption.trimmed() + QStringLiteral(": %1").arg(IntegerValue(it.key())));
    }
}
