#include "MainWindow.h"

#include "app/LiveGlossel.h"
#include "app/ObjectText.h"

#include "app/BendPanel.h"
#include "app/ControlBinder.h"
#include "app/ControlBindings.h"
#include "app/MaskEditor.h"
#include "app/PanelDock.h"
#include "app/VideoPanel.h"
#include "app/VideoPlayerPage.h"
#include "app/FontControls.h"
#include "app/PrintOptionsWindow.h"
#include "app/EduMode.h"
#include "app/QtHost.h"
#include "app/SettingsPanels.h"
#include "app/Skins.h"
#include "app/SuperPanel.h"
#include "app/TextPanel.h"
#include "app/TextTools.h"
#include "app/ViewerPanel.h"
#include "app/WheelGuard.h"
#include "colour/ColourVariations.h"
#include "engine/Canvas.h"
#include "engine/OverviewGrid.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/Placement.h"
#include "model/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"
#include "shell/LanguageControls.h"
#include "shell/LanguageFile.h"
#include "shell/ProjectFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QLibraryInfo>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>

// The icon and the other pictures of the program are compiled in.
static void InitResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

// The tab buttons of the main column and the panels they show.
struct TabButton
{
    // Doubles as the object name of the button, through which ApplyLanguage and PanelWindowCaption
    // find it.
    const char* name;
    // English text the button starts with; a non-blank language text for the same name replaces
    // it.
    const char* caption;
    // Handed to ChangeTab when the button is clicked.
    PanelId panel;
};
constexpr TabButton kTabButtons[] = {
    {"ShapeBtn", "Shape", PanelId::Shape},    {"ColorBtn", "Colors", PanelId::Color},
    {"PictureBtn", "Picture", PanelId::Pict}, {"VideoBtn", "Video", PanelId::Vid},
    {"ExtraBtn", "Extra", PanelId::Xtra},     {"BendBtn", "Bending", PanelId::Bend},
};

constexpr PanelId kFloatingPanels[] = {PanelId::Shape, PanelId::Color, PanelId::Pict,  PanelId::Vid,
                                       PanelId::Xtra,  PanelId::Bend,  PanelId::Super, PanelId::Pref};

// A status panel whose line may be longer than its room: it ends in "…" where it is cut, not in
// the middle of a word; its text and tooltip stay whole.
class ElidedPanel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

// The status-bar panels, left to right, with their least widths.
constexpr std::pair<const char*, int> kStatusPanels[] = {
    {"StatusPanel", 160},   {"DataPanel", 200}, {"CountPanel", 200},
    {"TextFilePanel", 140}, {"TypePanel", 50},  {"ExclPanel", 110},
    {"projectPanel", 90},   {"RAMPanel", 130},  {"DatePanel", 150},
};

int PanelNumber(PanelId id)
{
    switch (id) {
    case PanelId::Shape:
        return 0;
    case PanelId::Color:
        return 1;
    case PanelId::Pict:
        return 2;
    case PanelId::Vid:
        return 3;
    case PanelId::Xtra:
        return 4;
    case PanelId::Bend:
        return 5;
    case PanelId::Super:
        return 6;
    case PanelId::Pref:
        return 12;
    case PanelId::Main:
        return -1;
    case PanelId::Edu:
        return -1;
    }
    return -1;
}

} // namespace

