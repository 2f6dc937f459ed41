// The main window offscreen: its controls and labels, the panels, the run from the window, the
// stop button, the keys, the language switch and the settings kept between starts.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "app/HostBindings.h"
#include "QtPrinters.h"
#include "app/ProgressWindow.h"
#include "app/SettingsPanels.h"
#include "app/ViewerPanel.h"
#include "model/GenerationSettings.h"
#include "shell/LanguageControls.h"

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QWheelEvent>
#include <QToolButton>
#include <QDockWidget>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextBrowser>
#include <QSlider>

#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Runs the main window offscreen and checks that widgets, settings and the texts of the language
// file agree, whichever of them changes first. Tests find objects by name, work them with clicks,
// keys or setValue(), and compare ws->Settings, files written and messages shown. Questions and
// file dialogs take their replies from host->answers and host->fileAnswers, so these are filled
// before the action that asks. Stop() and then Start() play two starts of the program. TextOf
// gives a caption whatever the object's class, and an empty string for a class it does not know,
// so loops can compare mixed objects.
QString TextOf(QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    // QAbstractButton covers push buttons, check boxes and radio buttons in one cast.
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    return {};
}

} // namespace

// Walks the binding table and demands what other tests rely on: a widget under each name, a
// setting behind each control that keeps one, and a widget for each label named. The lists at the
// end do the same for fixed names of buttons, pages, panels and status fields.
TEST_F(AppTest, EveryControlOfTheTableIsThereUnderItsName)
{
    Start();
    for (const ControlBinding& binding : ControlBindings()) {
        QObject* control = window->FindNamed(binding.name);
        ASSERT_NE(control, nullptr) << binding.name.toStdString();
        // Buttons hold no value and the preferences live in ws->Preferences, so neither has an
        // entry for FindSetting(); the controls of the Super panel are left out as well.
        if (binding.kind != WidgetKind::Button && !IsPreferenceControl(binding.name) &&
            binding.panel != PanelId::Super) {
            EXPECT_NE(FindSetting(binding.name), nullptr) << binding.name.toStdString();
        }
        // An empty label name means that the control has no label to look for.
        if (!binding.label.isEmpty()) {
            EXPECT_NE(window->FindNamed(binding.label), nullptr) << binding.label.toStdString();
        }
    }
    for (const char* name :
         {"StartBtn",   "PageControl2", "TabViewer", "TabMask",   "TabTekst",  "ShapeBtn",   "ColorBtn",
          "PictureBtn", "VideoBtn",     "ExtraBtn",  "BendBtn",   "DockShape", "DockColor",  "DockPict",
          "DockVid",    "DockXtra",     "DockBend",  "DockSuper", "PrefPanel", "StringGrid", "FreqGrid"})
        EXPECT_NE(window->FindNamed(QString::fromLatin1(name)), nullptr) << name;
    for (const char* panel : {"RAMPanel", "projectPanel", "DatePanel", "StatusPanel", "ExclPanel",
                              "DataPanel", "TextFilePanel", "TypePanel"})
        EXPECT_NE(window->StatusPanel(QString::fromLatin1(panel)), nullptr) << panel;
}

// What the core shows reaches the widget bound to it: a renamed widget would lose the text silently.
TEST_F(AppTest, WhatTheCoreShowsReachesTheWidgetBoundToIt)
{
    Start();
    // Unlike TextOf, this reads line edits too, and gives a marker for any other class. A place
    // bound to a widget without text then shows up in the failure as "(no text)".
    const auto textOf = [](QObject* object) -> QString {
        if (auto* label = qobject_cast<QLabel*>(object))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            return edit->text();
        return QStringLiteral("(no text)");
    };
    // Runs over the enum by number, so a place added between Status and CountReport is covered
    // without a change here, while one added after CountReport is not.
    for (int i = static_cast<int>(Shown::Status); i <= static_cast<int>(Shown::CountReport); ++i) {
        const auto place = static_cast<Shown>(i);
        // The name of the place makes each probe different, so a text that lands on another
        // place's widget is noticed. The sign outside Latin-1 shows that the text travels as
        // Unicode.
        const QString probe = QStringLiteral("Probe ☂ ") + ShownName(place);
        host->Show(place, probe);
        const ShownWidget widget = WidgetOf(place);
        const std::string name = ShownName(place).toStdString();
        // Size fidelity shares its panel with the placed count and stands after it, so the probe
        // is expected at the end and not as the whole text.
        if (place == Shown::SizeFidelity) {
            EXPECT_TRUE(window->StatusPanel(QStringLiteral("DataPanel"))->text().endsWith(probe));
        } else if (widget.statusPanel) {
            QLabel* panel = window->StatusPanel(widget.name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_EQ(panel->text(), probe) << name;
        } else if (place == Shown::WindowTitle) {
            EXPECT_EQ(window->windowTitle(), probe);
        } else if (place != Shown::EditorTitle) { // the editor's own window, not open here
            QObject* object = window->FindNamed(widget.name);
            ASSERT_NE(object, nullptr) << name;
            EXPECT_EQ(textOf(object), probe) << name;
        }
    }
    for (const char* setting :
         {"AmountBar", "SizeRangeBar", "DensityBar", "WordAngleBar", "PenThickBar", "WordCutBar",
          "FontSizeBar", "ProbabilityBar", "CanvasSizeBar", "VidBar", "VidExplBar", "CBVidRot", "CBVidSize",
          "ColorsBar", "ColorDistanceBar", "RandomBar", "ColorShiftBar", "CustomBar"}) {
        const QString probe = QStringLiteral("Probe: ") + QString::fromLatin1(setting);
        host->ShowSettingCaption(QString::fromLatin1(setting), probe);
        // The widget that shows a caption can have a name of its own, as AmountLbl beside the
        // slider AmountBar, so the name is asked for and not built here.
        QObject* object = window->FindNamed(CaptionWidgetOf(QString::fromLatin1(setting)));
        ASSERT_NE(object, nullptr) << setting;
        EXPECT_EQ(textOf(object), probe) << setting;
    }
}

// Compares the caption entries of the main window in the language table with what the widgets
// show. Entries that have no caption on the object itself are passed over, and a count at the end
// guards against passing over too many.
TEST_F(AppTest, ControlsShowTheEnglishTextsOfTheLanguageFile)
{
    Start();
    int checked = 0;
    for (const ControlText& entry : ControlTexts()) {
        if (entry.window != LanguageWindow::Main || entry.target != LanguageTarget::Caption)
            continue;
        QObject* object = window->FindNamed(entry.control);
        const QString expected = ControlTextOf(ws->Texts, entry);
        // An entry without a widget or without a text leaves nothing to compare.
        if (!object || expected.trimmed().isEmpty() ||
            qobject_cast<QWidget*>(object) == window->Viewer().parentWidget())
            continue;
        // The caption of a page stands on its tab, and TextOf would give an empty string for the
        // page. Two of the tab texts are checked further down.
        if (qobject_cast<QWidget*>(object) && window->Pages().indexOf(qobject_cast<QWidget*>(object)) >= 0)
            continue;
        if (dynamic_cast<SettingsPanel*>(object))
            continue;
        // Labels that show a value begin with their text.
        EXPECT_TRUE(TextOf(object).startsWith(expected.trimmed()) || TextOf(object) == expected)
            << entry.control.toStdString() << ": " << TextOf(object).toStdString() << " / "
            << expected.toStdString();
        ++checked;
    }
    // The conditions above could skip the whole table and still pass, so more than 60 captions
    // must really have been compared.
    EXPECT_GT(checked, 60);
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("StartBtn"))), QStringLiteral("Start"));
    // Compared whole, with the leading blank; the loop is content with a beginning that matches
    // the trimmed text.
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("CBAnimate"))), QStringLiteral(" Animate"));
    EXPECT_EQ(window->Pages().tabText(0), QStringLiteral("Viewer"));
    EXPECT_EQ(window->Pages().tabText(2), QStringLiteral("Text"));
    // Hints come from the hint table.
    EXPECT_FALSE(qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("AmountBar")))->toolTip().isEmpty());
    // The overview grid's header row.
    EXPECT_EQ(ws->StringGrid.Cell(0, 0), QStringLiteral("nr."));
    EXPECT_EQ(ws->StringGrid.Cell(4, 0), QStringLiteral("x"));
}

