#pragma once
// The live glossel: while " Live glossel" is on, a change of a setting that the layout reads lays
// the glossel out again on a worker thread, from the seed of the last Start, so that the picture
// changes as the setting does and not by chance. The newest change stops a layout still running;
// the viewer keeps the old picture until the new one is ready, and the window never waits.

#include <QElapsedTimer>
#include <QObject>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class LayoutJob;
struct LayoutOutcome;
struct Workspace;

class LiveGlossel : public QObject
{
public:
    LiveGlossel(Workspace& workspace, QObject* parent);
    ~LiveGlossel() override;

    // A setting changed (by its field name): true when a new layout is on its way for it.
    bool SettingChanged(const QString& name);
    // Lays the glossel out again now, or as soon as the layout running stops.
    void Request();
    // Start takes over: a running layout stops and its picture is not shown.
    void Invalidate();
    // A colour was redrawn while a layout ran on the colours before it: redraw once it is in.
    void RedrawWhenDone() { redrawAfter = true; }
    [[nodiscard]] bool Busy() const { return running; }
    // Waits until no layout runs and none is due (tests; the window never calls it).
    void WaitUntilIdle();

    // After a new layout is in the workspace and the viewer: the window shows the rest.
    std::function<void(bool redraw)> applied;
    // The size the viewer smooths its picture down to, and where the picture made ready on the
    // worker (opaque, and smoothed to that size) goes before it is shown: the window's thread does
    // not scale a large canvas while a slider moves.
    std::function<QSize()> smoothedSize;
    std::function<void(const QImage& source, QImage opaque, QImage smoothed)> prepared;

    // What happened to the changes: laid out and shown, or overtaken by a newer one; for the last
    // one shown, the time from its change to its picture and the time its layout took.
    int shown = 0;
    int dropped = 0;
    double lastLatencyMs = 0;
    double lastLayoutMs = 0;

private:
    void Launch();
    void Finished();

    Workspace& ws;
    QThreadPool pool;
    bool running = false;
    std::shared_ptr<LayoutJob> job;
    std::shared_ptr<LayoutOutcome> outcome;
    std::shared_ptr<QImage> opaque;
    std::shared_ptr<QImage> smoothed;
    QElapsedTimer clock;
    qint64 requestedAt = 0; // the newest change, and the change the running layout serves
    qint64 servedAt = 0;
    qint64 shownAt = 0; // when the viewer took the last live picture
    bool pending = false;
    bool redrawAfter = false;
    unsigned long long epoch = 0; // Start's takeovers so far, and the one the running layout began in
    unsigned long long jobEpoch = 0;
    const QString* jobText = nullptr; // the lines of the text the running layout counts
    QString jobTextFile;
};
