// The live glossel as a person drags: the desktop program offscreen, 250 words of the 2 MB novels
// on A4, for the defaults, the dense poster and the filling poster. Each of five sliders moves
// through ten positions, one every 16 ms as a drag sends them; the table gives the time from a
// change to its picture in the viewer (median and worst), the layout alone, the changes dropped for
// a newer one, and the longest time the event loop was blocked. Also checks that the last live
// picture is Start's from the same seed. With --frames DIR it keeps a picture of the window for each
// live picture of the first set-up's first slider, to see the glossel follow it.
#include "app/ControlBinder.h"
#include "app/LiveGlossel.h"
#include "app/MainWindow.h"
#include "app/QtHost.h"
#include "base/Random.h"
#include "model/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

void Settle(int milliseconds)
{
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct SetUp
{
    const char* name;
    std::function<void(MainWindow&, Workspace&)> apply;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString data = temp.filePath(QStringLiteral("data"));
    CopyTree(QStringLiteral(NEMBRISCA_SHIPPED_DATA), data);
    qputenv("NEMBRISCA_DATA", data.toUtf8());
    {
        QFile settings(data + QStringLiteral("/Settings/Nembrisca.ini"));
        if (settings.open(QIODevice::ReadOnly)) {
            QByteArray bytes = settings.readAll();
            settings.close();
            bytes.replace("ShowAdmin=0", "ShowAdmin=1");
            bytes.replace("CheckAtStart=1", "CheckAtStart=0");
            if (settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
                settings.write(bytes);
        }
    }
    const QString text = QStringLiteral(NEMBRISCA_CORPUS_DIR "/medium.txt");
    const std::vector<SetUp> setUps = {
        {"defaults", [](MainWindow&, Workspace&) {}},
        {"dense poster",
         [](MainWindow&, Workspace& ws) {
             ws.Settings.FontSizeBox = static_cast<int>(FontSizeItems().indexOf(QStringLiteral("256")));
             ws.Settings.FontSizeBar = 20;
             ws.Settings.SizeRangeBar = 1;
             ws.Settings.DensityBar = 90;
             ws.Settings.OptimBox = 2;
         }},
        {"filling poster",
         [&data](MainWindow& window, Workspace&) {
             window.ApplyProjectFile(data + QStringLiteral("/Projects/Poster.mpr"));
         }},
    };
    const char* sliders[] = {"AmountBar", "SizeRangeBar", "FontSizeBar", "DensityBar", "WordAngleBar"};
    QString frames;
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--frames"))
            frames = QString::fromLocal8Bit(argv[i + 1]);
    if (!frames.isEmpty())
        QDir().mkpath(frames);

    std::printf(
        "| set-up | changes | shown | dropped | change to picture, median ms | worst ms | layout alone, "
        "median ms | event loop blocked, longest ms | same as Start "
        "|\n|---|---|---|---|---|---|---|---|---|\n");
    for (const SetUp& setUp : setUps) {
        QtHost host;
        host.scriptFileDialogs = true;
        Workspace ws(host);
        MainWindow window(ws, host);
        window.FormCreate();
        window.show();
        window.FormActivate();
        QCoreApplication::processEvents();
        // The text is larger than a megabyte: the window asks before it reads it.
        host.answers.push_back(MessageAnswer::Yes);
        if (!window.OpenTextFile(text)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(text));
            return 1;
        }
        setUp.apply(window, ws);
        ws.Settings.AmountBar = 250;
        window.SyncFromCore();
        window.Action(QStringLiteral("Start1"))->trigger();
        QCoreApplication::processEvents();
        if (!ws.GlosselReady) {
            std::fprintf(stderr, "%s: Start made no glossel\n", setUp.name);
            return 1;
        }

        LiveGlossel& live = window.Live();
        std::vector<double> latencies;
        std::vector<double> layouts;
        int seenShown = live.shown;
        bool keepFrames = !frames.isEmpty() && &setUp == &setUps.front();
        int frame = 0;
        const auto collect = [&] {
            if (live.shown != seenShown) {
                seenShown = live.shown;
                latencies.push_back(live.lastLatencyMs);
                layouts.push_back(live.lastLayoutMs);
                if (keepFrames)
                    window.grab().save(
                        QStringLiteral("%1/live-%2.png").arg(frames).arg(++frame, 2, 10, QLatin1Char('0')));
            }
        };
        // The event loop's longest gap: a timer that wants to run every millisecond.
        QElapsedTimer beat;
        beat.start();
        qint64 lastBeat = beat.nsecsElapsed();
        double longestBlock = 0;
        QTimer heart;
        heart.setInterval(1);
        QObject::connect(&heart, &QTimer::timeout, [&] {
            const qint64 now = beat.nsecsElapsed();
            longestBlock = std::max(longestBlock, static_cast<double>(now - lastBeat) / 1e6);
            lastBeat = now;
            collect();
        });
        heart.start();
        Settle(50);
        longestBlock = 0;
        int changes = 0;
        const int droppedBefore = live.dropped;
        for (const char* name : sliders) {
            auto* slider = qobject_cast<QSlider*>(window.Binder().Control(QString::fromLatin1(name)));
            if (!slider)
                continue;
            const int from = slider->value();
            // The amount moves by ten words a step (its range runs over every distinct word of
            // the text); the others over a quarter of their range.
            const bool amount = QLatin1String(name) == QLatin1String("AmountBar");
            const int span = amount ? 100 : std::max(10, (slider->maximum() - slider->minimum()) / 4);
            for (int step = 1; step <= 10; ++step) {
                const int up = std::min(slider->maximum(), from + span * step / 10);
                slider->setValue(up == slider->value() ? std::max(slider->minimum(), from - step) : up);
                ++changes;
                Settle(16);
            }
            while (live.Busy()) {
                Settle(5);
                collect();
            }
            collect();
            keepFrames = false;
            // The slider goes back, as a person lets it snap back: one more change.
            slider->setValue(from);
            ++changes;
            while (live.Busy()) {
                Settle(5);
                collect();
            }
            collect();
        }
        heart.stop();

        // The last live picture against Start from the same seed.
        const QImage livePicture = ws.Canvas.Image().copy();
        SetFixedSeed(ws.LastSeed);
        window.Action(QStringLiteral("Start1"))->trigger();
        QCoreApplication::processEvents();
        SetFixedSeed(std::nullopt);
        const bool same = ws.Canvas.Image() == livePicture;

        const double worst = latencies.empty() ? 0 : *std::max_element(latencies.begin(), latencies.end());
        std::printf("| %s | %d | %zu | %d | %.1f | %.1f | %.1f | %.1f | %s |\n", setUp.name, changes,
                    latencies.size(), live.dropped - droppedBefore, Median(latencies), worst, Median(layouts),
                    longestBlock, same ? "yes" : "NO");
        std::fflush(stdout);
        host.answers.clear();
        host.answers.push_back(MessageAnswer::No);
        window.close();
    }
    return 0;
}
