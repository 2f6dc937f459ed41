#pragma once
// The core's Host in the desktop program: message boxes, file dialogs, the progress window and
// the moments where window messages are handled. Captions, status panels and pictures go to the
// main window through the sinks it sets. Tests and the unattended start (--screenshot) script the
// answers instead of waiting for a person.

#include "base/Host.h"

#include "app/ProgressWindow.h"

#include <QPointer>

#include <deque>
#include <vector>
#include <functional>

class ProgressWindow;
class QWidget;

class QtHost : public Host
{
public:
    QtHost() = default;
    ~QtHost() override;

    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void Show(Shown place, const QString& text) override;
    void ShowSettingCaption(const QString& setting, const QString& text) override;
    void OpenProgress(const QString& title, int maximum, std::function<void()> onStop) override;
    void SetProgressStatus(const QString& text) override;
    void SetProgressValue(int value) override;
    void SetProgressMaximum(int maximum) override;
    void CloseProgress() override;
    void ShowPicture(const QImage& picture) override;
    void SetViewerZoom(int percent) override;
    void ProcessEvents() override;
    QString AskFileName(const FileDialogRequest& request) override;
    void ShowSupersizeLogLine(int row, const QString& text) override;
    void ClearSupersizeLog() override;
    void ShowSupersizeProgress(int value, int maximum) override;
    void Beep() override;
    void OpenWithDefaultHandler(const QString& path) override;

    // The window message boxes and the progress window belong to.
    void SetWindow(QWidget* window) { owner = window; }
    // The window a box opened now belongs to: the one in front (a floating panel, a dialog), so that
    // the box shows above it, else the given window.
    [[nodiscard]] static QWidget* FrontWindow(QWidget* fallback);
    [[nodiscard]] ProgressWindow* Progress() const { return progress; }
    [[nodiscard]] bool ProgressOpen() const;

    // Where captions (by widget name), panel texts and pictures go.
    std::function<void(const QString& control, const QString& text)> captionSink;
    std::function<void(const QString& panel, const QString& text)> panelSink;
    std::function<void(const QImage&)> pictureSink;
    std::function<void(int percent)> zoomSink;
    // The captions of the progress window: [temporary] 3 and [temporary] 1.
    std::function<QString(int temporaryKey)> temporaryText;
    // The window's language for the English names of dialog titles, file types and box captions.
    std::function<QString(const QString& english)> nameText;
    // Where the supersize log's lines and its progress go.
    std::function<void(int row, const QString& text)> supersizeLogSink;
    std::function<void()> clearSupersizeLogSink;
    std::function<void(int value, int maximum)> supersizeProgressSink;
    // Files handed to the system's handler; when set, this replaces the handler (tests).
    std::function<void(const QString& path)> openSink;
    int beeps = 0;

    // Unattended: every box is answered with its default (OK, Yes) and named on stderr; file
    // dialogs are cancelled.
    bool unattended = false;
    // Scripted answers, taken in order before any box is shown (tests).
    std::deque<MessageAnswer> answers;
    std::deque<QString> fileAnswers;
    bool scriptFileDialogs = false;
    std::vector<FileDialogRequest> askedFiles; // the scripted dialogs asked, in order (tests)
    QStringList shownMessages;

private:
    QPointer<QWidget> owner;
    QPointer<ProgressWindow> progress;
};

// A filter of the core's form ("Text files (*.txt)|*.txt|All files (*.*)|*.*") in Qt's form.
[[nodiscard]] QString QtFileFilter(const QString& coreFilter,
                                   const std::function<QString(const QString&)>& name = nullptr);