// Tests both directions in turn: a widget moved by hand writes its setting and its label, and
// settings changed in code show in the widgets after SyncFromCore().
TEST_F(AppTest, ControlsAndSettingsMoveTogetherThroughTheTable)
{
    Start();
    // The widget writes its field, and the handler writes the label.
    auto* amount = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("AmountBar")));
    ASSERT_NE(amount, nullptr);
    // setValue() sends the same signal as a drag, so the handler runs: the setting becomes 12, and
    // the label joins its text and the value to "Amount: 12".
    amount->setValue(12);
    EXPECT_EQ(ws->Settings.AmountBar, 12);
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("AmountLbl"))), QStringLiteral("Amount: 12"));
    auto* density = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("DensityBar")));
    density->setValue(70);
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("DensityLbl"))), QStringLiteral("Density: 70%"));

    qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBRotate")))->setChecked(true);
    EXPECT_TRUE(ws->Settings.CBRotate);
    qobject_cast<QRadioButton*>(window->Binder().Control(QStringLiteral("RBWave")))->setChecked(true);
    EXPECT_TRUE(ws->Settings.RBWave);
    // RBCirc was not touched. Ticking RBWave unticks the others of its group, and the settings of
    // those have to follow.
    EXPECT_FALSE(ws->Settings.RBCirc);
    qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("QualityBox")))->setCurrentIndex(2);
    EXPECT_EQ(ws->Settings.QualityBox, 2);

    // And the other way: settings the core changed show in the widgets.
    ws->Settings.WordCutBar = 6;
    ws->Settings.CBInvertChars = true;
    ws->Settings.OptimBox = 2;
    // In the settings each radio button is a field of its own, so code that sets one must clear
    // the other; no button group does it here.
    ws->Settings.RadioBtn1 = true;
    ws->Settings.RadioBtn2 = false;
    // Plain assignments tell no widget anything; this call carries the new values over.
    window->SyncFromCore();
    EXPECT_EQ(qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("WordCutBar")))->value(), 6);
    EXPECT_TRUE(
        qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBInvertChars")))->isChecked());
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("OptimBox")))->currentIndex(),
              2);
    EXPECT_TRUE(
        qobject_cast<QRadioButton*>(window->Binder().Control(QStringLiteral("RadioBtn1")))->isChecked());
}

// Opens six panels by their buttons, then Super and the preferences by their commands. Each dock
// is checked right after its click, while ShownDock() still answers for it.
TEST_F(AppTest, EveryPanelOpensInItsDockBesideTheViewer)
{
    Start();
    window->resize(1400, 900);
    const std::pair<const char*, const char*> buttons[] = {
        {"ShapeBtn", "DockShape"}, {"ColorBtn", "DockColor"}, {"PictureBtn", "DockPict"},
        {"VideoBtn", "DockVid"},   {"ExtraBtn", "DockXtra"},  {"BendBtn", "DockBend"}};
    // NEMBRISCA_PANEL_SHOTS names a folder that receives a picture of every panel, to look at.
    const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS");
    for (const auto& [button, panel] : buttons) {
        QTest::mouseClick(qobject_cast<QPushButton*>(window->FindNamed(QString::fromLatin1(button))),
                          Qt::LeftButton);
        QDockWidget* dock = window->ShownDock();
        ASSERT_NE(dock, nullptr) << button;
        if (!shots.isEmpty())
            window->grab().save(shots + QLatin1Char('/') + QString::fromLatin1(panel) +
                                QStringLiteral(".png"));
        // Docked in the main window, never a window of its own over the picture.
        EXPECT_TRUE(dock->isVisible()) << button;
        EXPECT_FALSE(dock->isFloating()) << button;
        EXPECT_EQ(window->dockWidgetArea(dock), Qt::RightDockWidgetArea) << button;
        EXPECT_LE(dock->height(), window->height()) << button;
        // One panel a dock, and it is the one the button names.
        auto* shown = dock->findChild<QWidget*>(QString::fromLatin1(panel));
        ASSERT_NE(shown, nullptr) << panel;
        EXPECT_TRUE(shown->isVisible()) << panel;
        // The panel has to be the scroll area's own widget: a panel longer than its dock then
        // scrolls instead of forcing the window to grow.
        auto* scroll = qobject_cast<QScrollArea*>(dock->widget());
        ASSERT_NE(scroll, nullptr) << button;
        EXPECT_EQ(scroll->widget(), shown) << button;
    }
    // The open panels are tabs of one stack.
    EXPECT_EQ(window->tabifiedDockWidgets(window->PanelDock(PanelId::Shape)).size(), 7);
    // tabifiedDockWidgets() does not count the dock it is asked about, so the 7 above means a
    // stack of eight docks before Super and the preferences are brought up.
    window->Action(QStringLiteral("SuperBtn"))->trigger();
    EXPECT_NE(window->ShownDock()->findChild<QWidget*>(QStringLiteral("DockSuper")), nullptr);
    window->Action(QStringLiteral("PrefsBtn"))->trigger();
    QDockWidget* preferences = window->PanelDock(PanelId::Pref);
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isVisible());
    EXPECT_NE(preferences->findChild<QWidget*>(QStringLiteral("CBConfirmUndo")), nullptr);
    if (!shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/PrefPanel.png"));
}

