#pragma once
// Runs the built nembrisca-cli for a test, with its data and temporary folders inside the test's
// own temporary folder and on the offscreen platform.

#include "TempDir.h"

#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun
{
    bool finished = false; // ended within the guard time (a guard against hanging, not a speed test)
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
    QString failure; // why the program did not start or end normally, for a test's message
};

// Runs the program with arguments; the working folder is the temporary folder when asked, the
// program's address space is capped at addressSpaceMB when that is above 0 (a machine short of
// memory), and every file it writes at fileSizeBytes when that is above 0 (the system then refuses
// the bytes past it as a full disk refuses them).
[[nodiscard]] CliRun RunCli(const TempDir& temp, const QStringList& arguments, bool workInTemp = false,
                            int addressSpaceMB = 0, qint64 fileSizeBytes = 0);

// The run ended by itself, normally, with exit code 0 (else the test fails, with what it said).
void ExpectSuccess(const CliRun& run);