MainWindow::MainWindow(Workspace& workspace, QtHost& qtHost, QWidget* parent)
    : QMainWindow(parent), ws(workspace), host(qtHost)
{
    InitResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ws.ProgramTitle);
    setWindowIcon(QIcon(QStringLiteral(":/nembrisca/nembrisca.svg")));
    host.SetWindow(this);
    // The wheel over a control without the focus scrolls its column (the guard goes with the window).
    qApp->installEventFilter(new WheelGuard(this));
    host.captionSink = [this](const QString& control, const QString& text) { SetCaption(control, text); };
    host.panelSink = [this](const QString& panel, const QString& text) { SetPanelText(panel, text); };
    host.pictureSink = [this](const QImage& picture) {
        viewer->ShowPicture(picture);
        if (ws.Animate)
            viewer->repaint();
    };
    host.nameText = [this](const QString& english) { return ws.Texts.Name(english); };
    host.temporaryText = [this](int key) {
        const QString text = ws.Lang(SectionTemporary(), key);
        return text.isEmpty() ? (key == 1 ? QStringLiteral("Cancel") : QStringLiteral("Progress")) : text;
    };

    live = new LiveGlossel(ws, this);
    live->applied = [this](bool redraw) {
        if (redraw)
            RedrawGlossel();
        SyncFromCore();
    };
    live->smoothedSize = [this] { return viewer->SmoothedSize(); };
    live->prepared = [this](const QImage& source, QImage opaque, QImage smoothed) {
        viewer->PreparePicture(source, std::move(opaque), std::move(smoothed));
    };
    binder = new ControlBinder(ws, this);
    binder->languageCaption = [this](const QString& control) {
        return ControlCaption(ws.Texts, LanguageWindow::Main, control);
    };
    binder->changed = [this](const ControlBinding& binding) { OnSettingChanged(binding); };
    binder->colourClicked = [this](const ControlBinding& binding) { OnColourClicked(binding); };
    binder->buttonClicked = [this](const ControlBinding& binding) { OnButtonClicked(binding); };

    // The settings panels are made on a hidden page and then move into their docks.
    tabNormal = new QWidget(this);
    tabNormal->setObjectName(QStringLiteral("TabNormal"));
    tabNormal->hide();
    for (PanelId id : kFloatingPanels) {
        // The bend, video and supersize panels carry handlers of their own.
        SettingsPanel* panel = id == PanelId::Bend    ? new BendPanel(ws, *binder, tabNormal)
                               : id == PanelId::Vid   ? new VideoPanel(ws, *binder, tabNormal)
                               : id == PanelId::Super ? new SuperPanel(ws, *binder, tabNormal)
                                                      : MakeSettingsPanel(id, ws, *binder, tabNormal);
        panel->hide();
        panels[id] = panel;
    }
    if (auto* colours = dynamic_cast<ColourPanel*>(panels[PanelId::Color]))
        colours->personalPatchClicked = [this](int x, int width) {
            if (ModifyColorsAt(x, width))
                RedrawGlossel();
        };

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(6, 6, 6, 0);
    row->setSpacing(6);
    row->addWidget(BuildMainColumn());

    pageControl2 = new QTabWidget(central);
    pageControl2->setObjectName(QStringLiteral("PageControl2"));
    viewer = new ViewerPanel(ws, *binder, pageControl2);
    viewer->glosselEdited = [this] { SyncFromCore(); };
    pageControl2->addTab(viewer, QStringLiteral("Viewer"));
    maskPage = new QWidget(pageControl2);
    maskPage->setObjectName(QStringLiteral("TabMask"));
    auto* maskLayout = new QVBoxLayout(maskPage);
    maskLayout->setContentsMargins(0, 0, 0, 0);
    // The editor's tools need more width than a window with its docks may leave: it scrolls
    // sideways then, rather than pushing the window past the screen.
    auto* maskScroll = new QScrollArea(maskPage);
    maskScroll->setObjectName(QStringLiteral("MaskScroll"));
    maskScroll->setFrameShape(QFrame::NoFrame);
    maskScroll->setWidgetResizable(true);
    maskEditor = new MaskEditor(ws, host, *binder, maskScroll);
    maskEditor->changed = [this] { SyncFromCore(); };
    maskScroll->setWidget(maskEditor);
    maskLayout->addWidget(maskScroll);
    pageControl2->addTab(maskPage, QStringLiteral("Mask"));
    textPanel = new TextPanel(ws, pageControl2);
    pageControl2->addTab(textPanel, QStringLiteral("Text"));
    // The placed words are edited in the viewer: the zoom the core gives it, the fact box under
    // Alt, Ctrl+Z, and the sizes typed into the overview grid.
    host.zoomSink = [this](int percent) {
        if (viewer)
            viewer->ApplyZoom(percent);
    };
    factBox = [this](bool shown) { viewer->ShowFactBox(shown); };
    lastUndoCaption = [this] { return LastViewerUndoCaption(ws); };
    undoLastStep = [this] {
        RestoreViewerUndoStep(ws);
        SyncFromCore();
    };
    textPanel->gridEdited = [this] { binder->Refresh(); };
    videoPlayer = new VideoPlayerPage(ws, pageControl2);
    pageControl2->addTab(videoPlayer, QStringLiteral("Video player"));
    if (auto* video = dynamic_cast<VideoPanel*>(panels[PanelId::Vid]))
        video->testModeChanged = [this](bool buttonsShown) { videoPlayer->ShowButtons(buttonsShown); };
    connect(pageControl2, &QTabWidget::currentChanged, this, [this] { SyncFromCore(); });
    row->addWidget(pageControl2, 1);
    setCentralWidget(central);
    BuildDocks();

    menus = BuildMenus(menuBar(), Commands());
    // The shortcuts work wherever the focus is in the window.
    for (QAction* action : std::as_const(menus.actions))
        if (!action->shortcut().isEmpty())
            addAction(action);
    RebuildSkinMenu();
    // The projects of the Projects folder (the examples that ship among them), a click away.
    if (QMenu* projects = menus.menus.value(QStringLiteral("Projects1"))) {
        auto* examples = new QMenu(projects);
        examples->setObjectName(QStringLiteral("ExampleProjects"));
        QAction* entry = projects->insertMenu(projects->actions().value(2), examples);
        entry->setObjectName(QStringLiteral("ExampleProjectsEntry"));
        connect(examples, &QMenu::aboutToShow, this, [this, examples] { FillExampleProjects(examples); });
    }
    BuildStatusBar();
    // The font selections sit under the font group of the main column.
    fontSelections = new FontSelectionsBox(ws, host, *binder, mainColumn);
    if (QGroupBox* fontGroup = binder->Group(QStringLiteral("GroupBox5")))
        if (auto* column = qobject_cast<QBoxLayout*>(fontGroup->parentWidget()->layout()))
            column->insertWidget(column->indexOf(fontGroup) + 1, fontSelections);
    // A window of its own, as TForm2 is: its controls' names are its own, not the main window's.
    printWindow = new PrintOptionsWindow(ws);
    printWindow->printFailed = [this](const QString& reason) {
        host.ShowMessage(MessageKind::Error, MessageButtons::Ok, reason);
    };
    TextToolsHooks hooks;
    hooks.window = this;
    hooks.binder = binder;
    hooks.super = dynamic_cast<SuperPanel*>(panels[PanelId::Super]);
    hooks.action = [this](const QString& name) { return Action(name); };
    hooks.find = [this](const QString& name) { return FindNamed(name); };
    hooks.sync = [this] { SyncFromCore(); };
    hooks.unattended = [this] { return unattended; };
    textTools = new TextTools(ws, host, std::move(hooks), this);
    textTools->Attach();
    EduWindow parts;
    parts.window = this;
    parts.binder = binder;
    parts.pages = pageControl2;
    parts.findNamed = [this](const QString& name) { return FindNamed(name); };
    parts.action = [this](const QString& name) { return Action(name); };
    parts.syncFromCore = [this] { SyncFromCore(); };
    parts.redrawGlossel = [this] { RedrawGlossel(); };
    edu = new EduMode(ws, host, std::move(parts));

    dateTimer.setInterval(1000);
    connect(&dateTimer, &QTimer::timeout, this, [this] { ShowDate(); });
    updateTimer.setInterval(1000);
    connect(&updateTimer, &QTimer::timeout, this, [this] { CheckForCS(); });
    resize(1240, 820);
}

