/*
 * Builds an enhanced metafile in memory, record by record. The constructor and the drawing calls
 * append finished records to one shared byte array and count them; Finish adds the end record and
 * puts a header in front whose totals depend on what was written before. Records play back in
 * order, so a later call paints over an earlier one and the background has to be filled first.
 * Fonts and brushes are made, selected, swapped for a stock object and deleted within the call
 * that uses them, which is why two handle slots serve any number of calls.
 */
#include "EmfWriter.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t kSignature = 0x464D4520u; // " EMF"
// Stock objects have the top bit set and exist in the player already, so they are not created,
// deleted or counted in the handle table.
constexpr std::uint32_t kStockWhiteBrush = 0x80000000u;
constexpr std::uint32_t kStockNullPen = 0x80000008u;
constexpr std::uint32_t kStockSystemFont = 0x8000000Du;
constexpr std::uint32_t kFontHandle = 1;
constexpr std::uint32_t kBrushHandle = 2;
constexpr std::uint16_t kHandleCount = 3; // the table's slot 0 is the metafile itself
constexpr int kHeaderSize = 108;
// The reference device: 4800 x 4800 pixels on 1270 x 1270 millimetres, 96 pixels per inch.
constexpr int kDevicePixels = 4800;
constexpr int kDeviceMillimetres = 1270;

void U32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void I32(QByteArray& out, int value)
{
    U32(out, static_cast<std::uint32_t>(value));
}

void U16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void F32(QByteArray& out, float value)
{
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    U32(out, bits);
}

void Rect(QByteArray& out, int left, int top, int right, int bottom)
{
    I32(out, left);
    I32(out, top);
    I32(out, right);
    I32(out, bottom);
}

// UTF-16 little-endian in a field of a fixed number of units, zero-filled and always ended.
void FixedUtf16(QByteArray& out, const QString& text, int units)
{
    const QString cut = text.left(units - 1);
    for (int i = 0; i < units; ++i)
        U16(out, i < cut.size() ? cut.at(i).unicode() : 0);
}

void PadTo4(QByteArray& out)
{
    while (out.size() % 4 != 0)
        out.append('\0');
}

QByteArray Handle(std::uint32_t handle)
{
    QByteArray body;
    U32(body, handle);
    return body;
}

} // namespace

// A size below 1 is raised to 1, which keeps the header's inclusive bounds (width - 1, height - 1)
// from going negative. Both records here set state that no later call changes, so they hold for
// the whole drawing.
EmfWriter::EmfWriter(int w, int h, const QString& text)
    : width(std::max(1, w)), height(std::max(1, h)), description(text)
{
    QByteArray mode;
    U32(mode, 1); // TRANSPARENT: the text leaves the background as it was
    Record(kSetBkMode, mode);
    QByteArray align;
    U32(align, 0); // TA_LEFT | TA_TOP | TA_NOUPDATECP: the origin is the box's top-left
    Record(kSetTextAlign, align);
}

// The stored size includes the eight bytes of type and size: a four-byte handle makes a record of
// 12. A player steps from record to record by this size, and it must be a multiple of 4, so
// callers hand over bodies already padded.
void EmfWriter::Record(std::uint32_t type, const QByteArray& body)
{
    U32(records, type);
    U32(records, static_cast<std::uint32_t>(8 + body.size()));
    records.append(body);
    ++recordCount;
}

// Leaves the brush selected; the caller must select a stock brush and delete kBrushHandle when
// done, or the next call would create a second object in an occupied slot.
void EmfWriter::SelectSolidBrush(PackedColor color)
{
    // A solid brush of the colour, and no pen: what a fill draws with.
    QByteArray brush;
    U32(brush, kBrushHandle);
    U32(brush, 0); // BS_SOLID
    U32(brush, color & 0xFFFFFFu);
    U32(brush, 0);
    Record(kCreateBrushIndirect, brush);
    Record(kSelectObject, Handle(kBrushHandle));
    Record(kSelectObject, Handle(kStockNullPen));
}

void EmfWriter::FillBackground(PackedColor color)
{
    SelectSolidBrush(color);
    QByteArray box;
    Rect(box, 0, 0, width, height);
    Record(kRectangle, box);
    // A selected object must not be deleted, so a stock brush takes its place first.
    Record(kSelectObject, Handle(kStockWhiteBrush));
    Record(kDeleteObject, Handle(kBrushHandle));
}

