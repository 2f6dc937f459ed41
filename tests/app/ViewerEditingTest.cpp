// Editing a finished glossel in the viewer, offscreen: the fact box under Alt, recolouring the
// picked word from the colour row under Ctrl, filling an empty area dragged out with Ctrl and
// taking it back with Ctrl+Z, the zoom buttons, bar and hand, the colour controls' redraw, and
// sizes typed into the overview grid.
#include "AppFixture.h"

#include "app/ControlBinder.h"
#include "app/ViewerCanvas.h"
#include "app/ViewerPanel.h"
#include "base/Colors.h"
#include "colour/WordColor.h"
#include "engine/Occupancy.h"
#include "engine/PlacedWordsEditing.h"
#include "model/Workspace.h"

#include <QCursor>
#include <QHelpEvent>
#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <optional>
#include <vector>

namespace {

// Keys: a modifier key pressed alone reports its own modifier (as QKeyEvent::modifiers() adds it),
// so QTest is given the bare key.

// A mouse event straight to a widget, as the window system would deliver it.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

void SaveShot(QWidget& window, const char* name)
{
    if (const QString shots = qEnvironmentVariable("NEMBRISCA_PANEL_SHOTS"); !shots.isEmpty())
        window.grab().save(shots + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

class ViewerEditingTest : public AppTest
{
protected:
    // A glossel of a few words on a roomy canvas, shown at full size.
    void MakeGlossel(int amount = 12)
    {
        if (!window)
            Start();
        // A box nobody scripted is answered with its default instead of waiting.
        host->unattended = true;
        ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("bäume.txt"), WordText(40))));
        ws->Settings.AmountBar = amount;
        window->SyncFromCore();
        window->Starting();
        ASSERT_TRUE(ws->GlosselReady);
        ASSERT_GT(ws->PlacedWords.Count(), 0);
        Click("ZoomBtn1");
        ASSERT_EQ(Canvas()->Zoom(), 100);
    }

    template <typename T = QWidget> T* Named(const char* name) const
    {
        return qobject_cast<T*>(window->FindNamed(QString::fromLatin1(name)));
    }
    ViewerCanvas* Canvas() const
    {
        return window->Viewer().findChild<ViewerCanvas*>(QStringLiteral("ViewerImage"));
    }
    void Click(const char* button) const { Named<QAbstractButton>(button)->click(); }

    // A canvas point whose occupancy cell the index map gives to word number n.
    [[nodiscard]] std::optional<QPoint> PointOfWord(int n) const
    {
        // Red and green hold the number.
        const ArgbColor wanted = IndexColor(n) & 0x00FFFF00u;
        for (int cy = 0; cy < ws->IndexMap.Height(); ++cy)
            for (int cx = 0; cx < ws->IndexMap.Width(); ++cx)
                if ((ws->IndexMap.Pixel(cx, cy) & 0x00FFFF00u) == wanted)
                    return QPoint(cx * ws->CellSize, cy * ws->CellSize);
        return std::nullopt;
    }
    [[nodiscard]] std::optional<QPoint> FreePoint() const { return PointOfWord(65535); }

    // The top-left corner of a w x h block of the shown picture that holds only background.
    [[nodiscard]] std::optional<QPoint> EmptyBlock(int w, int h) const
    {
        const QImage picture = window->Viewer().Picture();
        const QRgb background = PackedToArgb(ws->Background) & 0x00FFFFFFu;
        const int width = picture.width();
        const int height = picture.height();
        // Inked pixels summed over the area above and left of each point.
        std::vector<int> sum(static_cast<size_t>((width + 1) * (height + 1)), 0);
        const auto at = [&](int x, int y) -> int& { return sum[static_cast<size_t>(y * (width + 1) + x)]; };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at(x + 1, y + 1) = ((picture.pixel(x, y) & 0x00FFFFFFu) != background ? 1 : 0) +
                                   at(x, y + 1) + at(x + 1, y) - at(x, y);
        for (int y = 4; y + h + 4 < height; y += 4)
            for (int x = 4; x + w + 4 < width; x += 4)
                if (at(x + w, y + h) - at(x, y + h) - at(x + w, y) + at(x, y) == 0)
                    return QPoint(x, y);
        return std::nullopt;
    }

