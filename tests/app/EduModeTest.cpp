// The educational mode offscreen: switching it on and off, its three panels in the floating
// window, the sliders, the shape strip, a run of the pupils' own words, "Save my shape" and the
// mode kept between starts.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "app/EduMode.h"
#include "engine/Educational.h"
#include "engine/Masks.h"
#include "model/GenerationSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <set>

namespace {

// Drives the educational mode through the main window and checks the face, the settings and the
// files that come of it. A test calls Start(), switches the mode with its own check box, works the
// panels by clicks, sliders or calls to EduMode, and reads the outcome from ws->Settings and the
// widgets. Values written straight into the settings reach the widgets through SyncFromCore().
// Messages need a reply queued in host->answers before the step that shows them; their texts
// collect in host->shownMessages. Stop() followed by Start() plays a second start of the program.
class EduModeTest : public AppTest
{
protected:
    // Null means that no object has the name or that it is not a T. Most callers use the result at
    // once, so the name and T have to fit; the default QWidget is enough for questions of
    // visibility.
    template <typename T = QWidget> T* Named(const char* name) const
    {
        return qobject_cast<T*>(window->FindNamed(QString::fromLatin1(name)));
    }
    // Goes through the check box, so the mode changes by the signal a person's click would send.
    // setChecked() sends nothing when the box already has that state. The ASSERT ends this helper
    // alone, not the test that called it.
    void SwitchMode(bool on) const
    {
        auto* box = qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("CBEducat")));
        ASSERT_NE(box, nullptr);
        box->setChecked(on);
        // Handles what the switch has posted, so that a check of visibility right after it sees
        // the settled window.
        QCoreApplication::processEvents();
    }
    EduMode& Edu() const { return window->Educational(); }
    bool TabShown(const char* name) const
    {
        // A hidden tab keeps its index, so indexOf() still finds the page. For a widget that is no
        // page it gives -1, and isTabVisible(-1) is false too: the name must be that of a page for
        // false to mean hidden.
        auto* sheet = Named(name);
        return window->Pages().isTabVisible(window->Pages().indexOf(sheet));
    }
    // The own words typed into the grid, row by row.
    void TypeWords(const std::vector<std::pair<const char*, const char*>>& rows) const
    {
        // Edits go through the model's setData(), as typing in a cell does. Column 0 is left to
        // the row numbers, so word and weight go to columns 1 and 2, filled from row 0 without
        // gaps.
        QAbstractItemModel* model = Edu().Grid()->model();
        int row = 0;
        for (const auto& [word, weight] : rows) {
            EXPECT_TRUE(model->setData(model->index(row, 1), QString::fromUtf8(word)));
            // The cell has to accept text that is no number as well; the run decides later which
            // rows count.
            EXPECT_TRUE(model->setData(model->index(row, 2), QString::fromUtf8(weight)));
            ++row;
        }
    }
    QString MasksFolder() const { return temp.File(QStringLiteral("data/Masks")); }
};

} // namespace

