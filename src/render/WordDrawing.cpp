#include "WordDrawing.h"

#include "base/FontFallback.h"
#include "base/Numbers.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <new>

int PointsToPixels(int points)
{
    // MulDiv(points, 96, 72): the product over the divisor, rounded half away from zero.
    const long long product = static_cast<long long>(points) * 96;
    const long long rounded = product >= 0 ? (product + 36) / 72 : -((-product + 36) / 72);
    return static_cast<int>(rounded);
}

namespace {

// The fonts words were lately measured and drawn in, on this thread, with the words measured in
// them. A font kept here also keeps its font engines (the face at that size and those of its
// fallbacks) alive: the platform's font cache drops engines that no font holds once it holds a
// few hundred (a process that lays out glossel after glossel at other sizes and in other fonts
// gets there), and a dropped engine is matched through fontconfig and set up in FreeType anew
// when its size comes back. Fonts are kept per thread because a font's engines belong to the
// thread that loaded them.
struct FontKey
{
    QString face;
    int pixelSize = 0;
    bool bold = false;
    bool italic = false;
    bool antialias = true;
    friend bool operator==(const FontKey& a, const FontKey& b)
    {
        return a.pixelSize == b.pixelSize && a.bold == b.bold && a.italic == b.italic &&
               a.antialias == b.antialias && a.face == b.face;
    }
};

size_t qHash(const FontKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.face, key.pixelSize, key.bold, key.italic, key.antialias);
}

// The height of a word's box: the font's ascent and descent, or, where a script of the word comes
// from a fallback font with taller glyphs (Devanagari, Chinese, emoji), the largest of them, so
// that the box holds every glyph the word is drawn with.
struct Extent
{
    int ascent = 0;
    int descent = 0;
};

bool NeedsFallback(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0250)
            return true;
    return false;
}

Extent VerticalExtent(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    Extent extent{metrics.ascent(), metrics.descent()};
    if (!NeedsFallback(text))
        return extent;
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        extent.ascent = std::max(extent.ascent, static_cast<int>(std::ceil(raw.ascent())));
        extent.descent = std::max(extent.descent, static_cast<int>(std::ceil(raw.descent())));
        // Marks stacked above or below a letter may reach past the font's own ascent and descent.
        for (quint32 glyph : run.glyphIndexes()) {
            const QRectF bounds = raw.boundingRect(glyph);
            extent.ascent = std::max(extent.ascent, static_cast<int>(std::ceil(-bounds.top())) + 1);
            extent.descent = std::max(extent.descent, static_cast<int>(std::ceil(bounds.bottom())) + 1);
        }
    }
    return extent;
}

// What a word measures in a font: its advance and its vertical extent.
struct Measured
{
    int width = 0;
    Extent extent;
};

struct KeptFont
{
    QStringList families;
    QFont font;
    // The words measured in it: a word is measured to order the words, to size its probe and to
    // place it on the probe and on the canvas, each time at the same size.
    QHash<QString, Measured> measured;
};

// Enough for every word of a run at its sizes; past it a font's measures start afresh.
constexpr qsizetype kMostMeasuredWords = 4096;

// As many as the platform's font cache holds before it drops engines; past it the shelf starts
// afresh.
constexpr qsizetype kMostKeptFonts = 256;

QFont MakeWordFont(const FontKey& key)
{
    QFont qfont(key.face);
    qfont.setPixelSize(key.pixelSize);
    qfont.setWeight(key.bold ? QFont::ExtraBold : QFont::Normal);
    qfont.setItalic(key.italic);
    qfont.setKerning(true);
    qfont.setStyleStrategy(key.antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    AddFallbackFamilies(qfont);
    return qfont;
}

} // namespace

