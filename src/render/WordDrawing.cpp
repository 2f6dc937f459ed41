#include "WordDrawing.h"

#include "base/Numbers.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

int PointsToPixels(int points)
{
    // MulDiv(points, 96, 72): the product over the divisor, rounded half away from zero.
    const long long product = static_cast<long long>(points) * 96;
    const long long rounded = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
    return static_cast<int>(rounded);
}

QFont WordFont(const RasterFont& font, const WordStyle& style)
{
    QFont qfont(font.face);
    qfont.setPixelSize(std::max(1, PointsToPixels(font.sizePoints)));
    qfont.setWeight(style.bold ? QFont::ExtraBold : QFont::Normal);
    qfont.setItalic(style.italic);
    qfont.setKerning(true);
    qfont.setStyleStrategy(style.antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    return qfont;
}

QSize MeasureWord(const RasterFont& font, const WordStyle& style, const QString& text)
{
    const QFontMetrics metrics(WordFont(font, style));
    return {metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()};
}

void DrawWord(Raster& target, const QString& text, float angleTenths, float x, float y, const WordStyle& style)
{
    if (text.isEmpty() || target.IsEmpty())
        return;
    // Fonts turn in whole tenths of a degree; the box is centred for the angle the font gets.
    int tenths = RoundHalfEven(angleTenths);
    // The plain path never draws exactly on an axis: 0, 900, 1800 … tenths move by one tenth.
    if (!style.antialias && tenths % 900 == 0)
        tenths += 1;
    const double theta = tenths / 1800.0 * M_PI;
    const QFont qfont = WordFont(target.font, style);
    const QFontMetrics metrics(qfont);
    const double w = metrics.horizontalAdvance(text);
    const double h = metrics.ascent() + metrics.descent();
    const double originX = x - (w / 2.0 * std::cos(theta) - h / 2.0 * std::sin(theta));
    const double originY = y - (w / 2.0 * std::sin(theta) + h / 2.0 * std::cos(theta));

    QPainter painter(&target.Image());
    painter.setRenderHint(QPainter::TextAntialiasing, style.antialias);
    painter.setRenderHint(QPainter::Antialiasing, style.antialias);
    painter.setFont(qfont);
    painter.setPen(QColor(PackedRed(target.font.color), PackedGreen(target.font.color), PackedBlue(target.font.color)));
    painter.translate(RoundHalfEven(originX), RoundHalfEven(originY));
    painter.rotate(tenths / 10.0);
    painter.drawText(QPointF(0, metrics.ascent()), text);
}
