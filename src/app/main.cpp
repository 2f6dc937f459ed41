// nembrisca: the desktop program of Nembrisca.
#include "app/AppCommandLine.h"
#include "app/AppRunner.h"
#include "base/ProgramFiles.h"
#include "base/RuntimeEnvironment.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Runs before QApplication is constructed, so that whatever it sets up is in place when Qt
    // starts.
    PrepareRuntimeEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nembrisca"));
    QApplication::setDesktopFileName(QStringLiteral("nembrisca"));
    // Read after QApplication has taken out the options Qt handles itself; removeFirst then drops
    // the program name.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const AppOptions options = ParseAppOptions(arguments);
    // A parse error wins over a version request and ends with exit code 2.
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "nembrisca: %s\n%s", options.error.toUtf8().constData(),
                     AppUsage().toUtf8().constData());
        return 2;
    }
    if (options.version) {
        std::printf("nembrisca %s\n", ProgramVersion().toUtf8().constData());
        return 0;
    }
    return RunApp(options, arguments);
}
