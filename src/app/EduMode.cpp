/*
 * Runs the classroom face of the main window: three large buttons replace the normal column, and
 * each opens a panel in its own dock. The panels are built once and wait on a hidden sheet; a
 * button moves its panel into a dock, and leaving the mode brings them all back. A changed control
 * arrives in SettingChanged, which passes it to the core, has the derived sizes worked out again
 * and refreshes the widgets. Sync carries the state of the shared workspace to the widgets and
 * does nothing while the mode is off. Buttons, panels and docks share one index from 0 to 2, so
 * their orders must agree.
 */
#include "EduMode.h"

#include "base/Answers.h"
#include "app/ControlBinder.h"
#include "app/PanelDock.h"
#include "app/QtHost.h"
#include "app/Skins.h"
#include "base/Random.h"
#include "colour/Palettes.h"
#include "engine/Canvas.h"
#include "engine/Educational.h"
#include "engine/Masks.h"
#include "model/Workspace.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QMainWindow>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kPanelWidth = 298; // a classroom panel's width in its dock
constexpr QSize kMaskThumbnail{70, 70};
constexpr QSize kPictureThumbnail{112, 80};

// The three buttons: name, English caption (the language gives theirs) and the key of the hint
// shown under each ([hints]).
struct EduButton
{
    const char* name;
    const char* caption;
    int hintKey;
};
// The position of a row is the number given to ButtonIcon and ChangeEduTab, and it also picks the
// panel and the dock. Reordering the rows means reordering kPanelNames and the panels in the
// constructor too.
constexpr EduButton kButtons[] = {
    {"ShapeEduBtn", "Shape", 145},
    {"ColorEduBtn", "Colors", 55},
    {"TextEduBtn", "Text", 152},
};
constexpr const char* kPanelNames[] = {"DockEduShape", "DockEduColor", "DockEduText"};

// The menu entries the mode has no room for.
constexpr const char* kHiddenActions[] = {"Openexclusionlist1", "Newexclusionlist1", "Discardexclusionlist1",
                                          "Savevideo1", "SaveasPDF1"};

// A small picture for each button: a shape, three colours, lines of words.
QIcon ButtonIcon(int number)
{
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The number is the button's index: 0 draws the heart, 1 the three discs, and anything else
    // the letters.
    if (number == 0) {
        QPainterPath heart;
        heart.moveTo(20, 34);
        heart.cubicTo(2, 22, 4, 6, 14, 6);
        heart.cubicTo(18, 6, 20, 10, 20, 12);
        heart.cubicTo(20, 10, 22, 6, 26, 6);
        heart.cubicTo(36, 6, 38, 22, 20, 34);
        painter.fillPath(heart, QColor(0xC0, 0x39, 0x2B));
    } else if (number == 1) {
        const QColor colours[] = {QColor(0xE6, 0x7E, 0x22), QColor(0x27, 0xAE, 0x60),
                                  QColor(0x29, 0x80, 0xB9)};
        // The radius is 10 and the upper centres are 14 apart, so the discs overlap by 6 pixels
        // and a later one covers part of an earlier one.
        const QPoint centres[] = {{13, 14}, {27, 14}, {20, 27}};
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(colours[i]);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(centres[i], 10, 10);
        }
    } else {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(22);
        painter.setFont(font);
        painter.setPen(QColor(0x2C, 0x3E, 0x50));
        painter.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("Aa"));
    }
    // Painting has to end before the pixmap is copied into the icon, as the painter would
    // otherwise still be active on it.
    painter.end();
    return QIcon(picture);
}

// Takes the colour apart channel by channel, so the result does not depend on how PackedColor
// orders its bytes.
QColor Swatch(PackedColor colour)
{
    return QColor(PackedRed(colour), PackedGreen(colour), PackedBlue(colour));
}