void EmfWriter::Text(const EmfText& t)
{
    if (t.text.isEmpty())
        return;
    // The font: a logical font record followed by the (empty) full name, style and panose fields.
    QByteArray font;
    U32(font, kFontHandle);
    // A negative height asks for the height of the characters, a positive one for the whole line
    // cell; the abs gives the same result for either sign of input.
    I32(font, -std::abs(t.pixelHeight));
    I32(font, 0);
    // Escapement turns the line and orientation the single characters; compatible graphics mode
    // needs the two equal.
    I32(font, t.escapementTenths);
    I32(font, t.escapementTenths);
    I32(font, t.weight);
    font.append(static_cast<char>(t.italic ? 1 : 0));
    font.append('\0'); // underline
    font.append('\0'); // strike-out
    font.append('\1'); // DEFAULT_CHARSET
    font.append('\0'); // OUT_DEFAULT_PRECIS
    font.append('\0'); // CLIP_DEFAULT_PRECIS
    font.append('\0'); // DEFAULT_QUALITY
    font.append('\0'); // DEFAULT_PITCH | FF_DONTCARE
    FixedUtf16(font, t.face, 32);
    FixedUtf16(font, QString(), 64); // full name
    FixedUtf16(font, QString(), 32); // style
    for (int i = 0; i < 6; ++i)      // version, style size, match, reserved, vendor, culture
        U32(font, 0);
    font.append(QByteArray(12, '\0')); // panose and padding
    Record(kExtCreateFontIndirectW, font);
    Record(kSelectObject, Handle(kFontHandle));
    QByteArray colour;
    U32(colour, t.color & 0xFFFFFFu);
    Record(kSetTextColor, colour);

    // Bounds of the turned box, in pixels.
    const double theta = -t.escapementTenths / 1800.0 * M_PI;
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    // y grows downwards here while the escapement turns counter-clockwise, hence the negated
    // angle. For 900 tenths, a box of 100 x 20 at (50, 200) has its other corners at (50, 100),
    // (70, 200) and (70, 100), so the bounds run from (50, 100) to (70, 200).
    double minX = t.x, maxX = t.x, minY = t.y, maxY = t.y;
    for (const auto& [u, v] :
         {std::pair{t.boxWidth, 0}, std::pair{0, t.boxHeight}, std::pair{t.boxWidth, t.boxHeight}}) {
        const double px = t.x + u * cosT - v * sinT;
        const double py = t.y + u * sinT + v * cosT;
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }

    const int units = static_cast<int>(t.text.size());
    constexpr int kFixed = 76; // record header, bounds, graphics mode, scales and the text header
    QByteArray chars;
    for (const QChar ch : t.text)
        U16(chars, ch.unicode());
    // The advances behind the string must start on a four-byte boundary: 3 units take 6 bytes, are
    // padded to 8, and put the advances at 76 + 8 = 84.
    PadTo4(chars);
    QByteArray out;
    Rect(out, static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
         static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)));
    U32(out, 1); // GM_COMPATIBLE
    F32(out, 0.0f);
    F32(out, 0.0f);
    I32(out, t.x);
    I32(out, t.y);
    U32(out, static_cast<std::uint32_t>(units));
    U32(out, kFixed); // the string follows at once
    U32(out, 0);      // no options
    Rect(out, 0, 0, -1, -1);
    U32(out, static_cast<std::uint32_t>(kFixed + chars.size()));
    out.append(chars);
    // The record needs an advance for each unit, so a short list is filled up with zeros and a
    // surplus is ignored.
    for (int i = 0; i < units; ++i)
        I32(out, i < t.advances.size() ? t.advances[i] : 0);
    Record(kExtTextOutW, out);

    Record(kSelectObject, Handle(kStockSystemFont));
    Record(kDeleteObject, Handle(kFontHandle));
}

void EmfWriter::FillPath(const QPainterPath& path, PackedColor color)
{
    if (path.isEmpty())
        return;
    SelectSolidBrush(color);
    QByteArray mode;
    U32(mode, 2); // WINDING, as glyph outlines are filled
    Record(kSetPolyFillMode, mode);
    Record(kBeginPath, {});
    const auto point = [](QByteArray& out, QPointF p) {
        I32(out, static_cast<int>(std::lround(p.x())));
        I32(out, static_cast<int>(std::lround(p.y())));
    };
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (open)
                Record(kCloseFigure, {});
            QByteArray body;
            point(body, e);
            Record(kMoveToEx, body);
            open = true;
        } else if (e.isLineTo()) {
            QByteArray body;
            point(body, e);
            Record(kLineTo, body);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A curve occupies three elements, its two control points and its end; the start is
            // the current point, which the record leaves implied.
            const QPointF c1 = path.elementAt(i);
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            QByteArray body;
            const QRectF box = QRectF(c1, c2).normalized().united(QRectF(end, end));
            Rect(body, static_cast<int>(std::floor(box.left())), static_cast<int>(std::floor(box.top())),
                 static_cast<int>(std::ceil(box.right())), static_cast<int>(std::ceil(box.bottom())));
            U32(body, 3);
            point(body, c1);
            point(body, c2);
            point(body, end);
            Record(kPolyBezierTo, body);
            i += 2;
        }
    }
    if (open)
        Record(kCloseFigure, {});
    Record(kEndPath, {});
    const QRect bounds = path.boundingRect().toAlignedRect();
    QByteArray fill;
    Rect(fill, bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
    Record(kFillPath, fill);
    Record(kSelectObject, Handle(kStockWhiteBrush));
    Record(kDeleteObject, Handle(kBrushHandle));
}

