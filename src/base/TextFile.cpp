#include "TextFile.h"

#include "base/FileNames.h"
#include "base/WriteBatch.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five holes decode as C1 controls.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Passes bytes on to a file and remembers the first write that did not take them all, with the
// system's reason for it.
class CheckedWriter : public QIODevice
{
public:
    explicit CheckedWriter(QFileDevice& file) : target(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    [[nodiscard]] bool Failed() const { return failed; }
    [[nodiscard]] Error Reason() const { return reason; }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (failed)
            return -1;
        errno = 0;
        const qint64 written = target.write(data, length);
        if (written == length)
            return written;
        const int systemError = errno;
        failed = true;
        reason = FileDeviceError(target, FileUse::Writing, systemError);
        // Qt's file engine leaves some write errors without words; the system still has them.
        const QString said = target.errorString();
        if ((said.isEmpty() || said == QLatin1String("Unknown error")) && systemError != 0)
            reason.text = QString::fromLocal8Bit(std::strerror(systemError));
        return -1;
    }

private:
    QFileDevice& target;
    bool failed = false;
    Error reason;
};

} // namespace

std::int64_t CompleteUtf8Prefix(const unsigned char* p, std::int64_t n)
{
    std::int64_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t v;
            std::memcpy(&v, p + i, 8);
            if ((v & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07u;
        } else {
            return -1;
        }
        if (i + extra >= n) {
            // Possibly cut by the chunk's end: the bytes there so far must fit.
            for (std::int64_t k = i + 1; k < n; ++k)
                if ((p[k] & 0xC0) != 0x80)
                    return -1;
            return i;
        }
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return -1;
            code = (code << 6) | (cc & 0x3Fu);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return -1;
        i += extra + 1;
    }
    return n;
}

bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    return CompleteUtf8Prefix(p, bytes.size()) == bytes.size();
}

QString EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 (BOM)");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return {};
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        out[i] = (c >= 0x80 && c <= 0x9F) ? QChar(kCp1252High[c - 0x80]) : QChar(static_cast<char16_t>(c));
    }
    return text;
}

QString DecodeText(const QByteArray& bytes, TextEncoding* found)
{
    TextEncoding encoding = TextEncoding::Utf8;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = TextEncoding::Utf8Bom;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        text = decoder.decode(QByteArrayView(bytes).sliced(2));
    } else if (IsValidUtf8(bytes)) {
        encoding = TextEncoding::Utf8;
        text = QString::fromUtf8(bytes);
    } else {
        encoding = TextEncoding::Windows1252;
        text = DecodeWindows1252(bytes);
    }
    if (found)
        *found = encoding;
    return text;
}

QByteArray EncodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return QByteArray("\xFE\xFF") + QByteArray(encoder.encode(text));
    }
    case TextEncoding::Windows1252: {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            char byte = '?';
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
                byte = static_cast<char>(u);
            } else {
                for (int k = 0; k < 32; ++k)
                    if (kCp1252High[k] == u)
                        byte = static_cast<char>(0x80 + k);
            }
            bytes[i] = byte;
        }
        return bytes;
    }
    }
    return text.toUtf8();
}

namespace {

// The lines between the line breaks (CR, LF, CR LF) of n characters, each made by line(start,
// length); a last line without a break counts when it is not empty.
template <typename Char, typename MakeLine>
QStringList SplitAtLineBreaks(const Char* p, qsizetype n, MakeLine line)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<char32_t>(p[i]);
        if (c == U'\r' || c == U'\n') {
            lines.append(line(start, i - start));
            if (c == U'\r' && i + 1 < n && static_cast<char32_t>(p[i + 1]) == U'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(line(start, n - start));
    return lines;
}

// Valid UTF-8 split at its line breaks and decoded a line at a time: the same lines as decoding
// the whole text and splitting it, without the whole text held in between. A line break byte
// never lies inside a longer sequence.
QStringList SplitUtf8Lines(const char* p, qsizetype n)
{
    return SplitAtLineBreaks(reinterpret_cast<const unsigned char*>(p), n,
                             [p](qsizetype start, qsizetype length) {
                                 return DecodeUtf8Piece(QByteArrayView(p + start, length), start == 0);
                             });
}

} // namespace

QString DecodeUtf8Piece(QByteArrayView piece, bool beginsText)
{
    // QString::fromUtf8 drops a mark at the start of whatever it decodes (after a file's own mark,
    // a second one, as decoding the whole rest of the file does).
    if (beginsText)
        return QString::fromUtf8(piece);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(piece);
}

QString FromCodePoints(const char32_t* codes, qsizetype count)
{
    QString text;
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const char32_t code = codes[i];
        if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(static_cast<char16_t>(code)));
        }
    }
    return text;
}

QStringList SplitLines(const QString& text)
{
    return SplitAtLineBreaks(text.utf16(), text.size(),
                             [&text](qsizetype start, qsizetype length) { return text.mid(start, length); });
}