// The panels open at the end are open again at the next start, where they were.
TEST_F(AppTest, TheArrangementOfThePanelsIsKeptFromOneStartToTheNext)
{
    Start();
    window->ChangeTab(PanelId::Bend);
    window->ChangeTab(PanelId::Color);
    // Three states for the next start to give back: Bend docked and open, Color floating, and
    // Shape not opened at all.
    window->PanelDock(PanelId::Color)->setFloating(true);
    Stop();
    Start();
    // isVisibleTo() tells whether the dock itself is hidden, seen from the main window, so the
    // answer does not hang on the window being on screen.
    EXPECT_TRUE(window->PanelDock(PanelId::Bend)->isVisibleTo(window.get()));
    EXPECT_TRUE(window->PanelDock(PanelId::Color)->isFloating());
    EXPECT_FALSE(window->PanelDock(PanelId::Shape)->isVisibleTo(window.get()));
}

// Rolls one colour group up with the mouse and down again through the preference, with a slider
// inside the group as the sign of its state.
TEST_F(AppTest, TheColourGroupsRollUpAndDown)
{
    Start();
    window->ChangeTab(PanelId::Color);
    auto* colours = dynamic_cast<ColourPanel*>(window->Panel(PanelId::Color));
    ASSERT_NE(colours, nullptr);
    auto* slider = window->Binder().Control(QStringLiteral("ColorsBar"));
    EXPECT_TRUE(slider->isVisible());
    QTest::mouseClick(window->FindNamed(QStringLiteral("GroupBox4RollUp"))
                          ? qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("GroupBox4RollUp")))
                          : nullptr,
                      Qt::LeftButton);
    // The state is kept as a preference, where true means rolled up.
    EXPECT_TRUE(ws->Preferences.ColorVariationState);
    EXPECT_FALSE(slider->isVisible());
    // The other group must stay open; only the one that was clicked closes.
    EXPECT_TRUE(window->Binder().Control(QStringLiteral("ColorShiftBar"))->isVisible());
    // ChangeRollUpState() lays the groups out as the preferences say and is no toggle: if it were,
    // the calls before and after the assignment would open the group and close it again, and the
    // slider would be hidden at the end.
    colours->ChangeRollUpState();
    ws->Preferences.ColorVariationState = false;
    colours->ChangeRollUpState();
    EXPECT_TRUE(slider->isVisible());
}

TEST_F(AppTest, StartMakesAGlosselThatAppearsInTheViewer)
{
    Start();
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("wörter.txt"), WordText(40))));
    // Set after the text is open, because reading a text sets the amount itself; an earlier 30
    // would be lost. SyncFromCore() then takes it to the slider.
    ws->Settings.AmountBar = 30;
    window->SyncFromCore();
    QTest::mouseClick(qobject_cast<QPushButton*>(window->FindNamed(QStringLiteral("StartBtn"))),
                      Qt::LeftButton);
    EXPECT_TRUE(ws->GlosselReady);
    EXPECT_FALSE(ws->RunInProgress);
    // A bound instead of the full 30, so the test does not demand that each word finds a place.
    EXPECT_GT(ws->PlacedWords.Count(), 20);
    EXPECT_FALSE(window->Viewer().Picture().isNull());
    EXPECT_EQ(window->Viewer().Picture().size(), ws->Canvas.Image().size());
    ASSERT_NE(host->Progress(), nullptr);
    // The progress window object is still there after the run, and only its being hidden shows
    // that the run has let go of the screen.
    EXPECT_FALSE(host->Progress()->isVisible());
    EXPECT_EQ(window->Pages().currentWidget(), &window->Viewer());
    // The zoom fits the picture into the viewer.
    EXPECT_EQ(ws->Settings.ZoomBar, window->Viewer().FitPercent());
    // Save raw data waits for a glossel, so this command shows that the window has noticed the
    // finished run.
    EXPECT_TRUE(window->Action(QStringLiteral("SaveData"))->isEnabled());
}

TEST_F(AppTest, TheStopButtonEndsTheRunAndKeepsWhatWasPlaced)
{
    Start();
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("lang.txt"), WordText(200))));
    // Two hundred words keep the run busy long enough for the stop to come in the middle; the
    // count at the end must lie between 10 and 199.
    ws->Settings.AmountBar = 200;
    ws->Settings.IncreaseAmount = false;
    window->SyncFromCore();
    // A person presses the button once some words are placed.
    QTimer presser;
    // An interval of 0 fires whenever the event loop has nothing else waiting. Starting() does not
    // return before the run is over, so the timer gets its turn only because events are handled
    // during the run.
    presser.setInterval(0);
    bool settingsWaited = false;
    QObject::connect(&presser, &QTimer::timeout, &presser, [&] {
        // ProgressOpen() is asked first, since the progress window is used below. Waiting for ten
        // words makes sure that there is something for the run to keep.
        if (host->ProgressOpen() && ws->PlacedWords.Count() >= 10) {
            // The settings the run reads cannot change under it.
            settingsWaited = !window->Binder().Control(QStringLiteral("AmountBar"))->isEnabled();
            if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
                host->Progress()->grab().save(shots + QStringLiteral("/ProgressWindow.png"));
            host->Progress()->Stop();
            // Stops the timer from inside, so the button is pressed once.
            presser.stop();
        }
    });
    presser.start();
    window->Starting();
    // Needed when the run ends before ten words are placed: the timer would then still be ticking.
    presser.stop();
    EXPECT_TRUE(settingsWaited);
    // Enabled again, so the lock on the settings lasts no longer than the run.
    EXPECT_TRUE(window->Binder().Control(QStringLiteral("AmountBar"))->isEnabled());
    EXPECT_TRUE(ws->GlosselReady);
    EXPECT_GE(ws->PlacedWords.Count(), 10);
    EXPECT_LT(ws->PlacedWords.Count(), 200);
    EXPECT_FALSE(window->Viewer().Picture().isNull());
    EXPECT_FALSE(host->Progress()->isVisible());
    EXPECT_FALSE(ws->RunInProgress);
}