void EmfWriter::Picture(QPoint at, const QImage& picture)
{
    if (picture.isNull())
        return;
    // Four bytes to a pixel make a row w * 4 bytes long, already a multiple of 4, so the bitmap
    // needs no row padding.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray bits;
    bits.reserve(w * h * 4);
    for (int y = h - 1; y >= 0; --y) // a bottom-up picture
        bits.append(reinterpret_cast<const char*>(image.constScanLine(y)), w * 4);
    constexpr int kFixed = 80;
    constexpr int kInfo = 40;
    QByteArray body;
    Rect(body, at.x(), at.y(), at.x() + w - 1, at.y() + h - 1);
    I32(body, at.x());
    I32(body, at.y());
    I32(body, 0);
    I32(body, 0);
    I32(body, w);
    I32(body, h);
    U32(body, kFixed);
    U32(body, kInfo);
    // The pixels start 80 + 40 = 120 bytes from the start of the record, right behind the bitmap
    // header.
    U32(body, kFixed + kInfo);
    U32(body, static_cast<std::uint32_t>(bits.size()));
    U32(body, 0);           // DIB_RGB_COLORS
    U32(body, 0x00CC0020u); // SRCCOPY
    I32(body, w);
    I32(body, h);
    U32(body, kInfo); // the picture's header: size, width, height, planes and depth, no compression
    I32(body, w);
    I32(body, h);
    U16(body, 1);
    U16(body, 32);
    U32(body, 0);
    U32(body, static_cast<std::uint32_t>(bits.size()));
    I32(body, 3780); // 96 pixels per inch, in pixels per metre
    I32(body, 3780);
    U32(body, 0);
    U32(body, 0);
    body.append(bits);
    Record(kStretchDiBits, body);
}

// Works on copies and leaves the collected records as they are, so calling it twice gives the same
// bytes.
QByteArray EmfWriter::Finish()
{
    QByteArray describe;
    for (const QChar ch : description)
        U16(describe, ch.unicode());
    U16(describe, 0);
    U16(describe, 0);
    // Counted with both ending zeros but before padding: 5 characters give 7 units, 14 bytes
    // padded to 16, and a header of 108 + 16 = 124.
    const int describeUnits = static_cast<int>(describe.size() / 2);
    PadTo4(describe);

    QByteArray end;
    U32(end, 0);  // no palette entries
    U32(end, 16); // where they would start
    // 8 bytes of type and size plus these 12: a reader can find the start of the end record from
    // the file's last four bytes.
    U32(end, 20); // the size of this record
    QByteArray body = records;
    U32(body, kEof);
    U32(body, 8 + static_cast<std::uint32_t>(end.size()));
    body.append(end);

    const std::uint32_t headerSize = kHeaderSize + static_cast<std::uint32_t>(describe.size());
    const std::uint32_t total = headerSize + static_cast<std::uint32_t>(body.size());
    QByteArray header;
    U32(header, kHeader);
    U32(header, headerSize);
    // Both rectangles include their last row and column, so 96 pixels are written as 0 to 95 and
    // their frame as 0 to 2539.
    Rect(header, 0, 0, width - 1, height - 1);
    // The frame in hundredths of a millimetre at 96 pixels per inch.
    Rect(header, 0, 0, static_cast<int>(std::lround(width * 2540.0 / 96.0)) - 1,
         static_cast<int>(std::lround(height * 2540.0 / 96.0)) - 1);
    U32(header, kSignature);
    U32(header, 0x00010000u);
    U32(header, total);
    U32(header, recordCount + 2); // with the header and the end record
    U16(header, kHandleCount);
    U16(header, 0);
    U32(header, static_cast<std::uint32_t>(describeUnits));
    U32(header, kHeaderSize);
    U32(header, 0); // palette entries
    I32(header, kDevicePixels);
    I32(header, kDevicePixels);
    I32(header, kDeviceMillimetres);
    I32(header, kDeviceMillimetres);
    U32(header, 0); // no pixel format
    U32(header, 0);
    U32(header, 0); // no OpenGL
    U32(header, kDeviceMillimetres * 1000u);
    U32(header, kDeviceMillimetres * 1000u);
    header.append(describe);
    return header + body;
}
