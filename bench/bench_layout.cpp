// How long the layout alone takes: the canvas set-up and the placement of 250 words of a real text
// on A4 (1754 x 1236), with nothing written to a file, for three set-ups: the default settings, the
// dense poster and the filling poster. The text is read and counted once; each run selects the
// words again (not timed) and then sets up the canvas and places them (timed). The seed is fixed,
// so every run lays out the same glossel; its placed words and a hash of its picture are shown as
// label (the first layout's and the last one's), so that two builds can be seen to lay out the same
// pictures.
//
// Run after building with -DNEMBRISCA_BENCH=ON:
//   build/bench/bench_layout --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// The text is ../shared/corpus/medium.txt beside the repository, or NEMBRISCA_LAYOUT_TEXT.
#include "base/Host.h"
#include "base/Random.h"
#include "base/RuntimeEnvironment.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "engine/Canvas.h"
#include "engine/Placement.h"
#include "engine/Run.h"
#include "model/GenerationSettings.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<const char*, const char*>>;

// The set-ups, as bench/make_phases.sh and bench/compare_wordcloud.sh give them.
const Settings kCommon = {{"CanvasSizeBar", "3"}, {"AmountBar", "250"}};
const Settings kDefaults = {};
const Settings kDense = {{"FontSizeBox", "256"},
                         {"FontSizeBar", "20"},
                         {"SizeRangeBar", "1"},
                         {"DensityBar", "90"},
                         {"OptimBox", "2"}};
const Settings kFilling = {{"FontSizeBox", "600"}, {"FontSizeBar", "20"}, {"SizeRangeBar", "5"},
                           {"SizeEngineBox", "2"}, {"DensityBar", "100"}, {"OptimBox", "2"},
                           {"FillCanvas", "1"},    {"ShrinkToFit", "1"}};

QString TextPath()
{
    if (const char* text = std::getenv("NEMBRISCA_LAYOUT_TEXT"))
        return QString::fromLocal8Bit(text);
    const QString medium = QStringLiteral(NEMBRISCA_CORPUS_DIR "/medium.txt");
    return QFileInfo::exists(medium) ? medium : QStringLiteral(NEMBRISCA_SMALL_CORPUS);
}

bool Apply(Workspace& ws, const Settings& settings)
{
    for (const auto& [name, value] : settings)
        if (!SetSettingByName(ws.Settings, QString::fromLatin1(name), QString::fromLatin1(value)).Ok())
            return false;
    return true;
}

QByteArray PictureHash(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    static_cast<qsizetype>(image.width()) * 4));
    return hash.result().toHex();
}

// A workspace with the text read and counted and the set-up's settings and colours, made once
// per set-up and kept, so that every repetition lays out in a process that has laid out before
// (as a window that lays the glossel out again and again does). The first layout of each set-up
// is timed on its own as well.
struct Prepared
{
    QuietHost host;
    std::unique_ptr<Workspace> ws;
    QString error;
    double firstMs = 0.0;
    QByteArray firstHash;
};

void SelectAgain(Workspace& ws)
{
    ws.RunReport.clear();
    ws.PaletteCursor = 1;
    ws.PlacementStage = 1;
    ws.Words.AnalysisOK = true;
    ws.RunInProgress = true;
    ws.ContinueRun = true;
    SetFontSize(ws);
    (void)CountWords(ws);
    PrepareOverviewGrid(ws, SelectWords(ws));
}

bool LayOut(Workspace& ws)
{
    if (!SetUpCanvas(ws))
        return false;
    PlaceWords(ws);
    return true;
}

// Kept until the benchmarks end, on the thread that ran them: fonts belong to their thread.
std::map<const Settings*, std::unique_ptr<Prepared>> prepared;

// The layouts after the first, apart so that a profiler can be told to count only them
// (valgrind --tool=callgrind --toggle-collect='*RepeatedLayOut*').
[[gnu::noinline]] bool RepeatedLayOut(Workspace& ws)
{
    return LayOut(ws);
}

