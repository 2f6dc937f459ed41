/*
 * Implements the hosts that answer without a window, plus the factories for file dialog requests
 * and the names of the window's places. QuietHost goes on at each question without printing.
 * HeadlessHost prints each message as one line on stderr and answers questions from its confirm
 * flag. Its texts, captions and progress pass through the same line printer, but only while
 * verbose is set.
 */
#include "Host.h"

#include <cstdio>

namespace {

// The text goes out as data, not as a format string, so a '%' in a message prints as it is. Using
// stderr keeps these lines out of whatever the program writes to stdout.
void PrintLine(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

MessageAnswer QuietHost::ShowMessage(MessageKind /*kind*/, MessageButtons buttons, const QString& /*text*/)
{
    // The answer has to be a button the box offers: Ok for the two kinds that have an OK button,
    // Yes for the two that have a Yes button.
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                                : MessageAnswer::Yes;
}

// Messages are printed whether or not verbose is set. The chosen answer is added in brackets, so
// the output tells how a question was settled: with confirm false, a Yes/No confirmation
// "Replace?" prints "question: Replace? [no]".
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
    // Line breaks become spaces so that one message stays one line: a warning "a\nb" prints
    // "warning: a b".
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
        // Without confirm the answer is Cancel and not No, since No may still let the caller go on
        // with something.
        return confirm ? MessageAnswer::Yes : MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

FileDialogRequest FileDialogRequest::Open(const QString& dialog, const QString& title, const QString& filter,
                                          const QString& folder, const QString& fileName)
{
    // The values follow the order of the struct's fields. saverAsksToReplace is not passed and
    // stays false; a saver that asks by itself has to set it afterwards.
    return {FileDialogKind::Open, dialog, title, filter, folder, fileName};
}

FileDialogRequest FileDialogRequest::Save(const QString& dialog, const QString& title, const QString& filter,
                                          const QString& folder, const QString& fileName)
{
    return {FileDialogKind::Save, dialog, title, filter, folder, fileName};
}

QString ShownName(Shown place)
{
    switch (place) {
    case Shown::Status:
        return QStringLiteral("Status");
    case Shown::PlacedCount:
        return QStringLiteral("PlacedCount");
    case Shown::SizeFidelity:
        return QStringLiteral("SizeFidelity");
    case Shown::RunProblem:
        return QStringLiteral("RunProblem");
    case Shown::VideoSize:
        return QStringLiteral("VideoSize");
    case Shown::TextType:
        return QStringLiteral("TextType");
    case Shown::TextFile:
        return QStringLiteral("TextFile");
    case Shown::ExclusionState:
        return QStringLiteral("ExclusionState");
    case Shown::ProjectName:
        return QStringLiteral("ProjectName");
    case Shown::WindowTitle:
        return QStringLiteral("WindowTitle");
    case Shown::EditorTitle:
        return QStringLiteral("EditorTitle");
    case Shown::LineCount:
        return QStringLiteral("LineCount");
    case Shown::DistinctWords:
        return QStringLiteral("DistinctWords");
    case Shown::PaperSize:
        return QStringLiteral("PaperSize");
    case Shown::EditedWord:
        return QStringLiteral("EditedWord");
    case Shown::WordFact:
        return QStringLiteral("WordFact");
    case Shown::Zoom:
        return QStringLiteral("Zoom");
    case Shown::MaskNote:
        return QStringLiteral("MaskNote");
    case Shown::SupersizeFile:
        return QStringLiteral("SupersizeFile");
    case Shown::SupersizeButton:
        return QStringLiteral("SupersizeButton");
    case Shown::CountReport:
        return QStringLiteral("CountReport");
    }
    // Reached only by a value outside the enumerators; it gives an empty name.
    return {};
}

void HeadlessHost::Show(Shown place, const QString& text)
{
    if (verbose)
        PrintLine(ShownName(place) + QStringLiteral(": ") + text);
}

void HeadlessHost::ShowSettingCaption(const QString& setting, const QString& text)
{
    if (verbose)
        PrintLine(setting + QStringLiteral(" = ") + text);
}

void HeadlessHost::OpenProgress(const QString& title, int maximum, std::function<void()>)
{
    // arg() applies to the last literal alone, so a "%1" inside the title is left as it is. The
    // stop callback is dropped, as there is no button to call it.
    if (verbose)
        PrintLine(QStringLiteral("progress: ") + title + QStringLiteral(" (of %1)").arg(maximum));
}

void HeadlessHost::SetProgressStatus(const QString& text)
{
    if (verbose)
        PrintLine(QStringLiteral("progress: ") + text);
}

// Silent even when verbose: progress shows on stderr through its title and status texts, not its
// steps.
void HeadlessHost::SetProgressValue(int)
{
}

void HeadlessHost::CloseProgress()
{
}

void HeadlessHost::ShowPicture(const QImage&)
{
}
