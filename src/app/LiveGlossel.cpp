#include "LiveGlossel.h"

#include "engine/LayoutJob.h"
#include "model/Workspace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <utility>

LiveGlossel::LiveGlossel(Workspace& workspace, QObject* parent) : QObject(parent), ws(workspace)
{
    clock.start();
    // One thread, kept: the fonts it has opened and the measures it has taken serve every next layout.
    pool.setMaxThreadCount(1);
    pool.setExpiryTimeout(-1);
}

LiveGlossel::~LiveGlossel()
{
    if (job)
        job->Cancel();
    pool.waitForDone();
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
    requestedAt = clock.nsecsElapsed();
    if (running) {
        // The layout in hand is overtaken, and the newest change is laid out next. While the viewer
        // has a fresh picture the old layout stops before its next word; when it has shown none for
        // as long as a layout takes, the old one finishes first, so that a slider dragged on and on
        // shows a picture as often as layouts finish rather than none until it stops.
        const qint64 layoutTime = lastLayoutMs > 0 ? static_cast<qint64>(lastLayoutMs * 1e6) : 100'000'000;
        if (requestedAt - shownAt < layoutTime)
            job->Cancel();
        if (pending || job->Cancelled())
            ++dropped;
        pending = true;
        return;
    }
    Launch();
}

void LiveGlossel::Invalidate()
{
    ++epoch;
    pending = false;
    if (running)
        job->Cancel();
}

void LiveGlossel::Launch()
{
    jobEpoch = epoch;
    jobText = ws.WorkingText.constData();
    jobTextFile = ws.CurrentTextFile;
    servedAt = requestedAt;
    job = std::make_shared<LayoutJob>(ws, ws.LastSeed);
    outcome = std::make_shared<LayoutOutcome>();
    opaque = std::make_shared<QImage>();
    smoothed = std::make_shared<QImage>();
    const QSize shownSize = smoothedSize ? smoothedSize() : QSize();
    running = true;
    pool.start([this, runJob = job, result = outcome, opaqueOut = opaque, smoothedOut = smoothed, shownSize] {
        *result = runJob->Run();
        if (result->placed && !result->glossel.Canvas.IsEmpty()) {
            // The viewer's own preparation of the picture, done here rather than on the window's thread.
            *opaqueOut = result->glossel.Canvas.Image().convertToFormat(QImage::Format_RGB32);
            if (shownSize.isValid() && !shownSize.isEmpty())
                *smoothedOut = opaqueOut->scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QMetaObject::invokeMethod(
            this, [this] { Finished(); }, Qt::QueuedConnection);
    });
}

void LiveGlossel::Finished()
{
    running = false;
    job.reset();
    const std::shared_ptr<LayoutOutcome> made = std::move(outcome);
    // A layout of an older change is still a picture of the setting on its way; only a layout that
    // Start has taken over from is not shown.
    // Nor is one of a text that another has replaced since (the text shares its lines with every
    // copy until it changes, so the same lines are the same text).
    const bool sameText = ws.WorkingText.constData() == jobText && ws.CurrentTextFile == jobTextFile;
    const bool current = jobEpoch == epoch && sameText && !made->cancelled && !ws.RunInProgress;
    if (current && made->placed) {
        lastLayoutMs = made->milliseconds;
        if (prepared && !opaque->isNull())
            prepared(made->glossel.Canvas.Image(), std::move(*opaque), std::move(*smoothed));
        ApplyLayout(ws, std::move(*made));
        const bool redraw = std::exchange(redrawAfter, false);
        if (applied)
            applied(redraw);
        // From the change to its picture in the viewer and the window in step with it.
        shownAt = clock.nsecsElapsed();
        lastLatencyMs = static_cast<double>(shownAt - servedAt) / 1e6;
        ++shown;
    }
    if (pending) {
        pending = false;
        Launch();
    }
}

void LiveGlossel::WaitUntilIdle()
{
    while (running || pending)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