// The own-words grid in the core as a table the pupils type into: the row numbers, the words
// and their weights. Row 0 of the core's grid is the header.
class EduGridModel : public QAbstractTableModel
{
public:
    // Keeps a reference and no copy of the cells, so the workspace must outlive the model.
    EduGridModel(Workspace& workspace, QObject* parent) : QAbstractTableModel(parent), ws(workspace) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table has no children, hence 0 for a valid parent. The header row is taken off,
        // so 21 core rows show as 20. The lower bound covers an empty core grid, where the
        // subtraction would give -1.
        return parent.isValid() ? 0 : std::max(0, ws.EduStringGrid.RowCount() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : ws.EduStringGrid.ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // The edit role returns the same text, so an editor opens with the present content instead
        // of an empty field. Cell takes the column first, and the row is shifted by one past the
        // header: view row 0 is core row 1.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return ws.EduStringGrid.Cell(index.column(), index.row() + 1);
        // Numbers and weights, columns 0 and 2, go to the right; the words in column 1 keep the
        // view's default alignment.
        if (role == Qt::TextAlignmentRole && index.column() != 1)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && index.column() == 0)
            return QColor(120, 120, 120);
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Column 0 holds the row numbers and refuses changes, in agreement with flags, which does
        // not offer it for editing.
        if (!index.isValid() || role != Qt::EditRole || index.column() == 0)
            return false;
        // Uses the same shift by one row as data does, so a word typed into view row 0 lands in
        // core row 1. The text is stored as it was typed.
        ws.EduStringGrid.SetCell(index.column(), index.row() + 1, value.toString());
        // Qt expects this signal after each successful change; attached views repaint the cell
        // because of it.
        Q_EMIT dataChanged(index, index);
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return index.column() == 0 ? Qt::ItemIsEnabled
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Core row 0 supplies the column titles. The vertical header gets nothing and is hidden by
        // the panel.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return ws.EduStringGrid.Cell(section, 0);
        return {};
    }
    // An empty reset makes attached views discard what they know and read everything again. Call
    // it after the core's grid has changed behind the model; it also closes an open cell editor.
    void Reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    Workspace& ws;
};

// The layout is always a QVBoxLayout, and the panel builders rely on that when they cast it to add
// a row. The parent owns the box.
QGroupBox* Group(const QString& name, const QString& caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(4);
    return group;
}

} // namespace

// The base class takes the window pointer before mainWindow is moved into main, as bases are
// initialized before members. From then on only main may be used, which is why window is bound
// through it. The binder in main must be ready, because building the panels already creates bound
// controls.
EduMode::EduMode(Workspace& workspace, QtHost& qtHost, EduWindow mainWindow)
    : QObject(mainWindow.window), ws(workspace), host(qtHost), main(std::move(mainWindow)),
      window(*main.window)
{
    // The panels live on a hidden sheet until their docks show them.
    page = new QWidget(&window);
    page->setObjectName(QStringLiteral("Educational"));
    page->hide();
    new QVBoxLayout(page);
    // The order is the button index: 0 shape, 1 colour, 2 text.
    panels = {BuildShapePanel(), BuildColourPanel(), BuildTextPanel()};
    for (QWidget* panel : panels) {
        panel->setParent(page);
        page->layout()->addWidget(panel);
    }

    // The three buttons take the place of the normal tab buttons in the main column.
    QWidget* frame = window.findChild<QWidget*>(QStringLiteral("Panel6Frame"));
    auto* frameLayout = frame ? qobject_cast<QVBoxLayout*>(frame->layout()) : nullptr;
    QWidget* normalButtons = frame ? frame->findChild<QWidget*>(QStringLiteral("TabButtons")) : nullptr;
    column = BuildColumn();
    // The column goes directly after the normal tab buttons with a stretch of 1, so it takes the
    // free height once Enter has hidden those buttons and the scroll area.
    if (frameLayout && normalButtons) {
        column->setParent(frame);
        frameLayout->insertWidget(frameLayout->indexOf(normalButtons) + 1, column, 1);
    }
    // Stays out of sight until Enter shows it, so a start in normal mode looks unchanged.
    column->hide();

    // A replaceable question, so the dialog can be exchanged for another source of the name.
    // Cancel gives nullopt, which differs from confirming an empty name.
    askMaskName = [this](const QString& title, const QString& prompt) -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(QtHost::FrontWindow(&window), title, prompt,
                                                   QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return name;
    };
}

