/*
 * Carries the core's requests to Qt widgets or to callbacks set from outside. Questions to the
 * person take the first route that applies: a scripted answer, then the unattended default with a
 * line on stderr, then a real dialog. Captions, pictures and log lines go to sinks, and an unset
 * sink drops them silently. The progress window is created on first use and then kept, hidden
 * between runs.
 */
#include "QtHost.h"

#include "app/HostBindings.h"

#include "app/ProgressWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <cstdio>

namespace {

// The English word serves twice: as the key given to nameText for the box title and, in lower
// case, in the stderr line. It must therefore stay untranslated here.
QString KindCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QStringLiteral("Warning");
    case MessageKind::Error:
        return QStringLiteral("Error");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Confirmation:
        return QStringLiteral("Confirmation");
    }
    return {};
}

QMessageBox::Icon KindIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Matches the default buttons ShowMessage sets on a real box, so an unattended run answers as
// pressing Enter would. Change both together.
MessageAnswer DefaultAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes
                                                                                      : MessageAnswer::Ok;
}

void PrintLine(const QString& text)
{
    std::fputs(text.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

QString QtFileFilter(const QString& coreFilter, const std::function<QString(const QString&)>& name)
{
    // The core's filter alternates descriptions and patterns; Qt wants "Description (patterns)",
    // and a description that already names its patterns is kept as it is.
    const QStringList parts = coreFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps through pairs: "Images|*.png;*.jpg" becomes "Images (*.png *.jpg)". A last part
    // without a partner is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = name ? name(parts[i]) : parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        filters.append(description);
    }
    // Text without any "|" yields no pair and is passed on unchanged.
    if (filters.isEmpty() && !coreFilter.isEmpty())
        filters.append(coreFilter);
    return filters.join(QStringLiteral(";;"));
}

QtHost::~QtHost() = default;

QWidget* QtHost::FrontWindow(QWidget* fallback)
{
    QWidget* front = QApplication::activeWindow();
    if (front && front->isVisible())
        return front;
    // The active window can be null, for instance while another program has the focus; an open
    // modal dialog is then the next choice, so a new box does not end up behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return fallback;
}

MessageAnswer QtHost::ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text)
{
    // Recorded before the routes part, so the list also holds messages that were answered by
    // script or by default.
    shownMessages.append(text);
    if (!answers.empty()) {
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    if (unattended) {
        // Line breaks become spaces so that each message takes one line on stderr.
        QString oneLine = text;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        PrintLine(QStringLiteral("nembrisca: %1 answered with its default: %2")
                      .arg(KindCaption(kind).toLower(), oneLine));
        return DefaultAnswer(buttons);
    }
    // Only the title goes through nameText; the message text is shown as it was passed in.
    QMessageBox box(KindIcon(kind), nameText ? nameText(KindCaption(kind)) : KindCaption(kind), text,
                    QMessageBox::NoButton, FrontWindow(owner));
    box.setObjectName(QStringLiteral("MessageBox"));
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    }
    // Ok has no case of its own: it passes through the default branch and reaches the last return.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Closing the box without a button is the cautious answer where there is one.
    if (buttons == MessageButtons::YesNo && box.clickedButton() == nullptr)
        return MessageAnswer::No;
    if ((buttons == MessageButtons::OkCancel || buttons == MessageButtons::YesNoCancel) &&
        box.clickedButton() == nullptr)
        return MessageAnswer::Cancel;
    return MessageAnswer::Ok;
}

void QtHost::Show(Shown place, const QString& text)
{
    const ShownWidget widget = WidgetOf(place);
    // A text for a status panel never falls back to captionSink; without a panelSink it is
    // dropped.
    if (widget.statusPanel) {
        if (panelSink)
            panelSink(widget.name, text);
    } else if (captionSink) {
        captionSink(widget.name, text);
    }
}

void QtHost::ShowSettingCaption(const QString& setting, const QString& text)
{
    if (captionSink)
        captionSink(CaptionWidgetOf(setting), text);
}

void QtHost::OpenProgress(const QString& title, int maximum, std::function<void()> onStop)
{
    // The QPointer becomes null when the owner deletes the window, so a new one is made then. The
    // owner is read only at creation, so SetWindow has to come before the first call for the
    // window to get that parent.
    if (!progress)
        progress = new ProgressWindow(owner);
    const QString caption = temporaryText ? temporaryText(3) : QStringLiteral("Progress");
    const QString stop = temporaryText ? temporaryText(1) : QStringLiteral("Cancel");
    progress->Open(caption, title, stop, maximum, std::move(onStop));
}

