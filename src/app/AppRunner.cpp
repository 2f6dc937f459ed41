/*
 * Runs the desktop program from parsed options to exit code. RunApp first tries to hand its
 * arguments to a running copy; failing that it sets the seed, lays out the data folder, builds
 * host, workspace and window, and enters the message loop. The command line's steps wait for the
 * window's first activation. With a screenshot asked for, the run is unattended: it neither hands
 * over nor listens, and closes itself after the picture.
 */
#include "AppRunner.h"

#include "app/MainWindow.h"
#include "app/QtHost.h"
#include "app/SingleInstance.h"
#include "base/ProgramFiles.h"
#include "base/Random.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "model/DataFolders.h"
#include "shell/DataRoot.h"
#include "shell/ProjectFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

void Complain(const QString& text)
{
    std::fprintf(stderr, "nembrisca: %s\n", text.toUtf8().constData());
}

} // namespace

// Encodes the picture in memory first, so a failed encoding leaves the target file untouched. The
// suffix picks the format: shot.JPG is saved as jpg, and a name without a suffix as PNG.
bool SaveWindowPicture(QWidget& window, const QString& path)
{
    const QPixmap picture = window.grab();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!picture.save(&buffer, format.isEmpty() ? "PNG" : format.constData())) {
        Complain(QStringLiteral("the picture could not be made: %1").arg(path));
        return false;
    }
    const Result<void> written = WriteFileAtomically(path, bytes);
    if (!written.Ok())
        Complain(written.Text());
    return written.Ok();
}

// A failed step is reported and remembered, but the following ones still run: a missing text file
// does not keep the project from being applied or the run from starting.
bool RunCommandLine(MainWindow& window, const AppOptions& options)
{
    bool ok = true;
    if (!options.textFile.isEmpty()) {
        if (!QFileInfo(options.textFile).isFile()) {
            Complain(QStringLiteral("the text file %1 does not exist").arg(options.textFile));
            ok = false;
        } else if (!window.OpenTextFile(QFileInfo(options.textFile).absoluteFilePath())) {
            Complain(QStringLiteral("the text file %1 could not be used").arg(options.textFile));
            ok = false;
        }
    }
    if (!options.project.isEmpty()) {
        if (!QFileInfo(options.project).isFile()) {
            Complain(QStringLiteral("the project %1 does not exist").arg(options.project));
            ok = false;
        } else {
            window.ApplyProjectFile(QFileInfo(options.project).absoluteFilePath());
        }
    }
    if (options.start)
        window.Starting();
    return ok;
}

int RunApp(const AppOptions& options, const QStringList& arguments)
{
    const bool unattended = !options.screenshot.isEmpty();
    SingleInstance instance(SingleInstance::DefaultName());
    if (!unattended) {
        // The running copy may have another working folder: files go over by their full paths.
        QStringList handed;
        for (const QString& argument : arguments)
            handed << (!argument.startsWith(QLatin1String("--")) && QFileInfo::exists(argument)
                           ? QFileInfo(argument).absoluteFilePath()
                           : argument);
        if (instance.HandOver(handed))
            return 0;
        (void)instance.Listen();
    }
    // Tests whether a seed was given, not its value, so a seed of 0 counts too.
    if (options.seed)
        SetFixedSeed(*options.seed);
    // An installed program's first start finds no data folder yet: it gets the shipped one.
    if (const Result<void> laid = LayOutMissingDataRoot(DataFolders::DefaultRoot(), ShippedDataRoot());
        !laid.Ok())
        Complain(laid.Text());

    // The order of these declarations matters: the workspace refers to the host and the window to
    // both, and they are destroyed in reverse.
    QtHost host;
    host.unattended = unattended;
    Workspace ws(host);
    MainWindow window(ws, host);
    window.unattended = unattended;
    window.FormCreate();
    if (ws.TerminateRequested)
        return 1;
    // Set only after FormCreate, so that arguments from another copy reach a window that has been
    // set up.
    instance.received = [&window](const QStringList& handed) { window.ReceiveArguments(handed); };

    int exitCode = 0;
    // Capturing locals by reference works because the message loop runs inside this function,
    // while they still exist.
    window.afterFirstActivation = [&] {
        const bool ok = RunCommandLine(window, options);
        if (!unattended)
            return;
        // Let the window settle into its final layout before it is photographed.
        QTimer::singleShot(300, &window, [&, ok] {
            // The picture comes first in the condition, so it is written even when an earlier step
            // failed; either failure gives exit code 1. The flag is captured by value because the
            // outer lambda has returned by the time the timer fires.
            if (!SaveWindowPicture(window, options.screenshot) || !ok)
                exitCode = 1;
            window.close();
        });
    };
    window.show();
    const int loop = QApplication::exec();
    // A failed unattended run takes precedence over the loop's own code, which is normally 0 after
    // the window closes.
    return exitCode != 0 ? exitCode : loop;
}