// Callers that need some text in any case test the result for being empty and put an English one
// in its place, as Sync does for the title and the Start button.
QString EduMode::EduText(int key) const
{
    return ws.Lang(QStringLiteral("educational"), key);
}

// Builds the title, the buttons and a hint under each. Title and hints start empty; Sync finds
// them by object name and fills them in the current language, so the names EduTitle and EduHint1
// to EduHint3 must not change on one side alone.
QWidget* EduMode::BuildColumn()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("EduTab"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(6);
    auto* title = new QLabel(tab);
    title->setObjectName(QStringLiteral("EduTitle"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(8);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i].caption), tab);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(ButtonIcon(i));
        button->setIconSize(QSize(32, 32));
        button->setMinimumHeight(54);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        font.setBold(true);
        button->setFont(font);
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, i] { ChangeEduTab(i); });
        // Kept because ChangeEduTab takes the dock's title from the button's text.
        buttons[static_cast<size_t>(i)] = button;
        layout->addWidget(button);
        auto* hint = new QLabel(tab);
        hint->setObjectName(QStringLiteral("EduHint%1").arg(i + 1));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        hint->setStyleSheet(QStringLiteral("color: #606060;"));
        layout->addWidget(hint);
        layout->addSpacing(6);
    }
    layout->addStretch(1);
    return tab;
}

// Adds a bound control, with its label above it where it has one. In spite of the name it also
// serves the palette box and the own-words check box. A name that is not in the binding table adds
// nothing.
void EduMode::AddSlider(QWidget* group, const char* name)
{
    const ControlBinding* binding = FindBinding(QString::fromLatin1(name));
    if (!binding)
        return;
    ControlBinder& binder = (*main.binder);
    if (QLabel* label = binder.CreateLabel(*binding, group))
        group->layout()->addWidget(label);
    group->layout()->addWidget(binder.CreateControl(*binding, group));
}

// The panel is created without a parent; the constructor puts it on the hidden sheet. The strip,
// the check box and the two sliders are wired here once and keep their connections while the panel
// moves between sheet and dock.
QWidget* EduMode::BuildShapePanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(kPanelNames[0]));
    panel->setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);

    QGroupBox* shapes = Group(QStringLiteral("EduShapeGroup"), QStringLiteral("Shapes"), panel);
    maskStrip = new EduStrip(QStringLiteral("MultiMask"), QStringLiteral("EduShapeScrollBar"), kMaskThumbnail,
                             shapes);
    maskStrip->clicked = [this](int index) { MultiMaskImageSelect(index); };
    shapes->layout()->addWidget(maskStrip);
    auto* row = new QHBoxLayout;
    noShape = new QCheckBox(QStringLiteral(" No shape"), shapes);
    noShape->setObjectName(QStringLiteral("EduNoShapeBox"));
    // This signal also fires when code changes the box, not just on a click, so Sync has to block
    // it before it clears the tick.
    connect(noShape, &QCheckBox::toggled, this, [this] { NoEduShape(); });
    row->addWidget(noShape);
    auto* save = new QPushButton(QStringLiteral("Save my shape"), shapes);
    save->setObjectName(QStringLiteral("EduSaveMaskBtn"));
    connect(save, &QPushButton::clicked, this, [this] { SaveEduMask(); });
    row->addWidget(save);
    static_cast<QVBoxLayout*>(shapes->layout())->addLayout(row);
    layout->addWidget(shapes);

    QGroupBox* letters = Group(QStringLiteral("EduFontGroup"), QStringLiteral("Letters"), panel);
    AddSlider(letters, "EduFontSizeBar");
    AddSlider(letters, "EduWordAngleBar");
    layout->addWidget(letters);
    return panel;
}

