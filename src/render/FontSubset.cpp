/*
 * Puts a smaller font file together from the tables Qt hands out. SubsetFont copies the tables it
 * keeps, writes a new character map and, for TrueType outlines, follows composite glyphs to their
 * components before it rewrites the outline and location tables; FontFile then lays the tables out
 * behind a directory. Glyph numbers stay as they are, which is why metrics and layout tables can
 * be copied without change. The read helpers give 0 and SetU16 does nothing beyond the end of the
 * data.
 */
#include "FontSubset.h"

#include <QtEndian>

#include <algorithm>
#include <map>
#include <vector>

namespace {

quint16 U16At(const QByteArray& data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}

quint32 U32At(const QByteArray& data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}

void PutU16(QByteArray& out, quint32 value)
{
    char bytes[2];
    qToBigEndian(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}

void PutU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void SetU16(QByteArray& data, qsizetype at, quint32 value)
{
    if (at + 2 <= data.size())
        qToBigEndian(static_cast<quint16>(value), data.data() + at);
}

quint32 Checksum(const QByteArray& table)
{
    quint32 sum = 0;
    QByteArray padded = table;
    while (padded.size() % 4)
        padded.append('\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += U32At(padded, i);
    return sum;
}

// The components a composite glyph is built of.
void AddComponents(const QByteArray& glyph, QSet<quint32>& into, std::vector<quint32>& todo)
{
    // A negative contour count marks a composite; the ten bytes are that count and the bounding
    // box.
    if (glyph.size() < 10 || static_cast<qint16>(U16At(glyph, 0)) >= 0)
        return;
    qsizetype at = 10;
    for (;;) {
        if (at + 4 > glyph.size())
            return;
        const quint16 flags = U16At(glyph, at);
        const quint16 component = U16At(glyph, at + 2);
        // The set admits a component once, which also ends the search when composites refer to
        // each other in a circle.
        if (!into.contains(component)) {
            into.insert(component);
            todo.push_back(component);
        }
        at += 4 + ((flags & 0x0001) ? 4 : 2); // arguments are words or bytes
        if (flags & 0x0008)
            at += 2; // a scale
        else if (flags & 0x0040)
            at += 4; // x and y scales
        else if (flags & 0x0080)
            at += 8; // a two by two matrix
        if (!(flags & 0x0020))
            return; // no more components
    }
}

// A character map of the characters given: a format 4 table for those of the first plane and a
// format 12 table for all.
QByteArray CharacterMap(const QRawFont& font, const QSet<char32_t>& characters)
{
    std::map<char32_t, quint32> map;
    for (const char32_t c : characters) {
        const QString text = QString::fromUcs4(&c, 1);
        const QList<quint32> glyphs = font.glyphIndexesForString(text);
        // Characters without a glyph of their own (glyph 0) or needing several are left out, since
        // a map entry names one glyph.
        if (glyphs.size() == 1 && glyphs[0] != 0)
            map[c] = glyphs[0];
    }
    QByteArray format4;
    {
        std::vector<std::pair<char32_t, quint32>> bmp;
        for (const auto& entry : map)
            if (entry.first < 0xFFFF)
                bmp.push_back(entry);
        const quint32 segments = static_cast<quint32>(bmp.size()) + 1;
        // The largest power of two within the segment count, for a reader's binary search: 4
        // characters make 5 segments, so power is 4, log is 2, and the three fields are 8, 2 and
        // 2.
        quint32 power = 1;
        quint32 log = 0;
        while (power * 2 <= segments) {
            power *= 2;
            ++log;
        }
        PutU16(format4, 4);
        PutU16(format4, 16 + segments * 8);
        PutU16(format4, 0);
        PutU16(format4, segments * 2);
        PutU16(format4, power * 2);
        PutU16(format4, log);
        PutU16(format4, segments * 2 - power * 2);
        for (const auto& [c, g] : bmp)
            PutU16(format4, c); // end codes
        PutU16(format4, 0xFFFF);
        PutU16(format4, 0);
        for (const auto& [c, g] : bmp)
            PutU16(format4, c); // start codes
        PutU16(format4, 0xFFFF);
        // A reader adds the delta to the character modulo 65536: 'A' (65) on glyph 36 gets 0xFFE3,
        // and 65 + 65507 wraps to 36.
        for (const auto& [c, g] : bmp)
            PutU16(format4, (g - c) & 0xFFFF); // deltas
        PutU16(format4, 1);
        for (quint32 i = 0; i < segments; ++i)
            PutU16(format4, 0); // no range offsets
    }
    QByteArray format12;
    PutU16(format12, 12);
    PutU16(format12, 0);
    PutU32(format12, 16 + static_cast<quint32>(map.size()) * 12);
    PutU32(format12, 0);
    PutU32(format12, static_cast<quint32>(map.size()));
    for (const auto& [c, g] : map) {
        PutU32(format12, c);
        PutU32(format12, c);
        PutU32(format12, g);
    }
    QByteArray cmap;
    PutU16(cmap, 0);
    PutU16(cmap, 2);
    PutU16(cmap, 3);
    PutU16(cmap, 1);
    PutU32(cmap, 4 + 2 * 8);
    PutU16(cmap, 3);
    PutU16(cmap, 10);
    PutU32(cmap, 4 + 2 * 8 + static_cast<quint32>(format4.size()));
    return cmap + format4 + format12;
}

// The map's order puts the tags in ascending order, as the directory must list them; a tag has to
// be exactly four bytes. Ten tables give a first offset of 12 + 16 * 10 = 172.
QByteArray FontFile(const std::map<QByteArray, QByteArray>& tables, quint32 version)
{
    const quint16 count = static_cast<quint16>(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    while (power * 2 <= count) {
        power = static_cast<quint16>(power * 2);
        ++log;
    }
    QByteArray header;
    PutU32(header, version);
    PutU16(header, count);
    PutU16(header, power * 16u);
    PutU16(header, log);
    PutU16(header, count * 16u - power * 16u);
    QByteArray body;
    quint32 offset = 12 + 16u * count;
    for (const auto& [tag, data] : tables) {
        header.append(tag);
        PutU32(header, Checksum(data));
        PutU32(header, offset);
        // The true length goes into the directory, while the offset moves on by the padded one.
        PutU32(header, static_cast<quint32>(data.size()));
        QByteArray padded = data;
        while (padded.size() % 4)
            padded.append('\0');
        body += padded;
        offset += static_cast<quint32>(padded.size());
    }
    return header + body;
}

} // namespace

QByteArray SubsetFont(const QRawFont& font, const QSet<quint32>& used, const QSet<char32_t>& characters)
{
    static const char* const kKept[] = {"OS/2", "cvt ", "fpgm", "prep", "gasp", "hhea", "hmtx", "maxp",
                                        "name", "GDEF", "GSUB", "GPOS", "kern", "vhea", "vmtx"};
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : kKept) {
        const QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            tables[QByteArray(tag)] = data;
    }
    QByteArray head = font.fontTable("head");
    if (head.size() < 54 || !tables.count("maxp") || !tables.count("hmtx"))
        return {};
    SetU16(head, 8, 0); // the whole-file checksum is not kept up
    SetU16(head, 10, 0);
    // The first 32 bytes are the fixed part; version 3 says that no name list follows, so the rest
    // can be dropped.
    QByteArray post = font.fontTable("post").left(32);
    if (post.size() == 32) {
        qToBigEndian<quint32>(0x00030000u, post.data()); // no glyph names
        tables["post"] = post;
    }
    tables["cmap"] = CharacterMap(font, characters);

    const QByteArray cff = font.fontTable("CFF ");
    if (!cff.isEmpty()) {
        tables["CFF "] = cff;
        tables["head"] = head;
        return FontFile(tables, 0x4F54544Fu); // "OTTO"
    }
    const QByteArray glyf = font.fontTable("glyf");
    const QByteArray loca = font.fontTable("loca");
    const quint32 glyphCount = U16At(tables["maxp"], 4);
    const bool longOffsets = U16At(head, 50) == 1;
    if (glyf.isEmpty() || loca.isEmpty() || glyphCount == 0)
        return {};
    const auto glyphData = [&](quint32 glyph) -> QByteArray {
        if (glyph >= glyphCount)
            return {};
        // Short offsets are stored halved. The entry after a glyph's own is its end, so equal
        // entries mean a glyph without an outline, such as a space.
        const quint32 from = longOffsets ? U32At(loca, glyph * 4) : U16At(loca, glyph * 2) * 2u;
        const quint32 to = longOffsets ? U32At(loca, glyph * 4 + 4) : U16At(loca, glyph * 2 + 2) * 2u;
        if (to <= from || to > static_cast<quint32>(glyf.size()))
            return {};
        return glyf.mid(from, to - from);
    };
    QSet<quint32> kept = used;
    kept.insert(0);
    std::vector<quint32> todo(kept.begin(), kept.end());
    // Composites can be built of composites: newly found components go through the same loop until
    // none is left.
    while (!todo.empty()) {
        const quint32 glyph = todo.back();
        todo.pop_back();
        AddComponents(glyphData(glyph), kept, todo);
    }
    QByteArray newGlyf;
    QByteArray newLoca;
    // A glyph left out gets an entry but no bytes. With glyph 0 of 98 bytes, 1 dropped and 2 of 50
    // bytes, the offsets are 0, 100, 100 and 152.
    for (quint32 g = 0; g < glyphCount; ++g) {
        PutU32(newLoca, static_cast<quint32>(newGlyf.size()));
        if (kept.contains(g)) {
            newGlyf += glyphData(g);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    PutU32(newLoca, static_cast<quint32>(newGlyf.size()));
    // The new offsets are four bytes wide whatever the old ones were, so head must say so before
    // it is copied into the tables.
    SetU16(head, 50, 1);
    tables["head"] = head;
    tables["glyf"] = newGlyf;
    tables["loca"] = newLoca;
    return FontFile(tables, 0x00010000u);
}
