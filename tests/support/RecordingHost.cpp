#include "RecordingHost.h"

MessageAnswer RecordingHost::ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text)
{
    messages.push_back({kind, buttons, text});
    if (!answers.empty()) {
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

void RecordingHost::SetPanelText(const QString& panel, const QString& text)
{
    panels[panel] = text;
    panelHistory[panel].append(text);
}

void RecordingHost::SetCaption(const QString& control, const QString& text)
{
    captions[control] = text;
}

void RecordingHost::OpenProgress(const QString& title, int maximum, std::function<void()> onStop)
{
    events.append(QStringLiteral("open:%1:%2").arg(title).arg(maximum));
    progressOpen = true;
    ++progressOpenCount;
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
    ++processEventsCalls;
    if (duringProcessEvents)
        duringProcessEvents(processEventsCalls);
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
    auto action = stopAction;
    CloseProgress();
    events.append(QStringLiteral("stop-pressed"));
    if (action)
        action();
}

void RecordingHost::SetListLine(const QString& control, int row, const QString& text)
{
    QStringList& list = lists[control];
    if (row >= 0 && row < list.size())
        list[row] = text;
    else if (row == list.size())
        list.append(text);
}

void RecordingHost::ClearList(const QString& control)
{
    lists[control].clear();
}

void RecordingHost::SetGauge(const QString& control, int value, int maximum)
{
    gauges[control] = {value, maximum};
}

void RecordingHost::Beep()
{
    ++beeps;
}

void RecordingHost::OpenWithDefaultHandler(const QString& path)
{
    openedFiles.append(path);
}