// The background control is put in by hand instead of through AddSlider, because it shares a row
// with the swatch that shows the chosen colour.
QWidget* EduMode::BuildColourPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(kPanelNames[1]));
    panel->setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);

    QGroupBox* colours = Group(QStringLiteral("EduColorGroup"), QStringLiteral("Color palettes"), panel);
    AddSlider(colours, "GifColorEduBox");
    paletteStrip = new QLabel(colours);
    paletteStrip->setObjectName(QStringLiteral("PaletteEduImg32"));
    // The same height as the picture that Sync asks PaletteStrip for, so the strip fits without
    // scaling.
    paletteStrip->setFixedHeight(21);
    colours->layout()->addWidget(paletteStrip);
    // The result is used without a test, so the BackColorEduBar row has to stay in the binding
    // table under this exact name.
    const ControlBinding* background = FindBinding(QStringLiteral("BackColorEduBar"));
    if (QLabel* label = (*main.binder).CreateLabel(*background, colours))
        colours->layout()->addWidget(label);
    auto* row = new QHBoxLayout;
    row->addWidget((*main.binder).CreateControl(*background, colours), 1);
    backPanel = new QLabel(colours);
    backPanel->setObjectName(QStringLiteral("BackEduPanel"));
    backPanel->setFixedSize(44, 20);
    row->addWidget(backPanel);
    static_cast<QVBoxLayout*>(colours->layout())->addLayout(row);
    layout->addWidget(colours);

    QGroupBox* pictures = Group(QStringLiteral("PicturesEduGroup"), QStringLiteral("Pictures"), panel);
    pictureStrip = new EduStrip(QStringLiteral("MultiPict"), QStringLiteral("EduPictScrollbar"),
                                kPictureThumbnail, pictures);
    pictureStrip->clicked = [this](int index) { MultiPictImageSelect(index); };
    pictures->layout()->addWidget(pictureStrip);
    // Takes the place of the picture strip when there are no pictures; FillStrips shows one or the
    // other.
    noPictures = new QLabel(pictures);
    noPictures->setObjectName(QStringLiteral("EduNoPictures"));
    noPictures->setWordWrap(true);
    noPictures->setStyleSheet(QStringLiteral("color: #606060;"));
    pictures->layout()->addWidget(noPictures);
    layout->addWidget(pictures);
    return panel;
}

QWidget* EduMode::BuildTextPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(kPanelNames[2]));
    panel->setFixedWidth(kPanelWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 8, 8, 8);

    QGroupBox* words = Group(QStringLiteral("EduTextGroup"), QStringLiteral("Words"), panel);
    AddSlider(words, "EduAmountBar");
    AddSlider(words, "EduSizeRangeBar");
    AddSlider(words, "EduDensitybar");
    layout->addWidget(words);

    QGroupBox* own = Group(QStringLiteral("EduTextBox"), QStringLiteral("My words for the glossel"), panel);
    AddSlider(own, "CBUseEduText");
    // The core grid is prepared before the view is set up, because the width and resize calls
    // below address columns 0 to 2, which must exist by then.
    PrepareEduGrid(ws);
    auto* model = new EduGridModel(ws, this);
    gridModel = model;
    grid = new QTableView(own);
    grid->setObjectName(QStringLiteral("EduStringGrid"));
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Sets the mode of all columns at once, so the exception for column 1 has to follow it; the
    // other way round, the words would not stretch.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setColumnWidth(0, 30);
    grid->setColumnWidth(2, 64);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for ten rows of 20 pixels, 200 in all, plus the header and 4 pixels for the frame.
    // Longer lists scroll.
    grid->setFixedHeight(20 * 10 + grid->horizontalHeader()->sizeHint().height() + 4);
    own->layout()->addWidget(grid);
    layout->addWidget(own);
    return panel;
}

// ---- Entering and leaving

