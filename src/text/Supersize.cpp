#include "Supersize.h"

#include "base/Clock.h"
#include "base/FileErrors.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/RecentFiles.h"
#include "text/WordCounter.h"
#include "text/WordSort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <new>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// A surrogate without its partner becomes U+FFFD, as the text reader has it; encoded as it stands
// it would come out as "?" and make a word the reader never sees.
void ReplaceLoneSurrogates(QString& text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
}

// ---- The table of distinct words: open addressing over an arena of word bytes

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

std::uint64_t HashBytes(const char* p, std::size_t n)
{
    std::uint64_t h = static_cast<std::uint64_t>(n) * kMultiplier;
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * kMultiplier;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * kMultiplier;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return h;
}

// A zeroed array for the word table: large ones sit on huge pages where the system offers them, since
// the table is read at random and its look-ups would otherwise wait for the address translation as
// much as for the memory itself.
template <class T> class TableArray
{
public:
    explicit TableArray(std::size_t n) : count(n)
    {
        constexpr std::size_t kHugePage = std::size_t{2} << 20;
        const std::size_t bytes = n * sizeof(T);
        const std::size_t align = bytes >= kHugePage ? kHugePage : 64;
        const std::size_t rounded = (bytes + align - 1) / align * align;
        items = static_cast<T*>(std::aligned_alloc(align, rounded));
        if (!items)
            throw std::bad_alloc();
#ifdef __linux__
        if (bytes >= kHugePage)
            (void)madvise(items, rounded, MADV_HUGEPAGE);
#endif
        std::memset(static_cast<void*>(items), 0, rounded); // all zero: every slot empty
    }
    ~TableArray()
    {
        std::free(items);
    }
    TableArray(const TableArray&) = delete;
    TableArray& operator=(const TableArray&) = delete;
    void swap(TableArray& other) noexcept
    {
        std::swap(items, other.items);
        std::swap(count, other.count);
    }
    [[nodiscard]] std::size_t size() const
    {
        return count;
    }
    T& operator[](std::size_t i)
    {
        return items[i];
    }
    const T& operator[](std::size_t i) const
    {
        return items[i];
    }
    const T* begin() const
    {
        return items;
    }
    const T* end() const
    {
        return items + count;
    }

private:
    T* items = nullptr;
    std::size_t count = 0;
};

// The same hash for a word followed by at least 8 readable bytes: the last part is loaded whole and
// masked instead of copied byte by byte.
std::uint64_t HashPadded(const char* p, std::size_t n)
{
    std::uint64_t h = static_cast<std::uint64_t>(n) * kMultiplier;
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * kMultiplier;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        v &= (std::uint64_t{1} << (8 * n)) - 1;
        h = (h ^ v) * kMultiplier;
        h ^= h >> 29;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    h ^= h >> 32;
    return h;
}

// One slot per word holds its hash, count and length and, for a word of up to 16 bytes (nearly all
// of them), the word itself: a look-up of a known word touches one slot and nothing else. Longer
// words keep their bytes in an arena.
class WordTable
{
public:
    WordTable() : slots(std::size_t{1} << 15) {}

    void Add(const char* p, std::size_t n, std::uint64_t count = 1)
    {
        AddHashed(p, n, HashBytes(p, n), count);
    }

    // Asks for the slot a hash starts at to be brought into the cache ahead of its look-up.
    void Prefetch(std::uint64_t h) const
    {
        __builtin_prefetch(&slots[static_cast<std::size_t>(h) & (slots.size() - 1)]);
    }

    void AddHashed(const char* p, std::size_t n, std::uint64_t h, std::uint64_t count = 1)
    {
        const auto high = static_cast<std::uint32_t>(h >> 32);
        const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(n, 0xFFFFFFFFu));
        const std::size_t mask = slots.size() - 1;
        std::size_t i = static_cast<std::size_t>(h) & mask;
        for (;;) {
            Slot& slot = slots[i];
            if (slot.length == 0) {
                Fill(slot, high, p, n, count);
                if (++used * 2 > slots.size())
                    Grow();
                return;
            }
            if (slot.high == high && slot.length == length && Same(slot, p, n)) {
                slot.count += count;
                return;
            }
            i = (i + 1) & mask;
        }
    }

    void MergeInto(WordTable& other) const
    {
        for (const Slot& slot : slots)
            if (slot.length != 0)
                other.Add(Bytes(slot), slot.length, slot.count);
    }

    void TakeWords(std::vector<std::pair<std::string, std::uint64_t>>& out) const
    {
        out.reserve(out.size() + used);
        for (const Slot& slot : slots)
            if (slot.length != 0)
                out.emplace_back(std::string(Bytes(slot), slot.length), slot.count);
    }

