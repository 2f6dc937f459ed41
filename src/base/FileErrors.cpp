/*
 * Words a failed write and shows it through the host as an error message with an OK button.
 */
#include "FileErrors.h"

#include "base/Host.h"

#include <QDir>

QString UnableToWriteText(const QString& path, const QString& reason)
{
    QString text = QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(path));
    // An empty reason leaves one line, without a trailing break.
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

void ShowWriteError(Host& host, const QString& path, const QString& reason)
{
    host.ShowMessage(MessageKind::Error, MessageButtons::Ok, UnableToWriteText(path, reason));
}
