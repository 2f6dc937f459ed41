#pragma once
// What the shell tests share: a workspace on a fresh data root of its own, readable failure
// messages for Qt texts, and small file helpers.

#include "RecordingHost.h"
#include "QtPrinters.h"
#include "TempDir.h"
#include "model/Workspace.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// A workspace whose data root is a fresh temporary folder with empty Settings, Projects and
// Languages folders.
struct ShellWorkspace
{
    ShellWorkspace();

    RecordingHost host;
    TempDir temp;
    Workspace ws{host};

    [[nodiscard]] QString Root() const { return ws.Folders.Root; }
};

// The texts of the fixture folder tests/data/shell.
[[nodiscard]] QString ShellFixture(const QString& name);
// Writes text as UTF-8 (lines as given) and returns the path; the folder is made when missing.
QString WriteUtf8(const QString& path, const QString& text);
[[nodiscard]] QString ReadUtf8(const QString& path);