TEST_F(AppTest, TheLanguageSwitchRelabelsEveryWindow)
{
    Start();
    // Opened before the switch, so that a panel already on screen has to change its texts in
    // place.
    window->ChangeTab(PanelId::Color);
    window->ChangeData();
    // ReloadLanguage() counts from 1. For a name that is not in the list indexOf() gives -1, which
    // becomes 0 here and fails the next check.
    const int german = static_cast<int>(ws->Texts.Languages().indexOf(QStringLiteral("Deutsch"))) + 1;
    ASSERT_GT(german, 0);
    window->ReloadLanguage(german);
    EXPECT_EQ(ws->Texts.LanguageName(), QStringLiteral("Deutsch"));
    // The expected texts are read by key from the language file, so a better translation there
    // does not break the test.
    const auto text = [&](int key) { return ws->Lang(SectionInterface(), key); };
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("StartBtn"))), text(1));
    EXPECT_EQ(qobject_cast<QMenu*>(window->FindNamed(QStringLiteral("File1")))->title(), text(35));
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("ColorBox"))), text(87));
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("CBConfirmUndo"))), text(240));
    // This label shows its value after the text, so only the beginning can be compared.
    EXPECT_TRUE(TextOf(window->FindNamed(QStringLiteral("AmountLbl"))).startsWith(text(7)));
    // Tabs and dock titles take the text without the blanks around it, while buttons show it as it
    // stands in the file.
    EXPECT_EQ(window->Pages().tabText(0), text(57).trimmed());
    EXPECT_EQ(window->PanelDock(PanelId::Color)->windowTitle(), text(55).trimmed());
    EXPECT_EQ(window->PanelDock(PanelId::Pref)->windowTitle(), text(162).trimmed());
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("ShapeBtn"))), text(53));
    // The checks above read both sides from the same table and would agree in English as well.
    // This one shows that the caption really changed.
    EXPECT_NE(TextOf(window->FindNamed(QStringLiteral("ColorBox"))),
              QStringLiteral(" Use this color variation"));
    // The entries of a drop-down list must be translated too, not only its label.
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("QualityBox")))->itemText(0),
              text(178).trimmed());
}

TEST_F(AppTest, ShortcutsNeedCtrlAlone)
{
    Start();
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("kurz.txt"), WordText(20))));
    // Saving a picture needs a glossel, so a run comes before the keys.
    window->Starting();
    ASSERT_TRUE(ws->GlosselReady);
    // The window has the keys again once the progress window is gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString picture = temp.File(QStringLiteral("bild.png"));
    host->fileAnswers.push_back(picture);
    // One file reply is queued for two key presses. If Ctrl+Shift+S reached the command it would
    // use up the reply and write the file, and the check after it would fail.
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(QFileInfo::exists(picture));
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(picture));
}

// Changes one thing of each sort, a list, a preference, a tick box, the skin and the language,
// then restarts. What the second start shows has to come from what the first one wrote.
TEST_F(AppTest, SettingsChosenInTheWindowSurviveARestart)
{
    Start();
    qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("CBMetric")))->setCurrentIndex(1);
    qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBConfirmUndo")))->setChecked(true);
    qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBNoCols")))->setChecked(true);
    window->SelectSkin(2);
    const int german = static_cast<int>(ws->Texts.Languages().indexOf(QStringLiteral("Deutsch"))) + 1;
    window->ReloadLanguage(german);
    Stop();

    Start();
    EXPECT_EQ(ws->Settings.CBMetric, 1);
    // Checked in the widget as well as in the setting, since a value can be loaded and still not
    // be shown.
    EXPECT_EQ(qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("CBMetric")))->currentIndex(),
              1);
    EXPECT_TRUE(ws->Preferences.CBConfirmUndo);
    EXPECT_TRUE(
        qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBConfirmUndo")))->isChecked());
    EXPECT_TRUE(ws->Settings.CBNoCols);
    EXPECT_EQ(ws->Preferences.Skin, 2);
    EXPECT_EQ(ws->Texts.LanguageName(), QStringLiteral("Deutsch"));
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("ColorBox"))), ws->Lang(SectionInterface(), 87));
}

TEST_F(AppTest, SavingTheDefaultProjectKeepsTheWindowsSettingsForTheNextStart)
{
    Start();
    qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("DensityBar")))->setValue(80);
    // "Default" saved elsewhere is an ordinary project and leaves the default project alone.
    host->fileAnswers.push_back(temp.File(QStringLiteral("Default.mpr")));
    window->Action(QStringLiteral("Saveproject1"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(temp.File(QStringLiteral("Default.mpr"))));
    // No question may come up here: the name alone does not make a file the default project, its
    // folder does.
    EXPECT_TRUE(host->shownMessages.isEmpty());
    // In the Projects folder it replaces the default project, after asking.
    host->answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // The same file name as before, this time inside the Projects folder. The first reply queued
    // answers the question whether to replace the default project.
    host->fileAnswers.push_back(ws->Folders.ProjectFile(QStringLiteral("Default.mpr")));
    window->Action(QStringLiteral("Saveproject1"))->trigger();
    ASSERT_FALSE(host->shownMessages.isEmpty());
    EXPECT_TRUE(host->shownMessages.first().contains(ws->Lang(SectionMessages(), 36)));
    Stop();

    Start();
    // The setting, the slider and its label must all show the 80, because the next start takes its
    // settings from the default project just replaced.
    EXPECT_EQ(ws->Settings.DensityBar, 80);
    EXPECT_EQ(qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("DensityBar")))->value(), 80);
    EXPECT_EQ(TextOf(window->FindNamed(QStringLiteral("DensityLbl"))), QStringLiteral("Density: 80%"));
}

TEST_F(AppTest, EveryMenuCommandHasItsHandler)
{
    // A command without a handler would be disabled and marked: none is.
    Start();
    for (const MenuEntry& entry : MenuEntries()) {
        // An entry without a name has no action to look up.
        if (entry.name.isEmpty())
            continue;
        QAction* action = window->Action(entry.name);
        if (!action || action->menu())
            continue; // a recent-file list stands in its place as a submenu
        // Some wait for a glossel (Save raw data) and are disabled until then, but none for a handler.
        EXPECT_FALSE(action->property("withoutCommand").toBool()) << entry.name.toStdString();
    }
    // These commands need no glossel, so they must be enabled straight after the start.
    for (const char* name : {"Start1", "Newtextfile1", "Loadproject1", "Saveproject1", "Aboutus1", "Help2",
                             "Loadmask1", "Savemask1", "Resetmask1", "Saveasmetafile1", "SaveasPDF1",
                             "SaveasSVG1", "SaveasWeb1", "Savevideo1", "Printpicture1", "Savefrequencydata1"})
        EXPECT_TRUE(window->Action(QString::fromLatin1(name))->isEnabled()) << name;
}