    // The mouse moves over a canvas point of the glossel (the view at full size).
    void HoverCanvasPoint(QPoint point) const
    {
        Named<QScrollArea>("Viewer")->ensureVisible(point.x(), point.y(), 120, 80);
        // The pointer is where the mouse moved, as on a screen.
        QCursor::setPos(Canvas()->mapToGlobal(point));
        Mouse(Canvas(), QEvent::MouseMove, point);
    }
    void DragWithCtrl(QPoint from, QPoint to) const
    {
        QTest::keyPress(window.get(), Qt::Key_Control);
        Mouse(Canvas(), QEvent::MouseButtonPress, from, Qt::ControlModifier);
        Mouse(Canvas(), QEvent::MouseMove, (from + to) / 2, Qt::ControlModifier);
        Mouse(Canvas(), QEvent::MouseButtonRelease, to, Qt::ControlModifier);
        QTest::keyRelease(window.get(), Qt::Key_Control);
    }
};

TEST_F(ViewerEditingTest, TheFactBoxNamesTheWordUnderTheMouseWhileAltIsHeld)
{
    MakeGlossel();
    const std::optional<QPoint> onWord = PointOfWord(1);
    const std::optional<QPoint> free = FreePoint();
    ASSERT_TRUE(onWord && free);
    const TPlaced& first = ws->PlacedWords[1];
    auto* factBox = Named("FactBox");
    auto* factLabel = Named<QLabel>("FactLbl");
    ASSERT_TRUE(factBox && factLabel);

    struct Case
    {
        const char* what;
        QPoint point;
        bool alt;
        QString text;
        int selected; // SelectedWord afterwards
    };
    const QString onFirst = QStringLiteral("  %1 pt: %2    ").arg(first.Size).arg(first.Word);
    const Case cases[] = {
        {"a word without Alt", *onWord, false, onFirst, 0},
        {"a free cell with Alt", *free, true, QStringLiteral("   . . .    "), 65535},
        {"a word with Alt", *onWord, true, onFirst, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoverCanvasPoint(c.point);
        if (c.alt)
            QTest::keyPress(window.get(), Qt::Key_Alt);
        EXPECT_EQ(factLabel->text(), c.text);
        EXPECT_EQ(factBox->isVisible(), c.alt);
        EXPECT_EQ(ws->Viewer.SelectedWord, c.selected);
        if (c.alt) {
            // Beside the mouse, as wide as its text.
            const QWidget* client = factBox->parentWidget();
            const QPoint mouse = Canvas()->mapTo(client, c.point);
            EXPECT_EQ(factBox->width(), QFontMetrics(factLabel->font()).horizontalAdvance(c.text));
            EXPECT_EQ(factBox->pos(),
                      FactBoxPosition(mouse, factBox->size(), client->width(), client->height()));
            SaveShot(*window, "ViewerFactBox.png");
            QTest::keyRelease(window.get(), Qt::Key_Alt);
            EXPECT_FALSE(factBox->isVisible());
        }
    }
    // The picked word is the one the colour row will recolour.
    EXPECT_EQ(Named<QLabel>("EditLbl")->text(), first.Word);
}

// The first Alt over a new glossel names the word where the mouse rests, though it has not moved
// over the picture yet; the viewer's hint stays away while the fact box shows.
TEST_F(ViewerEditingTest, TheFirstAltNamesTheWordUnderTheRestingMouse)
{
    MakeGlossel();
    const std::optional<QPoint> onWord = PointOfWord(1);
    ASSERT_TRUE(onWord);
    Named<QScrollArea>("Viewer")->ensureVisible(onWord->x(), onWord->y(), 120, 80);
    QCursor::setPos(Canvas()->mapToGlobal(*onWord));
    if (QCursor::pos() != Canvas()->mapToGlobal(*onWord))
        GTEST_SKIP() << "this platform does not move the mouse";
    QTest::keyPress(window.get(), Qt::Key_Alt);
    const TPlaced& first = ws->PlacedWords[1];
    EXPECT_EQ(Named<QLabel>("FactLbl")->text(),
              QStringLiteral("  %1 pt: %2    ").arg(first.Size).arg(first.Word));
    EXPECT_TRUE(Named("FactBox")->isVisible());
    QHelpEvent hint(QEvent::ToolTip, *onWord, Canvas()->mapToGlobal(*onWord));
    EXPECT_TRUE(QCoreApplication::sendEvent(Canvas(), &hint)) << "the hint is held back";
    QTest::keyRelease(window.get(), Qt::Key_Alt);
}

TEST_F(ViewerEditingTest, CtrlOverTheColourRowRecoloursThePickedWordAndTheRedrawButtonKeepsIt)
{
    MakeGlossel();
    const std::optional<QPoint> onWord = PointOfWord(2);
    ASSERT_TRUE(onWord);
    HoverCanvasPoint(*onWord);
    QTest::keyPress(window.get(), Qt::Key_Alt);
    QTest::keyRelease(window.get(), Qt::Key_Alt);
    ASSERT_EQ(ws->Viewer.SelectedWord, 2);

    Click("EditBtn");
    auto* editImg = Named<QLabel>("EditImg");
    ASSERT_TRUE(editImg->isVisible());
    EXPECT_TRUE(Named("RedrawBtn")->isVisible());
    const QImage row = EditColourRow(*ws).Image();
    ASSERT_FALSE(row.isNull());
    const QRect shown = editImg->contentsRect();
    // A patch whose colour the word does not have yet.
    const PackedColor before = ws->PlacedWords[2].Color;
    int patchX = -1;
    for (int x = 10; x < row.width() && patchX < 0; x += 20)
        if (ArgbToPacked(row.pixel(x, 9)) != before)
            patchX = x;
    ASSERT_GE(patchX, 0);
    const PackedColor chosen = ArgbToPacked(row.pixel(patchX, 9));
    // The row may be shown narrower than the core made it.
    const QPoint overPatch =
        shown.topLeft() + QPoint(patchX * shown.width() / row.width(), 9 * shown.height() / row.height());
    const QImage canvasBefore = ws->Canvas.Image();
    const QImage shownBefore = window->Viewer().Picture();

    // Without Ctrl the row is only looked at.
    Mouse(editImg, QEvent::MouseMove, overPatch);
    EXPECT_EQ(ws->PlacedWords[2].Color, before);
    QTest::keyPress(window.get(), Qt::Key_Control);
    Mouse(editImg, QEvent::MouseMove, overPatch);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_EQ(ws->PlacedWords[2].Color, chosen);
    EXPECT_NE(window->Viewer().Picture(), shownBefore);
    EXPECT_EQ(ws->Canvas.Image(), canvasBefore); // drawn over the viewer's picture only
    SaveShot(*window, "ViewerRecoloured.png");

    // The redraw button keeps the recorded colours: the picked word stays in its new colour.
    const int count = ws->PlacedWords.Count();
    Click("RedrawBtn");
    EXPECT_EQ(ws->PlacedWords[2].Color, chosen);
    EXPECT_EQ(ws->PlacedWords.Count(), count);
    EXPECT_EQ(window->Viewer().Picture(), ws->Canvas.Image().convertToFormat(QImage::Format_RGB32));
    // Hiding the panel hides the redraw button with it.
    Click("EditBtn");
    EXPECT_FALSE(editImg->isVisible());
    EXPECT_FALSE(Named("RedrawBtn")->isVisible());
}

TEST_F(ViewerEditingTest, AColourControlRedrawsEveryWordInPlaceWithTheColourOfItsNumber)
{
    Start();
    // The words take the palette's colours.
    ws->Settings.ColorBox = false;
    ws->Settings.SchemeBox = false;
    ws->Settings.CustomBox2 = false;
    MakeGlossel();
    std::vector<QPoint> places;
    for (int i = 1; i <= ws->PlacedWords.Count(); ++i)
        places.push_back({ws->PlacedWords[i].X, ws->PlacedWords[i].Y});
    const QImage shownBefore = window->Viewer().Picture();
    // Another palette, chosen in the colour panel.
    window->ChangeTab(PanelId::Color);
    auto* palettes = qobject_cast<QComboBox*>(window->Binder().Control(QStringLiteral("GifColorBox")));
    ASSERT_TRUE(palettes && palettes->count() > 2);
    palettes->setCurrentIndex((palettes->currentIndex() + 1) % (palettes->count() - 1));
    ASSERT_EQ(ws->PlacedWords.Count(), static_cast<int>(places.size()));
    for (int i = 1; i <= ws->PlacedWords.Count(); ++i)
        EXPECT_EQ(QPoint(ws->PlacedWords[i].X, ws->PlacedWords[i].Y), places[static_cast<size_t>(i - 1)])
            << i;
    EXPECT_NE(window->Viewer().Picture(), shownBefore);
    EXPECT_EQ(window->Viewer().Picture(), ws->Canvas.Image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ViewerEditingTest, CtrlAndTheMouseFillAnEmptyAreaAndCtrlZTakesItBack)
{
    MakeGlossel(4);
    const std::optional<QPoint> corner = EmptyBlock(180, 70);
    ASSERT_TRUE(corner) << "no empty area on the canvas";

    struct Case
    {
        const char* what;
        QSize drag;
        bool fills;
    };
    const Case cases[] = {{"a selection too small", {6, 6}, false}, {"an empty area", {180, 70}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = ws->PlacedWords.Count();
        const QImage before = window->Viewer().Picture();
        host->shownMessages.clear();
        host->answers.push_back(MessageAnswer::Ok);
        DragWithCtrl(*corner, *corner + QPoint(c.drag.width(), c.drag.height()));
        if (!c.fills) {
            ASSERT_EQ(host->shownMessages.size(), 1);
            EXPECT_EQ(host->shownMessages[0], ws->Lang(SectionMessages(), 43));
            host->answers.clear();
            EXPECT_EQ(ws->PlacedWords.Count(), count);
            EXPECT_EQ(window->Viewer().Picture(), before);
            EXPECT_TRUE(ws->Viewer.UndoSteps.empty());
            continue;
        }
        host->answers.clear();
        EXPECT_TRUE(host->shownMessages.isEmpty());
        ASSERT_EQ(ws->PlacedWords.Count(), count + 1);
        const TPlaced& added = ws->PlacedWords[count + 1];
        EXPECT_GE(added.Size, 4);
        const QImage after = window->Viewer().Picture();
        EXPECT_NE(after, before);
        // Only the selected area changed.
        const QRect area(*corner - QPoint(2, 2), c.drag + QSize(4, 4));
        int outside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (!area.contains(x, y) && after.pixel(x, y) != before.pixel(x, y))
                    ++outside;
        EXPECT_EQ(outside, 0);
        SaveShot(*window, "ViewerFilled.png");

        // The fact box knows the new word.
        const std::optional<QPoint> onNew = PointOfWord(count + 1);
        ASSERT_TRUE(onNew);
        HoverCanvasPoint(*onNew);
        EXPECT_EQ(Named<QLabel>("FactLbl")->text(),
                  QStringLiteral("  %1 pt: %2    ").arg(added.Size).arg(added.Word));

        // Ctrl+Z asks first (the setting says so), naming the word, and takes the fill back.
        ws->Preferences.CBConfirmUndo = true;
        host->answers.push_back(MessageAnswer::Yes);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(host->shownMessages.size(), 1);
        EXPECT_TRUE(
            host->shownMessages[0].contains(QStringLiteral(": \"") + added.Word + QStringLiteral("\".\n")));
        EXPECT_EQ(ws->PlacedWords.Count(), count);
        EXPECT_EQ(window->Viewer().Picture(), before);
        EXPECT_FALSE(PointOfWord(count + 1));
        // A second Ctrl+Z has nothing left to take back and asks nothing.
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(host->shownMessages.size(), 1);
        EXPECT_EQ(ws->PlacedWords.Count(), count);
    }
}

TEST_F(ViewerEditingTest, TheZoomButtonsTheBarAndTheHand)
{
    MakeGlossel();
    const QImage picture = window->Viewer().Picture();
    auto* label = Named<QLabel>("ZoomLbl");
    auto* bar = qobject_cast<QSlider*>(window->Binder().Control(QStringLiteral("ZoomBar")));
    ASSERT_TRUE(label && bar);

    struct Case
    {
        const char* button; // nullptr: the bar is moved to `percent`
        int percent;        // 0: the fit
    };
    const Case cases[] = {
        {"ZoomBtn2", 200}, {nullptr, 20}, {"ZoomBtn1", 100}, {"ZoomBtn0", 0}, {nullptr, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "ZoomBar");
        if (c.button)
            Click(c.button);
        else
            bar->setValue(c.percent);
        const int expected = c.percent == 0 ? window->Viewer().FitPercent() : c.percent;
        EXPECT_EQ(ws->Settings.ZoomBar, expected);
        EXPECT_EQ(bar->value(), expected);
        EXPECT_EQ(label->text(), QString::number(expected) + QStringLiteral("%"));
        EXPECT_EQ(Canvas()->size(),
                  QSize(picture.width() * expected / 100, picture.height() * expected / 100));
    }
    // The fit shows the whole glossel.
    Click("ZoomBtn0");
    auto* scroll = Named<QScrollArea>("Viewer");
    EXPECT_LE(Canvas()->width(), scroll->viewport()->width());
    EXPECT_LE(Canvas()->height(), scroll->viewport()->height());

    // At 200 per cent the hand drags the picture: the view moves against the mouse.
    Click("ZoomBtn2");
    QScrollBar* h = scroll->horizontalScrollBar();
    QScrollBar* v = scroll->verticalScrollBar();
    h->setValue(h->maximum() / 2);
    v->setValue(v->maximum() / 2);
    const QPoint start(h->value(), v->value());
    const QPoint grip = Canvas()->mapFrom(scroll->viewport(), QPoint(200, 200));
    Mouse(Canvas(), QEvent::MouseButtonPress, grip);
    Mouse(Canvas(), QEvent::MouseMove, grip - QPoint(60, 30));
    Mouse(Canvas(), QEvent::MouseButtonRelease, grip - QPoint(60, 30));
    EXPECT_EQ(QPoint(h->value(), v->value()), start + QPoint(60, 30));
    EXPECT_FALSE(ws->Viewer.Panning);
}

// A fitted glossel fits the viewer again when the window grows; Ctrl+wheel zooms, and a zoom of
// the person's own stays when the window changes size.
TEST_F(ViewerEditingTest, TheFitFollowsTheWindowAndCtrlWheelZooms)
{
    MakeGlossel();
    window->resize(900, 600);
    QCoreApplication::processEvents();
    Click("ZoomBtn0");
    const int small = ws->Settings.ZoomBar;
    window->resize(1500, 1000);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(ws->Settings.ZoomBar, small);
    EXPECT_EQ(ws->Settings.ZoomBar, window->Viewer().FitPercent());

    const int fitted = ws->Settings.ZoomBar;
    const QPoint at = Canvas()->rect().center();
    QWheelEvent up(at, Canvas()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Canvas(), &up);
    EXPECT_EQ(ws->Settings.ZoomBar, fitted + 5);
    window->resize(1000, 700);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ws->Settings.ZoomBar, fitted + 5);
}

TEST_F(ViewerEditingTest, ASizeTypedIntoTheOverviewGridTakesEffectAtTheNextRun)
{
    MakeGlossel(6);
    window->Pages().setCurrentIndex(2);
    window->SyncFromCore();
    auto* grid = Named<QTableView>("StringGrid");
    ASSERT_TRUE(grid);
    QAbstractItemModel* model = grid->model();
    // The header row in the current language.
    const QStringList headings{QStringLiteral("nr."), ws->Lang(SectionInterface(), 233),
                               ws->Lang(SectionInterface(), 79), ws->Lang(SectionInterface(), 234),
                               QStringLiteral("x")};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), headings[column]);
    // Only the word, the count and the size can be edited.
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(model->flags(model->index(0, column)).testFlag(Qt::ItemIsEditable),
                  column >= 1 && column <= 3)
            << column;

    ws->Settings.EditBox = false;
    window->SyncFromCore();
    auto* useEdited = qobject_cast<QCheckBox*>(window->Binder().Control(QStringLiteral("EditBox")));
    ASSERT_FALSE(useEdited->isChecked());
    const QString firstWord = ws->StringGrid.Cell(1, 1);
    const QModelIndex size = model->index(0, 3);
    grid->setCurrentIndex(size);
    grid->edit(size);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("77"));
    // Each key released reaches the grid, and " Use edited values" goes on at once.
    EXPECT_EQ(ws->StringGrid.Cell(3, 1), QStringLiteral("77"));
    EXPECT_TRUE(ws->Settings.EditBox);
    EXPECT_TRUE(useEdited->isChecked());
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(model->data(size, Qt::DisplayRole).toString(), QStringLiteral("77"));
    SaveShot(*window, "OverviewGrid.png");

    window->Starting();
    ASSERT_TRUE(ws->GlosselReady);
    bool found = false;
    for (int i = 1; i <= ws->PlacedWords.Count(); ++i)
        if (ws->PlacedWords[i].Word == firstWord) {
            found = true;
            EXPECT_EQ(ws->PlacedWords[i].Size, 77);
        }
    EXPECT_TRUE(found);
}

