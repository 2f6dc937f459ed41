/*
 * Collects plain notices in kept while a command runs and writes them to stderr in Flush, in the
 * order they first came. Messages that need an answer go straight on to HeadlessHost.
 */
#include "CliHost.h"

#include <cstdio>

MessageAnswer CliHost::ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text)
{
    if (buttons != MessageButtons::Ok || kind == MessageKind::Confirmation)
        return HeadlessHost::ShowMessage(kind, buttons, text);
    // Flattened before the comparison, so texts that differ just in line breaks count as one, and
    // Flush prints one line per message.
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A repeat keeps the kind of its first appearance.
    for (const Kept& k : std::as_const(kept)) {
        if (k.text == oneLine)
            return MessageAnswer::Ok;
    }
    kept.append({kind, oneLine});
    return MessageAnswer::Ok;
}

void CliHost::Show(Shown place, const QString& text)
{
    // Stays set for the host's lifetime; Flush does not reset it.
    if (place == Shown::RunProblem)
        memoryRanOut = true;
    HeadlessHost::Show(place, text);
}

void CliHost::Flush(bool failed)
{
    for (const Kept& k : std::as_const(kept)) {
        QString prefix;
        if (failed || k.kind == MessageKind::Error)
            prefix = QStringLiteral("error: ");
        else if (k.kind == MessageKind::Warning)
            prefix = QStringLiteral("warning: ");
        else
            prefix = QStringLiteral("note: ");
        const QByteArray bytes =
            (QStringLiteral("nembrisca-cli: ") + prefix + k.text + QLatin1Char('\n')).toUtf8();
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    }
    kept.clear();
}
