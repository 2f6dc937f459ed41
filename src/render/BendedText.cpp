/*
 * Places the characters of a text one by one along a circle, wave, parabola or downward column,
 * and draws each upright or turned to the curve. The curve functions read the slider positions in
 * the settings and hand each character to one helper, which records it while recording is on and
 * then draws it. Each placed word keeps the number of its first record, and its range ends where
 * the next word's begins, so words must be recorded in list order after the list is emptied. The
 * rest serves the bend panel: slider ranges, label numbers and a preview that runs the same curves
 * with recording off.
 */
#include "BendedText.h"

#include "model/Workspace.h"
#include "base/Numbers.h"
#include "base/Random.h"
#include "base/ScopedFlag.h"
#include "model/GenerationSettings.h"
#include "render/WordDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;

// A character's rounded centre and its turn in degrees. The wave gathers these before drawing,
// because an angle there needs the neighbouring point too.
struct CurvePoint
{
    int x = 0;
    int y = 0;
    float angle = 0.0f;
};

int TextWidth(const Workspace& ws, const RasterFont& font, const QString& text)
{
    return text.isEmpty() ? 0 : MeasureWord(font, ws.CurrentWordStyle(), text).width();
}

// The size the curves scale with: the base size the font size box shows.
float BaseSizeOf(const Workspace& ws)
{
    // At least 1, since the circle's radius and the wave's amplitude are divided by it.
    return static_cast<float>(std::max(1, ws.Settings.FontSizeBoxValue()));
}

// Every character is offered to the list of bend characters, then drawn at its centre.
void DrawCharacter(Workspace& ws, Raster& target, int x, int y, const QString& character, int fontIndex,
                   float angleDegrees, float recordedAngle)
{
    // The record holds degrees while DrawWord is given tenths of a degree: 45 is recorded as 45
    // and drawn as 450.
    RecordBendCharacter(ws, x, y, fontIndex, character, recordedAngle, target.font);
    DrawWord(target, character, angleDegrees * 10.0f, static_cast<float>(x), static_cast<float>(y),
             ws.CurrentWordStyle());
}

// The first and last row of a character's ink, drawn at the top left of a white scratch raster
// the size of "M"; a space (or a character without ink) counts as rows 0 to 10.
std::pair<int, int> InkRows(const Workspace& ws, const RasterFont& font, const QString& character)
{
    const WordStyle style = ws.CurrentWordStyle();
    const QSize m = MeasureWord(font, style, QStringLiteral("M"));
    // The raster is sized by "M", so ink of a character that reaches beyond that box is cut off
    // and not counted.
    Raster scratch(std::max(1, m.width()), std::max(1, m.height()));
    scratch.Clear(0xFFFFFFFFu);
    scratch.font = font;
    // Black ink on white, whatever the word's own colour: a white word would otherwise show no ink
    // here.
    scratch.font.color = 0;
    const QSize box = MeasureWord(font, style, character);
    // Centring the character at half its own box puts the box's corner at (0, 0), so rows of
    // different characters count from the same top.
    DrawWord(scratch, character, 0.0f, box.width() / 2.0f, box.height() / 2.0f, style);
    int first = -1;
    int last = -1;
    for (int y = 0; y < scratch.Height(); ++y) {
        for (int x = 0; x < scratch.Width(); ++x) {
            // The mask drops the top byte, so only the colour decides what is ink. One such pixel
            // settles the row, and the last row found stays in "last".
            if ((scratch.Pixel(x, y) & 0x00FFFFFFu) != 0x00FFFFFFu) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    // In a crossword word at kerning 1, the rows 0 to 10 make a space push the following
    // characters 10 pixels further down than they would stand without it.
    if (first < 0 || character.trimmed().isEmpty())
        return {0, 10};
    return {first, last};
}

} // namespace

QStringList SplitCharacters(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Two code units are joined only when a high surrogate is directly followed by a low one;
        // a lone surrogate becomes an entry of its own.
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return characters;
}

void RecordBendCharacter(Workspace& ws, int x, int y, int fontIndex, const QString& character,
                         float angleDegrees, const RasterFont& font)
{
    // Previews and other passing draws go through the same code, so this test is what keeps them
    // out of the list.
    if (!ws.BendRecording)
        return;
    TPlaced record;
    record.X = x;
    record.Y = y;
    record.Word = character;
    record.FontIndex = fontIndex;
    record.Angle = angleDegrees;
    record.Color = font.color;
    record.Size = font.sizePoints;
    ws.BendCharacters.Append(record);
}

void DrawCircularText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                      float angleDegrees)
{
    const QStringList chars = SplitCharacters(text);
    const float s = static_cast<float>(target.font.sizePoints);
    const float c = static_cast<float>(ws.Settings.BendBar1);
    const float k = static_cast<float>(ws.Settings.BendBar3);
    // The radius grows with the word: size 24 at base size 48 and slider 200 gives 24 * 200 / 48 =
    // 100 pixels.
    const float r = s * c / BaseSizeOf(ws);
    // The spacing factor is 1 when the kerning slider equals the radius: with r = 100, a slider at
    // 175 gives 1.1.
    const float g = (k - r) * 0.2f / 150.0f + 1.0f;
    float theta = angleDegrees * kPi / 180.0f;
    float alpha = angleDegrees;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // Rows grow downwards, hence the minus before the cosine below: 0 degrees lands at (x, y -
        // r), 90 degrees at (x + r, y).
        const int xi = RoundHalfEven(static_cast<double>(r * std::sin(theta) + static_cast<float>(x)));
        const int yi = RoundHalfEven(static_cast<double>(static_cast<float>(y) - r * std::cos(theta)));
        DrawCharacter(ws, target, xi, yi, chars[i], fontIndex, alpha, alpha);
        // With no positive radius theta stays put, which avoids the division by zero and leaves
        // the characters on one point.
        if (r > 0.0f) {
            const float here = static_cast<float>(TextWidth(ws, target.font, chars[i]));
            const float next =
                i + 1 < chars.size() ? static_cast<float>(TextWidth(ws, target.font, chars[i + 1])) : 0.0f;
            // Half of each neighbour's width, as an arc angle: widths 20 and 10 at r = 100 and g =
            // 1 add 0.15 radians, about 8.6 degrees, and the next character turns by 9.
            theta = theta + (here / r / 2.0f + next / r / 2.0f) * g;
        }
        // The position follows theta itself; the character turns by whole degrees.
        alpha = static_cast<float>(RoundHalfEven(static_cast<double>(theta * 180.0f / kPi)));
    }
}

