// How long the video of a run takes: a 5-second 16:9 video at 1600 x 900, 24 frames per second,
// 250 words, Motion JPEG (the default compressor), with both leads: 121 frames drawn and 26
// copies. The placement is done once beforehand; each iteration is one MakeVideo.
#include "base/Host.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "engine/Video.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Shows nothing but the messages, on stderr, and goes on where it is asked.
class SilentHost : public QuietHost
{
public:
    MessageAnswer ShowMessage(MessageKind kind, MessageButtons buttons, const QString& text) override
    {
        std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
        return QuietHost::ShowMessage(kind, buttons, text);
    }
};

void BM_MakeVideo1600x900(benchmark::State& state)
{
    SilentHost host;
    Workspace ws(host);
    QTemporaryDir temp;
    ws.TempFolder = temp.path();
    SetFixedSeed(1);
    LoadFontLists(ws, false);
    // The corpus text (NEMBRISCA_BENCH_TEXT names another), for its more than 250 distinct words.
    const QString text = qEnvironmentVariableIsSet("NEMBRISCA_BENCH_TEXT")
                             ? qEnvironmentVariable("NEMBRISCA_BENCH_TEXT")
                             : QStringLiteral(NEMBRISCA_CORPUS_DIR "/medium.txt");
    if (!ReadText(ws, text)) {
        state.SkipWithError("the bench text cannot be read (set NEMBRISCA_BENCH_TEXT)");
        return;
    }
    ws.Settings.AmountBar = 250;
    ws.Settings.CBShuffle = true;
    ws.Settings.VideoTypeBox = 1;
    (void)SelectVideoType(ws, true); // 1600 x 900
    (void)ListCodecs(ws);
    ws.Settings.CodecBox = 0; // Motion JPEG
    QElapsedTimer whole;
    whole.start();
    Starting(ws); // places the words and makes the first video
    state.counters["first_run_s"] = static_cast<double>(whole.elapsed()) / 1000.0;
    state.counters["words"] = ws.PlacedWords.Count();
    if (!ws.VideoReady) {
        state.SkipWithError("no video was made");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeVideo(ws));
    state.counters["frames"] = ws.VideoBarMaximum;
}
BENCHMARK(BM_MakeVideo1600x900)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