private:
    static constexpr std::size_t kInline = 16;

    struct Slot
    {
        std::uint32_t high = 0;   // the hash's high half
        std::uint32_t length = 0; // 0: empty (a word is never empty)
        std::uint64_t count = 0;
        char bytes[kInline] = {}; // the word, or its offset in the arena when it is longer
    };

    [[nodiscard]] const char* Bytes(const Slot& slot) const
    {
        if (slot.length <= kInline)
            return slot.bytes;
        std::uint64_t offset;
        std::memcpy(&offset, slot.bytes, sizeof offset);
        return arena.data() + offset;
    }

    // A short word is compared as two masked 8-byte loads against the slot's zero-padded bytes; the
    // caller's word is followed by at least 16 readable bytes (the staging area's slack, or another
    // slot's inline bytes).
    [[nodiscard]] bool Same(const Slot& slot, const char* p, std::size_t n) const
    {
        if (n > kInline)
            return std::memcmp(Bytes(slot), p, n) == 0;
        std::uint64_t a0, a1, s0, s1;
        std::memcpy(&a0, p, 8);
        std::memcpy(&a1, p + 8, 8);
        std::memcpy(&s0, slot.bytes, 8);
        std::memcpy(&s1, slot.bytes + 8, 8);
        const std::uint64_t m0 = n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
        const std::uint64_t m1 = n >= 16  ? ~std::uint64_t{0}
                                 : n <= 8 ? 0
                                          : (std::uint64_t{1} << (8 * (n - 8))) - 1;
        return (a0 & m0) == s0 && (a1 & m1) == s1;
    }

    void Fill(Slot& slot, std::uint32_t high, const char* p, std::size_t n, std::uint64_t count)
    {
        slot.high = high;
        slot.length = static_cast<std::uint32_t>(n);
        slot.count = count;
        if (n <= kInline) {
            std::memcpy(slot.bytes, p, n);
        } else {
            const std::uint64_t offset = arena.size();
            arena.append(p, n);
            std::memcpy(slot.bytes, &offset, sizeof offset);
        }
    }

    void Grow()
    {
        TableArray<Slot> old(slots.size() * 2);
        old.swap(slots);
        const std::size_t mask = slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.length == 0)
                continue;
            const std::uint64_t h = HashBytes(Bytes(slot), slot.length);
            std::size_t i = static_cast<std::size_t>(h) & mask;
            while (slots[i].length != 0)
                i = (i + 1) & mask;
            slots[i] = slot;
        }
    }

    TableArray<Slot> slots;
    std::string arena;
    std::size_t used = 0;
};

// ---- Cutting UTF-8 text into words

// What a byte does: part of a word, a word's end (space, CR, LF), deleted, or the first byte of a
// character beyond ASCII that may be in the set of deleted characters.
enum ByteClass : unsigned char
{
    kWordByte,
    kSeparator,
    kDeleted,
    kWideCharacter,
};

struct CharacterSet
{
    ByteClass classes[256];
    char lower[256];
    std::vector<char32_t> wide; // sorted; the deleted characters beyond ASCII
    bool plainLetters = true;   // A to Z and a to z are all word bytes (none of them is deleted)