// The amount can be typed beside its slider, and the box follows the slider's range and value.
TEST_F(AppTest, TheAmountCanBeTyped)
{
    Start();
    auto* typed = window->findChild<QSpinBox*>(QStringLiteral("AmountSpin"));
    auto* slider = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("AmountBar")));
    ASSERT_TRUE(typed && slider);
    EXPECT_EQ(typed->maximum(), slider->maximum());
    // The box works through to the slider and the setting, and all three must hold 17.
    typed->setValue(17);
    EXPECT_EQ(ws->Settings.AmountBar, 17);
    EXPECT_EQ(slider->value(), 17);
    // Reading a text sets the amount and can move the slider's maximum. The box has to follow
    // both, or it would accept amounts that the slider cannot show.
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("more.txt"), WordText(300))));
    EXPECT_EQ(typed->maximum(), slider->maximum());
    EXPECT_EQ(typed->value(), ws->Settings.AmountBar);
}

// The Projects menu offers the projects of the Projects folder, the shipped examples among them,
// and a click applies one.
TEST_F(AppTest, TheProjectsMenuOffersTheExamples)
{
    Start();
    auto* examples = window->findChild<QMenu*>(QStringLiteral("ExampleProjects"));
    ASSERT_NE(examples, nullptr);
    QStringList names;
    for (QAction* action : examples->actions())
        names.append(action->text());
    // The list is compared whole and in order, so an additional, missing or misplaced project
    // fails the test.
    EXPECT_EQ(names,
              QStringList({QStringLiteral("Night"), QStringLiteral("Pastel"), QStringLiteral("Poster")}));
    // Cleared first, so that the true found after the click can only come from the project
    // applied, here Poster, the last of the three.
    ws->Settings.FillCanvas = false;
    examples->actions().last()->trigger();
    EXPECT_TRUE(ws->Settings.FillCanvas);
}

// The first-start notice offers the examples with a picture each; a click applies the project
// and makes its glossel.
TEST_F(AppTest, TheFirstStartNoticeLeadsToAnExampleGlossel)
{
    // As shipped: the notice shows at the start.
    QFile settings(temp.File(QStringLiteral("data/Settings/Nembrisca.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    QByteArray bytes = settings.readAll();
    settings.close();
    // The notice comes up when ShowAdmin is 0. The file has to be changed before Start(), because
    // that is when it is read.
    bytes.replace("ShowAdmin=1", "ShowAdmin=0");
    // The bytes go back whole, so the file is emptied as it is opened; otherwise a shorter content
    // would leave the old end behind.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(bytes);
    settings.close();
    Start();
    auto* notice = window->findChild<QDialog*>(QStringLiteral("StartupNotice"));
    ASSERT_NE(notice, nullptr);
    auto* poster = notice->findChild<QToolButton*>(QStringLiteral("ExamplePoster"));
    ASSERT_NE(poster, nullptr);
    EXPECT_FALSE(poster->icon().isNull());
    // One button for each of the three examples, and no other tool button in the notice.
    EXPECT_EQ(notice->findChildren<QToolButton*>().size(), 3);
    ws->Settings.FillCanvas = false;
    poster->click();
    // Lets anything that the click has posted run before the result is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ws->Settings.FillCanvas);
    EXPECT_TRUE(ws->GlosselReady);
    EXPECT_GT(ws->PlacedWords.Count(), 100);
}

// The wheel over a list or a slider of the settings column changes it only when it has the focus;
// without, the column scrolls.
TEST_F(AppTest, TheWheelChangesOnlyAFocusedControl)
{
    Start();
    window->resize(900, 400); // a column shorter than its settings, so that it scrolls
    QCoreApplication::processEvents();
    // One list and one slider, since the two classes treat the wheel in handlers of their own.
    for (const char* name : {"SizeEngineBox", "WordCutBar"}) {
        QWidget* control = window->Binder().Control(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const QString before = SettingValueText(ws->Settings, *FindSetting(QString::fromLatin1(name)));
        // Builds one notch towards the user: the wheel reports 120 for a notch, and the minus sign
        // means down. sendEvent() delivers it at once, so the setting can be read on the next
        // line.
        const auto turn = [control] {
            QWheelEvent wheel(QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(control, &wheel);
        };
        control->clearFocus();
        turn();
        // Values are compared as texts, which lets one check serve the list and the slider alike.
        EXPECT_EQ(SettingValueText(ws->Settings, *FindSetting(QString::fromLatin1(name))), before) << name;
        // With the focus the same event must change the setting. That also shows that the event
        // has an effect, so the check without focus did not pass merely because nothing could
        // happen.
        control->setFocus();
        turn();
        EXPECT_NE(SettingValueText(ws->Settings, *FindSetting(QString::fromLatin1(name))), before) << name;
    }
}

// Quitting after a change of the settings that no project keeps asks whether to save one; an example
// applied, or a project saved, leaves nothing to ask.
TEST_F(AppTest, QuittingWithChangedSettingsOffersToSaveAProject)
{
    Start();
    auto* slider = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("WordCutBar")));
    ASSERT_NE(slider, nullptr);
    // One step is enough to make the settings differ from those of any project kept so far.
    slider->setValue(slider->value() + 1);
    host->answers.push_back(MessageAnswer::Cancel);
    // close() returns false when the window refuses to close, which is what Cancel has to bring
    // about.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(host->shownMessages.size(), 1);
    EXPECT_EQ(host->shownMessages[0], ws->Lang(SectionMessages(), 104).trimmed());
    EXPECT_TRUE(window->isVisible());

    // Yes: the project is saved where the person says, and the window closes.
    const QString project = ws->Folders.Projects + QStringLiteral("/Mine.mpr");
    // After Cancel the change is still not saved, so closing asks again. This time Yes answers the
    // question and the path answers the file dialog that follows.
    host->answers.push_back(MessageAnswer::Yes);
    host->fileAnswers.push_back(project);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFileInfo::exists(project));
    Stop();

    Start();
    // Looked up again, because the slider found before belonged to the window of the first start.
    slider = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("WordCutBar")));
    slider->setValue(slider->value() + 1);
    // The change comes before the example, so there would be something to ask if applying a
    // project did not settle it.
    window->findChild<QMenu*>(QStringLiteral("ExampleProjects"))->actions().first()->trigger();
    // Emptied, so that the check below is about this close alone.
    host->shownMessages.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(host->shownMessages.isEmpty()) << host->shownMessages.join(QLatin1Char('|')).toStdString();
}

