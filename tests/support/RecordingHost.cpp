/*
 * Stands in for the user interface: calls are written to public fields for the test to check, and
 * questions are answered at once from queues the test fills beforehand. Progress calls share one
 * event list, so their order can be checked too. ProcessEvents is where a test can step into a
 * running job, through its callback or by a simulated press of the progress button.
 */
#include "RecordingHost.h"

MessageAnswer RecordingHost::ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text)
{
    messages.push_back({kind, buttons, text});
    if (!answers.empty()) {
        // Scripted answers are returned as they are, without a check that the buttons offer them.
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::Yes;
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

void RecordingHost::Show(Shown place, const QString& text)
{
    shown[place] = text;
    shownHistory[place].append(text);
}

void RecordingHost::ShowSettingCaption(const QString& setting, const QString& text)
{
    settingCaptions[setting] = text;
}

void RecordingHost::OpenProgress(const QString& title, int maximum, std::function<void()> onStop)
{
    events.append(QStringLiteral("open:%1:%2").arg(title).arg(maximum));
    progressOpen = true;
    ++progressOpenCount;
    // Kept until the window closes; opening again replaces it.
    stopAction = std::move(onStop);
}

void RecordingHost::SetProgressStatus(const QString& text)
{
    events.append(QStringLiteral("status:") + text);
}

void RecordingHost::SetProgressValue(int value)
{
    events.append(QStringLiteral("value:%1").arg(value));
}

void RecordingHost::SetProgressMaximum(int maximum)
{
    events.append(QStringLiteral("maximum:%1").arg(maximum));
}

void RecordingHost::CloseProgress()
{
    // Closing an already closed window adds no second event.
    if (progressOpen)
        events.append(QStringLiteral("close"));
    progressOpen = false;
    stopAction = nullptr;
}

void RecordingHost::ShowPicture(const QImage& picture)
{
    events.append(QStringLiteral("picture"));
    lastPicture = picture;
}

void RecordingHost::ProcessEvents()
{
    // Counted before the callback runs, so the first call passes 1.
    ++processEventsCalls;
    if (duringProcessEvents)
        duringProcessEvents(processEventsCalls);
    // Checked after the callback, which may itself have closed the window. Because of the >=, a
    // window opened late is still stopped: with 3 set and the window opened after call 4, the
    // press comes at call 5.
    if (stopAtProcessEvents > 0 && processEventsCalls >= stopAtProcessEvents && progressOpen)
        PressProgressButton();
}

QString RecordingHost::AskFileName(const FileDialogRequest& request)
{
    fileDialogs.push_back(request);
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

void RecordingHost::PressProgressButton()
{
    if (!progressOpen)
        return;
    // Copied first because CloseProgress clears stopAction. The action therefore runs with the
    // window already closed, after the "close" and "stop-pressed" events.
    auto action = stopAction;
    CloseProgress();
    events.append(QStringLiteral("stop-pressed"));
    if (action)
        action();
}

void RecordingHost::ShowSupersizeLogLine(int row, const QString& text)
{
    // With two lines held, row 1 replaces the second, row 2 appends a third, and row 5 or a
    // negative row is ignored, so the log never has gaps.
    if (row >= 0 && row < supersizeLog.size())
        supersizeLog[row] = text;
    else if (row == supersizeLog.size())
        supersizeLog.append(text);
}

void RecordingHost::ClearSupersizeLog()
{
    supersizeLog.clear();
}

void RecordingHost::ShowSupersizeProgress(int value, int maximum)
{
    supersizeProgress = {value, maximum};
}

void RecordingHost::Beep()
{
    ++beeps;
}

void RecordingHost::OpenWithDefaultHandler(const QString& path)
{
    openedFiles.append(path);
}
