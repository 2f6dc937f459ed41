// nembrisca-cli: the command-line front of Nembrisca.
#include "base/RuntimeEnvironment.h"
#include "cli/CliCommands.h"
#include "shell/RawDataCipher.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <cstdio>

namespace {

// Qt's own notes ("device not open", a font's "Bogus message code") are not the command line's
// output: stderr carries only what the program says. NEMBRISCA_QT_LOG=1 lets them through.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "nembrisca-cli: %s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIntValue("NEMBRISCA_QT_LOG") == 0)
        qInstallMessageHandler(QuietQtMessages);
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
    pool->start([&code, &arguments] {
        code = RunCli(arguments, stdout);
        // The pool's thread may still be ending when main returns.
        ReleaseCipherThreadState();
    });
    pool->waitForDone();
    return code;
}