MainWindow::~MainWindow()
{
    // Covers a window that is destroyed without a close event. After a normal close this is a
    // repeated call, so FormClose has to stay repeatable.
    FormClose();
    // Created without a parent, so Qt does not delete it along with the window's children.
    delete printWindow;
}

QWidget* MainWindow::BuildMainColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("Panel6Frame"));
    column->setFixedWidth(300);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea(column);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mainColumn = new PlainPanel(PanelId::Main, ws, *binder, {}, scroll);
    // The counts of the loaded text head the words group.
    if (QGroupBox* words = binder->Group(QStringLiteral("GroupBox2")))
        if (auto* grid = qobject_cast<QGridLayout*>(words->layout())) {
            auto* lines = new QLabel(words);
            lines->setObjectName(QStringLiteral("Label3"));
            auto* unique = new QLabel(words);
            unique->setObjectName(QStringLiteral("Label5"));
            auto* counts = new QHBoxLayout;
            counts->addWidget(lines);
            counts->addWidget(unique);
            grid->addLayout(counts, grid->rowCount(), 0, 1, 2);
        }
    // The amount can be typed as well: its slider runs over thousands of words for a large text.
    if (auto* amount = qobject_cast<QSlider*>(binder->Control(QStringLiteral("AmountBar"))))
        if (auto* grid = qobject_cast<QGridLayout*>(amount->parentWidget()->layout())) {
            int row = 0, gridColumn = 0, rowSpan = 1, columnSpan = 1;
            grid->getItemPosition(grid->indexOf(amount), &row, &gridColumn, &rowSpan, &columnSpan);
            auto* pair = new QWidget(amount->parentWidget());
            auto* line = new QHBoxLayout(pair);
            line->setContentsMargins(0, 0, 0, 0);
            grid->removeWidget(amount);
            amount->setParent(pair);
            auto* typed = new QSpinBox(pair);
            typed->setObjectName(QStringLiteral("AmountSpin"));
            typed->setRange(amount->minimum(), amount->maximum());
            typed->setValue(amount->value());
            typed->setKeyboardTracking(false);
            line->addWidget(amount, 1);
            line->addWidget(typed);
            grid->addWidget(pair, row, gridColumn, rowSpan, columnSpan);
            connect(amount, &QSlider::rangeChanged, typed,
                    [typed](int low, int high) { typed->setRange(low, high); });
            connect(amount, &QSlider::valueChanged, typed, [typed](int value) {
                const QSignalBlocker blocker(typed);
                typed->setValue(value);
            });
            connect(typed, &QSpinBox::valueChanged, amount, [amount](int value) { amount->setValue(value); });
        }
    scroll->setWidget(mainColumn);
    layout->addWidget(scroll, 1);

    auto* buttons = new QWidget(column);
    buttons->setObjectName(QStringLiteral("TabButtons"));
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setSpacing(4);
    int index = 0;
    for (const TabButton& entry : kTabButtons) {
        auto* button = new QPushButton(QString::fromLatin1(entry.caption), buttons);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setCursor(Qt::PointingHandCursor);
        const PanelId panel = entry.panel;
        connect(button, &QPushButton::clicked, this, [this, panel] { ChangeTab(panel); });
        grid->addWidget(button, index / 3, index % 3);
        ++index;
    }
    layout->addWidget(buttons);

    startButton = new QPushButton(QStringLiteral("Start"), column);
    startButton->setObjectName(QStringLiteral("StartBtn"));
    startButton->setMinimumHeight(42);
    startButton->setCursor(Qt::PointingHandCursor);
    connect(startButton, &QPushButton::clicked, this, [this] { Starting(); });
    // " Live glossel" sits beside Start: the two ways to the glossel side by side.
    auto* startRow = new QHBoxLayout;
    startRow->setSpacing(8);
    startRow->addWidget(startButton, 1);
    if (const ControlBinding* liveBinding = FindBinding(QStringLiteral("LiveGlossel")))
        startRow->addWidget(binder->CreateControl(*liveBinding, column));
    layout->addLayout(startRow);
    layout->addSpacing(15);
    return column;
}