TEST_F(ViewerEditingTest, TheViewerShowsARestoredGlosselFromTheRawDataBesideItsProject)
{
    MakeGlossel();
    const QString project = temp.File(QStringLiteral("data/Projects/Wörter.mpr"));
    const QString rawData = temp.File(QStringLiteral("data/Projects/Wörter.dat"));
    host->fileAnswers.push_back(project);
    window->Action(QStringLiteral("Saveproject1"))->trigger();
    host->fileAnswers.push_back(rawData);
    window->Action(QStringLiteral("SaveData"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(project) && QFileInfo::exists(rawData));
    std::vector<std::pair<QString, QPoint>> placed;
    for (int i = 1; i <= ws->PlacedWords.Count(); ++i)
        placed.push_back({ws->PlacedWords[i].Word, {ws->PlacedWords[i].X, ws->PlacedWords[i].Y}});

    // A new glossel of other words, then the project with its raw data.
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("andere.txt"), WordText(60))));
    ws->Settings.AmountBar = 30;
    window->Starting();
    Click("ZoomBtn2");
    host->fileAnswers.push_back(project);
    host->answers.assign(4, MessageAnswer::Ok);
    window->Action(QStringLiteral("Loadproject1"))->trigger();
    ASSERT_EQ(ws->PlacedWords.Count(), static_cast<int>(placed.size()));
    for (int i = 1; i <= ws->PlacedWords.Count(); ++i)
        EXPECT_EQ(std::make_pair(ws->PlacedWords[i].Word, QPoint(ws->PlacedWords[i].X, ws->PlacedWords[i].Y)),
                  placed[static_cast<size_t>(i - 1)]);
    // The restored words are drawn and shown whole.
    EXPECT_EQ(window->Viewer().Picture(), ws->Canvas.Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(ws->Settings.ZoomBar, window->Viewer().FitPercent());
    SaveShot(*window, "ViewerRestored.png");
}
