// The live glossel in the window: a slider that the layout reads lays the glossel out again on a
// worker while the old picture stays, a newer change overtakes a layout still running, the picture
// is Start's from the same seed, a colour only redraws, and with the box off nothing follows.
#include "AppFixture.h"
#include "app/ControlBinder.h"
#include "app/LiveGlossel.h"
#include "app/ViewerPanel.h"
#include "base/Random.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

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