// File > Save as transparent PNG writes a picture whose free canvas is see-through.
TEST_F(AppTest, TheTransparentPictureIsSavedFromTheWindow)
{
    Start();
    StartGlossel();
    ASSERT_TRUE(ws->GlosselReady);
    const QString path = temp.File(QStringLiteral("clear.png"));
    host->fileAnswers.push_back(path);
    window->Action(QStringLiteral("SaveTransparent1"))->trigger();
    // Read back from the disk, because transparency can be lost in the writing and the picture in
    // memory would not show it.
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_TRUE(saved.hasAlphaChannel());
    // The corner pixel stands for the free canvas: alpha 0 is wholly see-through.
    EXPECT_EQ(qAlpha(saved.pixel(0, 0)), 0);
}

// File > Save layout as data writes the layout in the format of the name chosen (JSON without a
// known extension), and is there only once a glossel is.
TEST_F(AppTest, TheLayoutIsSavedFromTheWindowAsJsonOrCsv)
{
    Start();
    QAction* save = window->Action(QStringLiteral("SaveLayout1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), ws->Lang(SectionInterface(), 470));
    StartGlossel();
    ASSERT_TRUE(ws->GlosselReady);
    // Brings the commands up to date with the finished glossel before the state of this one is
    // read.
    window->SyncFromCore();
    EXPECT_TRUE(save->isEnabled());
    // chosen is the name given in the dialog, written the file that must then exist, and starts
    // its first bytes. The name "layout" has no extension, so the data must turn up in layout.json
    // and begin as JSON does.
    const struct
    {
        const char* chosen;
        const char* written;
        const char* starts;
    } cases[] = {{"layout.csv", "layout.csv", "kind,rank,word,count,"},
                 {"layout.json", "layout.json", "{\n  \"format\": \"nembrisca-layout\""},
                 {"layout", "layout.json", "{"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        host->fileAnswers.push_back(temp.File(QString::fromLatin1(c.chosen)));
        save->trigger();
        const QByteArray bytes = ReadAll(temp.File(QString::fromLatin1(c.written)));
        EXPECT_TRUE(bytes.startsWith(c.starts)) << bytes.left(80).toStdString();
        // A right beginning could stand over an empty layout, so the first placed word must be in
        // the file too, written as UTF-8. PlacedWords counts from 1.
        EXPECT_TRUE(bytes.contains(ws->PlacedWords[1].Word.toUtf8()));
    }
}

// Every save that cannot write says so in one message of one form: the file, then the system's reason.
TEST_F(AppTest, EverySaveThatFailsSaysSoInOneMessageOfOneForm)
{
    Start();
    StartGlossel();
    ASSERT_TRUE(ws->GlosselReady);
    // Nothing creates this folder, so opening a file in it for writing fails without the need for
    // a write-protected place.
    const QString folder = temp.File(QStringLiteral("no such folder"));
    // Savepicture1 and SaveLayout1 stand here twice, because the extension chooses the format and
    // the writer of each format has to report a failure in the same way.
    const std::pair<const char*, const char*> saves[] = {
        {"Savepicture1", "g.png"}, {"Savepicture1", "g.jpg"}, {"Saveasmetafile1", "g.emf"},
        {"SaveasPDF1", "g.pdf"},   {"SaveasSVG1", "g.svg"},   {"Savefrequencydata1", "g_Freq.txt"},
        {"Saveproject1", "g.mpr"}, {"SaveData", "g.dat"},     {"SaveLayout1", "g.json"},
        {"SaveLayout1", "g.csv"},  {"SaveasWeb1", "g.html"},
    };
    for (const auto& [action, name] : saves) {
        SCOPED_TRACE(action);
        // Replies and messages of the case before would otherwise be taken for those of this one.
        host->shownMessages.clear();
        host->fileAnswers.clear();
        host->answers.clear();
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        // Three replies of each kind are more than one failure should need. A save that asks or
        // complains again still gets its answer and is then caught by the count of messages.
        for (int i = 0; i < 3; ++i) {
            host->fileAnswers.push_back(path);
            host->answers.push_back(MessageAnswer::Ok);
        }
        window->Action(QString::fromLatin1(action))->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(host->shownMessages.size(), 1) << host->shownMessages.join(QLatin1Char('|')).toStdString();
        const QString shown = host->shownMessages[0];
        // The message shows the path as the platform writes it, so the expected text is converted
        // in the same way.
        const QString head =
            QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path) + QLatin1Char('\n');
        EXPECT_TRUE(shown.startsWith(head)) << shown.toStdString();
        // More than three characters must follow the head, so a lone full stop or line end does
        // not pass as a reason.
        EXPECT_GT(shown.size(), head.size() + 3) << "a reason follows: " << shown.toStdString();
    }
}

// Open picture and Load mask start in the data folder's pictures and masks.
TEST_F(AppTest, ThePictureAndMaskDialogsStartInTheShippedFolders)
{
    Start();
    window->Action(QStringLiteral("Openpicture1"))->trigger();
    // The host notes each dialog asked for, and the folder it should open in is all that is looked
    // at here. back() is the latest request, so the same list serves both commands.
    ASSERT_FALSE(host->askedFiles.empty());
    EXPECT_EQ(host->askedFiles.back().folder, ws->Folders.Pictures);
    window->Action(QStringLiteral("Loadmask1"))->trigger();
    EXPECT_EQ(host->askedFiles.back().folder, ws->Folders.Masks);
}

// Without an address in the settings file the web commands wait, disabled, with a hint that says
// why; F1 opens the help that ships with the program.
TEST_F(AppTest, WebCommandsWaitForAnAddressAndF1OpensTheHelp)
{
    Start();
    for (const char* name : {"Contactus1", "Webupdate1"}) {
        QAction* action = window->Action(QString::fromLatin1(name));
        EXPECT_FALSE(action->isEnabled()) << name;
        EXPECT_EQ(action->toolTip(), ws->Lang(SectionInterface(), 344).trimmed()) << name;
    }
    // Triggers the command itself; the key is not pressed here.
    window->Action(QStringLiteral("Help2"))->trigger();
    auto* help = window->findChild<QDialog*>(QStringLiteral("HelpWindow"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* text = help->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
    ASSERT_NE(text, nullptr);
    // A heading from the help text shows that the document was loaded, since an empty browser
    // would be visible as well.
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("The classroom face")));
    EXPECT_TRUE(host->shownMessages.isEmpty());
}

TEST_F(AppTest, CtrlZOnTheViewerUndoesAfterAskingWhenTheSettingSaysSo)
{
    Start();
    int undone = 0;
    // These two hooks replace the window's own undo: one names the step for the question, the
    // other only counts. The test can then look at the asking alone, without a glossel to undo.
    window->lastUndoCaption = [] { return QStringLiteral("Move word"); };
    window->undoLastStep = [&] { ++undone; };
    ws->Preferences.CBConfirmUndo = true;
    window->Pages().setCurrentWidget(&window->Viewer());
    host->answers.push_back(MessageAnswer::No);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // No must leave the step alone, although the question was asked.
    EXPECT_EQ(undone, 0);
    ASSERT_EQ(host->shownMessages.size(), 1);
    // The caption supplied by the hook has to stand in quotation marks within the question.
    EXPECT_TRUE(host->shownMessages[0].contains(QStringLiteral(": \"Move word\".\n")));
    host->answers.push_back(MessageAnswer::Yes);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    // Without the setting nothing is asked; on another page nothing is undone.
    ws->Preferences.CBConfirmUndo = false;
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 2);
    // Still the two questions from before, so the third undo went through without asking.
    EXPECT_EQ(host->shownMessages.size(), 2);
    // Page 2 is the text page. Ctrl+Z there does not belong to the viewer, and the counter stays
    // at 2.
    window->Pages().setCurrentIndex(2);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 2);
}