    explicit CharacterSet(const QString& characters)
    {
        for (int b = 0; b < 256; ++b) {
            classes[b] = kWordByte;
            lower[b] = static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
        }
        for (char32_t code : characters.toUcs4()) {
            if (code < 0x80)
                classes[code] = kDeleted;
            else
                wide.push_back(code);
        }
        // Lines end at CR and LF before anything is deleted; a space is a word's end unless it is
        // itself among the deleted characters.
        classes[static_cast<unsigned char>('\r')] = kSeparator;
        classes[static_cast<unsigned char>('\n')] = kSeparator;
        if (classes[static_cast<unsigned char>(' ')] != kDeleted)
            classes[static_cast<unsigned char>(' ')] = kSeparator;
        std::sort(wide.begin(), wide.end());
        for (int b = 'A'; b <= 'z'; ++b)
            if ((b <= 'Z' || b >= 'a') && classes[b] != kWordByte)
                plainLetters = false;
        if (!wide.empty())
            for (int b = 0x80; b < 256; ++b)
                classes[b] = kWideCharacter;
    }
};

// Words are gathered in batches and looked up a few words behind their hashing, each slot asked
// for ahead of time, so that the table's cache misses overlap instead of following one another.
class Tokenizer
{
public:
    Tokenizer(const CharacterSet& characterSet, WordTable& wordTable) : set(characterSet), table(wordTable)
    {
        staging.resize(kStagingBytes + 2 * kSlack);
    }

    // Complete UTF-8 characters only: a chunk never ends inside one.
    void Feed(const unsigned char* p, const unsigned char* end)
    {
        const ByteClass* classes = set.classes;
        const char* lower = set.lower;
        const bool letters = set.plainLetters;
        std::size_t n = length;
        char* w = staging.data() + used;
        std::size_t room = Room();
        while (p < end) {
            // Most bytes are the letters of a word: they are lower-cased in one tight loop for as
            // long as the staging area has room, without a look at anything else.
            if (room - n < 32) {
                Grow();
                w = staging.data() + used;
                room = Room();
            }
            const std::size_t fits = room - n - 16;
            const unsigned char* stop = static_cast<std::size_t>(end - p) > fits ? p + fits : end;
            while (p < stop) {
                if (letters && stop - p >= 8) {
                    // Eight bytes at a time: how many of them, from the first, are ASCII letters;
                    // those go over lower-cased at once (the bytes after them are overwritten later).
                    std::uint64_t x;
                    std::memcpy(&x, p, 8);
                    const std::uint64_t z = (x | 0x2020202020202020ULL) & 0x7F7F7F7F7F7F7F7FULL;
                    const std::uint64_t isLetter = (z + 0x1F1F1F1F1F1F1F1FULL) &
                                                   ~(z + 0x0505050505050505ULL) & ~x & 0x8080808080808080ULL;
                    const std::uint64_t other = ~isLetter & 0x8080808080808080ULL;
                    const std::size_t k =
                        other == 0 ? 8 : static_cast<std::size_t>(__builtin_ctzll(other)) >> 3;
                    std::memcpy(w + n, &z, 8);
                    n += k;
                    p += k;
                    if (k != 0)
                        continue;
                }
                if (classes[*p] != kWordByte)
                    break;
                w[n++] = lower[*p++];
            }
            if (p == stop)
                continue;
            const unsigned char b = *p;
            switch (classes[b]) {
            case kWordByte:
                break;
            case kSeparator:
                if (n != 0) {
                    length = n;
                    EndWord();
                    n = 0;
                    w = staging.data() + used;
                    room = Room();
                }
                ++p;
                break;
            case kDeleted:
                ++p;
                break;
            case kWideCharacter: {
                // There is room for the four bytes of one character: the loop above left it.
                const int size = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
                char32_t code = size == 1   ? b
                                : size == 2 ? (b & 0x1Fu)
                                : size == 3 ? (b & 0x0Fu)
                                            : (b & 0x07u);
                for (int k = 1; k < size && p + k < end; ++k)
                    code = (code << 6) | (p[k] & 0x3Fu);
                if (!std::binary_search(set.wide.begin(), set.wide.end(), code))
                    for (int k = 0; k < size && p + k < end; ++k)
                        w[n++] = static_cast<char>(p[k]);
                p += size;
                break;
            }
            }
        }
        length = n;
    }

    void Finish()
    {
        if (length != 0)
            EndWord();
        Flush();
    }

private:
    static constexpr std::size_t kStagingBytes = 1 << 16;
    static constexpr std::size_t kBatch = 512;
    static constexpr std::size_t kAhead = 8;

