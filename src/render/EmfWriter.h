#pragma once
// A small enhanced-metafile writer: a header, a filled background rectangle, text records in
// their own fonts turned by an escapement, and the end record. Logical units are the glossel's
// pixels, on a reference device of 96 pixels per inch.

#include "base/Colors.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QString>
#include <QVector>

#include <cstdint>

// One piece of text as the metafile holds it.
struct EmfText
{
    QString face;
    int pixelHeight = 0; // character height in pixels (written negative)
    int weight = 0;      // 0 leaves the weight to the font matcher
    bool italic = false;
    int escapementTenths = 0; // counter-clockwise, tenths of a degree
    PackedColor color = 0;    // red + 256 * green + 65536 * blue
    int x = 0;                // the text's top-left origin
    int y = 0;
    QString text;
    QVector<int> advances; // one per UTF-16 unit: the pen's move after it, in pixels
    int boxWidth = 0;      // unrotated box, for the record's bounds
    int boxHeight = 0;
};

class EmfWriter
{
public:
    EmfWriter(int width, int height, const QString& description);

    void FillBackground(PackedColor color);
    void Text(const EmfText& text);
    // A filled outline (a word's glyphs, for scripts whose letters join or reorder), in pixels,
    // filled by the non-zero rule.
    void FillPath(const QPainterPath& path, PackedColor color);
    // A picture (colour emoji), opaque, at its place in pixels.
    void Picture(QPoint at, const QImage& picture);
    // The finished file: the end record added and the header's totals filled in.
    [[nodiscard]] QByteArray Finish();

    // Record types written.
    static constexpr std::uint32_t kHeader = 1;
    static constexpr std::uint32_t kEof = 14;
    static constexpr std::uint32_t kSetBkMode = 18;
    static constexpr std::uint32_t kSetTextAlign = 22;
    static constexpr std::uint32_t kSetTextColor = 24;
    static constexpr std::uint32_t kSelectObject = 37;
    static constexpr std::uint32_t kCreateBrushIndirect = 39;
    static constexpr std::uint32_t kDeleteObject = 40;
    static constexpr std::uint32_t kRectangle = 43;
    static constexpr std::uint32_t kExtCreateFontIndirectW = 82;
    static constexpr std::uint32_t kExtTextOutW = 84;
    static constexpr std::uint32_t kPolyBezierTo = 5;
    static constexpr std::uint32_t kSetPolyFillMode = 19;
    static constexpr std::uint32_t kMoveToEx = 27;
    static constexpr std::uint32_t kLineTo = 54;
    static constexpr std::uint32_t kBeginPath = 59;
    static constexpr std::uint32_t kEndPath = 60;
    static constexpr std::uint32_t kCloseFigure = 61;
    static constexpr std::uint32_t kFillPath = 62;
    static constexpr std::uint32_t kStretchDiBits = 81;

private:
    void Record(std::uint32_t type, const QByteArray& body);
    void SelectSolidBrush(PackedColor color);

    int width;
    int height;
    QByteArray records;
    std::uint32_t recordCount = 0;
    QString description;
};