void QtHost::SetProgressStatus(const QString& text)
{
    if (progress)
        progress->SetStatus(text);
}

void QtHost::SetProgressValue(int value)
{
    // Before the first OpenProgress there is no window, and the call does nothing.
    if (progress)
        progress->SetValue(value);
}

void QtHost::SetProgressMaximum(int maximum)
{
    if (progress)
        progress->SetMaximum(maximum);
}

void QtHost::CloseProgress()
{
    // Hides without calling Stop, so a run that ends normally does not trigger its stop action.
    if (progress)
        progress->hide();
}

bool QtHost::ProgressOpen() const
{
    // Also false once the person has pressed the button, because Stop hides the window.
    return progress && progress->isVisible();
}

void QtHost::ShowPicture(const QImage& picture)
{
    if (pictureSink)
        pictureSink(picture);
}

void QtHost::SetViewerZoom(int percent)
{
    if (zoomSink)
        zoomSink(percent);
}

void QtHost::ProcessEvents()
{
    // Handles pending events for at most about 20 ms. User input is included, which lets a click
    // on the stop button through during a run; its action can therefore run inside this call.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString QtHost::AskFileName(const FileDialogRequest& request)
{
    // Either condition selects the scripted route. With scriptFileDialogs set and no answer left,
    // the empty result stands for a cancelled dialog, and the request is still recorded.
    if (scriptFileDialogs || !fileAnswers.empty()) {
        askedFiles.push_back(request);
        if (fileAnswers.empty())
            return {};
        const QString answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
    if (unattended) {
        PrintLine(QStringLiteral("nembrisca: the dialog \"%1\" was cancelled (nobody to answer it)")
                      .arg(request.title));
        return {};
    }
    // A folder that does not exist would be taken as a file name typed into the dialog: it starts
    // in the home folder instead.
    QString start = QFileInfo(request.folder).isDir() ? request.folder : QDir::homePath();
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + QLatin1Char('/') + request.fileName;
    const QString filter = QtFileFilter(request.filter, nameText);
    const QString title = nameText ? nameText(request.title) : request.title;
    if (request.kind == FileDialogKind::Open)
        return QFileDialog::getOpenFileName(FrontWindow(owner), title, start, filter);
    QString selected;
    // The dialog writes the chosen filter to selected, which the extension step below needs. Its
    // own overwrite question is turned off when the request says the saver asks, so the person is
    // not asked twice.
    QString chosen = QFileDialog::getSaveFileName(
        FrontWindow(owner), title, start, filter, &selected,
        request.saverAsksToReplace ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options());
    // A name typed without an extension takes the one of the chosen filter ("*.csv" -> ".csv"),
    // so that the format follows the filter as the person chose it.
    if (!chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) {
        const qsizetype star = selected.indexOf(QStringLiteral("*."));
        if (star >= 0) {
            // For "CSV (*.csv)" star is 5 and end moves from 7 to 10, so four characters from
            // position 6, ".csv", are added. With "*.*" end does not move and the name stays as
            // typed. Where a filter has several patterns, the first "*." counts.
            qsizetype end = star + 2;
            while (end < selected.size() && selected[end].isLetterOrNumber())
                ++end;
            if (end > star + 2)
                chosen += selected.mid(star + 1, end - star - 1);
        }
    }
    return chosen;
}

void QtHost::ShowSupersizeLogLine(int row, const QString& text)
{
    if (supersizeLogSink)
        supersizeLogSink(row, text);
}

void QtHost::ClearSupersizeLog()
{
    if (clearSupersizeLogSink)
        clearSupersizeLogSink();
}

void QtHost::ShowSupersizeProgress(int value, int maximum)
{
    if (supersizeProgressSink)
        supersizeProgressSink(value, maximum);
}

void QtHost::Beep()
{
    // Counted even when unattended, where no sound is made.
    ++beeps;
    if (!unattended)
        QApplication::beep();
}

void QtHost::OpenWithDefaultHandler(const QString& path)
{
    // The sink comes before the unattended check, so it receives the path in either mode.
    if (openSink) {
        openSink(path);
        return;
    }
    if (unattended) {
        PrintLine(QStringLiteral("nembrisca: \"%1\" was not opened (nobody to look at it)").arg(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