// Works in two passes: first the characters' points are found along the sine, then each gets its
// angle from the points around it and is drawn. The angle passed in is used only for a text of one
// character.
void DrawWaveText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                  float angleDegrees)
{
    const QStringList chars = SplitCharacters(text);
    if (chars.isEmpty())
        return;
    const float s = static_cast<float>(target.font.sizePoints);
    const float c = static_cast<float>(ws.Settings.BendBar1);
    const float k = static_cast<float>(ws.Settings.BendBar3);
    const float l = k * 0.6f / 150.0f + 1.0f;
    // The wave's length comes from the panel's sample text, not from this word, so short and long
    // words in the same font and size ride the same wave. A sample 300 wide with the slider at 50
    // (l = 1.2) gives 360.
    const float wavelength = static_cast<float>(TextWidth(ws, target.font, ws.BendText)) * l;
    // Half the scaled slider value is the swing to each side: at the base size, 100 gives 50
    // pixels. A negative slider turns the wave over.
    const float amplitude = s * c / BaseSizeOf(ws) / 2.0f;
    // Without a sample text the wave has no length: the characters run on a straight line.
    const auto height = [&](float u) {
        return wavelength > 0.0f ? amplitude * std::sin(2.0f * kPi * u / wavelength) : 0.0f;
    };

    std::vector<CurvePoint> points;
    float previous = 0.0f;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        // The distance to cover from the previous point: half the previous character's width plus
        // this one's full width, times l. Widths 20 and 10 at l = 1 need 20 pixels.
        const float needed = i == 0
                                 ? 0.0f
                                 : l * (static_cast<float>(TextWidth(ws, target.font, chars[i - 1])) / 2.0f +
                                        static_cast<float>(TextWidth(ws, target.font, chars[i])));
        const float b = height(previous);
        float u = previous;
        // Walks along the line in steps of 2 until the straight distance from the previous point
        // is reached. It must end, because u - previous alone grows past any needed distance.
        while (std::sqrt((b - height(u)) * (b - height(u)) + (u - previous) * (u - previous)) < needed)
            u += 2.0f;
        points.push_back({RoundHalfEven(static_cast<double>(static_cast<float>(x) + u)),
                          RoundHalfEven(static_cast<double>(static_cast<float>(y) + height(u))),
                          angleDegrees});
        // Carries the unrounded position on, so that rounding to pixels does not add up over a
        // long word.
        previous = u;
    }
    if (points.size() > 1) {
        // Each character leans along the line from the point before it. The first has none and
        // takes the line to the second, so these two share an angle. Rows grow downwards, so a
        // falling line gives a positive angle.
        for (size_t i = 0; i < points.size(); ++i) {
            const CurvePoint& from = points[i == 0 ? 0 : i - 1];
            const CurvePoint& to = points[i == 0 ? 1 : i];
            points[i].angle = static_cast<float>(
                std::atan2(static_cast<float>(to.y - from.y), static_cast<float>(to.x - from.x)) * 180.0f /
                kPi);
        }
    }
    for (size_t i = 0; i < points.size(); ++i)
        DrawCharacter(ws, target, points[i].x, points[i].y, chars[static_cast<qsizetype>(i)], fontIndex,
                      points[i].angle, points[i].angle);
}