TEST_F(EduModeTest, SwitchingTheModeOnAndOffChangesTheFaceAndTheSettings)
{
    Start();
    // Each of these differs from what the mode writes, so the checks after the switch show a real
    // change: paper 5 becomes 2, engine 6 becomes 0, and both boxes go from true to false.
    ws->Settings.CanvasSizeBar = 5;
    ws->Settings.SizeEngineBox = 6;
    ws->Settings.ColorBox = true;
    ws->Settings.BendBox = true;
    window->SyncFromCore();
    SwitchMode(true);
    ASSERT_TRUE(Edu().Active());
    // The three buttons instead of the tab buttons; the settings column is out of sight.
    for (const char* name : {"ShapeEduBtn", "ColorEduBtn", "TextEduBtn"})
        EXPECT_TRUE(Named(name)->isVisible()) << name;
    EXPECT_FALSE(Named("TabButtons")->isVisible());
    EXPECT_FALSE(Named("ShapeBtn")->isVisible());
    EXPECT_FALSE(window->Binder().Control(QStringLiteral("AmountBar"))->isVisible());
    EXPECT_FALSE(TabShown("TabTekst"));
    EXPECT_TRUE(TabShown("TabMask"));
    // One start button serves both faces and changes its caption; at the end the same lookup must
    // give "Start" again.
    EXPECT_EQ(Named<QPushButton>("StartBtn")->text(), QStringLiteral("Make my glossel!"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Nembrisca Educational"));
    // Paper step 2, 112 points, "Steepest rank", the switches off.
    EXPECT_EQ(ws->Settings.CanvasSizeBar, 2);
    EXPECT_EQ(ws->Settings.FontSizeBoxValue(), 112);
    // The bar holds a step, not a size: step 20 belongs to 112 points, and step 8 to 28 points in
    // the test of the sliders.
    EXPECT_EQ(ws->Settings.EduFontSizeBar, 20);
    EXPECT_EQ(ws->Settings.SizeEngineBox, 0);
    EXPECT_FALSE(ws->Settings.ColorBox);
    EXPECT_FALSE(ws->Settings.BendBox);
    EXPECT_EQ(ws->BaseSize, 112);
    // The menu entries the mode has no room for, the separator before the exclusion lists with them.
    for (const char* name :
         {"Openexclusionlist1", "Newexclusionlist1", "Discardexclusionlist1", "Savevideo1", "SaveasPDF1"})
        EXPECT_FALSE(window->Action(QString::fromLatin1(name))->isVisible()) << name;
    QAction* exclusions = window->Action(QStringLiteral("Openexclusionlist1"));
    // The separator has no name, so it is found by its place: the entry just before
    // Openexclusionlist1 in the menu that owns the action. The pointer is kept, because the same
    // separator must be visible again once the mode is left.
    const QList<QAction*> fileMenu = qobject_cast<QMenu*>(exclusions->parent())->actions();
    const QAction* separator = fileMenu[fileMenu.indexOf(exclusions) - 1];
    ASSERT_TRUE(separator->isSeparator());
    EXPECT_FALSE(separator->isVisible());
    EXPECT_TRUE(window->Action(QStringLiteral("Savepicture1"))->isVisible());
    // The grid's header and row numbers, the palette box in step with the palette in use.
    EXPECT_EQ(ws->EduStringGrid.Cell(0, 0), QStringLiteral("no."));
    // Cell() takes the column first: (1, 0) is the heading of the second column, (0, 50) the
    // number in row 50.
    EXPECT_EQ(ws->EduStringGrid.Cell(1, 0), QStringLiteral("Word"));
    EXPECT_EQ(ws->EduStringGrid.Cell(0, 50), QStringLiteral("50"));
    EXPECT_EQ(ws->Settings.GifColorEduBox, ws->Settings.GifColorBox);
    EXPECT_EQ(window->Binder().Control(QStringLiteral("GifColorEduBox"))->property("currentIndex").toInt(),
              ws->Settings.GifColorBox);

    // Changed while the mode is on, to show that leaving it writes values of its own: paper 7
    // reads 2 afterwards, and the size box set to 3 gives 112 points.
    ws->Settings.CanvasSizeBar = 7;
    ws->Settings.FontSizeBox = 3;
    window->SyncFromCore();
    SwitchMode(false);
    EXPECT_FALSE(Edu().Active());
    EXPECT_TRUE(Named("ShapeBtn")->isVisible());
    EXPECT_FALSE(Named("ShapeEduBtn")->isVisible());
    EXPECT_TRUE(window->Binder().Control(QStringLiteral("AmountBar"))->isVisible());
    EXPECT_TRUE(TabShown("TabTekst"));
    EXPECT_EQ(Named<QPushButton>("StartBtn")->text(), QStringLiteral("Start"));
    EXPECT_EQ(ws->Settings.CanvasSizeBar, 2);
    EXPECT_EQ(ws->Settings.FontSizeBoxValue(), 112);
    EXPECT_EQ(ws->Settings.SizeEngineBox, 0);
    EXPECT_TRUE(separator->isVisible());
    for (const char* name : {"Openexclusionlist1", "Savevideo1", "SaveasPDF1"})
        EXPECT_TRUE(window->Action(QString::fromLatin1(name))->isVisible()) << name;
}

// Each click moves a panel into a dock in the right area, and it is checked at once, since the
// next click brings another dock to the front of the same stack. tabifiedDockWidgets() leaves out
// the dock it is asked about, so a stack of three gives 2.
TEST_F(EduModeTest, ThePanelsOpenInDocksBesideTheViewer)
{
    Start();
    SwitchMode(true);
    // Both arrays follow the panel numbers of PanelDock(), DockedPanel() and ChangeEduTab(): 0
    // shape, 1 colour, 2 text.
    const char* const panels[] = {"DockEduShape", "DockEduColor", "DockEduText"};
    const char* const buttons[] = {"ShapeEduBtn", "ColorEduBtn", "TextEduBtn"};
    // Without the variable the string is empty and no picture is written.
    const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS");
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(Named<QPushButton>(buttons[i]), Qt::LeftButton);
        QDockWidget* dock = Edu().PanelDock(i);
        ASSERT_NE(dock, nullptr);
        EXPECT_TRUE(dock->isVisible());
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        EXPECT_EQ(dock->windowTitle(), Named<QPushButton>(buttons[i])->text().trimmed());
        EXPECT_EQ(Edu().DockedPanel(), i);
        EXPECT_TRUE(Named(panels[i])->isVisible()) << panels[i];
        EXPECT_TRUE(dock->isAncestorOf(Named(panels[i]))) << panels[i];
        // A floating dock would be a window of its own, and window() would then give the dock.
        EXPECT_EQ(Named(panels[i])->window(), window.get());
        if (!shots.isEmpty())
            window->grab().save(shots + QLatin1Char('/') + QString::fromLatin1(panels[i]) +
                                QStringLiteral(".png"));
    }
    // The three are tabs of one stack.
    EXPECT_EQ(window->tabifiedDockWidgets(Edu().PanelDock(0)).size(), 2);
    // The shape strip shows every shape of the masks folder.
    EXPECT_EQ(Edu().MaskStrip()->List()->count(), static_cast<int>(ws->MaskFiles.size()));
    // Two empty lists would pass the comparison above as well; the lower bound shows that shapes
    // were really found.
    EXPECT_GE(Edu().MaskStrip()->List()->count(), 25);

    // Closing a dock only hides it; its button shows it again.
    Edu().PanelDock(0)->close();
    // The question goes to the panel inside the dock, which is out of sight as soon as its dock
    // is.
    EXPECT_FALSE(Named("DockEduShape")->isVisible());
    QTest::mouseClick(Named<QPushButton>("ShapeEduBtn"), Qt::LeftButton);
    EXPECT_TRUE(Named("DockEduShape")->isVisible());
    // Leaving the mode hides them all and the panels go back to their sheet.
    SwitchMode(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Edu().PanelDock(i)->isVisible());
        EXPECT_FALSE(Edu().PanelDock(i)->isAncestorOf(Named(panels[i])));
    }
}

