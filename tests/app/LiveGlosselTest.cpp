// The live glossel in the window: a slider that the layout reads lays the glossel out again on a
// worker while the old picture stays, a newer change overtakes a layout still running, the picture
// is Start's from the same seed, a colour only redraws, and with the box off nothing follows. And a
// word taken in the hand with Shift and the mouse, and given back with Ctrl+Z.
#include "AppFixture.h"
#include "app/ControlBinder.h"
#include "app/LiveGlossel.h"
#include "app/ViewerCanvas.h"
#include "app/ViewerPanel.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/WordInHand.h"
#include "base/Random.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

class LiveGlosselTest : public AppTest
{
protected:
    void StartWithWords()
    {
        Start();
        ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("wörter.txt"), WordText(60))));
        ws->Settings.AmountBar = 40;
        window->SyncFromCore();
        ClickStart();
        ASSERT_TRUE(ws->GlosselReady);
    }
    void ClickStart()
    {
        QTest::mouseClick(qobject_cast<QPushButton*>(window->FindNamed(QStringLiteral("StartBtn"))),
                          Qt::LeftButton);
    }
    QSlider* Slider(const char* name)
    {
        return qobject_cast<QSlider*>(window->Binder().Control(QString::fromLatin1(name)));
    }
};

TEST_F(LiveGlosselTest, ASliderLaysTheGlosselOutAgainAsStartWouldFromTheSameSeed)
{
    StartWithWords();
    auto* box = qobject_cast<QCheckBox*>(window->FindNamed(QStringLiteral("LiveGlossel")));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    const QImage before = window->Viewer().Picture().copy();
    const QImage canvasBefore = ws->Canvas.Image().copy();
    const std::uint64_t seed = ws->LastSeed;

    QSlider* density = Slider("DensityBar");
    ASSERT_NE(density, nullptr);
    density->setValue(density->value() > 50 ? 30 : 90);
    // The window did not wait: the layout runs, and the old picture is still in the viewer.
    EXPECT_TRUE(window->Live().Busy());
    EXPECT_EQ(window->Viewer().Picture(), before);
    window->Live().WaitUntilIdle();
    EXPECT_EQ(window->Live().shown, 1);
    const QImage live = ws->Canvas.Image().copy();
    EXPECT_NE(live, canvasBefore);
    EXPECT_NE(window->Viewer().Picture(), before);
    EXPECT_EQ(ws->LastSeed, seed);

    // Start from the same seed gives the same picture.
    SetFixedSeed(seed);
    ClickStart();
    SetFixedSeed(std::nullopt);
    EXPECT_EQ(ws->Canvas.Image(), live);
}

TEST_F(LiveGlosselTest, ANewerChangeOvertakesTheLayoutRunningAndTheLastOneIsShown)
{
    StartWithWords();
    QSlider* size = Slider("FontSizeBar");
    ASSERT_NE(size, nullptr);
    const int first = size->value();
    for (const int step : {1, 2, 3, 4})
        size->setValue(std::min(size->maximum(), first + step * 2));
    window->Live().WaitUntilIdle();
    EXPECT_GE(window->Live().dropped, 1);
    EXPECT_LE(window->Live().shown, 2);
    const QImage shown = ws->Canvas.Image().copy();

    // What is shown is the layout of the last position, made from the same seed.
    SetFixedSeed(ws->LastSeed);
    ClickStart();
    SetFixedSeed(std::nullopt);
    EXPECT_EQ(ws->Canvas.Image(), shown);
}

TEST_F(LiveGlosselTest, ALayoutOfATextReplacedSinceIsNotShown)
{
    StartWithWords();
    QSlider* density = Slider("DensityBar");
    density->setValue(density->value() > 50 ? 30 : 90);
    ASSERT_TRUE(window->Live().Busy());
    // Another text comes in while the layout of the old one runs.
    host->answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("andere.txt"), WordText(30))));
    const QImage before = ws->Canvas.Image().copy();
    window->Live().WaitUntilIdle();
    EXPECT_EQ(window->Live().shown, 0);
    EXPECT_EQ(ws->Canvas.Image(), before);
}