// Follows sign * (u² / a² - u / b), with u counted from the first character. With sliders 1 and 2
// at 100 and 10, a is 10 and b is 1: the text climbs 25 pixels by u = 50 and is back at its
// starting height at u = 100. The curve does not scale with the font size; only the spacing does.
void DrawParabolicText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                       float /*angleDegrees*/)
{
    const QStringList chars = SplitCharacters(text);
    const int cBar = ws.Settings.BendBar1;
    // Below 100 the curve is mirrored and 100 is added: 50 becomes 150 with the sign reversed.
    // Over the slider's 0 to 200, a stays within 10 to 20, so dividing by a * a holds.
    const bool flip = cBar < 100;
    const float c = static_cast<float>(flip ? cBar + 100 : cBar);
    const float a = c / 10.0f;
    const float b = static_cast<float>(ws.Settings.BendBar2) / 10.0f;
    const float l = static_cast<float>(ws.Settings.BendBar3 - ws.Settings.BendBar2) * 0.6f / 150.0f + 1.0f;
    const float sign = flip ? -1.0f : 1.0f;
    // An angle slider at 0 (outside the parabola's range) leaves out the straight term.
    const float linear = b != 0.0f ? 1.0f / b : 0.0f;
    const auto curve = [&](float u) { return sign * (u * u / (a * a) - u * linear); };
    // The derivative of the curve gives the tangent at each point directly, so unlike the wave
    // this needs no second pass.
    const auto slope = [&](float u) { return sign * (2.0f * u / (a * a) - linear); };

    int d = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const float needed = i == 0
                                 ? 0.0f
                                 : l * (static_cast<float>(TextWidth(ws, target.font, chars[i - 1])) / 2.0f +
                                        static_cast<float>(TextWidth(ws, target.font, chars[i])));
        const float from = static_cast<float>(d);
        const float y0 = curve(from);
        float u = from;
        while (std::sqrt((y0 - curve(u)) * (y0 - curve(u)) + (u - from) * (u - from)) < needed)
            u += 1.0f;
        d = RoundHalfEven(static_cast<double>(u));
        const int offset = RoundHalfEven(static_cast<double>(curve(static_cast<float>(d))));
        const float angle = static_cast<float>(
            RoundHalfEven(static_cast<double>(std::atan(slope(static_cast<float>(d))) * 180.0f / kPi)));
        DrawCharacter(ws, target, x + d, y + offset, chars[i], fontIndex, angle, angle);
    }
}

void DrawCrosswordText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                       float angleDegrees)
{
    if (text.isEmpty())
        return;
    // Every character is recorded at the angle it is drawn at (upright), so that the vector
    // exports show the word as the picture does.
    if (angleDegrees == 45.0f) {
        // At exactly 45 the whole text is drawn upright as one piece, and it makes a single record
        // holding all of it.
        DrawCharacter(ws, target, x, y, text, fontIndex, 0.0f, 0.0f);
        return;
    }
    const QStringList chars = SplitCharacters(text);
    const float kerning = static_cast<float>(ws.Settings.BendBar3) * 0.2f / 150.0f + 1.0f;
    int cy = y;
    int previousLast = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const auto [first, last] = InkRows(ws, target.font, chars[i]);
        // Moves down so that this character's first ink row meets the last one above it: ink rows
        // 5 to 30 followed by 8 to 28 give 30 - 8 = 22 pixels, before kerning.
        if (i > 0)
            cy += RoundHalfEven(static_cast<double>(static_cast<float>(previousLast - first) * kerning));
        DrawCharacter(ws, target, x, cy, chars[i], fontIndex, 0.0f, 0.0f);
        previousLast = last;
    }
}

void DrawCurvedText(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees)
{
    const GenerationSettings& s = ws.Settings;
    // The four flags are tested separately: with none set nothing is drawn or recorded.
    if (s.RBCirc)
        DrawCircularText(ws, target, x, y, text, fontIndex, angleDegrees);
    if (s.RBWave)
        DrawWaveText(ws, target, x, y, text, fontIndex, angleDegrees);
    if (s.RBPara)
        DrawParabolicText(ws, target, x, y, text, fontIndex, angleDegrees);
    if (s.RBCros)
        DrawCrosswordText(ws, target, x, y, text, fontIndex, angleDegrees);
}

