#include "Host.h"

#include <cstdio>

namespace {

void PrintLine(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

MessageAnswer HeadlessHost::ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text)
{
    QString prefix;
    switch (kind) {
    case MessageKind::Warning:
        prefix = QStringLiteral("warning: ");
        break;
    case MessageKind::Error:
        prefix = QStringLiteral("error: ");
        break;
    case MessageKind::Information:
        prefix = QStringLiteral("note: ");
        break;
    case MessageKind::Confirmation:
        prefix = QStringLiteral("question: ");
        break;
    }
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    switch (buttons) {
    case MessageButtons::Ok:
        PrintLine(prefix + oneLine);
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        PrintLine(prefix + oneLine + (confirm ? QStringLiteral(" [yes]") : QStringLiteral(" [no]")));
        return confirm ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::OkCancel:
        PrintLine(prefix + oneLine + (confirm ? QStringLiteral(" [ok]") : QStringLiteral(" [cancel]")));
        return confirm ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNoCancel:
        PrintLine(prefix + oneLine + (confirm ? QStringLiteral(" [yes]") : QStringLiteral(" [cancel]")));
        return confirm ? MessageAnswer::Yes : MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

void HeadlessHost::SetPanelText(const QString& panel, const QString& text)
{
    if (verbose)
        PrintLine(panel + QStringLiteral(": ") + text);
}

void HeadlessHost::SetCaption(const QString& control, const QString& text)
{
    if (verbose)
        PrintLine(control + QStringLiteral(" = ") + text);
}

void HeadlessHost::OpenProgress(const QString& title, int maximum, std::function<void()>)
{
    if (verbose)
        PrintLine(QStringLiteral("progress: ") + title + QStringLiteral(" (of %1)").arg(maximum));
}

void HeadlessHost::SetProgressStatus(const QString& text)
{
    if (verbose)
        PrintLine(QStringLiteral("progress: ") + text);
}

void HeadlessHost::SetProgressValue(int)
{
}

void HeadlessHost::CloseProgress()
{
}

void HeadlessHost::ShowPicture(const QImage&)
{
}
