// nembrisca-cli: the command-line front of Nembrisca.
#include "base/RuntimeEnvironment.h"
#include "cli/CliCommands.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    // Without a display the core still draws and measures words on Qt's offscreen platform.
    PrepareRuntimeEnvironment();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nembrisca"));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunCli(arguments, stdout);
}
