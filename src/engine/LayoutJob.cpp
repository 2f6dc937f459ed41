#include "LayoutJob.h"

#include "engine/Placement.h"
#include "engine/Redraw.h"
#include "engine/Run.h"
#include "engine/ViewerZoom.h"
#include "model/Workspace.h"

#include <QElapsedTimer>
#include <QSet>

#include <atomic>
#include <utility>

// The copy's window: it shows nothing, goes on where a question is asked (the window's own run
// asks when it matters), and tells the placement to stop once the job is cancelled.
class LayoutJob::StoppableHost : public QuietHost
{
public:
    [[nodiscard]] bool StopRequested() const override { return stop.load(std::memory_order_relaxed); }

    std::atomic<bool> stop{false};
};

LayoutJob::LayoutJob(const Workspace& ws, std::uint64_t layoutSeed)
    : host(std::make_unique<StoppableHost>()), copy(std::make_unique<Workspace>(ws, *host)), seed(layoutSeed)
{
}

LayoutJob::~LayoutJob() = default;

void LayoutJob::Cancel()
{
    host->stop.store(true, std::memory_order_relaxed);
}

bool LayoutJob::Cancelled() const
{
    return host->StopRequested();
}

LayoutOutcome LayoutJob::Run()
{
    QElapsedTimer clock;
    clock.start();
    Workspace& ws = *copy;
    ws.LayoutSeed = seed;
    ws.KeepPlacement = false;
    ws.Animate = false;
    ws.RunInProgress = false;
    ws.GlosselReady = false;
    // The page in hand is laid out, not fetched again; the video belongs to Start alone.
    ws.UrlDirty = false;
    ws.Settings.CBShuffle = false;
    Starting(ws);

    LayoutOutcome outcome;
    outcome.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    outcome.cancelled = host->StopRequested();
    outcome.placed = ws.GlosselReady && !outcome.cancelled;
    outcome.failure = ws.RunFailure ? ws.RunFailure->text : QString();
    outcome.seed = ws.LastSeed;
    outcome.paletteCursor = ws.PaletteCursor;
    if (outcome.cancelled)
        return outcome;
    outcome.glossel = std::move(static_cast<GlosselState&>(ws));
    outcome.words = std::move(ws.Words);
    outcome.overview = std::move(ws.StringGrid);
    outcome.sourceNumbers = std::move(ws.SourceNumbers);
    return outcome;
}

bool LayoutReadsSetting(const QString& name)
{
    static const QSet<QString> layoutSettings = [] {
        QSet<QString> names;
        for (const char* setting :
             {// the words and their sizes, fonts and angles
              "AmountBar", "SizeRangeBar", "FontSizeBar", "FontSizeBox", "DensityBar", "WordAngleBar",
              "ProbabilityBar", "WordCutBar", "CBRandAngle", "RandomAngleBox", "RandomFontBox", "FontsBox",
              "BoldBtn", "ItalicBtn", "AliasBtn", "SizeEngineBox", "FillCanvas", "ShrinkToFit", "EditBox",
              // the canvas, the mask and the placement
              "CBMetric", "CBRotate", "CanvasSizeBar", "MaskBox", "GrayPointBar", "OptimBox", "QualityBox",
              // bending
              "BendBox", "BendBar1", "BendBar2", "BendBar3", "RBCirc", "RBCros", "RBPara", "RBWave",
              // the counting
              "CBInvertChars", "RadioBtn1", "RadioBtn2", "RadioBtn3", "CBEx1", "CBEx2", "CBEx3", "CBEx4",
              "Except1", "Except2", "Except3", "Except4", "Except5", "StopwordBox", "CountLanguage",
              "StemBox", "PhraseBox", "PhraseBar", "SegmentBox", "KeynessBox", "KeynessMethodBox"})
            names.insert(QString::fromLatin1(setting));
        return names;
    }();
    return layoutSettings.contains(name);
}

void ApplyLayout(Workspace& ws, LayoutOutcome outcome)
{
    if (outcome.cancelled || !outcome.placed)
        return;
    const bool sameCanvas =
        outcome.glossel.CanvasWidth == ws.CanvasWidth && outcome.glossel.CanvasHeight == ws.CanvasHeight;
    static_cast<GlosselState&>(ws) = std::move(outcome.glossel);
    ws.Words = std::move(outcome.words);
    ws.StringGrid = std::move(outcome.overview);
    ws.SourceNumbers = std::move(outcome.sourceNumbers);
    ws.PaletteCursor = outcome.paletteCursor;
    ws.LastSeed = outcome.seed;
    // The font box shows the font the words were placed in, as after Start.
    ws.Settings.FontsBox = ws.RunFont;
    ws.SaveDataEnabled = true;
    ShowNewGlossel(ws);
    ShowPlacedCount(ws);
    if (!sameCanvas)
        SetZoom(ws);
}