    struct Pending
    {
        std::uint64_t hash;
        std::size_t offset;
        std::size_t length;
    };

    // The word being gathered at staging[used] has ended.
    void EndWord()
    {
        const std::uint64_t h = HashPadded(staging.data() + used, length);
        batch[count++] = {h, used, length};
        used += length;
        length = 0;
        if (count == kBatch || used > kStagingBytes)
            Flush();
    }

    void Flush()
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count)
                table.Prefetch(batch[i + kAhead].hash);
            table.AddHashed(staging.data() + batch[i].offset, batch[i].length, batch[i].hash);
        }
        count = 0;
        used = 0;
    }

    // A word longer than the room left: the staging area grows (the word stays where it is).
    void Grow() { staging.resize(staging.size() * 2); }
    // The bytes a word may still take; past them lies the slack that the wide loads read into.
    [[nodiscard]] std::size_t Room() const { return staging.size() - kSlack - used; }
    static constexpr std::size_t kSlack = 64;

    const CharacterSet& set;
    WordTable& table;
    std::vector<char> staging;
    std::size_t used = 0;   // bytes of ended words waiting in staging
    std::size_t length = 0; // bytes of the word being gathered
    Pending batch[kBatch];
    std::size_t count = 0;
};

enum class SourceKind
{
    Utf8,    // no byte-order mark: UTF-8 while it is valid, else read again as Windows-1252
    Utf8Bom, // invalid sequences become U+FFFD, as the reader decodes them
    Windows1252,
    Utf16LE,
    Utf16BE,
};

struct Shared
{
    std::atomic<std::int64_t> bytesRead{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> invalid{false};
};

struct PartResult
{
    bool ok = true;
    QString error;
};

// Counts the bytes from begin to end of a UTF-8 file; false with shared.invalid set when a byte is
// not UTF-8.
PartResult CountUtf8Part(const QString& path, std::int64_t begin, std::int64_t end, std::int64_t chunkBytes,
                         const CharacterSet& set, WordTable& table, Shared& shared,
                         const std::function<bool()>* poll = nullptr)
{
    PartResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(begin)) {
        result.ok = false;
        result.error = file.errorString();
        return result;
    }
    Tokenizer tokenizer(set, table);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(chunkBytes) + 4);
    std::int64_t carried = 0;
    std::int64_t position = begin;
    while (position < end) {
        if (poll && !(*poll)())
            return result;
        if (shared.stop.load(std::memory_order_relaxed) || shared.invalid.load(std::memory_order_relaxed))
            return result;
        const std::int64_t want = std::min(chunkBytes, end - position);
        const qint64 got = file.read(reinterpret_cast<char*>(buffer.data() + carried), want);
        if (got <= 0) {
            result.ok = false;
            result.error = got < 0 ? file.errorString() : QStringLiteral("The file ended early.");
            return result;
        }
        position += got;
        const std::int64_t available = carried + got;
        const std::int64_t complete = CompleteUtf8Prefix(buffer.data(), available);
        if (complete < 0 || (position >= end && complete != available)) {
            shared.invalid = true;
            return result;
        }
        tokenizer.Feed(buffer.data(), buffer.data() + complete);
        carried = available - complete;
        std::memmove(buffer.data(), buffer.data() + complete, static_cast<std::size_t>(carried));
        shared.bytesRead.fetch_add(got, std::memory_order_relaxed);
    }
    tokenizer.Finish();
    return result;
}

// How many bytes at the end start a UTF-8 sequence that is valid so far but not whole (0 when
// the bytes end whole or invalid).
qsizetype Utf8BytesCutShort(const QByteArray& tail)
{
    const auto* p = reinterpret_cast<const unsigned char*>(tail.constData());
    qsizetype lead = tail.size() - 1;
    while (lead >= 0 && (p[lead] & 0xC0u) == 0x80u && tail.size() - lead < 4)
        --lead;
    if (lead < 0 || CompleteUtf8Prefix(p + lead, tail.size() - lead) != 0)
        return 0;
    return tail.size() - lead;
}

