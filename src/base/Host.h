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

    [[nodiscard]] static FileDialogRequest Open(const QString& dialog, const QString& title,
                                                const QString& filter, const QString& folder,
                                                const QString& fileName = {});
    [[nodiscard]] static FileDialogRequest Save(const QString& dialog, const QString& title,
                                                const QString& filter, const QString& folder,
                                                const QString& fileName = {});
};

// The window's fixed places where the core shows a text. The core says what it shows; the
// desktop program binds each place to its widget (two places may share one status panel).
enum class Shown
{
    Status,          // the status line
    PlacedCount,     // how many words the last run placed
    SizeFidelity,    // how many words the last run drew below their curve size, and by how much
    RunProblem,      // why the last run could not make its canvas
    VideoSize,       // the estimated size of the video
    TextType,        // the kind of the current text (a file, a page, the built-in text)
    TextFile,        // the name of the current text's file
    ExclusionState,  // how many words the exclusion list leaves out
    ProjectName,     // the name of the project opened or saved last
    WindowTitle,     // the main window's title
    EditorTitle,     // the source editor's title
    LineCount,       // the lines of the current text
    DistinctWords,   // the distinct words of the current text
    PaperSize,       // the paper's measures and name
    EditedWord,      // the placed word taken for editing
    WordFact,        // the fact box of the word under the mouse
    Zoom,            // the viewer's zoom
    MaskNote,        // the note beside the mask view (no mask drawn yet)
    SupersizeFile,   // the file the supersize analysis reads
    SupersizeButton, // the supersize button's caption (start, or stop while it runs)
    CountReport,     // what the count counted with when it knew the language (empty: it did not)
};

// A place's name for logs and tests ("PlacedCount").
[[nodiscard]] QString ShownName(Shown place);

class Host
{
public:
    virtual ~Host() = default;

    // A message box; lines of the text are separated by '\n'. Returns the button pressed.
    virtual MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) = 0;
    // A text in one of the window's fixed places (the status line, the placed count, the title...).
    virtual void Show(Shown place, const QString& text) = 0;
    // The caption of a setting's control, e.g. the label that tells a slider's value: the setting
    // by its field name ("AmountBar", "VidBar", "CBVidRot").
    virtual void ShowSettingCaption(const QString& /*setting*/, const QString& /*text*/) {}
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
    // Whether whoever runs the layout wants it to stop: checked between words, from the thread the
    // layout runs on (a live layout that a newer change has overtaken).
    [[nodiscard]] virtual bool StopRequested() const { return false; }
    // An open or save dialog: the chosen full path, or an empty text when it was cancelled.
    virtual QString AskFileName(const FileDialogRequest& /*request*/) { return {}; }
    // The supersize log: a line by row (a row equal to the log's length adds one), and its clearing.
    virtual void ShowSupersizeLogLine(int /*row*/, const QString& /*text*/) {}
    virtual void ClearSupersizeLog() {}
    // How far the supersize analysis has come: value out of maximum.
    virtual void ShowSupersizeProgress(int /*value*/, int /*maximum*/) {}
    // The system's short warning sound (a search that found nothing).
    virtual void Beep() {}
    // Opens a file with the system's default handler for its type (the shell verb "open").
    virtual void OpenWithDefaultHandler(const QString& /*path*/) {}
};

// A host that shows nothing and goes on where it is asked (OK, or Yes): for work away from any
// window, such as a layout on a worker thread or a benchmark.
class QuietHost : public Host
{
public:
    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void Show(Shown /*place*/, const QString& /*text*/) override {}
    void OpenProgress(const QString& /*title*/, int /*maximum*/, std::function<void()> /*onStop*/) override {}
    void SetProgressStatus(const QString& /*text*/) override {}
    void SetProgressValue(int /*value*/) override {}
    void CloseProgress() override {}
    void ShowPicture(const QImage& /*picture*/) override {}
    void ProcessEvents() override {}
};

// For the command line: messages go to stderr, questions take fixed answers, the rest is quiet
// unless verbose.
class HeadlessHost : public Host
{
public:
    explicit HeadlessHost(bool beVerbose = false) : verbose(beVerbose) {}

    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override;
    void Show(Shown place, const QString& text) override;
    void ShowSettingCaption(const QString& setting, const QString& text) override;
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
