// The main of the widget tests: a QApplication on the offscreen platform, then GoogleTest.
#include "base/RuntimeEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No test reads the data folder of the person running them (./run lays one out): the data root
    // is an empty folder of the run's own, and tests that need data lay out their own.
    const QTemporaryDir dataRoot;
    setenv("NEMBRISCA_DATA", QFile::encodeName(dataRoot.path() + QStringLiteral("/data")).constData(), 1);
    PrepareRuntimeEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