void EduMode::SetInstallationType()
{
    // Acts only when the setting and the present mode differ, so repeated calls neither enter nor
    // leave twice.
    if (ws.Settings.CBEducat == active)
        return;
    if (ws.Settings.CBEducat)
        Enter();
    else
        Leave();
}

// Hides the normal face first, then switches the core's settings, and only then fills the widgets
// from them. Both SetFontSize and SizeShapeChange follow the settings switch, because they work
// from the new values.
void EduMode::Enter()
{
    // Set first, because SetUseEduText further down ends in Sync, which returns at once while the
    // mode is off.
    active = true;
    // The normal window's panels have no place in the classroom face.
    for (QDockWidget* dock : window.findChildren<QDockWidget*>())
        if (!dock->objectName().startsWith(QLatin1String("EduPanelDock")))
            dock->hide();
    QWidget* frame = window.findChild<QWidget*>(QStringLiteral("Panel6Frame"));
    if (frame) {
        if (auto* scroll = frame->findChild<QScrollArea*>())
            scroll->hide();
        if (QWidget* normal = frame->findChild<QWidget*>(QStringLiteral("TabButtons")))
            normal->hide();
    }
    column->show();
    QTabWidget& pages = (*main.pages);
    for (const char* name : {"TabTekst", "TabVideo"})
        if (auto* sheet = qobject_cast<QWidget*>(main.findNamed(QString::fromLatin1(name))))
            if (pages.indexOf(sheet) >= 0) {
                // The page in front is changed before its tab disappears, so the window does not
                // go on showing a page that has no tab.
                if (pages.currentWidget() == sheet)
                    pages.setCurrentIndex(0);
                pages.setTabVisible(pages.indexOf(sheet), false);
            }
    ShowNormalMenus(false);

    EnterEducationalSettings(ws);
    SetFontSize(ws);
    SizeShapeChange(ws);
    docked = 0;
    // The grid is prepared again and the model reset, so the view does not keep rows or titles
    // from before.
    PrepareEduGrid(ws);
    static_cast<EduGridModel*>(gridModel)->Reload();
    FillStrips();
    maskStrip->EduScrollBarChange();
    pictureStrip->EduScrollBarChange();
    // A random palette (never the last), shown in the palette box and used by the run alike.
    if (ws.PaletteNames.size() > 1) {
        ws.Settings.GifColorEduBox = Random(static_cast<int>(ws.PaletteNames.size()) - 1);
        RedrawFollowsAnyway(GIFPEduPalette(ws));
    }
    SetUseEduText();
    window.setWindowTitle(QStringLiteral("Nembrisca Educational"));
    // The widgets are brought up to date once all settings are final, and the drawing comes last
    // so that it uses them.
    main.syncFromCore();
    main.redrawGlossel();
}

// Undoes Enter step by step: panels back to the sheet, the normal column, tabs and menus shown,
// the settings switched back and the sizes derived from them. The widgets are read from the core
// at the end.
void EduMode::Leave()
{
    // Cleared first, so that a Sync reached from here on no longer lets the classroom sliders
    // decide the normal settings.
    active = false;
    ReturnDockedPanel();
    column->hide();
    QWidget* frame = window.findChild<QWidget*>(QStringLiteral("Panel6Frame"));
    if (frame) {
        if (auto* scroll = frame->findChild<QScrollArea*>())
            scroll->show();
        if (QWidget* normal = frame->findChild<QWidget*>(QStringLiteral("TabButtons")))
            normal->show();
    }
    QTabWidget& pages = (*main.pages);
    for (const char* name : {"TabTekst", "TabVideo"})
        if (auto* sheet = qobject_cast<QWidget*>(main.findNamed(QString::fromLatin1(name))))
            if (pages.indexOf(sheet) >= 0)
                pages.setTabVisible(pages.indexOf(sheet), true);
    ShowNormalMenus(true);
    LeaveEducationalSettings(ws);
    SetFontSize(ws);
    SizeShapeChange(ws);
    // Choosing a shape disables this box, and the normal window needs it usable again.
    if (QWidget* pictureBox = (*main.binder).Control(QStringLiteral("PictureBox")))
        pictureBox->setEnabled(true);
    // Sync gave the button the classroom text. The normal one comes from the language, or is
    // "Start" when that entry is empty or blank.
    if (auto* start = qobject_cast<QPushButton*>(main.findNamed(QStringLiteral("StartBtn"))))
        start->setText(ws.Lang(SectionInterface(), 1).trimmed().isEmpty()
                           ? QStringLiteral("Start")
                           : ws.Lang(SectionInterface(), 1).trimmed());
    window.setWindowTitle(QStringLiteral("Nembrisca"));
    main.syncFromCore();
}