void MainWindow::BuildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    for (const auto& [name, width] : kStatusPanels) {
        const bool counted = QLatin1String(name) == QLatin1String("CountPanel");
        auto* label = counted ? new ElidedPanel(statusBar()) : new QLabel(statusBar());
        label->setObjectName(QString::fromLatin1(name));
        label->setMinimumWidth(width);
        const bool stretches = QLatin1String(name) == QLatin1String("DataPanel") || counted;
        // The stretching panels take the room there is and never widen the window: their lines may
        // be longer than the room (the placed count and the size fidelity, what the count counted
        // with). The count's panel shows only after a count that knew the language.
        if (stretches)
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (counted)
            label->hide();
        statusBar()->addPermanentWidget(label, stretches ? 1 : 0);
        statusPanels.insert(label->objectName(), label);
    }
}

// An id that is not in the map yields the main column instead of null.
SettingsPanel* MainWindow::Panel(PanelId id) const
{
    const auto found = panels.find(id);
    return found == panels.end() ? mainColumn : found->second;
}

// Resolves a name in a fixed order: the window itself, menu actions, menus, child objects, then
// the settings panels and their children. The first hit wins, so an action hides a widget of the
// same name. Returns null when nothing matches.
QObject* MainWindow::FindNamed(const QString& name) const
{
    // findChild searches only below an object and would miss the window itself. The const_cast is
    // needed because callers change the object they get from this const method.
    if (name == objectName())
        return const_cast<MainWindow*>(this);
    // value() gives null for an unknown name, so the lookup goes on with the next place.
    if (QAction* action = menus.actions.value(name))
        return action;
    if (QMenu* menu = menus.menus.value(name))
        return menu;
    if (QObject* found = findChild<QObject*>(name))
        return found;
    for (const auto& [id, panel] : panels) {
        if (panel->objectName() == name)
            return panel;
        if (QObject* found = panel->findChild<QObject*>(name))
            return found;
    }
    return nullptr;
}

void MainWindow::SetCaption(const QString& control, const QString& text)
{
    if (control == QLatin1String("Form1")) {
        setWindowTitle(text);
        return;
    }
    if (QObject* object = FindNamed(control)) {
        // A read-only edit that shows a value (the supersize file) takes it as its text.
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            edit->setText(text);
        else
            SetObjectText(object, text);
    }
    // The counts of a new text may need more room than the column has.
    if (control == QLatin1String("Label3") || control == QLatin1String("Label5") ||
        control == QLatin1String("AmountLbl"))
        FitSettingsColumn();
}

