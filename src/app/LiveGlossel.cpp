#include "LiveGlossel.h"

#include "engine/LayoutJob.h"
#include "model/Workspace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <utility>

LiveGlossel::LiveGlossel(Workspace& workspace, QObject* parent) : QObject(parent), ws(workspace)
{
}

LiveGlossel::~LiveGlossel()
{
    if (worker) {
        job->Cancel();
        worker->wait();
        delete worker;
    }
}

bool LiveGlossel::SettingChanged(const QString& name)
{
    if (!ws.Preferences.LiveGlossel || !LayoutReadsSetting(name))
        return false;
    Request();
    return ws.GlosselReady;
}

void LiveGlossel::Request()
{
    // The live glossel follows a glossel that Start made; before the first, there is none to follow.
    if (!ws.Preferences.LiveGlossel || !ws.GlosselReady || ws.RunInProgress)
        return;
    ++generation;
    if (worker) {
        // The layout in hand is overtaken: it stops before its next word, and the newest change
        // is laid out when it has.
        job->Cancel();
        ++dropped;
        pending = true;
        return;
    }
    Launch();
}

void LiveGlossel::Invalidate()
{
    ++generation;
    pending = false;
    if (worker)
        job->Cancel();
}

void LiveGlossel::Launch()
{
    jobGeneration = generation;
    job = std::make_shared<LayoutJob>(ws, ws.LastSeed);
    outcome = std::make_shared<LayoutOutcome>();
    worker = QThread::create([runJob = job, result = outcome] { *result = runJob->Run(); });
    connect(worker, &QThread::finished, this, &LiveGlossel::Finished);
    worker->start();
}

void LiveGlossel::Finished()
{
    worker->deleteLater();
    worker = nullptr;
    job.reset();
    const std::shared_ptr<LayoutOutcome> made = std::move(outcome);
    const bool current = jobGeneration == generation && !made->cancelled && !ws.RunInProgress;
    if (current && made->placed) {
        ApplyLayout(ws, std::move(*made));
        ++shown;
        const bool redraw = std::exchange(redrawAfter, false);
        if (applied)
            applied(redraw);
    }
    if (pending) {
        pending = false;
        Launch();
    }
}

void LiveGlossel::WaitUntilIdle()
{
    while (worker || pending)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