// Decodes the whole file in chunks to UTF-8 and counts it (the encodings other than plain UTF-8).
PartResult CountDecoded(const QString& path, SourceKind kind, std::int64_t chunkBytes,
                        const CharacterSet& set, WordTable& table, Shared& shared,
                        const std::function<bool()>& poll)
{
    PartResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.error = file.errorString();
        return result;
    }
    const std::int64_t skip = kind == SourceKind::Utf8Bom                                    ? 3
                              : (kind == SourceKind::Utf16LE || kind == SourceKind::Utf16BE) ? 2
                                                                                             : 0;
    (void)file.read(skip);
    shared.bytesRead = skip;
    QStringDecoder decoder(kind == SourceKind::Utf16LE   ? QStringDecoder::Utf16LE
                           : kind == SourceKind::Utf16BE ? QStringDecoder::Utf16BE
                                                         : QStringDecoder::Utf8);
    Tokenizer tokenizer(set, table);
    QString held; // a high surrogate whose partner is in the next chunk
    // UTF-8 is decoded a chunk at a time without carrying state: a sequence that the chunk's end
    // cuts short waits for the next chunk (Qt's decoder, carrying it, drops the character after
    // an invalid byte at a chunk's end).
    const bool isUtf8 = kind == SourceKind::Utf8 || kind == SourceKind::Utf8Bom;
    QByteArray carried;
    bool firstPiece = true;
    std::int64_t decodedBytes = 0;
    for (;;) {
        if (!poll())
            return result;
        const QByteArray bytes = file.read(chunkBytes);
        if (bytes.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                result.ok = false;
                result.error = file.errorString();
            }
            break;
        }
        shared.bytesRead += bytes.size();
        decodedBytes += bytes.size();
        QString text = held;
        held.clear();
        if (isUtf8) {
            QByteArray piece = carried + bytes;
            const qsizetype cutShort = Utf8BytesCutShort(piece.right(4));
            carried = piece.right(cutShort);
            piece.chop(cutShort);
            if (!piece.isEmpty()) {
                text += DecodeUtf8Piece(piece, firstPiece);
                firstPiece = false;
            }
        } else {
            text +=
                kind == SourceKind::Windows1252 ? DecodeWindows1252(bytes) : QString(decoder.decode(bytes));
        }
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            held = text.back();
            text.chop(1);
        }
        ReplaceLoneSurrogates(text);
        const QByteArray utf8 = text.toUtf8();
        const auto* data = reinterpret_cast<const unsigned char*>(utf8.constData());
        tokenizer.Feed(data, data + utf8.size());
    }
    QString rest = held + QString(decoder.decode(QByteArrayView()));
    // A text that ends inside a sequence ends as decoding it whole ends it: UTF-8 cut short in a
    // replacement character for each of its bytes, an odd byte of UTF-16 in one. An earlier
    // error says nothing of that.
    const qsizetype cut = kind == SourceKind::Windows1252 ? 0 : isUtf8 ? carried.size() : decodedBytes % 2;
    if (cut > 0 && rest.isEmpty())
        rest = QString(cut, QChar::ReplacementCharacter);
    if (!rest.isEmpty()) {
        ReplaceLoneSurrogates(rest);
        const QByteArray utf8 = rest.toUtf8();
        const auto* data = reinterpret_cast<const unsigned char*>(utf8.constData());
        tokenizer.Feed(data, data + utf8.size());
    }
    tokenizer.Finish();
    return result;
}

// Part boundaries just after a line feed, so that no word is cut between two parts.
std::vector<std::int64_t> PartBoundaries(QFile& file, std::int64_t begin, std::int64_t total, int parts)
{
    std::vector<std::int64_t> bounds{begin};
    for (int i = 1; i < parts; ++i) {
        std::int64_t at = std::max(bounds.back(), begin + (total - begin) * i / parts);
        if (!file.seek(at))
            break;
        bool found = false;
        while (!found) {
            const QByteArray window = file.read(1 << 16);
            if (window.isEmpty())
                break;
            const qsizetype nl = window.indexOf('\n');
            if (nl >= 0) {
                at += nl + 1;
                found = true;
            } else {
                at += window.size();
            }
        }
        if (!found || at >= total)
            break;
        bounds.push_back(at);
    }
    bounds.push_back(total);
    return bounds;
}