void MainWindow::FitSettingsColumn()
{
    // The settings column is as wide as its widest caption needs in this language, never narrower
    // than it was made: a longer word or count is shown whole, not cut at the column's edge.
    if (QWidget* column = findChild<QWidget*>(QStringLiteral("Panel6Frame")); column && mainColumn) {
        const int width = std::max(300, mainColumn->sizeHint().width() +
                                            style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
        if (column->minimumWidth() != width || column->maximumWidth() != width)
            column->setFixedWidth(width);
    }
}

void MainWindow::SetPanelText(const QString& panel, const QString& text)
{
    if (QLabel* label = statusPanels.value(panel)) {
        label->setText(text);
        if (panel == QLatin1String("DataPanel"))
            placedCountText = text;
        if (panel == QLatin1String("CountPanel")) {
            label->setToolTip(text); // whole where a narrow window cuts the line
            label->setVisible(!text.isEmpty());
        }
    } else if (panel == QLatin1String("FitPanel")) {
        // The size fidelity of the last run follows its placed count, in the panel that stretches.
        if (QLabel* count = statusPanels.value(QStringLiteral("DataPanel"))) {
            count->setText(placedCountText + QStringLiteral("  \u00B7  ") + text);
            count->setToolTip(text); // whole where a narrow window cuts the line
        }
    }
}

void MainWindow::SetGridHeaders()
{
    // The header rows of the overview and frequency grids.
    const auto text = [this](int key) { return ws.Lang(SectionInterface(), key).trimmed(); };
    if (ws.StringGrid.RowCount() < 1)
        ws.StringGrid.Resize(5, 1);
    // Weighed words have the weight in the count column and their count in the text beside it.
    ws.StringGrid.SetRow(0, {QStringLiteral("nr."), text(233), OverviewCountHeader(ws).trimmed(), text(234),
                             QStringLiteral("x"), OverviewTextCountHeader(ws).trimmed()});
    if (ws.FreqGrid.RowCount() < 1)
        ws.FreqGrid.Resize(4, 1);
    ws.FreqGrid.SetRow(0, {QStringLiteral("nr."), text(233), QStringLiteral("len"), text(79)});
}

void MainWindow::ApplyLanguage()
{
    // Qt's own boxes and dialogs (the buttons of a question, the file dialog) speak the language
    // too, where the system has Qt's translations for it.
    if (!qtTexts) {
        qtTexts = new QTranslator(this);
    } else {
        QCoreApplication::removeTranslator(qtTexts);
    }
    const QLocale locale = LanguageLocale(ws.Texts.LanguageName());
    if (locale != QLocale::c() && qtTexts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    ForEachControlText(ws.Texts, LanguageWindow::Main, [this](const ControlText& entry, const QString& text) {
        if (entry.target == LanguageTarget::Panel) {
            SetPanelText(entry.control, text);
        } else if (entry.target == LanguageTarget::Text) {
            // An edit's text is a value (the custom word): the language gives it only its first text.
        } else if (QObject* object = FindNamed(entry.control)) {
            // Pages of the viewer area take their caption as the tab's text.
            if (auto* page = qobject_cast<QWidget*>(object); page && pageControl2->indexOf(page) >= 0)
                pageControl2->setTabText(pageControl2->indexOf(page), text.trimmed());
            else if (auto* panel = dynamic_cast<SettingsPanel*>(object))
                panel->SetCaption(text.trimmed());
            else
                SetObjectText(object, text);
        }
    });
    // The three lists whose entries are language texts.
    const std::pair<const char*, QStringList> lists[] = {{"SizeEngineBox", SizeEngineEntries(ws.Texts)},
                                                         {"QualityBox", QualityEntries(ws.Texts)},
                                                         {"OptimBox", OptimisationEntries(ws.Texts)}};
    for (const auto& [name, entries] : lists)
        if (auto* combo = qobject_cast<QComboBox*>(binder->Control(QString::fromLatin1(name)));
            combo && !entries.join(QString()).trimmed().isEmpty()) {
            const QSignalBlocker blocker(combo);
            combo->clear();
            for (const QString& entry : entries)
                combo->addItem(entry.trimmed());
        }
    SetGridHeaders();
    ApplyHints();
    RebuildLanguageMenu();
    if (auto* examples = findChild<QMenu*>(QStringLiteral("ExampleProjects")))
        FillExampleProjects(examples);
    if (ws.GlosselReady && ws.PlacedWords.Count() > 0)
        ShowPlacedCount(ws);
    // Longer captions may widen the window: it stays on the screen.
    if (isVisible())
        QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
    // The docks take their captions in the language (their widths follow their panels' layouts).
    for (const auto& [id, dock] : docks)
        dock->setWindowTitle(PanelWindowCaption(id));
    viewer->FitZoomButtons();
    if (fontSelections)
        fontSelections->ApplyLanguage();
    if (printWindow)
        printWindow->ApplyLanguage();
    if (textTools)
        textTools->ApplyLanguage();
    binder->Refresh();
    FitSettingsColumn();
}

// Tool tips go to widgets only; a name that leads to a menu action fails the cast and is passed
// over. An empty hint leaves the present tool tip standing.
void MainWindow::ApplyHints()
{
    for (const ControlHint& entry : ControlHints()) {
        if (entry.window != LanguageWindow::Main)
            continue;
        const QString hint = ws.Texts.Hint(entry.key);
        if (hint.isEmpty())
            continue;
        if (auto* widget = qobject_cast<QWidget*>(FindNamed(entry.control)))
            widget->setToolTip(hint);
    }
}

// Language numbers count from 1 while the list counts from 0, so number 1 shows languages[0]. The
// number is captured by value, as the loop variable is gone when the entry is triggered.
void MainWindow::RebuildLanguageMenu()
{
    QMenu* menu = menus.menus.value(QStringLiteral("Language1"));
    if (!menu)
        return;
    menu->clear();
    // An action group is exclusive by default, so checking one language unchecks the others.
    auto* group = new QActionGroup(menu);
    const QStringList& languages = ws.Texts.Languages();
    const int current = CurrentLanguageNumber(ws.Texts);
    for (int number = 1; number <= languages.size(); ++number) {
        QAction* action = menu->addAction(LanguageMenuCaption(number, languages[number - 1]));
        action->setObjectName(QStringLiteral("LanguageEntry%1").arg(number));
        action->setCheckable(true);
        action->setChecked(number == current);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, number] { ReloadLanguage(number); });
    }
}