TEST_F(LiveGlosselTest, AColourOnlyRedrawsAndWithTheBoxOffNothingFollows)
{
    StartWithWords();
    const PlacedList placed = ws->PlacedWords;
    QSlider* background = Slider("BackColorBar");
    ASSERT_NE(background, nullptr);
    background->setValue(background->value() == background->maximum() ? background->minimum()
                                                                      : background->maximum());
    EXPECT_FALSE(window->Live().Busy());
    EXPECT_EQ(ws->PlacedWords.Count(), placed.Count());

    auto* box = qobject_cast<QCheckBox*>(window->FindNamed(QStringLiteral("LiveGlossel")));
    box->setChecked(false);
    EXPECT_FALSE(ws->Preferences.LiveGlossel);
    const QImage before = window->Viewer().Picture().copy();
    QSlider* density = Slider("DensityBar");
    density->setValue(density->value() > 50 ? 30 : 90);
    EXPECT_FALSE(window->Live().Busy());
    EXPECT_EQ(window->Viewer().Picture(), before);
}

} // namespace

namespace {

TEST_F(LiveGlosselTest, ShiftAndTheMouseMoveAWordAndCtrlZTakesItBack)
{
    StartWithWords();
    window->Pages().setCurrentWidget(&window->Viewer());
    auto* canvas = window->Viewer().findChild<ViewerCanvas*>(QStringLiteral("ViewerImage"));
    ASSERT_NE(canvas, nullptr);
    const TPlaced before = ws->PlacedWords[1];
    // A widget point over the word's own cells.
    QPoint from(-1, -1);
    for (int y = 0; y < canvas->height() && from.x() < 0; y += 2)
        for (int x = 0; x < canvas->width() && from.x() < 0; x += 2) {
            const QPoint picture = canvas->ToPicture(QPoint(x, y));
            if (WordNumberAtCanvasPoint(*ws, picture.x(), picture.y()) == 1)
                from = QPoint(x, y);
        }
    ASSERT_GE(from.x(), 0);
    ASSERT_EQ(WordNumberAtCanvasPoint(*ws, canvas->ToPicture(from).x(), canvas->ToPicture(from).y()), 1);
    const QPoint offset = canvas->ToPicture(from) - QPoint(before.X, before.Y);
    // A widget point far from the word where it fits, found through the core and taken back.
    std::optional<QPoint> drop;
    for (int y = 10; y < canvas->height() - 10 && !drop; y += 24)
        for (int x = 10; x < canvas->width() - 10 && !drop; x += 24) {
            const QPoint target = canvas->ToPicture(QPoint(x, y)) - offset;
            if (std::abs(target.x() - before.X) < 100 && std::abs(target.y() - before.Y) < 100)
                continue;
            if (MoveWord(*ws, 1, target.x(), target.y()) == HandResult::Done) {
                ASSERT_TRUE(RestoreViewerUndoStep(*ws));
                drop = QPoint(x, y);
            }
        }
    ASSERT_TRUE(drop.has_value());
    const QImage canvasBefore = ws->Canvas.Image().copy();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(canvas, *drop);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::ShiftModifier, *drop);
    const QPoint landed = canvas->ToPicture(*drop) - offset;
    EXPECT_EQ(ws->PlacedWords[1].X, landed.x());
    EXPECT_EQ(ws->PlacedWords[1].Y, landed.y());
    EXPECT_NE(ws->Canvas.Image(), canvasBefore);

    ws->Preferences.CBConfirmUndo = false;
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ws->PlacedWords[1].X, before.X);
    EXPECT_EQ(ws->Canvas.Image(), canvasBefore);
}

} // namespace
