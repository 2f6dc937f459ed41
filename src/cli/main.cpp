// nembrisca-cli: the command-line front of Nembrisca.
#include "base/RuntimeEnvironment.h"
#include "cli/CliCommands.h"

#include <QGuiApplication>
#include <QThreadPool>

int main(int argc, char** argv)
{
    // Without a display the core still draws and measures words, on Qt's smallest platform with
    // the system fonts: it draws exactly as the offscreen one and starts sooner, and the
    // command line shows no window.
    PrepareRuntimeEnvironment("minimal:enable_fonts");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nembrisca"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // The command runs on a worker of Qt's global thread pool. Qt fills a large path (the glyphs
    // of a large word) by handing its spans to that pool in batches, unless the painting thread
    // is one of the pool's own; each hand-over cost a context switch, thousands in a filling
    // poster. The core draws only on pictures in memory, which any thread may do.
    int code = 0;
    QThreadPool* const pool = QThreadPool::globalInstance();
    pool->start([&code, &arguments] { code = RunCli(arguments, stdout); });
    pool->waitForDone();
    return code;
}
