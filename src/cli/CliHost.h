#pragma once
// The command line's Host. Message boxes that only inform (OK alone) are kept until the command
// ends, so that the same text is said once and a problem that ends the command is said as an
// error rather than a warning. Confirmations are answered at once, as the headless host does;
// progress goes to stderr when asked for (a video).

#include "base/Host.h"
#include "cli/CliVideo.h"

#include <QStringList>

class CliHost : public CliProgressHost
{
public:
    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void Show(Shown place, const QString& text) override;

    // Prints the kept messages to stderr, each once: as "error:" when the command failed, else
    // with their own kind; then forgets them.
    void Flush(bool failed);
    // True when the run said that a canvas did not fit into memory.
    [[nodiscard]] bool MemoryRanOut() const { return memoryRanOut; }
    // True when a message is kept for the end of the command.
    [[nodiscard]] bool HasMessages() const { return !kept.isEmpty(); }

private:
    struct Kept
    {
        MessageKind kind;
        QString text;
    };
    QList<Kept> kept;
    bool memoryRanOut = false;
};
