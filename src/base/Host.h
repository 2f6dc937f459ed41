#pragma once
// The core's window to the person: message boxes, status-bar panels and captions, the progress
// window, the viewer, and the moments where pending window messages may run. The desktop program
// implements it with Qt widgets, the CLI with stderr, the tests with a recording fake.

#include <QImage>
#include <QString>

#include <functional>

enum class MessageKind
{
    Warning,
    Error,
    Information,
    Confirmation
};

enum class MessageButtons
{
    Ok,
    YesNo,
    OkCancel,
    YesNoCancel // Cancel: do nothing after all
};

enum class MessageAnswer
{
    Ok,
    Cancel,
    Yes,
    No
};

enum class FileDialogKind
{
    Open,
    Save
};

// What an open or save dialog is shown with: the dialog's control name ("OpenProjectDlg", ...), its
// title, its filter ("Description (*.ext)|*.ext"), the folder it starts in and the proposed name.
struct FileDialogRequest
{
    FileDialogKind kind = FileDialogKind::Open;
    QString dialog;
    QString title;
    QString filter;
    QString folder;
    QString fileName;
    // The saver asks itself before it replaces a file: the dialog does not ask a second time.
    bool saverAsksToReplace = false;
};

class Host
{
public:
    virtual ~Host() = default;

    // A message box; lines of the text are separated by '\n'. Returns the button pressed.
    virtual MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) = 0;
    // A status-bar panel by name ("StatusPanel", "DataPanel", "TypePanel", "TextFilePanel", ...).
    virtual void SetPanelText(const QString& panel, const QString& text) = 0;
    // A caption by control name ("AmountLbl", "Label3", ...); "Form1" is the main window's title.
    virtual void SetCaption(const QString& control, const QString& text) = 0;
    // The progress window. onStop is what its button does (it clears ContinueRun).
    virtual void OpenProgress(const QString& title, int maximum, std::function<void()> onStop) = 0;
    virtual void SetProgressStatus(const QString& text) = 0;
    virtual void SetProgressValue(int value) = 0;
    virtual void SetProgressMaximum(int /*maximum*/) {}
    virtual void CloseProgress() = 0;
    // Shows a finished picture in the viewer.
    virtual void ShowPicture(const QImage& picture) = 0;
    // Gives the viewer a zoom in per cent (ZoomBar's position).
    virtual void SetViewerZoom(int /*percent*/) {}
    // Lets pending window messages be handled (the progress window's button among them).
    virtual void ProcessEvents() = 0;
    // An open or save dialog: the chosen full path, or an empty text when it was cancelled.
    virtual QString AskFileName(const FileDialogRequest& /*request*/) { return {}; }
    // A line of a list control by row ("SuperListBox"); a row equal to the list's length adds one.
    virtual void SetListLine(const QString& /*control*/, int /*row*/, const QString& /*text*/) {}
    virtual void ClearList(const QString& /*control*/) {}
    // A gauge control ("ProgGauge"): its position out of its maximum.
    virtual void SetGauge(const QString& /*control*/, int /*value*/, int /*maximum*/) {}
    // The system's short warning sound (a search that found nothing).
    virtual void Beep() {}
    // Opens a file with the system's default handler for its type (the shell verb "open").
    virtual void OpenWithDefaultHandler(const QString& /*path*/) {}
};

// For the command line: messages go to stderr, questions take fixed answers, the rest is quiet
// unless verbose.
class HeadlessHost : public Host
{
public:
    explicit HeadlessHost(bool beVerbose = false) : verbose(beVerbose) {}

    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void SetPanelText(const QString& panel, const QString& text) override;
    void SetCaption(const QString& control, const QString& text) override;
    void OpenProgress(const QString& title, int maximum, std::function<void()> onStop) override;
    void SetProgressStatus(const QString& text) override;
    void SetProgressValue(int value) override;
    void CloseProgress() override;
    void ShowPicture(const QImage& picture) override;
    void ProcessEvents() override {}

    // The answer to confirmations (Yes/No and OK/Cancel boxes); "yes" by default.
    bool confirm = true;
    bool verbose = false;
};
