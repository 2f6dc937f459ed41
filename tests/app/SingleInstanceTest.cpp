// One copy of the program at a time: a second start hands its arguments to the first.
#include "AppFixture.h"
#include "app/SingleInstance.h"
#include "base/TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(SingleInstance, ASecondStartHandsItsArgumentsToTheFirst)
{
    const QString name =
        QStringLiteral("nembrisca-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance first(name);
    // Nobody is listening yet: the start goes on by itself.
    EXPECT_FALSE(SingleInstance(name).HandOver({QStringLiteral("früher.txt")}));
    ASSERT_TRUE(first.Listen());
    QStringList received;
    first.received = [&](const QStringList& arguments) { received = arguments; };

    SingleInstance second(name);
    EXPECT_TRUE(second.HandOver({QStringLiteral("Wörter.txt"), QStringLiteral("--start")}));
    QElapsedTimer guard;
    guard.start();
    while (received.isEmpty() && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, (QStringList{QStringLiteral("Wörter.txt"), QStringLiteral("--start")}));
}

// A real hand-over of a long text to a running window: the text is counted after the socket's
// handler has returned, while the sending copy has already closed its end.
class HandOverToWindow : public AppTest
{
};

TEST_F(HandOverToWindow, ALongTextIsLoadedAfterTheSocketIsGone)
{
    Start();
    const QString name =
        QStringLiteral("nembrisca-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance running(name);
    ASSERT_TRUE(running.Listen());
    running.received = [this](const QStringList& arguments) { window->ReceiveArguments(arguments); };

    // A novel's chapter: long enough that counting lets pending events run.
    const QString file = temp.File(QStringLiteral("lang.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(NEMBRISCA_SOURCE_DIR "/tests/data/corpus/small.txt"), file));
    // Several starts in a row, each closing at once, as a second copy does.
    for (int copy = 0; copy < 3; ++copy)
        EXPECT_TRUE(SingleInstance(name).HandOver({file}));
    QElapsedTimer guard;
    guard.start();
    const int lines = static_cast<int>(ReadTextFile(file).Value().lines.size());
    while (ws->LineCount != lines && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int settle = 0; settle < 20; ++settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ws->LineCount, lines);
    EXPECT_GT(ws->Words.DistinctWords, 1000);
}

TEST(SingleInstance, ACopyThatAnswersKeepsItsSocket)
{
    const QString name =
        QStringLiteral("nembrisca-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    SingleInstance first(name);
    ASSERT_TRUE(first.Listen());
    SingleInstance second(name);
    EXPECT_FALSE(second.Listen());
    QStringList received;
    first.received = [&](const QStringList& arguments) { received = arguments; };
    EXPECT_TRUE(SingleInstance(name).HandOver({QStringLiteral("a.txt")}));
    QElapsedTimer guard;
    guard.start();
    while (received.isEmpty() && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(received, QStringList{QStringLiteral("a.txt")});
}

TEST(SingleInstance, TheSocketIsNamedForTheUserAndTheDisplay)
{
    const QString name = SingleInstance::DefaultName();
    EXPECT_TRUE(name.contains(QString::number(getuid())));
    EXPECT_TRUE(name.endsWith(SingleInstance::DisplayTag()));
    ScopedEnvironment wayland("WAYLAND_DISPLAY", QString());
    qunsetenv("WAYLAND_DISPLAY");
    ScopedEnvironment display("DISPLAY", QStringLiteral(":7.0"));
    EXPECT_EQ(SingleInstance::DisplayTag(), QStringLiteral("_7.0"));
    ScopedEnvironment other("DISPLAY", QStringLiteral(":8"));
    EXPECT_NE(SingleInstance::DefaultName(), name);
}
