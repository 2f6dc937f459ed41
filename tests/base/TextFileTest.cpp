/*
 * Checks how text files are decoded, split into lines and written back to disk. One table of byte
 * strings, each with its expected text and encoding, drives both the bare decoder and the reader
 * of whole files, so the two are held to the same answers. The writing tests compare the raw bytes
 * on disk as well as what reading gives back, and they work in a temporary folder of their own.
 * The last test covers the check that tells text from binary data.
 */
#include "base/TextFile.h"
#include "QtPrinters.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Reads up to the first NUL, so byte strings that contain one are built with an explicit length
// instead.
QByteArray Bytes(const char* bytes)
{
    return QByteArray(bytes);
}

// Puts the byte order mark first, then each UTF-16 code unit as two bytes. U+20AC splits into 0x20
// and 0xAC and is written AC 20 in little-endian order, 20 AC in big-endian. A character beyond
// U+FFFF is already a surrogate pair in the QString, so it comes out as two units, four bytes.
QByteArray Utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const auto high = static_cast<char>(c.unicode() >> 8);
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

// ---- Decoding

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
    TextEncoding encoding;
};

std::vector<DecodeCase> DecodeCases()
{
    // Covers UTF-8 sequences of one to four bytes: a plain letter, ü, € and U+1F600. In UTF-16 the
    // last is the surrogate pair D83D DE00.
    const QString mixed = U("Grüße, € und 文字 \U0001F600");
    // Some literals are split because a hex escape takes in all hex digits that follow: BF and the
    // letter b would merge into one oversized escape. The 1252 rows rely on their bytes failing as
    // UTF-8; E2 82, for instance, starts a three-byte sequence that never ends, so it reads as
    // U+00E2 and U+201A. The five bytes Windows-1252 leaves undefined map to the control
    // characters of the same number.
    return {
        {"empty", QByteArray(), QString(), TextEncoding::Utf8},
        {"ascii", Bytes("plain words"), QStringLiteral("plain words"), TextEncoding::Utf8},
        {"utf8", mixed.toUtf8(), mixed, TextEncoding::Utf8},
        {"utf8 with mark", Bytes("\xEF\xBB\xBF") + mixed.toUtf8(), mixed, TextEncoding::Utf8Bom},
        {"utf8 mark only", Bytes("\xEF\xBB\xBF"), QString(), TextEncoding::Utf8Bom},
        // Only a mark at the very start is one; later, at a line's start too, U+FEFF is text.
        {"utf8 mark at a later line's start",
         Bytes("a\r\n\xEF\xBB\xBF"
               "b \xEF\xBB\xBF"),
         U("a\r\n\uFEFFb \uFEFF"), TextEncoding::Utf8},
        {"utf8 with mark and another later",
         Bytes("\xEF\xBB\xBF"
               "a\n\xEF\xBB\xBF"),
         U("a\n\uFEFF"), TextEncoding::Utf8Bom},
        {"utf8 with two marks at the start",
         Bytes("\xEF\xBB\xBF\xEF\xBB\xBF"
               "a"),
         U("a"), TextEncoding::Utf8Bom},
        {"utf16 le", Utf16(mixed, true), mixed, TextEncoding::Utf16LE},
        {"utf16 be", Utf16(mixed, false), mixed, TextEncoding::Utf16BE},
        {"utf16 le with line breaks", Utf16(QStringLiteral("a\r\nb"), true), QStringLiteral("a\r\nb"),
         TextEncoding::Utf16LE},
        {"1252 euro and e acute", Bytes("\x80 caf\xE9"), U("€ café"), TextEncoding::Windows1252},
        {"1252 quotes and dashes", Bytes("\x93quoted\x94 \x96 \x85"), U("\u201Cquoted\u201D \u2013 \u2026"),
         TextEncoding::Windows1252},
        {"1252 latin letters", Bytes("\xC4\xD6\xDC\xDF\xFF"), U("ÄÖÜßÿ"), TextEncoding::Windows1252},
        {"1252 holes stay controls", Bytes("\x81\x8D\x8F\x90\x9D"), U("\u0081\u008D\u008F\u0090\u009D"),
         TextEncoding::Windows1252},
        // Bytes that look like UTF-8 but are not: each makes the whole text Windows-1252.
        {"overlong two bytes", Bytes("a\xC0\x80"), U("aÀ€"), TextEncoding::Windows1252},
        {"overlong three bytes", Bytes("\xE0\x80\xAF"), U("à€¯"), TextEncoding::Windows1252},
        {"surrogate in utf8", Bytes("\xED\xA0\x80"), U("í\u00A0€"), TextEncoding::Windows1252},
        {"beyond U+10FFFF", Bytes("\xF4\x90\x80\x80"), U("ô\u0090€€"), TextEncoding::Windows1252},
        {"cut off at the end", Bytes("ok \xE2\x82"), U("ok \u00E2\u201A"), TextEncoding::Windows1252},
        {"lone continuation byte", Bytes("x\xA9y"), U("x©y"), TextEncoding::Windows1252},
    };
}

