/*
 * Runs the command-line program as a child process and gathers its output and way of ending into a
 * CliRun, which ExpectSuccess then checks. Environment, working folder and limits are all set
 * before the start, because the child takes them over at that moment. The call blocks until the
 * child ends or the guard time runs out.
 */
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include <csignal>

#include <sys/resource.h>

CliRun RunCli(const TempDir& temp, const QStringList& arguments, bool workInTemp, int addressSpaceMB,
              qint64 fileSizeBytes)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The program's data and temporary folders stay inside the test's folder.
    environment.insert(QStringLiteral("NEMBRISCA_DATA"), temp.File(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), temp.Path());
    process.setProcessEnvironment(environment);
    if (workInTemp)
        process.setWorkingDirectory(temp.Path());
    if (addressSpaceMB > 0 || fileSizeBytes > 0) {
        // Runs in the child just before the program replaces it, so the limits bind the program
        // and not the test process.
        process.setChildProcessModifier([addressSpaceMB, fileSizeBytes] {
            if (addressSpaceMB > 0) {
                // Shifting by 20 turns megabytes into bytes: 512 becomes 536870912.
                const rlimit cap{rlim_t(addressSpaceMB) << 20, rlim_t(addressSpaceMB) << 20};
                setrlimit(RLIMIT_AS, &cap);
            }
            if (fileSizeBytes > 0) {
                // A write past the bound fails with EFBIG instead of ending the program.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit cap{rlim_t(fileSizeBytes), rlim_t(fileSizeBytes)};
                setrlimit(RLIMIT_FSIZE, &cap);
            }
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        });
    }
    process.start(QStringLiteral(NEMBRISCA_CLI), arguments);
    CliRun run;
    // Also false when the program could not be started; status and exitCode tell something only
    // when this is true.
    run.finished = process.waitForFinished(10 * 60 * 1000);
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (!run.finished || run.status != QProcess::NormalExit)
        run.failure =
            QStringLiteral("%1 (error %2)").arg(process.errorString()).arg(static_cast<int>(process.error()));
    return run;
}

void ExpectSuccess(const CliRun& run)
{
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_TRUE(run.finished) << run.failure.toStdString();
    ASSERT_EQ(run.status, QProcess::NormalExit) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}
