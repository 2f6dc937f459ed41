#pragma once
// A Host for tests: records every message, panel text, caption and progress event, and answers
// questions from a script (Yes / OK when the script is empty).

#include "base/Host.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <vector>

struct RecordedMessage
{
    MessageKind kind;
    MessageButtons buttons;
    QString text;
};

class RecordingHost : public Host
{
public:
    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void Show(Shown place, const QString& text) override;
    void ShowSettingCaption(const QString& setting, const QString& text) override;
    void OpenProgress(const QString& title, int maximum, std::function<void()> onStop) override;
    void SetProgressStatus(const QString& text) override;
    void SetProgressValue(int value) override;
    void SetProgressMaximum(int maximum) override;
    void CloseProgress() override;
    void ShowPicture(const QImage& picture) override;
    void SetViewerZoom(int percent) override { viewerZoom = percent; }
    void ProcessEvents() override;
    QString AskFileName(const FileDialogRequest& request) override;
    void ShowSupersizeLogLine(int row, const QString& text) override;
    void ClearSupersizeLog() override;
    void ShowSupersizeProgress(int value, int maximum) override;
    void Beep() override;
    void OpenWithDefaultHandler(const QString& path) override;

    // Presses the progress window's button (as a person would during a run).
    void PressProgressButton();

    std::vector<RecordedMessage> messages;
    std::deque<MessageAnswer> answers;          // scripted answers, taken in order
    std::vector<FileDialogRequest> fileDialogs; // every open or save dialog shown
    std::deque<QString> fileAnswers;            // scripted dialog answers; none left means cancel
    std::map<Shown, QString> shown;             // the last text of each place
    std::map<Shown, QStringList> shownHistory;
    std::map<QString, QString> settingCaptions; // by setting
    QStringList events; // "open:title:max", "status:..", "value:n", "close", "picture"
    bool progressOpen = false;
    int progressOpenCount = 0;
    int processEventsCalls = 0;
    // Presses the progress button at the n-th ProcessEvents call while the window is open (0: never).
    int stopAtProcessEvents = 0;
    QImage lastPicture;
    int viewerZoom = 0; // the last zoom given to the viewer (0: none yet)
    QStringList supersizeLog;
    std::pair<int, int> supersizeProgress{-1, -1}; // the last value and maximum shown
    int beeps = 0;
    QStringList openedFiles; // files handed to the system's default handler
    // Called at every ProcessEvents with the call's number (a click that arrives meanwhile).
    std::function<void(int)> duringProcessEvents;

private:
    std::function<void()> stopAction;
};