TEST(DecodeText, FindsTheEncodingAndDecodes)
{
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        // Starts with a value that only the "utf16 be" row expects, so a decoder that leaves the
        // output untouched fails on the other rows.
        TextEncoding found = TextEncoding::Utf16BE;
        const QString text = DecodeText(c.bytes, &found);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(found, c.encoding) << EncodingName(found).toStdString();
    }
}

// Sends the same table through real files. The expected lines come from SplitLines, so this checks
// that the reader joins decoding and splitting correctly; the splitting rules have their own test
// below.
TEST(DecodeText, ReadTextFileReportsTheSameEncoding)
{
    TempDir dir;
    int n = 0;
    for (const DecodeCase& c : DecodeCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.Write(QStringLiteral("case%1.txt").arg(++n), c.bytes);
        const Result<TextFileContents> result = ReadTextFile(path);
        // ASSERT and not EXPECT, because the next checks use the Value() of this result.
        ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
        EXPECT_EQ(result.Value().encoding, c.encoding);
        EXPECT_EQ(result.Value().lines, SplitLines(c.text));
    }
}

TEST(ReadTextFile, MissingFileFailsWithAReason)
{
    TempDir dir;
    const Result<TextFileContents> result = ReadTextFile(dir.File(QStringLiteral("absent.txt")));
    EXPECT_FALSE(result.Ok());
    EXPECT_FALSE(result.Text().isEmpty());
    EXPECT_EQ(result.Kind(), ErrorKind::NotFound);
}

TEST(ReadTextFile, UnicodeFileName)
{
    TempDir dir;
    // The file ends in CR LF, yet two lines are expected, not a third empty one.
    const QString path = dir.Write(U("Ünïcødé 文字 ☃.txt"), Bytes("first\r\nsecond\r\n"));
    const Result<TextFileContents> result = ReadTextFile(path);
    ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
    EXPECT_EQ(result.Value().lines, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

// ---- Lines

struct SplitCase
{
    const char* text;
    std::vector<const char*> lines;
};

TEST(SplitLines, EndsLinesAtCrLfAndCrLf)
{
    const SplitCase cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        // A final line break starts no further line, whichever it is.
        {"a\n", {"a"}},
        {"a\r", {"a"}},
        {"a\r\n", {"a"}},
        // Empty lines in the middle stay; only the final break is not a line.
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"\nx", {"", "x"}},
        // LF CR is two breaks, not one.
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\nb", {"a", "", "b"}},
        // Other separators are not line breaks.
        {"a\tb\fc\u2028d", {"a\tb\fc\u2028d"}},
    };
    for (const SplitCase& c : cases) {
        // PrintToString escapes control characters, so a CR or LF in the failing text shows as \r
        // or \n and does not break up the message.
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(std::string(c.text)));
        QStringList expected;
        for (const char* line : c.lines)
            expected.append(U(line));
        // For the empty text the expected list stays empty: no text means no lines, whereas a lone
        // "\n" gives one empty line.
        EXPECT_EQ(SplitLines(U(c.text)), expected);
    }
}

// ---- Writing

struct EncodingCase
{
    TextEncoding encoding;
    QByteArray prefix; // what the file starts with
};

// The two UTF-16 prefixes need the length 6, as their NUL bytes would otherwise end them early:
// two bytes of mark and two each for G and r. The ü is C3 BC in UTF-8 but FC in Windows-1252,
// which tells those two apart.
const EncodingCase kEncodings[] = {
    {TextEncoding::Utf8, QByteArray("Gr\xC3\xBC")},
    {TextEncoding::Utf8Bom, QByteArray("\xEF\xBB\xBFGr\xC3\xBC")},
    {TextEncoding::Utf16LE, QByteArray("\xFF\xFEG\0r\0", 6)},
    {TextEncoding::Utf16BE, QByteArray("\xFE\xFF\0G\0r", 6)},
    {TextEncoding::Windows1252, QByteArray("Gr\xFC")},
};

TEST(WriteTextFile, RoundTripsInEveryEncoding)
{
    TempDir dir;
    // Every character here exists in Windows-1252, and the é makes its bytes invalid UTF-8.
    const QStringList lines = {U("Grüße aus Köln"), QString(),
                               U("\u20AC 5, caf\u00E9 \u2014 \u201Cna\u00EFve\u201D"), U("  indented  ")};
    for (const EncodingCase& c : kEncodings) {
        SCOPED_TRACE(EncodingName(c.encoding).toStdString());
        // The same path serves each round, so from the second on the writer also replaces a file
        // in another encoding.
        const QString path = dir.File(QStringLiteral("round.txt"));
        const Result<void> written = WriteTextFile(path, lines, c.encoding);
        ASSERT_TRUE(written.Ok()) << written.Text().toStdString();
        const QByteArray bytes = ReadAll(path);
        // The raw bytes are checked too, because a mistake shared by writer and reader would still
        // survive the round trip.
        EXPECT_TRUE(bytes.startsWith(c.prefix));

        const Result<TextFileContents> read = ReadTextFile(path);
        ASSERT_TRUE(read.Ok());
        // The reader is not told the encoding; it has to find it from the bytes.
        EXPECT_EQ(read.Value().encoding, c.encoding);
        // The null QString in the list comes back as an empty line, which compares equal because
        // Qt's == treats null and empty strings alike.
        EXPECT_EQ(read.Value().lines, lines);
    }
}