// Switches the listed entries on or off; an entry that the window does not have is passed over.
void EduMode::ShowNormalMenus(bool shown)
{
    for (const char* name : kHiddenActions) {
        QAction* action = main.action(QString::fromLatin1(name));
        if (!action)
            continue;
        action->setVisible(shown);
        // The separator in front of the exclusion lists goes with them.
        if (QLatin1String(name) == QLatin1String("Openexclusionlist1"))
            if (auto* menu = qobject_cast<QMenu*>(action->parent())) {
                const QList<QAction*> entries = menu->actions();
                const qsizetype at = entries.indexOf(action);
                // Looks at the neighbour in front, so with the action at position 3 it tests entry
                // 2. An action in first place or missing from the menu gives no such neighbour,
                // and the test for at > 0 keeps the index valid.
                if (at > 0 && entries[at - 1]->isSeparator())
                    entries[at - 1]->setVisible(shown);
            }
    }
}

// Loads both strips from the current folders and colours them to suit the skin. Files come before
// the selection, because the selection is an index into them.
void EduMode::FillStrips()
{
    maskStrip->SetFiles(EduMaskFiles(ws), thumbnails);
    pictureStrip->SetFiles(EduPictureFiles(ws), thumbnails);
    const QColor face = SkinButtonFace(ws.Preferences.Skin);
    maskStrip->SetColours(QColor(0x80, 0, 0), face);
    pictureStrip->SetColours(QApplication::palette().color(QPalette::Window).darker(160), face);
    // The strip shows the shape the mask list has selected.
    const int mask = ws.Settings.MaskBox;
    // MaskBox counts from 1 and the strip from 0: 3 selects strip entry 2. Both 0, meaning no
    // shape, and a number past the last mask file give -1, which selects nothing.
    maskStrip->Select(mask >= 1 && mask <= ws.MaskFiles.size() ? mask - 1 : -1);
    pictureStrip->setVisible(!pictureStrip->Files().isEmpty());
    noPictures->setVisible(pictureStrip->Files().isEmpty());
}

// ---- The docks

void EduMode::ReturnDockedPanel()
{
    // Docks are created when first needed, so unused places are null. The docks themselves stay
    // for the next time; only the panels move back to the hidden sheet, which owns them again.
    for (QDockWidget* dock : docks) {
        if (!dock)
            continue;
        dock->hide();
        if (QWidget* panel = ReleasePanel(*dock)) {
            panel->hide();
            panel->setParent(page);
            page->layout()->addWidget(panel);
        }
    }
}

// Creates the dock on first use and returns the same one afterwards. The local name is a reference
// into the array, so assigning to it stores the new dock.
QDockWidget* EduMode::DockOf(int number)
{
    QDockWidget*& dock = docks[static_cast<size_t>(number)];
    if (dock)
        return dock;
    // Docked beside the viewer like the normal window's panels, the three in one stack of tabs.
    QDockWidget* tabbedWith = nullptr;
    // Finds the first dock that exists, so the new one joins its stack of tabs. For the very first
    // dock it stays null.
    for (QDockWidget* other : docks)
        tabbedWith = tabbedWith ? tabbedWith : other;
    // If the window is not a QMainWindow no dock can be made; the null result then ends
    // ChangeEduTab early.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window))
        dock = NewPanelDock(*mainWindow, QStringLiteral("EduPanelDock%1").arg(number), tabbedWith);
    return dock;
}