// Moves each of the pupils' sliders once and reads the ordinary setting behind it. Step 8 of the
// size becomes 28 points, 45, 90 and 2 arrive unchanged, and the amount is held to its current
// maximum.
TEST_F(EduModeTest, TheSlidersSetTheNormalControls)
{
    Start();
    SwitchMode(true);
    Edu().ChangeEduTab(2);
    const std::pair<const char*, int> moves[] = {{"EduFontSizeBar", 8},
                                                 {"EduWordAngleBar", 45},
                                                 {"EduDensitybar", 90},
                                                 {"EduSizeRangeBar", 2},
                                                 {"EduAmountBar", 30}};
    // setValue() on the widget runs the same handlers as a drag; writing the setting directly
    // would pass them by.
    for (const auto& [name, value] : moves)
        qobject_cast<QSlider*>(window->Binder().Control(QString::fromLatin1(name)))->setValue(value);
    EXPECT_EQ(ws->Settings.FontSizeBoxValue(), 28);
    EXPECT_EQ(ws->BaseSize, 28);
    EXPECT_EQ(ws->Settings.WordAngleBar, 45);
    EXPECT_EQ(ws->Settings.DensityBar, 90);
    EXPECT_EQ(ws->Settings.SizeRangeBar, 2);
    // Before a text is read the maximum may lie below 30, and the setting then stops there while
    // the label names the 30 asked for. After a text of 60 words the setting must be 30 itself.
    EXPECT_EQ(ws->Settings.AmountBar, std::min(30, ws->Settings.AmountBarMax));
    EXPECT_EQ(Named<QLabel>("EduLabel1")->text(), QStringLiteral("Number of words: 30"));
    // A text read while the mode is on keeps to the sliders (reading sets the normal amount).
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("klasse.txt"), WordText(60))));
    EXPECT_EQ(ws->Settings.AmountBar, 30);
    EXPECT_EQ(ws->Settings.FontSizeBoxValue(), 28);

    // Own words: single letters count, and "Size difference" has nothing to do.
    Named<QCheckBox>("CBUseEduText")->setChecked(true);
    EXPECT_TRUE(ws->Settings.CBUseEduText);
    EXPECT_EQ(ws->Settings.WordCutBar, 1);
    EXPECT_FALSE(window->Binder().Control(QStringLiteral("EduSizeRangeBar"))->isEnabled());
    Named<QCheckBox>("CBUseEduText")->setChecked(false);
    // Unticking writes 3, so the 1 for single letters does not stay behind for an ordinary text.
    EXPECT_EQ(ws->Settings.WordCutBar, 3);
    EXPECT_TRUE(window->Binder().Control(QStringLiteral("EduSizeRangeBar"))->isEnabled());
}