QString TimeStamped(const QString& text)
{
    return Now().time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("  ") + text;
}

int AddLog(Workspace& ws, const QString& text)
{
    const int row = static_cast<int>(ws.SuperLog.size());
    ws.SuperLog.append(TimeStamped(text));
    ws.host.ShowSupersizeLogLine(row, ws.SuperLog.back());
    return row;
}

void RewriteLog(Workspace& ws, int row, const QString& text)
{
    if (row < 0 || row >= ws.SuperLog.size())
        return;
    ws.SuperLog[row] = TimeStamped(text);
    ws.host.ShowSupersizeLogLine(row, ws.SuperLog[row]);
}

constexpr int kGaugeMaximum = 1000;

int Percent(std::int64_t part, std::int64_t whole)
{
    return whole <= 0 ? 0 : RoundHalfEven(static_cast<double>(part) / static_cast<double>(whole) * 100.0);
}

} // namespace

QString SupersizeOutputPath(const QString& source)
{
    const QFileInfo info(source);
    QString name = info.fileName();
    const QString suffix = info.suffix();
    if (!suffix.isEmpty())
        name.chop(suffix.size() + 1);
    return QDir(info.path()).filePath(name + QStringLiteral("_Freq.txt"));
}

QString SupersizeResultPath(const Workspace& ws, bool keepFile)
{
    const QString beside = SupersizeOutputPath(ws.SuperFile);
    if (keepFile || ws.Folders.Temp.isEmpty())
        return beside;
    (void)ws.Folders.MakeTempFolder();
    return QDir(ws.Folders.Temp).filePath(QFileInfo(beside).fileName());
}

QString SupersizeCharacters(const Workspace& ws)
{
    return CollectSpecialCharacters(ws) + QStringLiteral("'\t");
}

Result<SupersizeCount> CountSupersizeWords(const QString& path, const QString& characters,
                                           const SupersizeOptions& options,
                                           const std::function<bool(std::int64_t, std::int64_t)>& progress)
{
    SupersizeCount count;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemError = errno;
        return FileDeviceError(file, FileUse::Reading, systemError);
    }
    const std::int64_t total = file.size();
    const QByteArray head = file.peek(3);
    SourceKind kind = SourceKind::Utf8;
    if (head.startsWith("\xEF\xBB\xBF"))
        kind = SourceKind::Utf8Bom;
    else if (head.startsWith("\xFF\xFE"))
        kind = SourceKind::Utf16LE;
    else if (head.startsWith("\xFE\xFF"))
        kind = SourceKind::Utf16BE;

    const CharacterSet set(characters);
    const std::int64_t chunk = std::max<std::int64_t>(16, options.chunkBytes);
    Shared shared;
    const auto poll = [&]() {
        if (progress && !progress(shared.bytesRead.load(), total))
            shared.stop = true;
        return !shared.stop.load();
    };

    WordTable table;
    PartResult failure;
    if (kind == SourceKind::Utf8 || kind == SourceKind::Utf8Bom) {
        // Plain UTF-8, the common case, is counted in parts side by side, each into its own table.
        int threads = options.threads > 0
                          ? options.threads
                          : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
        if (options.threads <= 0 && total < (16 << 20))
            threads = 1;
        // Decoding the whole text drops a second byte-order mark right after the first.
        std::int64_t begin = kind == SourceKind::Utf8Bom ? 3 : 0;
        if (begin == 3 && file.seek(3) && file.peek(3) == QByteArrayLiteral("\xEF\xBB\xBF"))
            begin = 6;
        const std::vector<std::int64_t> bounds = PartBoundaries(file, begin, total, threads);
        const std::size_t parts = bounds.size() - 1;
        std::vector<WordTable> tables(parts);
        std::vector<PartResult> results(parts);
        shared.bytesRead = begin;
        if (parts == 1) {
            // One part runs on this thread, looking at the stop request between chunks.
            const std::function<bool()> look = poll;
            results[0] = CountUtf8Part(path, bounds[0], bounds[1], chunk, set, tables[0], shared, &look);
        } else {
            std::mutex mutex;
            std::condition_variable done;
            std::size_t finished = 0;
            std::vector<std::thread> workers;
            for (std::size_t i = 0; i < parts; ++i) {
                workers.emplace_back([&, i] {
                    results[i] = CountUtf8Part(path, bounds[i], bounds[i + 1], chunk, set, tables[i], shared);
                    const std::lock_guard<std::mutex> lock(mutex);
                    ++finished;
                    done.notify_one();
                });
            }
            for (;;) {
                std::unique_lock<std::mutex> lock(mutex);
                if (done.wait_for(lock, std::chrono::milliseconds(40), [&] { return finished == parts; }))
                    break;
                lock.unlock();
                (void)poll();
            }
            for (auto& worker : workers)
                worker.join();
        }
        for (const PartResult& r : results)
            if (!r.ok && failure.ok)
                failure = r;
        if (shared.invalid) {
            // Not UTF-8 after all: read again as the reader would decode it.
            kind = kind == SourceKind::Utf8Bom ? SourceKind::Utf8Bom : SourceKind::Windows1252;
            shared.invalid = false;
            tables.clear();
            WordTable fresh;
            const PartResult again = CountDecoded(path, kind, chunk, set, fresh, shared, poll);
            if (!again.ok && failure.ok)
                failure = again;
            if (!shared.stop)
                fresh.TakeWords(count.words);
        } else if (failure.ok && !shared.stop) {
            for (std::size_t i = 1; i < tables.size(); ++i)
                tables[i].MergeInto(tables[0]);
            if (!tables.empty())
                tables[0].TakeWords(count.words);
        }
    } else {
        const PartResult decoded = CountDecoded(path, kind, chunk, set, table, shared, poll);
        if (!decoded.ok)
            failure = decoded;
        if (!shared.stop)
            table.TakeWords(count.words);
    }

    if (!failure.ok)
        return Error{ErrorKind::Unreadable, failure.error};
    if (shared.stop || (progress && !progress(total, total)))
        return Error{ErrorKind::Cancelled, QStringLiteral("stopped")};
    return count;
}

