#pragma once
// The desktop program in a test: a fresh data root with the shipped data, a Qt host whose message
// boxes and file dialogs are scripted, and the main window after its start-up.

#include "TempDir.h"
#include "app/MainWindow.h"
#include "app/QtHost.h"
#include "model/Workspace.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

// Sets an environment variable for the lifetime of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QString& value);
    ~ScopedEnvironment();

private:
    const char* name;
    QByteArray old;
    bool had;
};

void CopyTree(const QString& from, const QString& to);

class AppTest : public testing::Test
{
protected:
    AppTest();
    ~AppTest() override;

    // Builds the window and runs its start-up and first activation.
    void Start();
    // Start from the menu, as a person would: the glossel of the current text.
    void StartGlossel();
    // Closes the window (settings written) and drops it.
    void Stop();
    // A text file in the test's folder.
    QString WriteText(const QString& name, const QString& text) const;

    TempDir temp;
    ScopedEnvironment data;
    ScopedEnvironment tmp;
    std::unique_ptr<QtHost> host;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<MainWindow> window;
};

// A text of n distinct words, the k-th repeated so that the counts differ.
[[nodiscard]] QString WordText(int distinct);