Prepared& PreparedFor(const Settings* setUp)
{
    auto& slot = prepared[setUp];
    if (slot)
        return *slot;
    slot = std::make_unique<Prepared>();
    Prepared& p = *slot;
    p.ws = std::make_unique<Workspace>(p.host);
    Workspace& ws = *p.ws;
    LoadFontLists(ws, false);
    if (!Apply(ws, kCommon) || !Apply(ws, *setUp)) {
        p.error = QStringLiteral("a setting was refused");
        return p;
    }
    if (!ReadText(ws, TextPath())) {
        p.error = QStringLiteral("the text could not be read");
        return p;
    }
    // Reading the text sets the amount from it; the set-up's settings come back after it, and the
    // colours are made as the command line makes them.
    (void)Apply(ws, kCommon);
    (void)Apply(ws, *setUp);
    ListPaletteFiles(ws);
    (void)LoadSelectedPalette(ws);
    (void)CreateCustomColors(ws);
    (void)BackColorBarChange(ws, ws.Settings.BackColorBar, false);
    (void)DefineColors(ws);
    MakeSchemeColors(ws);
    SetFixedSeed(1);
    SelectAgain(ws);
    QElapsedTimer timer;
    timer.start();
    if (!LayOut(ws))
        p.error = QStringLiteral("the canvas could not be set up");
    p.firstMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    p.firstHash = PictureHash(ws.Canvas.Image()).left(12);
    ws.RunInProgress = false;
    return p;
}

void Layout(benchmark::State& state, const Settings* setUp)
{
    Prepared& p = PreparedFor(setUp);
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toStdString().c_str());
        return;
    }
    Workspace& ws = *p.ws;
    for (auto _ : state) {
        state.PauseTiming();
        SelectAgain(ws);
        state.ResumeTiming();
        if (!RepeatedLayOut(ws)) {
            state.SkipWithError("the canvas could not be set up");
            return;
        }
        benchmark::DoNotOptimize(ws.PlacedWords.Count());
    }
    ws.RunInProgress = false;
    state.counters["placed"] = ws.PlacedWords.Count();
    state.counters["first_ms"] = p.firstMs;
    // The first layout's picture and the last one's: a layout repeated in the same process draws
    // the same picture.
    state.SetLabel((p.firstHash + '/' + PictureHash(ws.Canvas.Image()).left(12)).toStdString());
}

} // namespace

BENCHMARK_CAPTURE(Layout, defaults, &kDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Layout, dense_poster, &kDense)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Layout, filling_poster, &kFilling)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The shipped data folder, laid out afresh as the data root: its fonts (the default face among
    // them) and palettes, never the data folder of the person running the benchmark.
    const QTemporaryDir dataRoot;
    const QString root = dataRoot.path() + QStringLiteral("/data");
    const QDir shipped(QStringLiteral(NEMBRISCA_SHIPPED_DATA));
    for (const QString& folder : shipped.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir().mkpath(root + QLatin1Char('/') + folder);
        const QDir from(shipped.filePath(folder));
        for (const QString& file : from.entryList(QDir::Files))
            QFile::copy(from.filePath(file), root + QLatin1Char('/') + folder + QLatin1Char('/') + file);
    }
    setenv("NEMBRISCA_DATA", QFile::encodeName(root).constData(), 1);
    PrepareRuntimeEnvironment("minimal:enable_fonts");
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    // The layouts run on a worker of Qt's global thread pool, as the command line runs its
    // command: Qt fills the paths of large glyphs on that pool's threads unless the painting
    // thread is one of them.
    QThreadPool* const pool = QThreadPool::globalInstance();
    pool->start([] {
        ::benchmark::RunSpecifiedBenchmarks();
        prepared.clear();
    });
    pool->waitForDone();
    ::benchmark::Shutdown();
    return 0;
}