QStringList MainWindow::ExampleProjectFiles() const
{
    QStringList files;
    const QDir folder(ws.Folders.Projects);
    for (const QString& file :
         folder.entryList({QStringLiteral("*.mpr")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        // The program's own defaults are not an example.
        if (QFileInfo(file).completeBaseName().compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0)
            files << folder.filePath(file);
    return files;
}

void MainWindow::FillExampleProjects(QMenu* menu)
{
    const QString title = ws.Lang(SectionInterface(), 347).trimmed();
    menu->setTitle(title.isEmpty() ? QStringLiteral("Example projects") : title);
    menu->clear();
    for (const QString& path : ExampleProjectFiles()) {
        const QString name = QFileInfo(path).completeBaseName();
        QAction* entry = menu->addAction(name);
        entry->setObjectName(QStringLiteral("ExampleProject") + name);
        const QString picture = QFileInfo(path).path() + QLatin1Char('/') + name + QStringLiteral(".png");
        if (QFileInfo(picture).isFile())
            entry->setIcon(QIcon(picture));
        connect(entry, &QAction::triggered, this, [this, path] {
            ApplyProjectFile(path);
            SyncFromCore();
        });
    }
    menu->menuAction()->setEnabled(!menu->actions().isEmpty());
}

// Unlike the languages, skins count from 0: the index is used directly for the name, the check
// mark and the preference.
void MainWindow::RebuildSkinMenu()
{
    QMenu* menu = menus.menus.value(QStringLiteral("Skin1"));
    if (!menu)
        return;
    menu->clear();
    auto* group = new QActionGroup(menu);
    for (int index = 0; index < SkinNames().size(); ++index) {
        QAction* action = menu->addAction(SkinNames()[index]);
        action->setObjectName(QStringLiteral("SkinEntry%1").arg(index));
        action->setCheckable(true);
        action->setChecked(index == ws.Preferences.Skin);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, index] { SelectSkin(index); });
    }
}

void MainWindow::ReloadLanguage(int number)
{
    ws.StartupDone = false;
    ::ReloadLanguage(ws, number);
    ApplyLanguage();
    WriteValueLabels();
    ShowCountReport(ws);
    ShowSourceKind(ws);
    ws.StartupDone = true;
    SyncFromCore();
}

void MainWindow::WriteValueLabels()
{
    // The labels that show values are written again in the current language.
    SizeShapeChange(ws);
    // Only their labels are wanted here: no colour changed, so nothing is to be drawn again.
    DefineColors(ws);
    CreateColors(ws);
    const auto text = [this](int key) { return ws.Lang(SectionInterface(), key).trimmed(); };
    SetCaption(QStringLiteral("Label14"), text(13) + QStringLiteral(": %1").arg(ws.Settings.CustomBar));
    SetCaption(QStringLiteral("Label3"), text(19) + QStringLiteral(": %1").arg(ws.LineCount));
    SetCaption(QStringLiteral("Label5"), text(21) + QStringLiteral(": %1").arg(ws.Words.DistinctWords));
}

void MainWindow::SelectSkin(int index)
{
    ws.Preferences.Skin =
        static_cast<std::uint8_t>(std::clamp(index, 0, static_cast<int>(SkinNames().size()) - 1));
    qApp->setStyleSheet(SkinStyleSheet(ws.Preferences.Skin));
    RebuildSkinMenu();
    LayOut();
}

void MainWindow::LayOut()
{
    // Reads the skin from the preferences, so it must run after SelectSkin has stored the new
    // index.
    const QColor face = SkinButtonFace(ws.Preferences.Skin);
    maskEditor->SetFace(face);
}

void MainWindow::BuildDocks()
{
    // One dock a panel, all in one stack on the right of the viewer: the open ones show as tabs.
    // A panel scrolls inside its dock, which never grows past the window or, floating, the screen.
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
    QDockWidget* first = nullptr;
    for (PanelId id : kFloatingPanels) {
        SettingsPanel* panel = panels[id];
        QDockWidget* dock = NewPanelDock(*this, panel->objectName() + QStringLiteral("Pane"), first);
        first = first ? first : dock;
        HoldPanel(*dock, *panel);
        connect(dock, &QDockWidget::visibilityChanged, this, [this, id](bool visible) {
            if (visible)
                if (SettingsPanel* shown = Panel(id))
                    shown->UpdatePictures();
        });
        docks[id] = dock;
    }
}

void MainWindow::RestoreDocks()
{
    // The arrangement of the last session: which panels were open, docked where or floating.
    if (!ws.Preferences.WindowLayout.isEmpty())
        (void)restoreState(QByteArray::fromBase64(ws.Preferences.WindowLayout.toLatin1()));
    // A floating panel left beyond every screen comes back onto the window's.
    for (const auto& [id, dock] : docks)
        if (dock->isFloating() && !QGuiApplication::screenAt(dock->geometry().center()))
            dock->setFloating(false);
}

void MainWindow::KeepDocks()
{
    ws.Preferences.WindowLayout = QString::fromLatin1(saveState().toBase64());
}

QDockWidget* MainWindow::PanelDock(PanelId id) const
{
    const auto found = docks.find(id);
    return found == docks.end() ? nullptr : found->second;
}

QDockWidget* MainWindow::ShownDock() const
{
    for (const auto& [id, dock] : docks)
        if (PanelNumber(id) == dockedPanel)
            return dock;
    return nullptr;
}

void MainWindow::ChangeTab(PanelId id)
{
    QDockWidget* dock = PanelDock(id);
    if (!dock)
        return;
    if (id == PanelId::Color)
        static_cast<ColourPanel*>(Panel(id))->ChangeRollUpState();
    dockedPanel = PanelNumber(id);
    // Shown, the dock's panel draws its pictures anew (visibilityChanged).
    dock->show();
    dock->raise();
    // A window that grew for the dock past the screen's edge comes back onto the screen.
    QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A window that grew past the screen's edge by itself (a dock shown, longer captions) comes
    // back, once the growing is done; one that was larger than its screen already is left be.
    const QScreen* shown = screen();
    if (isVisible() && shown && event->oldSize().isValid() &&
        event->oldSize().width() + frameGeometry().width() - width() <= shown->availableGeometry().width() &&
        frameGeometry().width() > shown->availableGeometry().width())
        QTimer::singleShot(0, this, [this] { KeepOnScreen(); });
}

void MainWindow::KeepOnScreen()
{
    const QScreen* shown = screen();
    if (!shown || isMaximized() || isFullScreen())
        return;
    const QRect room = shown->availableGeometry();
    const QRect frame = frameGeometry();
    if (room.contains(frame))
        return;
    const int frameExtra = frame.width() - width();
    const int wanted = std::min(width(), room.width() - frameExtra);
    if (wanted < width())
        resize(std::max(wanted, minimumSizeHint().width()), height());
    const QRect now = frameGeometry();
    move(std::clamp(now.left(), room.left(), std::max(room.left(), room.right() - now.width() + 1)),
         std::clamp(now.top(), room.top(), std::max(room.top(), room.bottom() - now.height() + 1)));
}

// Reads the text from the live button, so the title follows the current language. If the button
// cannot be found, the panel's own caption serves.
QString MainWindow::PanelWindowCaption(PanelId id) const
{
    // The panels of the buttons take the button's caption, the others their own.
    for (const TabButton& entry : kTabButtons)
        if (entry.panel == id)
            if (auto* button = qobject_cast<QPushButton*>(FindNamed(QString::fromLatin1(entry.name))))
                return button->text().trimmed();
    return Panel(id)->Caption();
}

void MainWindow::ChangeData()
{
    QDockWidget* dock = PanelDock(PanelId::Pref);
    if (!dock)
        return;
    dockedPanel = 12;
    dock->show();
    dock->raise();
}

void MainWindow::SyncFromCore()
{
    binder->Refresh();
    // The typed amount follows the slider, whose refresh sends no signal.
    if (auto* typed = findChild<QSpinBox*>(QStringLiteral("AmountSpin")))
        if (auto* amount = qobject_cast<QSlider*>(binder->Control(QStringLiteral("AmountBar")))) {
            const QSignalBlocker blocker(typed);
            typed->setRange(amount->minimum(), amount->maximum());
            typed->setValue(amount->value());
        }
    if (fontSelections)
        fontSelections->Refresh();
    for (const auto& [id, panel] : panels)
        if (panel->isVisible())
            panel->UpdatePictures();
    viewer->SyncFromCore();
    if (pageControl2->currentWidget() == textPanel)
        textPanel->Reload();
    maskEditor->Refresh();
    if (QAction* save = Action(QStringLiteral("SaveData")))
        save->setEnabled(ws.SaveDataEnabled);
    if (QAction* layout = Action(QStringLiteral("SaveLayout1")))
        layout->setEnabled(ws.GlosselReady);
    if (QAction* amount = Action(QStringLiteral("IncreaseAmount")))
        amount->setChecked(ws.Settings.IncreaseAmount);
    startButton->setEnabled(!ws.RunInProgress);
    if (edu)
        edu->Sync();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The zero timer puts the activation off until the event loop runs again, so showing the
    // window is finished before start-up work begins.
    if (!ws.FirstActivationDone)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run in hand stops first; the window closes once it has finished.
    if (ws.RunInProgress) {
        ws.ContinueRun = false;
        closePending = true;
        event->ignore();
        return;
    }
    // Settings the person changed and kept in no project: save them first, or not, or stay.
    if (settingsChanged && !closing && !unattended) {
        const QString question = ws.Lang(SectionMessages(), 104).trimmed();
        const MessageAnswer answer = host.ShowMessage(
            MessageKind::Confirmation, MessageButtons::YesNoCancel,
            question.isEmpty()
                ? QStringLiteral("The settings were changed since a project was last opened or saved. "
                                 "Save them as a project?")
                : question);
        if (answer == MessageAnswer::Cancel || (answer == MessageAnswer::Yes && !SaveProjectFile(ws))) {
            event->ignore();
            return;
        }
        settingsChanged = false;
    }
    // A supersize analysis in hand stops without writing its file.
    ws.SuperRunning = false;
    if (!closing)
        KeepDocks();
    FormClose();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Z &&
        pageControl2->currentWidget() == viewer && lastUndoCaption && undoLastStep) {
        const QString step = lastUndoCaption();
        if (!step.isEmpty()) {
            const bool asked = ws.Preferences.CBConfirmUndo;
            const MessageAnswer answer =
                asked ? host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                                         UndoConfirmationText(ws, step))
                      : MessageAnswer::Yes;
            if (answer != MessageAnswer::No)
                undoLastStep();
        }
    }
    if (modifiers == Qt::ControlModifier && event->key() == Qt::Key_Z &&
        pageControl2->currentWidget() == maskPage)
        (void)maskEditor->Undo();
    if (modifiers == Qt::ControlModifier) {
        ctrlHeld = true;
        viewer->SetEditMode(true);
    }
    // Alt alone shows the fact box of the word under the mouse; any other key state hides it.
    if (factBox)
        factBox(modifiers == Qt::AltModifier);
    QMainWindow::keyPressEvent(event);
}

// Does not look at which key was released: any release ends edit mode and hides the fact box,
// until a key press with the right modifier turns them on again.
void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    ctrlHeld = false;
    viewer->SetEditMode(false);
    if (factBox)
        factBox(false);
    QMainWindow::keyReleaseEvent(event);
}
