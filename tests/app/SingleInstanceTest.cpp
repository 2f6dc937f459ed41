// One copy of the program at a time: a second start hands its arguments to the first.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <gtest/gtest.h>

TEST(SingleInstance, ASecondStartHandsItsArgumentsToTheFirst)
{
    const QString name = QStringLiteral("nembrisca-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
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
