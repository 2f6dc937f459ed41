#pragma once
// Reading and writing text files as lists of lines. A byte-order mark selects UTF-8 or UTF-16;
// without one the bytes are UTF-8 when they are valid UTF-8, else Windows-1252. Lines end at CR,
// LF or CR LF. Writing goes through a temporary file renamed into place.

#include "base/Result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

enum class TextEncoding
{
    Utf8, // no byte-order mark, valid UTF-8
    Utf8Bom,
    Utf16LE, // with its byte-order mark
    Utf16BE,
    Windows1252, // no byte-order mark, not valid UTF-8
};

[[nodiscard]] QString EncodingName(TextEncoding encoding);

struct TextFileContents
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Decodes bytes by the rules above and tells which encoding was found.
[[nodiscard]] QString DecodeText(const QByteArray& bytes, TextEncoding* found = nullptr);
[[nodiscard]] QString DecodeWindows1252(const QByteArray& bytes);
// True when the bytes are UTF-8 as the reader takes it: no overlong forms, no surrogates, nothing
// above U+10FFFF, no character cut at the end.
[[nodiscard]] bool IsValidUtf8(const QByteArray& bytes);
// A piece of UTF-8 text decoded as decoding the whole text decodes it: a byte-order mark at the
// piece's start is dropped only when the piece begins the text, else it is the character U+FEFF.
[[nodiscard]] QString DecodeUtf8Piece(QByteArrayView piece, bool beginsText);
// Code points as text, U+FEFF at the start kept (QString::fromUcs4 drops it).
[[nodiscard]] QString FromCodePoints(const char32_t* codes, qsizetype count);
// The length of the longest prefix that ends after a complete character, or -1 when the bytes are
// not UTF-8 by those rules. An incomplete character at the very end is left out (a file read in
// chunks finds its rest in the next one).
[[nodiscard]] std::int64_t CompleteUtf8Prefix(const unsigned char* p, std::int64_t n);
[[nodiscard]] QByteArray EncodeText(const QString& text, TextEncoding encoding);
// Splits at CR, LF and CR LF; a final line break does not start another line.
[[nodiscard]] QStringList SplitLines(const QString& text);

// True when bytes read as a text: no NUL byte without a UTF-16 byte-order mark, and no signature of a
// picture, an archive or a document format at the start.
[[nodiscard]] bool LooksLikeText(QByteArrayView bytes);

// Reads a text of at most TextFileLimit() bytes: a larger file, or one that never ends (a device,
// a pipe that keeps writing), is refused as NoMemory instead of filling the memory, as is a text
// whose memory could not be had; bytes that are no text (a picture, an archive) are BadData.
[[nodiscard]] Result<TextFileContents> ReadTextFile(const QString& path);

// The program-wide bound on a text read whole: 1 GiB unless the preferences say otherwise.
inline constexpr qint64 kDefaultTextFileLimit = qint64(1) << 30;
[[nodiscard]] qint64 TextFileLimit();
void SetTextFileLimit(qint64 bytes);

// Writes the lines, each ended by CR LF, in the given encoding; atomically.
Result<void> WriteTextFile(const QString& path, const QStringList& lines,
                           TextEncoding encoding = TextEncoding::Utf8);
// Writes through a temporary file that is renamed into place only when write succeeds; on any
// failure the old file stays as it was. A write the device refused (a full disk) is the device's
// error, whatever write answers.
Result<void> WriteThroughTemporaryFile(const QString& path,
                                       const std::function<Result<void>(QIODevice&)>& write);
// Writes bytes atomically.
Result<void> WriteFileAtomically(const QString& path, const QByteArray& bytes);