TEST_F(AppTest, TheAboutWindowShowsTheVersion)
{
    Start();
    window->Action(QStringLiteral("Aboutus1"))->trigger();
    auto* about = window->findChild<QDialog*>(QStringLiteral("AboutWindow"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), ws->Lang(SectionMessages(), 3).trimmed());
    // The version label is found by its whole text, so the test does not need to know the name of
    // the label.
    bool shown = false;
    for (auto* label : about->findChildren<QLabel*>())
        shown = shown || label->text() == QStringLiteral("Nembrisca v5.0 build 140");
    EXPECT_TRUE(shown);
    if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
        about->grab().save(shots + QStringLiteral("/AboutWindow.png"));
    // A click on the picture closes it.
    QTest::mouseClick(about, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Closing may delete the window or just hide it, and both pass. The search comes first, so
    // about is not touched once the window is gone.
    EXPECT_TRUE(window->findChild<QDialog*>(QStringLiteral("AboutWindow")) == nullptr || !about->isVisible());
}

// A change of language changes texts only: every setting is what it was, in each language and back.
TEST_F(AppTest, SwitchingTheLanguageChangesNoSetting)
{
    Start();
    // Takes a snapshot of the whole settings table as "name=value" texts in table order, so two
    // snapshots can be compared place by place.
    const auto values = [this] {
        QStringList all;
        for (const SettingInfo& info : SettingsTable())
            all.append(info.name + QLatin1Char('=') + SettingValueText(ws->Settings, info));
        return all;
    };
    const QStringList before = values();
    const QStringList languages = ws->Texts.Languages();
    ASSERT_GE(languages.size(), 3);
    // Worked out before the loop, because LanguageName() gives another answer after each switch.
    const int english = static_cast<int>(languages.indexOf(ws->Texts.LanguageName())) + 1;
    // Languages are numbered from 1, so the name of the one just loaded is languages[number - 1].
    // Comparing after each switch tells which language moved a setting; a drop-down list whose
    // entries are replaced can, for example, lose its current one.
    for (int number = 1; number <= languages.size(); ++number) {
        window->ReloadLanguage(number);
        const QStringList now = values();
        for (qsizetype i = 0; i < before.size(); ++i)
            EXPECT_EQ(now[i].toStdString(), before[i].toStdString()) << languages[number - 1].toStdString();
    }
    window->ReloadLanguage(english);
    EXPECT_EQ(values().join(QLatin1Char(' ')).toStdString(), before.join(QLatin1Char(' ')).toStdString());

    // The placed count of the glossel in hand is written again in the new language.
    StartGlossel();
    const int german = static_cast<int>(languages.indexOf(QStringLiteral("Deutsch"))) + 1;
    window->ReloadLanguage(german);
    EXPECT_TRUE(window->StatusPanel(QStringLiteral("DataPanel"))
                    ->text()
                    .contains(ws->Lang(SectionInterface(), 343).trimmed()))
        << window->StatusPanel(QStringLiteral("DataPanel"))->text().toStdString();
    // So is the size fidelity of its words, after the count.
    const QString germanLine = window->StatusPanel(QStringLiteral("DataPanel"))->text();
    // The count is put into the expected text: with 30 words placed the line must contain " von 30
    // Wörtern".
    EXPECT_TRUE(germanLine.contains(QStringLiteral("Größen: ")) &&
                germanLine.contains(QStringLiteral(" von %1 Wörtern").arg(ws->PlacedWords.Count())))
        << germanLine.toStdString();
    window->ReloadLanguage(english);
    const QString englishLine = window->StatusPanel(QStringLiteral("DataPanel"))->text();
    // After the way back no German may be left, so the line has to be written anew and not merely
    // added to.
    EXPECT_TRUE(englishLine.contains(QStringLiteral("Sizes: ")) &&
                !englishLine.contains(QStringLiteral("Größen")))
        << englishLine.toStdString();
}

// In German and in French no caption of the window, its panels and its menus is still the English
// one (names of fonts, palettes, formats and numbers aside).
TEST_F(AppTest, EveryCaptionIsTranslated)
{
    Start();
    for (PanelId id : {PanelId::Shape, PanelId::Color, PanelId::Pict, PanelId::Vid, PanelId::Xtra,
                       PanelId::Bend, PanelId::Super})
        window->ChangeTab(id);
    window->ChangeData();
    // Collects captions under the name of their object, and the entries of a list under
    // name#number, so the same caption can be found again after a switch. Objects without a name
    // are left out, and of two with one name the later one counts.
    const auto captions = [this] {
        std::map<QString, QString> all;
        const auto keep = [&all](QObject* object, const QString& text) {
            // Drops the & that marks an access key, and the blanks around the text. Texts of a
            // single character are skipped as mere signs.
            const QString plain = QString(text).remove(QLatin1Char('&')).trimmed();
            if (!object->objectName().isEmpty() && plain.size() > 1)
                all[object->objectName()] = plain;
        };
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                keep(label, label->text());
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                keep(button, button->text());
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                keep(group, group->title());
            else if (auto* edit = qobject_cast<QLineEdit*>(widget);
                     edit && !edit->placeholderText().isEmpty())
                keep(edit, edit->placeholderText());
            else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable())
                // A drop-down list's entries are captions too (the font, palette and mask lists are names).
                for (int i = 0; i < combo->count(); ++i)
                    if (!combo->objectName().isEmpty())
                        all[combo->objectName() + QLatin1Char('#') + QString::number(i)] =
                            combo->itemText(i).trimmed();
        }
        for (QAction* action : window->findChildren<QAction*>())
            keep(action, action->text());
        for (QMenu* menu : window->findChildren<QMenu*>())
            keep(menu, menu->title());
        return all;
    };
    // Taken before any switch, while the window is still in English; each language is compared
    // with this.
    const std::map<QString, QString> english = captions();
    // Texts that are the same in every language: symbols, numbers, names.
    static const QRegularExpression neutral(
        QStringLiteral("^[-+×✓▾▴▶■↻❚ 0-9.,:%x°]*$|^[0-9]+ "
                       "fps$|^(Nembrisca|OK|Start|Zoom|Fit|1x|2x|PDF|SVG|AVI|MP4|GIF|URL|Codec|HD|ANSI|"
                       "Motion JPEG|H.264)$"));
    // Names, values and the words a language writes as English does.
    static const QRegularExpression names(QStringLiteral(
        "^(SkinEntry|LanguageEntry|TextFileEntry[0-9]|ExclusionFileEntry[0-9]|TextFilePanel|projectPanel|"
        "DatePanel|RAMPanel|RecentProject|ExampleProject(?!s)|FontsBox#|FontsSelBox#|GifColorBox#|"
        "GifColorEduBox#|CountLanguage#)"));
    // Words that are spelt as in English and so are no sign of a missing translation. The loop
    // below reads this with at(), which throws for a key that is not there: a language added to
    // the loop needs an entry here.
    const std::map<QString, QStringList> same = {
        {QStringLiteral("Deutsch"),
         {QStringLiteral("Extra"), QStringLiteral("Video"), QStringLiteral("Palette"), QStringLiteral("Text"),
          QStringLiteral("Linear"), QStringLiteral("TF-IDF")}},
        {QStringLiteral("Français"),
         {QStringLiteral("Source"), QStringLiteral("Proportions"), QStringLiteral("Palette"),
          QStringLiteral("Cycles"), QStringLiteral("Extra"), QStringLiteral("Video"), QStringLiteral("Texte"),
          QStringLiteral("Angle"), QStringLiteral("Rotation"), QStringLiteral("TF-IDF")}},
    };
    const QStringList languages = ws->Texts.Languages();
    for (const char* name : {"Deutsch", "Français"}) {
        const int number = static_cast<int>(languages.indexOf(QString::fromUtf8(name))) + 1;
        ASSERT_GT(number, 0) << name;
        window->ReloadLanguage(number);
        // Qt's own boxes and dialogs speak the language where the system has Qt's translations.
        if (QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              QStringLiteral("/qtbase_de.qm"))) {
            // The German file stands for the whole set of Qt's translations, also when the
            // language being tested is French.
            EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
                << name;
        }
        QStringList untranslated;
        for (const auto& [object, text] : captions()) {
            const auto found = english.find(object);
            // A label that shows a value is cut at the colon, so "Angle: 45" would be looked up
            // among the allowed words as "Angle".
            const QString word = text.section(QLatin1Char(':'), 0, 0).trimmed();
            // Reported only when the text equals the English one under the same name and none of
            // the three exceptions covers it: signs and proper names, objects whose content is
            // data, and words common to both languages.
            if (found != english.end() && found->second == text && !neutral.match(text).hasMatch() &&
                !names.match(object).hasMatch() && !same.at(QString::fromUtf8(name)).contains(word))
                untranslated.append(object + QStringLiteral(" \"") + text + QLatin1Char('"'));
        }
        untranslated.sort();
        EXPECT_TRUE(untranslated.isEmpty())
            << name << ": " << untranslated.join(QStringLiteral(", ")).toStdString();
        // Nor is a caption or a list entry cut by its widget, on the main column or on any panel
        // brought to the front of its dock.
        QStringList clipped;
        for (PanelId id : {PanelId::Shape, PanelId::Color, PanelId::Pict, PanelId::Vid, PanelId::Xtra,
                           PanelId::Bend, PanelId::Super}) {
            window->ChangeTab(id);
            // The layout has to be finished before widths are measured; a panel that has just come
            // to the front may still have its old geometry.
            QCoreApplication::processEvents();
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                // Widgets behind another tab are passed over here and measured when their own
                // panel is in front.
                if (!widget->isVisible() || widget->objectName().isEmpty())
                    continue;
                const auto* label = qobject_cast<QLabel*>(widget);
                // The kinds of widget that can cut a text: labels of one line that hold no
                // picture, buttons with a caption, and drop-down lists. A label that wraps may
                // grow downwards instead.
                const bool cuts = (label && !label->wordWrap() && label->pixmap().isNull()) ||
                                  (qobject_cast<QAbstractButton*>(widget) &&
                                   !qobject_cast<QAbstractButton*>(widget)->text().isEmpty()) ||
                                  qobject_cast<QComboBox*>(widget);
                int needed = widget->sizeHint().width();
                if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
                    // The widest entry and the room the style keeps for the frame and the arrow.
                    QStyleOptionComboBox option;
                    option.initFrom(combo);
                    // The size hint of a drop-down list can be narrower than its longest entry, so
                    // the entries are measured one by one, an icon counting as its width plus 4.
                    int widest = 0;
                    for (int i = 0; i < combo->count(); ++i)
                        widest = std::max(
                            widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)) +
                                        (combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4));
                    // The style adds the room for frame and arrow to the widest entry. Only the
                    // width is used, so the height of 1 has no meaning.
                    needed = combo->style()
                                 ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, 1), combo)
                                 .width();
                }
                // Whole, but beyond the right edge of a column that does not scroll sideways, is cut too.
                for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
                    if (auto* area = qobject_cast<QScrollArea*>(up)) {
                        // Compares the right edge of the widget with the viewport: one that starts
                        // at 250 and is 80 wide ends at 330, which is cut in a viewport of 300.
                        // One pixel over is allowed.
                        if (cuts && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                            widget->mapTo(area->viewport(), QPoint(widget->width(), 0)).x() >
                                area->viewport()->width() + 1)
                            needed = widget->width() + 10000; // reported below as cut
                        // Only the nearest scroll area around the widget counts.
                        break;
                    }
                const QString entry = QStringLiteral("%1 (%2 < %3, hint %4)")
                                          .arg(widget->objectName())
                                          .arg(widget->width())
                                          .arg(needed)
                                          .arg(widget->sizeHint().width());
                // One pixel of rounding is allowed: with 100 needed, 99 passes and 98 is reported.
                // The widgets of the main column are seen again with each panel, so an entry
                // already listed is not added twice.
                if (cuts && widget->width() < needed - 1 && !clipped.contains(entry))
                    clipped.append(entry);
            }
        }
        clipped.sort();
        EXPECT_TRUE(clipped.isEmpty())
            << name << " cut: " << clipped.join(QStringLiteral(", ")).toStdString();
    }
}
