#pragma once
// The live glossel: while " Live glossel" is on, a change of a setting that the layout reads lays
// the glossel out again on a worker thread, from the seed of the last Start, so that the picture
// changes as the setting does and not by chance. The newest change stops a layout still running;
// the viewer keeps the old picture until the new one is ready, and the window never waits.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;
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
    [[nodiscard]] bool Busy() const { return worker != nullptr; }
    // Waits until no layout runs and none is due (tests; the window never calls it).
    void WaitUntilIdle();

    // After a new layout is in the workspace and the viewer: the window shows the rest.
    std::function<void(bool redraw)> applied;

    // What happened to the changes: laid out and shown, or overtaken by a newer one.
    int shown = 0;
    int dropped = 0;

private:
    void Launch();
    void Finished();

    Workspace& ws;
    QThread* worker = nullptr;
    std::shared_ptr<LayoutJob> job;
    std::shared_ptr<LayoutOutcome> outcome;
    bool pending = false;
    bool redrawAfter = false;
    unsigned long long generation = 0;
    unsigned long long jobGeneration = 0;
};