// Opens one panel: it leaves the sheet, goes into its dock, is filled by Sync and is then shown
// and raised above the other tabs. A number outside 0 to 2 is ignored.
void EduMode::ChangeEduTab(int number)
{
    if (number < 0 || number > 2)
        return;
    // The strips follow the folders: a shape or picture added since shows at once.
    if (number == 0 || number == 1)
        FillStrips();
    QDockWidget* dock = DockOf(number);
    if (!dock)
        return;
    QWidget* panel = panels[static_cast<size_t>(number)];
    // A panel that is already docked is no longer in this layout, and the call then changes
    // nothing.
    page->layout()->removeWidget(panel);
    HoldPanel(*dock, *panel);
    dock->setWindowTitle(buttons[static_cast<size_t>(number)]->text().trimmed());
    docked = number;
    // Runs before the dock is shown, so the panel appears with current colours and texts.
    Sync();
    dock->show();
    dock->raise();
    if (number == 0 || number == 1) {
        maskStrip->EduScrollBarChange();
        pictureStrip->EduScrollBarChange();
    }
}

// ---- The controls

void EduMode::SettingChanged(const ControlBinding& binding)
{
    // Decides by name, because the controls of this mode share one handler value in the binding
    // table. What is not named here falls to the last branch, so a new control that is not a
    // slider needs a branch of its own.
    const QString& name = binding.name;
    if (name == QLatin1String("CBEducat")) {
        SetInstallationType();
    } else if (name == QLatin1String("CBUseEduText")) {
        SetUseEduText();
    } else if (name == QLatin1String("GifColorEduBox")) {
        AfterColourChange(GIFPEduPalette(ws));
    } else if (name == QLatin1String("BackColorEduBar")) {
        AfterColourChange(BackColorEduBarChange(ws, true));
    } else {
        // The five sliders.
        EduBarChange(ws);
        SetFontSize(ws);
        SizeShapeChange(ws);
    }
}

// The flag is the answer of the core call that changed the colour. The widgets are refreshed
// either way; drawing happens only if the core asked for it.
void EduMode::AfterColourChange(bool redraw)
{
    main.syncFromCore();
    if (redraw)
        main.redrawGlossel();
}

// The member hides the core function of the same name, so the leading :: is needed to reach it.
// Sync follows because it enables or disables the size slider according to this switch.
void EduMode::SetUseEduText()
{
    ::SetUseEduText(ws);
    SizeShapeChange(ws);
    Sync();
}

// Gives the core both the tick and the strip's selection, so it knows which shape the tick refers
// to.
void EduMode::NoEduShape()
{
    ::NoEduShape(ws, noShape->isChecked(), maskStrip->Selected());
    main.syncFromCore();
}

// A shape and a picture are not selected together: the picture strip loses its selection and the
// PictureBox control is disabled until a picture is chosen or the mode is left.
void EduMode::MultiMaskImageSelect(int index)
{
    ::MultiMaskImageSelect(ws, index, noShape->isChecked());
    maskStrip->Select(index);
    if (QWidget* pictureBox = (*main.binder).Control(QStringLiteral("PictureBox")))
        pictureBox->setEnabled(false);
    pictureStrip->Select(-1);
    main.syncFromCore();
}

void EduMode::MultiPictImageSelect(int index)
{
    // Selection and check box change only if the core accepted the picture. The widgets are read
    // back in both cases.
    if (::SelectEducationalPicture(ws, index)) {
        pictureStrip->Select(index);
        if (QWidget* pictureBox = (*main.binder).Control(QStringLiteral("PictureBox")))
            pictureBox->setEnabled(true);
    }
    main.syncFromCore();
}