void DrawBendedWord(Workspace& ws, Raster& target, int x, int y, const QString& text, int fontIndex,
                    float angleDegrees)
{
    // Only the face is set here, and it stays on the target afterwards; size and colour must
    // already be in its font.
    target.font.face = ws.FontName(fontIndex);
    DrawCurvedText(ws, target, x, y, text, fontIndex, angleDegrees);
}

BendRange BendCharactersOf(const Workspace& ws, int n)
{
    BendRange range;
    // Words count from 1. Any other number gets the default range 1 to 0, which a loop from first
    // to last passes over.
    if (n < 1 || n > ws.PlacedWords.Count())
        return range;
    range.first = ws.PlacedWords[n].FirstBendChar;
    const int total = std::min(ws.BendCharactersTotal, ws.BendCharacters.Count());
    // If word 1 starts at record 1 and word 2 at 6, word 1 owns 1 to 5. Only the last word runs to
    // the end of the list.
    range.last = n < ws.PlacedWords.Count() ? ws.PlacedWords[n + 1].FirstBendChar - 1 : total;
    range.first = std::max(1, range.first);
    range.last = std::min(range.last, ws.BendCharacters.Count());
    return range;
}

void DrawAndRecordBendedWord(Workspace& ws, Raster& target, int n)
{
    TPlaced& placed = ws.PlacedWords[n];
    // Must be set before drawing, while the count still excludes this word's characters. Redrawing
    // just one word in the middle would move its start behind the later words and upset the ranges
    // of its neighbours, so redraw all in order.
    placed.FirstBendChar = ws.BendCharacters.Count() + 1;
    target.font.sizePoints = placed.Size;
    target.font.color = placed.Color;
    {
        const ScopedFlag recording(ws.BendRecording);
        DrawBendedWord(ws, target, placed.X, placed.Y, placed.Word, placed.FontIndex, placed.Angle);
    }
    ws.BendCharactersTotal = ws.BendCharacters.Count();
}

void RebuildBendCharacters(Workspace& ws)
{
    // Emptied first, so that the first word starts at record 1 again.
    ws.BendCharacters.Clear();
    ws.BendCharactersTotal = 0;
    // The characters land where the canvas has them; a small scratch raster keeps the drawing cheap.
    Raster scratch(1, 1);
    // Positions come from the words and from font measurements, not from the raster's size, so
    // records are complete even though nearly all ink falls outside this single pixel.
    scratch.Clear(0);
    for (int n = 1; n <= ws.PlacedWords.Count(); ++n)
        DrawAndRecordBendedWord(ws, scratch, n);
}

BendControls BendControlsFor(const GenerationSettings& settings)
{
    // A slider is disabled where its curve does not read it: the second for the wave, the first
    // two for the crossword. The parabola's second slider starts at 5, which keeps its divisor b
    // at 0.5 or more. With no other flag set, the circle's ranges apply.
    BendControls controls;
    if (settings.RBWave) {
        controls.bar1 = {-100, 100, true};
        controls.bar2 = {-180, 180, false};
        controls.bar3 = {-100, 50, true};
        controls.wordAngleEnabled = false;
    } else if (settings.RBPara) {
        controls.bar1 = {0, 200, true};
        controls.bar2 = {5, 20, true};
        controls.bar3 = {-100, 50, true};
        controls.wordAngleEnabled = false;
    } else if (settings.RBCros) {
        controls.bar1 = {30, 320, false};
        controls.bar2 = {-180, 180, false};
        controls.bar3 = {-100, 150, true};
        controls.wordAngleEnabled = false;
    } else {
        controls.bar1 = {30, 320, true};
        controls.bar2 = {-180, 180, true};
        controls.bar3 = {50, 200, true};
        controls.wordAngleEnabled = true;
    }
    return controls;
}

BendControls SelectBendType(Workspace& ws)
{
    const BendControls controls = BendControlsFor(ws.Settings);
    GenerationSettings& s = ws.Settings;
    // A slider given a new range keeps its position inside it. A disabled slider keeps the range
    // it had, so its position is left alone.
    if (controls.bar1.enabled)
        s.BendBar1 = std::clamp(s.BendBar1, controls.bar1.minimum, controls.bar1.maximum);
    if (controls.bar2.enabled)
        s.BendBar2 = std::clamp(s.BendBar2, controls.bar2.minimum, controls.bar2.maximum);
    // Needs no test, since the third slider is enabled for every curve. Going from circle to wave
    // turns 200 into 50, and going back leaves it at 50.
    s.BendBar3 = std::clamp(s.BendBar3, controls.bar3.minimum, controls.bar3.maximum);
    return controls;
}