bool LooksLikeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true; // UTF-16 with its mark holds NUL bytes in every ASCII character
    using namespace std::string_view_literals;
    static constexpr std::string_view kSignatures[] = {
        "\x89PNG"sv,
        "\xFF\xD8\xFF"sv,
        "GIF87a"sv,
        "GIF89a"sv,
        "PK\x03\x04"sv,
        "%PDF-"sv,
        "\x1F\x8B"sv,
        "7z\xBC\xAF"sv,
        "Rar!"sv,
        "RIFF"sv,
        "II*\0"sv,
        "MM\0*"sv,
        "\x7F"
        "ELF"sv,
        "OggS"sv,
        "fLaC"sv,
    };
    for (const std::string_view signature : kSignatures)
        if (bytes.startsWith(QByteArrayView(signature.data(), qsizetype(signature.size()))))
            return false;
    // A text has no NUL byte; a binary file has them early.
    return !bytes.first(std::min<qsizetype>(bytes.size(), 1 << 16)).contains('\0');
}

namespace {

std::atomic<qint64> gTextFileLimit{kDefaultTextFileLimit};

} // namespace

qint64 TextFileLimit()
{
    return gTextFileLimit.load(std::memory_order_relaxed);
}

void SetTextFileLimit(qint64 bytes)
{
    gTextFileLimit.store(bytes > 0 ? bytes : kDefaultTextFileLimit, std::memory_order_relaxed);
}

Result<TextFileContents> ReadTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemError = errno;
        return FileDeviceError(file, FileUse::Reading, systemError);
    }
    const qint64 limit = TextFileLimit();
    // The bound stands for the memory a text read whole would take.
    const auto tooLarge = [limit] {
        return Error{
            ErrorKind::NoMemory,
            QStringLiteral("the text is larger than %1 MB, the bound for a text read whole (a setting of "
                           "the preferences); supersize counts texts of any size")
                .arg(limit / (1024 * 1024))};
    };
    if (!file.isSequential() && file.size() > limit)
        return tooLarge();
    // A file of known size is read in one piece of that size; one without (a device such as
    // /dev/zero, a pipe) in pieces, up to one byte past the bound, since it may never end.
    QByteArray bytes;
    try {
        const qint64 known = file.isSequential() ? 0 : file.size();
        const qint64 kPiece = known > 0 ? known + 1 : qint64(1) << 24;
        for (;;) {
            const qint64 want = std::min(kPiece, limit + 1 - bytes.size());
            if (want <= 0)
                return tooLarge();
            const qsizetype before = bytes.size();
            bytes.resize(before + want);
            const qint64 got = file.read(bytes.data() + before, want);
            if (got < 0)
                return FileDeviceError(file, FileUse::Reading, errno);
            bytes.resize(before + got);
            if (got == 0 || (!file.isSequential() && file.atEnd()))
                break;
        }
    } catch (const std::bad_alloc&) {
        return Error{ErrorKind::NoMemory, QStringLiteral("not enough memory to read the text")};
    }
    if (bytes.size() > limit)
        return tooLarge();
    if (file.error() != QFileDevice::NoError)
        return FileDeviceError(file, FileUse::Reading);
    if (!LooksLikeText(bytes))
        return Error{
            ErrorKind::BadData,
            QStringLiteral("the file holds no text: it is a picture, an archive or other binary data")};
    TextFileContents result;
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const qsizetype skip = bom ? 3 : 0;
    const auto* body = reinterpret_cast<const unsigned char*>(bytes.constData()) + skip;
    if (CompleteUtf8Prefix(body, bytes.size() - skip) == bytes.size() - skip) {
        result.encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
        result.lines = SplitUtf8Lines(bytes.constData() + skip, bytes.size() - skip);
    } else {
        result.lines = SplitLines(DecodeText(bytes, &result.encoding));
    }
    return result;
}

Result<void> WriteThroughTemporaryFile(const QString& path,
                                       const std::function<Result<void>(QIODevice&)>& write)
{
    if (const QString refused = RefusedOutputTarget(path); !refused.isEmpty())
        return Error{ErrorKind::Unwritable, refused};
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int systemError = errno;
        return FileDeviceError(*file, FileUse::Writing, systemError);
    }
    // Every byte goes through a guard that notices a short write, even where the writer does not
    // (an encoder that finishes "successfully" on a full disk would leave a cut picture).
    CheckedWriter guard(*file);
    const Result<void> written = write(guard);
    if (guard.Failed() || !written.Ok()) {
        file->cancelWriting();
        return guard.Failed() ? guard.Reason() : written.Failure();
    }
    // The last buffered bytes reach the file only now: a full disk shows here, before anything is
    // renamed into place (the old file stays whole).
    errno = 0;
    if (!file->flush() || file->error() != QFileDevice::NoError) {
        const Error failure = FileDeviceError(*file, FileUse::Writing, errno);
        file->cancelWriting();
        return failure;
    }
    if (WriteBatch* batch = WriteBatch::Active()) {
        batch->Keep(std::move(file));
        return {};
    }
    errno = 0;
    if (!file->commit())
        return FileDeviceError(*file, FileUse::Writing, errno);
    return {};
}

Result<void> WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    return WriteThroughTemporaryFile(path, [&bytes](QIODevice& device) -> Result<void> {
        if (device.write(bytes) == bytes.size())
            return {};
        return Error{ErrorKind::Unwritable, device.errorString()};
    });
}

Result<void> WriteTextFile(const QString& path, const QStringList& lines, TextEncoding encoding)
{
    QString text;
    qsizetype total = 0;
    for (const auto& line : lines)
        total += line.size() + 2;
    text.reserve(total);
    for (const auto& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return WriteFileAtomically(path, EncodeText(text, encoding));
}