// Ends quietly when there is no way to ask or the question was cancelled. After a successful save
// the strips are loaded again, so the new shape can appear at once.
void EduMode::SaveEduMask()
{
    if (!askMaskName)
        return;
    const std::optional<QString> name = askMaskName(EduText(31), EduText(32));
    if (!name)
        return;
    if (::SaveEduMask(ws, *name))
        FillStrips();
    main.syncFromCore();
}

// Brings settings and widgets into agreement while the mode is on. The sliders are applied first,
// since the labels, colours and texts after them should show the final state. It can be called
// often: derived sizes are worked out only when a value really changed.
void EduMode::Sync()
{
    if (!active)
        return;
    // Reading a text or a project sets the normal amount, angle, accuracy and sizes; while the
    // mode is on, the five sliders decide them.
    GenerationSettings& s = ws.Settings;
    const int fontSizeBox = s.FontSizeBox;
    // Captures the settings by reference, so the second call reads the values as they are after
    // EduBarChange.
    const auto normal = [&s] {
        return std::array<int, 5>{s.AmountBar, s.WordAngleBar, s.DensityBar, s.SizeRangeBar, s.FontSizeBox};
    };
    const std::array<int, 5> before = normal();
    EduBarChange(ws);
    // Suppose a project set AmountBar to 300 and the classroom slider makes it 100, with the font
    // size as before. This test then skips SetFontSize, while the comparison of all five values
    // still runs SizeShapeChange.
    if (s.FontSizeBox != fontSizeBox)
        SetFontSize(ws);
    if (normal() != before)
        SizeShapeChange(ws);
    const bool own = ws.Settings.CBUseEduText;
    // With the own words in use, the size slider and its label are greyed out together.
    for (const char* name : {"EduSizeRangeBar", "EduLabel7"})
        if (auto* widget = qobject_cast<QWidget*>(main.findNamed(QString::fromLatin1(name))))
            widget->setEnabled(!own);
    const QColor background = Swatch(ws.Settings.BackEduPanel);
    backPanel->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #808080;").arg(background.name()));
    // 298 - 28 gives a strip 270 pixels wide. An empty one clears the label, so no old palette
    // remains visible.
    const Raster strip = PaletteStrip(ws, kPanelWidth - 28, 21);
    paletteStrip->setPixmap(strip.IsEmpty() ? QPixmap() : QPixmap::fromImage(strip.Image()));
    // The texts of the current language.
    QLabel* title = column->findChild<QLabel*>(QStringLiteral("EduTitle"));
    title->setText(EduText(30).isEmpty() ? QStringLiteral("My glossel") : EduText(30));
    for (int i = 0; i < 3; ++i) {
        const QString hint = ws.Texts.Hint(kButtons[i].hintKey);
        column->findChild<QLabel*>(QStringLiteral("EduHint%1").arg(i + 1))->setText(hint);
    }
    noPictures->setText(EduText(36));
    if (auto* start = qobject_cast<QPushButton*>(main.findNamed(QStringLiteral("StartBtn"))))
        start->setText(EduText(2).isEmpty() ? QStringLiteral("Make my glossel!") : EduText(2));
    // The core has a shape again, so the tick must go. Without the blocker, clearing it would run
    // NoEduShape and change the settings from inside a refresh.
    if (noShape->isChecked() && ws.Settings.MaskBox != 0) {
        const QSignalBlocker blocker(noShape);
        noShape->setChecked(false);
    }
    // The header in the current language; a reset would end a pupil's typing in the grid.
    PrepareEduGrid(ws);
    // Announces only the titles, columns 0 to the last; the cells are left alone.
    Q_EMIT gridModel->headerDataChanged(Qt::Horizontal, 0, kEduGridColumns - 1);
}

// The panels are switched one by one because they sit on the sheet or in docks and are not
// children of the column.
void EduMode::SetEnabled(bool on)
{
    column->setEnabled(on);
    for (QWidget* panel : panels)
        panel->setEnabled(on);
}
