/*
 * Gives each test its own copy of the shipped data and drives the main window on it. The
 * constructor points the environment at a temporary folder, fills it and edits the settings, all
 * before Start builds host, workspace and window. Stop takes these down again, and the destructor
 * calls it before the members restore the environment.
 */
#include "AppFixture.h"

#include "base/Random.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdlib>

// The old value is read before the body overwrites it. A variable that was set but empty is told
// apart from an unset one, so each comes back as it was.
ScopedEnvironment::ScopedEnvironment(const char* variable, const QString& value)
    : name(variable), old(qgetenv(variable)), had(qEnvironmentVariableIsSet(variable))
{
    qputenv(name, value.toUtf8());
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (had)
        qputenv(name, old);
    else
        qunsetenv(name);
}

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path below the source folder is kept: data/Settings/Nembrisca.ini lands in
        // Settings/Nembrisca.ini under the target.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

AppTest::AppTest()
    : data("NEMBRISCA_DATA", temp.File(QStringLiteral("data"))),
      tmp("TMPDIR", temp.File(QStringLiteral("tmp")))
{
    QDir().mkpath(temp.File(QStringLiteral("tmp")));
    CopyTree(QStringLiteral(NEMBRISCA_SOURCE_DIR "/data"), temp.File(QStringLiteral("data")));
    // The start-up notice stays away, so that tests see only the main window.
    QFile settings(temp.File(QStringLiteral("data/Settings/Nembrisca.ini")));
    if (settings.open(QIODevice::ReadOnly)) {
        QByteArray bytes = settings.readAll();
        settings.close();
        bytes.replace("ShowAdmin=0", "ShowAdmin=1");
        bytes.replace("CheckAtStart=1", "CheckAtStart=0");
        if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            settings.write(bytes);
    }
    SetFixedSeed(7);
}

AppTest::~AppTest()
{
    Stop();
    SetFixedSeed(std::nullopt);
}

void AppTest::Start()
{
    // The workspace refers to the host and the window to both, hence this order and the reverse
    // one in Stop.
    host = std::make_unique<QtHost>();
    host->scriptFileDialogs = true;
    ws = std::make_unique<Workspace>(*host);
    window = std::make_unique<MainWindow>(*ws, *host);
    window->FormCreate();
    window->show();
    window->FormActivate();
    QCoreApplication::processEvents();
}

void AppTest::StartGlossel()
{
    window->Action(QStringLiteral("Start1"))->trigger();
    QCoreApplication::processEvents();
}

void AppTest::Stop()
{
    if (window) {
        // A question about unsaved settings is answered "no": the test's own settings stay unsaved.
        host->answers.clear();
        // Answers left over from the test would be taken first, so the queue is emptied before
        // this one goes in.
        host->answers.push_back(MessageAnswer::No);
        window->close();
        window.reset();
    }
    ws.reset();
    host.reset();
}

QString AppTest::WriteText(const QString& name, const QString& text) const
{
    return temp.Write(name, text.toUtf8());
}

QString WordText(int distinct)
{
    QStringList lines;
    for (int k = 1; k <= distinct; ++k) {
        QString line;
        // The letter gives k % 26 and the number of x's k / 26 + 1, so no two words are alike: k =
        // 1 is "wortbx", k = 26 "wortaxx", k = 27 "wortbxx".
        const QString word = QStringLiteral("wort%1").arg(QChar(QLatin1Char('a' + k % 26))) +
                             QString(k / 26 + 1, QLatin1Char('x'));
        // Word k comes distinct - k + 1 times: with 3 words the counts are 3, 2 and 1.
        for (int repeat = 0; repeat <= distinct - k; ++repeat)
            line += word + QLatin1Char(' ');
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}