BendLabels BendBarChange(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    // With fewer than 18 fonts the draw is limited to the list's length; with none the chosen
    // index stays as it was.
    if (s.RandomFontBox && !ws.FontList.isEmpty())
        s.FontsBox = Random(std::min(18, static_cast<int>(ws.FontList.size())));
    ws.Canvas.font.face = ws.FontName(s.FontsBox);
    if (ws.BendText.size() < 12)
        ws.BendText = ws.BendText.leftJustified(12, QLatin1Char(' '));
    return BendLabelsFor(s);
}

BendLabels BendLabelsFor(const GenerationSettings& s)
{
    const bool circle = !s.RBWave && !s.RBPara && !s.RBCros;
    // On the circle 30 reads -170, 100 reads -100 and 101 reads 101, so the label jumps there
    // while the slider moves evenly.
    return {circle && s.BendBar1 <= 100 ? s.BendBar1 - 200 : s.BendBar1, s.BendBar2, s.BendBar3};
}

QString BendLabelText(const QString& caption, int value)
{
    return caption + QStringLiteral(": ") + QString::number(value);
}

void UpdatePreview(Workspace& ws, Raster& preview)
{
    if (preview.IsEmpty())
        preview.SetSize(kBendPreviewWidth, kBendPreviewHeight);
    preview.Clear(0xFFFFFFFFu);
    preview.font = ws.Canvas.font;
    preview.font.color = 0;
    preview.font.sizePoints = 24;
    const QString sample = ws.BendText;
    // Shrinks point by point and stops at 1, even if the sample is still too tall then.
    while (preview.font.sizePoints > 1 &&
           MeasureWord(preview.font, ws.CurrentWordStyle(), sample).height() > 28)
        --preview.font.sizePoints;

    const GenerationSettings& s = ws.Settings;
    int x = 0;
    int y = 0;
    if (s.RBCros) {
        x = 120;
        y = 10;
    } else if (s.RBPara) {
        x = 20;
        y = 100;
    } else if (s.RBWave) {
        x = 10;
        y = 100;
    } else {
        // The circle's centre moves away from the corner as the slider grows: 200 gives (140,
        // 140).
        x = RoundHalfEven(s.BendBar1 / 2.0) + 40;
        y = x;
    }
    // Pi divides twice here, as the panel always did: -180 gives -328 degrees.
    const int angle = RoundHalfEven(static_cast<double>(s.BendBar2) / 10.0 / M_PI * 180.0 / M_PI);
    // The preview never adds to the list of bend characters.
    const bool recording = ws.BendRecording;
    // Switched off for the draw and put back right after it, ahead of the early return below.
    ws.BendRecording = false;
    // The curve is drawn on a sheet with room on every side, then its ink is centred in the box,
    // made smaller where it would not fit: a wave or a parabola never runs off the preview.
    const int w = preview.Width();
    const int h = preview.Height();
    // Three times the box each way, with the start moved one box in: 360 x 260 gives 1080 x 780.
    Raster sheet(3 * w, 3 * h);
    sheet.Clear(0xFFFFFFFFu);
    sheet.font = preview.font;
    DrawCurvedText(ws, sheet, x + w, y + h, sample, 0, static_cast<float>(angle));
    ws.BendRecording = recording;
    const QImage& drawn = sheet.Image();
    QRect ink;
    for (int row = 0; row < drawn.height(); ++row) {
        const auto* line = reinterpret_cast<const quint32*>(drawn.constScanLine(row));
        for (int column = 0; column < drawn.width(); ++column)
            if ((line[column] & 0x00FFFFFFu) != 0x00FFFFFFu)
                ink |= QRect(column, row, 1, 1);
    }
    // A sample of spaces only leaves no ink, and the preview stays white.
    if (ink.isEmpty())
        return;
    constexpr int kMargin = 8;
    QImage part = drawn.copy(ink);
    // Only ever shrinks, keeping proportions: in a 360 x 260 box the limit is 344 x 244, so ink of
    // 688 x 100 becomes 344 x 50.
    if (part.width() > w - 2 * kMargin || part.height() > h - 2 * kMargin)
        part = part.scaled(w - 2 * kMargin, h - 2 * kMargin, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&preview.Image());
    painter.drawImage(QPoint((w - part.width()) / 2, (h - part.height()) / 2), part);
}