TEST(WriteTextFile, EndsEveryLineWithCrLf)
{
    TempDir dir;
    const QString path = dir.File(QStringLiteral("crlf.txt"));
    // An empty line is just its CR LF, hence the two breaks in a row. No encoding is passed, and
    // the default writes no mark.
    ASSERT_TRUE(WriteTextFile(path, {QStringLiteral("a"), QString(), QStringLiteral("b")}).Ok());
    EXPECT_EQ(ReadAll(path), QByteArray("a\r\n\r\nb\r\n"));

    // An empty list leaves a file of zero bytes, not a lone line break, and the earlier content is
    // gone.
    ASSERT_TRUE(WriteTextFile(path, {}).Ok());
    EXPECT_EQ(ReadAll(path), QByteArray());
}

TEST(WriteTextFile, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    TempDir dir;
    const QString path = dir.File(QStringLiteral("narrow.txt"));
    // The loss is not reported as an error: the call still succeeds. In Windows-1252 € is 80 and é
    // is E9, while 文 has no byte there.
    ASSERT_TRUE(WriteTextFile(path, {U("€ 文 é")}, TextEncoding::Windows1252).Ok());
    EXPECT_EQ(ReadAll(path), QByteArray("\x80 ? \xE9\r\n"));
}

TEST(WriteTextFile, MissingFolderFailsWithAReasonAndLeavesNoFile)
{
    TempDir dir;
    const QString folder = dir.File(QStringLiteral("not-there"));
    const QString path = folder + QStringLiteral("/file.txt");
    const Result<void> written = WriteTextFile(path, {QStringLiteral("text")});
    EXPECT_FALSE(written.Ok());
    EXPECT_FALSE(written.Text().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(folder));
    // Hidden entries are listed too, so a leftover temporary file would be noticed even if it were
    // hidden.
    EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(WriteTextFile, ReplacesAnExistingFileWhole)
{
    TempDir dir;
    // Far longer than the 7 bytes that replace it, so a write that kept the old length would leave
    // a tail of x.
    const QString path = dir.Write(QStringLiteral("old.txt"), QByteArray(10000, 'x'));
    ASSERT_TRUE(WriteTextFile(path, {QStringLiteral("short")}).Ok());
    EXPECT_EQ(ReadAll(path), QByteArray("short\r\n"));
    // The temporary file it was written through is gone.
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("old.txt")}));
}

TEST(WriteTextFile, UnicodeFileName)
{
    TempDir dir;
    const QString path = dir.File(U("Ünïcødé 文字 ☃.txt"));
    const QStringList lines = {U("ä"), U("文")};
    ASSERT_TRUE(WriteTextFile(path, lines, TextEncoding::Utf16LE).Ok());
    EXPECT_TRUE(QFileInfo::exists(path));
    const Result<TextFileContents> read = ReadTextFile(path);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.Value().lines, lines);
}

TEST(WriteFileAtomically, WritesTheBytesAsGiven)
{
    TempDir dir;
    const QString path = dir.File(QStringLiteral("raw.bin"));
    // The length 5 keeps the literal from ending at its leading NUL. With a byte above 7F and a CR
    // LF in it, the comparison would show re-encoding or newline translation.
    const QByteArray bytes("\0\x01\xFF\r\n", 5);
    ASSERT_TRUE(WriteFileAtomically(path, bytes).Ok());
    EXPECT_EQ(ReadAll(path), bytes);
}

} // namespace

// What is read as a text: no picture, archive or document signature, no NUL without a UTF-16 mark.
TEST(LooksLikeText, PicturesArchivesAndBinaryDataAreNoText)
{
    // The PDF, GIF and JPEG rows hold no NUL, so it is their signature that rules them out. The
    // last row has no signature and fails by its NUL alone; its length of 10 counts five letters,
    // the NUL and four letters. Empty data counts as text.
    const struct
    {
        QByteArray bytes;
        bool text;
    } cases[] = {
        {QByteArray("plain words\nand more\n"), true},
        {QByteArray("\xEF\xBB\xBFmit Marke"), true},
        {QByteArray("\xFF\xFEw\x00o\x00r\x00d\x00", 10), true},
        {QByteArray("\xFE\xFF\x00w\x00o", 6), true},
        {QByteArray(), true},
        {QByteArray("\x89PNG\r\n\x1A\n"), false},
        {QByteArray("\xFF\xD8\xFF\xE0"), false},
        {QByteArray("GIF89a..."), false},
        {QByteArray("PK\x03\x04rest"), false},
        {QByteArray("%PDF-1.7"), false},
        {QByteArray("w\x00o\x00r\x00d\x00", 8), false}, // UTF-16 without its mark is not read as one
        {QByteArray("words\x00more", 10), false},
    };
    // Failing bytes are shown as hex, since several of them cannot be printed.
    for (const auto& c : cases)
        EXPECT_EQ(LooksLikeText(c.bytes), c.text) << c.bytes.toHex().toStdString();
}
