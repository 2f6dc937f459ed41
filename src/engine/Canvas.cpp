/*
 * Works out the frame of a run: canvas size, grid step, background and a mask scaled to the grid,
 * and words the captions of the sliders that control them. SetUpCanvas gathers everything in local
 * variables and stores it in the workspace only once the mask has been read. It takes the base
 * font size from the workspace, so SetFontSize has to run before it for a new size to count. The
 * paper tables serve both the run and the captions through the same step of 1 to 8.
 */
#include "Canvas.h"

#include "base/Numbers.h"
#include "base/PictureOps.h"
#include "colour/WordColor.h"
#include "engine/Masks.h"
#include "model/Workspace.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Nine lengths make eight sheets, because the long side of one sheet is the short side of the
// next. Metric step 2 is 1236 x 877.
constexpr int kMetricLengths[9] = {618, 877, 1236, 1754, 2480, 3508, 4961, 7024, 9930};
constexpr int kAnsiLengths[9] = {638, 825, 1275, 1650, 2550, 3300, 5100, 6600, 10200};

struct LabelSizes
{
    const char* shortSide;
    const char* longSide;
};
// Indexed by step - 1 like the names in PaperName, so both lists must keep the same order: step 2
// is A5 with 14.8 x 21.
constexpr LabelSizes kMetricLabels[8] = {{"10.5", "14.8"},  {"14.8", "21"},    {"21", "29.7"},
                                         {"29.7", "42"},    {"42", "59.4"},    {"59.4", "84.1"},
                                         {"84.1", "118.9"}, {"118.9", "168.2"}};
constexpr LabelSizes kAnsiLabels[8] = {{"4.24", "5.5"}, {"5.5", "8.5"}, {"8.5", "11"}, {"11", "17"},
                                       {"17", "22"},    {"22", "34"},   {"34", "44"},  {"44", "68"}};

} // namespace

PaperSize PaperSizeFor(int series, int step)
{
    // Keeps both p and p - 1 inside the nine lengths.
    const int p = std::clamp(step, 1, 8);
    const int* lengths = series == 1 ? kAnsiLengths : kMetricLengths;
    return {lengths[p], lengths[p - 1]};
}

QString PaperName(int series, int step)
{
    static const char* const kMetric[8] = {"A6", "A5", "A4", "A3", "A2", "A1", "A0", "2A0"};
    static const char* const kAnsi[8] = {"Quarter A", "Half A", "ANSI A", "ANSI B",
                                         "ANSI C",    "ANSI D", "ANSI E", "Double E"};
    const int p = std::clamp(step, 1, 8);
    return QString::fromLatin1(series == 1 ? kAnsi[p - 1] : kMetric[p - 1]);
}

// The step grows by the square root of 2 per paper step, as the sheet's sides do, and shrinks with
// higher density and a wider size range. Base size 20, density 50, size range 3 and paper step 2
// give 1.414 * 9.05 * 20 / 66 = 3.88, so 4.
int GridStep(int baseSize, int density, int sizeRange, int paperStep)
{
    const float e = std::pow(2.0f, static_cast<float>(paperStep - 1) / 2.0f);
    const float f = 17.15f - 0.162f * static_cast<float>(density);
    const float q = (static_cast<float>(sizeRange) + 2.5f) * 12.0f;
    int g = RoundHalfEven(static_cast<double>(e * f * static_cast<float>(baseSize) / q));
    if (g < 2)
        g = 2;
    // A quarter of the base size is the upper limit. In the same example density 0 gives 7.35,
    // rounded to 7 and cut to 5. It is applied after the lower limit of 2 and wins over it: base
    // size 4 gives a step of 1.
    const int quarter = RoundHalfEven(baseSize / 4.0);
    if (quarter < g)
        g = quarter;
    return g;
}

// Copies the settings into the workspace, where SetUpCanvas finds BaseSize for the grid step.
void SetFontSize(Workspace& ws)
{
    ws.BaseSize = ws.Settings.FontSizeBoxValue();
    ws.StyleBold = ws.Settings.BoldBtn;
    ws.StyleItalic = ws.Settings.ItalicBtn;
    ws.AntialiasText = ws.Settings.AliasBtn;
}