namespace {

// The shelf's font for a raster font and style, made when it is not there yet. The reference holds
// until the next font is asked for.
KeptFont& Kept(const RasterFont& font, const WordStyle& style)
{
    thread_local QHash<FontKey, KeptFont> kept;
    const FontKey key{font.face, std::max(1, PointsToPixels(font.sizePoints)), style.bold, style.italic,
                      style.antialias};
    // The fallback list changes when fonts are added or removed; a font made with another list
    // is made again.
    const QStringList families = FamiliesWithFallbacks(key.face, key.bold, key.italic);
    if (const auto it = kept.find(key); it != kept.end() && it->families == families)
        return *it;
    if (kept.size() >= kMostKeptFonts)
        kept.clear();
    return *kept.insert(key, {families, MakeWordFont(key), {}});
}

Measured Measure(KeptFont& kept, const QString& text)
{
    if (const auto it = kept.measured.constFind(text); it != kept.measured.constEnd())
        return *it;
    const QFontMetrics metrics(kept.font);
    const Measured measured{metrics.horizontalAdvance(text), VerticalExtent(kept.font, text)};
    if (kept.measured.size() >= kMostMeasuredWords)
        kept.measured.clear();
    kept.measured.insert(text, measured);
    return measured;
}

} // namespace

QFont WordFont(const RasterFont& font, const WordStyle& style)
{
    return Kept(font, style).font;
}

QSize MeasureWord(const RasterFont& font, const WordStyle& style, const QString& text)
{
    const Measured measured = Measure(Kept(font, style), text);
    return {measured.width, measured.extent.ascent + measured.extent.descent};
}

WordPlacement PlaceWord(const RasterFont& font, const WordStyle& style, const QString& text, int tenths,
                        float x, float y)
{
    WordPlacement placement;
    KeptFont& kept = Kept(font, style);
    placement.font = kept.font;
    const Measured measured = Measure(kept, text);
    placement.width = measured.width;
    placement.height = measured.extent.ascent + measured.extent.descent;
    placement.ascent = measured.extent.ascent;
    const double theta = tenths / 1800.0 * M_PI;
    const double w = placement.width;
    const double h = placement.height;
    const double originX = x - (w / 2.0 * std::cos(theta) - h / 2.0 * std::sin(theta));
    const double originY = y - (w / 2.0 * std::sin(theta) + h / 2.0 * std::cos(theta));
    placement.originX = RoundHalfEven(originX);
    placement.originY = RoundHalfEven(originY);
    return placement;
}

void DrawWord(Raster& target, const QString& text, float angleTenths, float x, float y,
              const WordStyle& style)
{
    if (text.isEmpty() || target.IsEmpty())
        return;
    // Fonts turn in whole tenths of a degree; the box is centred for the angle the font gets.
    int tenths = RoundHalfEven(angleTenths);
    // The plain path never draws exactly on an axis: 0, 900, 1800 … tenths move by one tenth.
    if (!style.antialias && tenths % 900 == 0)
        tenths += 1;
    const WordPlacement placement = PlaceWord(target.font, style, text, tenths, x, y);

    // An opaque picture holds the same bytes in the premultiplied form, and the painter blends on
    // that form without converting each span to it and back: the same pixels in about half the
    // time. The ink is opaque, so the picture stays opaque.
    QImage& image = target.Image();
    const bool opaque = image.format() == QImage::Format_ARGB32 && target.IsOpaque();
    QImage premultiplied;
    QPaintDevice* device = &image;
    if (opaque) {
        uchar* bits = image.bits();
        // A shared picture is copied on its first write; without the memory for the copy the
        // run's protected block reports the lack of memory.
        if (!bits)
            throw std::bad_alloc();
        premultiplied = QImage(bits, image.width(), image.height(), image.bytesPerLine(),
                               QImage::Format_ARGB32_Premultiplied);
        device = &premultiplied;
    }
    {
        QPainter painter(device);
        painter.setRenderHint(QPainter::TextAntialiasing, style.antialias);
        painter.setRenderHint(QPainter::Antialiasing, style.antialias);
        painter.setFont(placement.font);
        painter.setPen(QColor(PackedRed(target.font.color), PackedGreen(target.font.color),
                              PackedBlue(target.font.color)));
        painter.translate(placement.originX, placement.originY);
        painter.rotate(tenths / 10.0);
        painter.drawText(QPointF(0, placement.ascent), text);
    }
    if (opaque)
        target.NoteOpaque();
}