// Thumbnails count from 0 and MaskBox from 1, with 0 for no mask: thumbnail 2 gives MaskBox 3,
// thumbnail 5 gives 6.
TEST_F(EduModeTest, TheShapeStripSelectsMasksAndNoShapeLeavesNone)
{
    Start();
    SwitchMode(true);
    Edu().ChangeEduTab(0);
    EduStrip* strip = Edu().MaskStrip();
    const int made = Edu().Thumbnails().Made();
    // Opening the panel fills both strips, so the count is the sum of their lists. It is compared
    // again at the end.
    EXPECT_EQ(made, strip->List()->count() + Edu().PictureStrip()->List()->count());

    QListWidget* list = strip->List();
    // Item views take mouse events on their viewport, and visualItemRect() answers in viewport
    // coordinates, so the centre needs no conversion.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(ws->Settings.MaskBox, 3);
    EXPECT_EQ(strip->Selected(), 2);
    EXPECT_FALSE(ws->Settings.PictureBox);
    EXPECT_FALSE(window->Binder().Control(QStringLiteral("PictureBox"))->isEnabled());

    Named<QCheckBox>("EduNoShapeBox")->setChecked(true);
    EXPECT_EQ(ws->Settings.MaskBox, 0);
    // A thumbnail click while " No shape" is on leaves no mask.
    strip->clicked(5);
    EXPECT_EQ(ws->Settings.MaskBox, 0);
    // The strip keeps the click although no mask is in use. That is how unticking the box can
    // bring back mask 5 + 1 = 6.
    EXPECT_EQ(strip->Selected(), 5);
    Named<QCheckBox>("EduNoShapeBox")->setChecked(false);
    EXPECT_EQ(ws->Settings.MaskBox, 6);

    // The last thumbnail puts the bar at its end; the bar scrolls the strip.
    strip->clicked(list->count() - 1);
    EXPECT_EQ(strip->Bar()->value(), strip->Bar()->maximum());
    strip->Bar()->setValue(0);
    EXPECT_EQ(list->horizontalScrollBar()->value(), 0);

    // Opening the panel again reads no thumbnail again.
    Edu().ChangeEduTab(1);
    Edu().ChangeEduTab(0);
    EXPECT_EQ(Edu().Thumbnails().Made(), made);
}

TEST_F(EduModeTest, ARunOfOwnWordsShowsThePupilsWords)
{
    Start();
    SwitchMode(true);
    Edu().ChangeEduTab(2);
    // The last two rows must drop out without stopping the run: a weight without a word, and a
    // word whose weight is no number.
    TypeWords({{"Sonne", "10"}, {"Mond", "5"}, {"Stern", "2"}, {"", "7"}, {"Wolke", "viel"}});
    Named<QCheckBox>("CBUseEduText")->setChecked(true);
    qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("EduAmountBar")))->setValue(40);
    QTest::mouseClick(Named<QPushButton>("StartBtn"), Qt::LeftButton);
    EXPECT_TRUE(host->shownMessages.isEmpty()) << host->shownMessages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(ws->GlosselReady);
    EXPECT_EQ(ws->Words.Amount, 40);
    ASSERT_GT(ws->PlacedWords.Count(), 10);
    // PlacedWords counts from 1, hence the loop up to and including Count(). The set folds
    // repeats, so more than ten placed words come down to the three usable ones.
    std::set<QString> seen;
    for (int n = 1; n <= ws->PlacedWords.Count(); ++n)
        seen.insert(ws->PlacedWords[n].Word);
    EXPECT_EQ(seen,
              (std::set<QString>{QStringLiteral("Sonne"), QStringLiteral("Mond"), QStringLiteral("Stern")}));
    const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS");
    if (!shots.isEmpty())
        window->grab().save(shots + QStringLiteral("/OwnWordsWindow.png"));
}