bool SuperTextFile(Workspace& ws)
{
    const auto request =
        FileDialogRequest::Open(QStringLiteral("OpenDialog"), QStringLiteral("Open new text file"),
                                QStringLiteral("Text files (*.txt)|*.txt|All files|*.*"),
                                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return false;
    ws.SuperFile = chosen;
    ws.host.Show(Shown::SupersizeFile, QFileInfo(chosen).fileName());
    AddLog(ws, QStringLiteral("Supersize file opened"));
    return true;
}

void AnalyseSuperFile(Workspace& ws, const SupersizeOptions& options)
{
    if (ws.SuperRunning) {
        // The button is the stop button while an analysis runs.
        ws.SuperRunning = false;
    } else {
        if (ws.SuperFile.isEmpty() || !QFileInfo(ws.SuperFile).isFile())
            return;
        ws.host.Show(Shown::SupersizeButton, ws.Lang(SectionTemporary(), 1));
        ws.SuperLog.clear();
        ws.host.ClearSupersizeLog();
        if (RunSupersizeAnalysis(ws, options)) {
            const QString result = SupersizeResultPath(ws, options.keepFile);
            if (ws.OpenFreqFile)
                ws.host.OpenWithDefaultHandler(result);
            if (options.openAsSource)
                (void)AddTextFile(ws, result);
        }
    }
    ws.host.ShowSupersizeProgress(0, kGaugeMaximum);
    ws.host.Show(Shown::SupersizeButton, ws.Lang(SectionInterface(), 1));
}

bool RunSupersizeAnalysis(Workspace& ws, const SupersizeOptions& options)
{
    ws.SuperRunning = true;
    struct Finish
    {
        Workspace& ws;
        ~Finish() { ws.SuperRunning = false; }
    } finish{ws};

    const QString source = ws.SuperFile;
    const QString characters = SupersizeCharacters(ws);
    AddLog(ws, QStringLiteral("Exclusions: ") + characters);
    AddLog(ws, QStringLiteral("Processing lines"));
    const int lineRow = AddLog(ws, QStringLiteral("Line processing: 0%"));
    ws.host.ShowSupersizeProgress(0, kGaugeMaximum);

    int shownPercent = 0;
    const auto progress = [&](std::int64_t done, std::int64_t total) {
        const int percent = Percent(done, total);
        if (percent != shownPercent) {
            shownPercent = percent;
            RewriteLog(ws, lineRow, QStringLiteral("Line processing: %1%").arg(percent));
        }
        ws.host.ShowSupersizeProgress(total <= 0 ? 0 : static_cast<int>(done * kGaugeMaximum / total),
                                      kGaugeMaximum);
        ws.host.ProcessEvents();
        return ws.SuperRunning;
    };
    Result<SupersizeCount> counting = CountSupersizeWords(source, characters, options, progress);
    if ((!counting && counting.Kind() == ErrorKind::Cancelled) || !ws.SuperRunning)
        return false;
    if (!counting) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            QStringLiteral("Cannot open file \"%1\". %2").arg(source, counting.Text()));
        return false;
    }
    SupersizeCount& counted = counting.Value();

    AddLog(ws, QStringLiteral("Word sorting started"));
    ws.host.ProcessEvents();
    if (!ws.SuperRunning)
        return false;
    std::vector<QString> order;
    QHash<QString, std::uint64_t> counts;
    order.reserve(counted.words.size());
    counts.reserve(static_cast<qsizetype>(counted.words.size()));
    for (auto& [word, n] : counted.words) {
        QString text =
            DecodeUtf8Piece(QByteArrayView(word.data(), static_cast<qsizetype>(word.size())), false);
        counts.insert(text, n);
        order.push_back(std::move(text));
    }
    counted.words.clear();
    counted.words.shrink_to_fit();
    WordOrder().Sort(order);
    AddLog(ws, QStringLiteral("Word sorting completed (can take considerable time)"));

    const int countRow = AddLog(ws, QStringLiteral("Counting words: 0%"));
    const std::size_t total = order.size();
    const int every = std::max(1, options.wordsPerEventCheck);
    bool stopped = false;
    const QString output = SupersizeResultPath(ws, options.keepFile);
    const Result<void> written = WriteThroughTemporaryFile(output, [&](QIODevice& device) -> Result<void> {
        QByteArray buffer;
        buffer.reserve(1 << 20);
        for (std::size_t i = 0; i < total; ++i) {
            if (i % static_cast<std::size_t>(every) == 0) {
                const int percent = Percent(static_cast<std::int64_t>(i), static_cast<std::int64_t>(total));
                RewriteLog(ws, countRow, QStringLiteral("Counting words: %1%").arg(percent));
                ws.host.ShowSupersizeProgress(static_cast<int>(i * kGaugeMaximum / total), kGaugeMaximum);
                ws.host.ProcessEvents();
                if (!ws.SuperRunning) {
                    stopped = true;
                    return Error{ErrorKind::Cancelled, QStringLiteral("stopped")};
                }
            }
            buffer += order[i].toUtf8();
            buffer += ": ";
            buffer += QByteArray::number(static_cast<qulonglong>(counts.value(order[i])));
            buffer += "\r\n";
            if (buffer.size() >= (1 << 20)) {
                if (device.write(buffer) != buffer.size())
                    return Error{ErrorKind::Unwritable, device.errorString()};
                buffer.clear();
            }
        }
        RewriteLog(ws, countRow, QStringLiteral("Counting words: 100%"));
        AddLog(ws, QStringLiteral("Creating frequencies data"));
        ws.host.ShowSupersizeProgress(0, kGaugeMaximum);
        if (!buffer.isEmpty() && device.write(buffer) != buffer.size())
            return Error{ErrorKind::Unwritable, device.errorString()};
        return {};
    });
    if (stopped)
        return false;
    if (!written.Ok()) {
        ShowWriteError(ws.host, output, written.Text());
        return false;
    }
    AddLog(ws, QStringLiteral("Frequency data saved"));
    AddLog(ws, QStringLiteral("Done"));
    return true;
}
