/*
 * Sends text to a C stream as UTF-8 bytes, and turns an error from the core into one stderr line
 * plus an exit code.
 */
#include "CliStreams.h"

#include <QByteArray>

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int ExitCodeFor(ErrorKind kind)
{
    // The kinds are listed without a default, so a compiler that checks enum switches can point
    // out a newly added one.
    switch (kind) {
    case ErrorKind::NotFound:
    case ErrorKind::Unreadable:
    case ErrorKind::Unwritable:
    case ErrorKind::NoSpace:
    case ErrorKind::NoMemory:
    case ErrorKind::BadData:
    case ErrorKind::Cancelled:
    case ErrorKind::Unsupported:
    case ErrorKind::Failed:
        break;
    }
    return 1;
}

int ReportFailure(const QString& what, const Error& error)
{
    QString line = QStringLiteral("nembrisca-cli: error: ") + what;
    if (!error.text.isEmpty())
        line += QStringLiteral(": ") + error.text;
    Print(stderr, line + QLatin1Char('\n'));
    return ExitCodeFor(error.kind);
}