bool SetUpCanvas(Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;

    int w = 0;
    int h = 0;
    if (s.CBShuffle) {
        w = ws.VideoFrameWidth;
        h = ws.VideoFrameHeight;
    } else {
        const PaperSize paper = PaperSizeFor(s.CBMetric, s.CanvasSizeBar);
        w = paper.width;
        h = paper.height;
    }
    // The width stays and the height follows the picture, for paper and video frame alike: 1236
    // wide with an 800 x 600 picture becomes 1236 x 927.
    if (s.PictureBox && ws.PictureWidth > 0 && ws.PictureHeight > 0)
        h = std::max(1, RoundHalfEven(static_cast<double>(w) * ws.PictureHeight / ws.PictureWidth));
    const int g = GridStep(ws.BaseSize, s.DensityBar, s.SizeRangeBar, s.CanvasSizeBar);

    // The mask first: a mask file that cannot be read ends the run before anything of the last
    // glossel (its canvas, its size, its words) has changed.
    Raster mask;
    if (s.MaskBox != 0) {
        const Result<MaskLoaded> loaded = LoadMaskOfEntry(ws, s.MaskBox, mask, w, h);
        if (!loaded) {
            // The drawn mask lies outside the list of mask files, so its file name comes from a
            // function of its own.
            ws.RunReport.append(
                QStringLiteral("Mask not read: %1")
                    .arg(s.MaskBox == DrawnMaskIndex(ws) ? DrawnMaskFile(ws) : MaskFileOf(ws, s.MaskBox)));
            ws.CloseProgressWindow();
            ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                                loaded.Text() + QLatin1Char('\n') + ws.Lang(SectionMessages(), 56));
            return false;
        }
        // The picture's masks replace the one just read. The selected entry must still have been
        // readable to get this far, and with no entry selected the picture's masks are not used.
        if (s.CBAsMask && PictureMasksReady(ws)) {
            mask = ws.PlacementStage == 2 ? ws.PictureMask2 : ws.PictureMask1;
            // With " Use colors from picture" the canvas takes the picture's proportions: the
            // picture's own part of the normal form fills it, so that words meet its edges.
            if (s.PictureBox && ws.PictureWidth > 0 && ws.PictureHeight > 0)
                mask.Image() = mask.Image().copy(NormalisedPictureRect(ws.PictureWidth, ws.PictureHeight));
        }
        if (!mask.IsEmpty()) {
            if (s.CBShuffle)
                FitMaskToFrame(mask, w, h);
            // Leaves one mask pixel per grid cell: 1236 x 877 with a step of 4 becomes 309 x 219.
            // This comes after the fitting and cropping above, which work on the mask at its
            // former size.
            ResampleBitmap32(mask, RoundHalfEven(static_cast<double>(w) / g),
                             RoundHalfEven(static_cast<double>(h) / g));
        }
    }

    // Slider position 20 is the neutral factor 1.0; the FontSizeBar caption divides by the same
    // 20.
    ws.FontSizeFactor = static_cast<float>(s.FontSizeBar) / 20.0f;
    ws.CanvasWidth = w;
    ws.CanvasHeight = h;
    ws.GridX = g;
    ws.GridY = g;
    // The same call that WordColor uses for its contrast test, so words are judged against the
    // background stored here.
    ws.Background = BackgroundColor(ws, true);
    // An empty mask (none selected, or the drawn mask with nothing drawn) leaves every cell free.
    ws.Mask = mask;

    // Repeats the density term of GridStep for the report only. A change to one must be made in
    // the other, or the report shows a factor the grid did not use.
    const float f = 17.15f - 0.162f * static_cast<float>(s.DensityBar);
    ws.RunReport.append(QString::asprintf("Paper factor: %3.2f", static_cast<double>(f)));
    ws.RunReport.append(QString::asprintf("Dimensions: %d x %d", w, h));
    ws.RunReport.append(QString::asprintf("Grid: %d x %d", ws.GridX, ws.GridY));
    return true;
}

std::map<QString, QString> SizeShapeLabels(const Workspace& ws)
{
    const GenerationSettings& s = ws.Settings;
    const auto text = [&ws](int key) { return ws.Lang(SectionInterface(), key); };
    const int series = s.CBMetric;
    // Clamped here because the step indexes the label tables directly.
    const int step = std::clamp(s.CanvasSizeBar, 1, 8);
    const QString name = PaperName(series, step);
    const LabelSizes sizes = series == 1 ? kAnsiLabels[step - 1] : kMetricLabels[step - 1];
    std::map<QString, QString> labels;
    labels[QStringLiteral("AmountBar")] = text(7) + QStringLiteral(": %1").arg(s.AmountBar);
    // The names of the five ranges follow their caption in the language table: range 3 reads key
    // 72.
    labels[QStringLiteral("SizeRangeBar")] =
        text(69) + QStringLiteral(": ") + text(69 + std::clamp(s.SizeRangeBar, 1, 5));
    labels[QStringLiteral("DensityBar")] =
        text(15) + QStringLiteral(": %1").arg(s.DensityBar) + QStringLiteral("%");
    labels[QStringLiteral("WordAngleBar")] = text(92) + QStringLiteral(": %1°").arg(s.WordAngleBar);
    labels[QStringLiteral("PenThickBar")] = text(26) + QStringLiteral(": %1").arg(s.PenThickBar);
    labels[QStringLiteral("WordCutBar")] = text(29) + QStringLiteral(": %1").arg(s.WordCutBar);
    labels[QStringLiteral("FontSizeBar")] = text(14) + QString::asprintf(": %2.2fx", s.FontSizeBar / 20.0);
    labels[QStringLiteral("ProbabilityBar")] =
        text(27) + QStringLiteral(": %1").arg(s.ProbabilityBar) + QStringLiteral("%");
    labels[QStringLiteral("CanvasSizeBar")] = text(10) + QStringLiteral(": ") + name;
    labels[ShownName(Shown::PaperSize)] =
        text(213) + QStringLiteral(": %1 x %2 %3 (%4)")
                        .arg(QString::fromLatin1(sizes.shortSide), QString::fromLatin1(sizes.longSide),
                             series == 1 ? QStringLiteral("inch") : QStringLiteral("cm"), name);
    return labels;
}

void SizeShapeChange(Workspace& ws)
{
    for (const auto& [setting, caption] : SizeShapeLabels(ws)) {
        // The paper's measures belong to no slider, so they go to a shown label instead of a
        // setting's caption.
        if (setting == ShownName(Shown::PaperSize))
            ws.host.Show(Shown::PaperSize, caption);
        else
            ws.host.ShowSettingCaption(setting, caption);
    }
    // Works one way: raising the angle again does not switch the setting back on.
    if (ws.Settings.WordAngleBar < 10)
        ws.Settings.RandomAngleBox = false;
}