TEST_F(EduModeTest, AnOwnWordsRunWithoutWordsIsRefusedWithAMessage)
{
    Start();
    SwitchMode(true);
    Named<QCheckBox>("CBUseEduText")->setChecked(true);
    // Queued before the run is tried, because the message asks for its reply inside Starting().
    host->answers = {MessageAnswer::Ok};
    window->Starting();
    ASSERT_EQ(host->shownMessages.size(), 1);
    EXPECT_TRUE(host->shownMessages[0].startsWith(
        QStringLiteral("Nembrisca cannot make a glossel of your own words:")));
    EXPECT_FALSE(ws->GlosselReady);
    // A refusal must leave nothing half begun: with the run flag set or the button disabled, the
    // pupil could not type words and try again.
    EXPECT_FALSE(ws->RunInProgress);
    EXPECT_TRUE(Named<QPushButton>("StartBtn")->isEnabled());
}

TEST_F(EduModeTest, SaveMyShapeRefusesABadNameAndShowsAGoodOneAtOnce)
{
    Start();
    SwitchMode(true);
    Edu().ChangeEduTab(0);
    ws->Settings.PenThickBar = 60;
    // A level stroke from x 200 to x 500 gives the mask something to save. Begin, continue and end
    // have to come in this order.
    BeginMaskStroke(*ws, {200, 250}, false);
    ContinueMaskStroke(*ws, {500, 250});
    EndMaskStroke(*ws);
    const int before = Edu().MaskStrip()->List()->count();
    QString asked;
    QString answer = QStringLiteral("../outside");
    // Takes the place of the dialog for the name. It holds answer by reference, so a new value
    // there is the next reply; nullopt means cancelled.
    Edu().askMaskName = [&](const QString& title, const QString& prompt) -> std::optional<QString> {
        asked = title + QLatin1Char('|') + prompt;
        return answer;
    };
    host->answers = {MessageAnswer::Ok};
    QTest::mouseClick(Named<QPushButton>("EduSaveMaskBtn"), Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("Name of the mask|What will be the name of your mask?"));
    ASSERT_EQ(host->shownMessages.size(), 1);
    EXPECT_TRUE(host->shownMessages[0].contains(QStringLiteral("../outside")));
    EXPECT_FALSE(QFileInfo::exists(temp.File(QStringLiteral("data/outside.jpg"))));
    // The name must be refused, not shortened to one that fits: neither the folder above Masks,
    // where it points, nor Masks itself, where saved shapes begin with o_, may hold a new file.
    EXPECT_TRUE(QDir(MasksFolder()).entryList({QStringLiteral("o_*")}, QDir::Files).isEmpty());
    EXPECT_EQ(Edu().MaskStrip()->List()->count(), before);

    answer = QStringLiteral("Rainbow");
    QTest::mouseClick(Named<QPushButton>("EduSaveMaskBtn"), Qt::LeftButton);
    // Still the one message of the refusal: a good name is saved without any.
    EXPECT_EQ(host->shownMessages.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(QDir(MasksFolder()).filePath(QStringLiteral("o_Rainbow.jpg"))));
    EXPECT_EQ(Edu().MaskStrip()->List()->count(), before + 1);
    EXPECT_EQ(QFileInfo(Edu().MaskStrip()->Files().last()).fileName(), QStringLiteral("o_Rainbow.jpg"));

    // Cancelling the question saves nothing.
    Edu().askMaskName = [](const QString&, const QString&) -> std::optional<QString> { return std::nullopt; };
    QTest::mouseClick(Named<QPushButton>("EduSaveMaskBtn"), Qt::LeftButton);
    EXPECT_EQ(host->shownMessages.size(), 1);
}

// Restarts once with the mode on and once with it off, so both states are shown to be kept. The
// first restart must rebuild the buttons and the size of 112 points, not just the flag.
TEST_F(EduModeTest, TheModeIsKeptInTheSettingsAndComesBackAtTheStart)
{
    Start();
    SwitchMode(true);
    Stop();
    Start();
    EXPECT_TRUE(ws->Settings.CBEducat);
    EXPECT_TRUE(Edu().Active());
    EXPECT_TRUE(Named("ShapeEduBtn")->isVisible());
    EXPECT_EQ(ws->Settings.FontSizeBoxValue(), 112);
    SwitchMode(false);
    Stop();
    Start();
    EXPECT_FALSE(Edu().Active());
    EXPECT_TRUE(Named("ShapeBtn")->isVisible());
}
