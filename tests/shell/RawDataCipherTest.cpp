// The raw data cipher against vectors made without our code, and its round trips.
//
// The fixtures in tests/data/shell/cipher were made with the openssl command line:
//   key = SHA-1 of the pass phrase as UTF-16LE, then 00000000:
//       printf '%s' "$PHRASE" | iconv -f UTF-8 -t UTF-16LE | openssl dgst -sha1 -binary | xxd -p
//   iv  = head -c 16 /dev/zero | openssl enc -aes-192-ecb -K "$KEY" -nopad | xxd -p
//   the full blocks: head -c 64 placed_plain.txt | openssl enc -aes-192-cbc -K "$KEY" -iv "$IV" -nopad
//   the tail by hand: the last cipher block encrypted once more
//       (tail -c 16 full.enc | openssl enc -aes-192-ecb -K "$KEY" -nopad), its first bytes XORed
//       onto the remaining plain bytes.
// placed_default.dat: the 72 bytes of placed_plain.txt under the program's default pass phrase
// (four full blocks and a tail of 8). words_custom.dat: the 20 bytes of words_plain.txt under the
// pass phrase "Grüße ✓ 🌍" (one block and a tail of 4; its UTF-16 holds a surrogate pair).
// The 5-byte vector below is "ABCDE" XORed with the first bytes of the encryption of the
// initialisation vector under the default pass phrase (1e9f55866d...).
#include "ShellTestSupport.h"
#include "shell/RawDataCipher.h"
#include "shell/SettingsFile.h"

#include <gtest/gtest.h>

namespace {

const QString kCustomPhrase = QStringLiteral("Grüße ✓ 🌍");

QByteArray Fixture(const char* name)
{
    return ReadAll(ShellFixture(QStringLiteral("cipher/") + QString::fromLatin1(name)));
}

// Bytes that run through every value, so that no block repeats by chance.
QByteArray Pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST(RawDataCipher, MeetsTheVectorsMadeWithTheOpensslCommand)
{
    struct Vector
    {
        const char* plain;
        const char* enciphered;
        QString phrase;
    };
    const Vector vectors[] = {
        {"placed_plain.txt", "placed_default.dat", DefaultRawDataPassPhrase()},
        {"words_plain.txt", "words_custom.dat", kCustomPhrase},
    };
    for (const Vector& v : vectors) {
        SCOPED_TRACE(v.enciphered);
        const QByteArray plain = Fixture(v.plain);
        const QByteArray expected = Fixture(v.enciphered);
        ASSERT_FALSE(plain.isEmpty());
        ASSERT_EQ(plain.size(), expected.size());
        bool ok = false;
        EXPECT_EQ(EncipherRawData(plain, v.phrase, &ok).toHex(), expected.toHex());
        EXPECT_TRUE(ok);
        EXPECT_EQ(DecipherRawData(expected, v.phrase, &ok), plain);
        EXPECT_TRUE(ok);
    }
}

TEST(RawDataCipher, DataShorterThanABlockIsXoredWithTheEncryptedInitialisationVector)
{
    EXPECT_EQ(EncipherRawData("ABCDE", DefaultRawDataPassPhrase()).toHex(), QByteArray("5fdd16c228"));
    EXPECT_EQ(DecipherRawData(QByteArray::fromHex("5fdd16c228"), DefaultRawDataPassPhrase()),
              QByteArray("ABCDE"));
}

TEST(RawDataCipher, KeepsTheLengthAndReadsBackAtEveryLength)
{
    // Around the block size and around the 8192-byte pieces the data go through in.
    std::vector<qsizetype> sizes;
    for (qsizetype n = 0; n <= 48; ++n)
        sizes.push_back(n);
    for (qsizetype n : {8175, 8191, 8192, 8193, 8208, 16384, 16399, 20000})
        sizes.push_back(n);
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray plain = Pattern(size);
        bool ok = false;
        const QByteArray enciphered = EncipherRawData(plain, DefaultRawDataPassPhrase(), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(enciphered.size(), size);
        EXPECT_EQ(DecipherRawData(enciphered, DefaultRawDataPassPhrase()), plain);
        if (size >= 16) {
            EXPECT_NE(enciphered.left(16), plain.left(16));
        }
    }
}

TEST(RawDataCipher, ChainsAcrossPiecesAsOnePassOverTheWholeData)
{
    // Cipher block chaining makes the enciphered blocks of a prefix the prefix of the enciphered
    // whole; prefixes that end beyond the first 8192-byte piece show the chaining runs on.
    const QByteArray plain = Pattern(3 * 8192 + 5);
    const QByteArray whole = EncipherRawData(plain, kCustomPhrase);
    for (const qsizetype prefix :
         {qsizetype{16}, qsizetype{8192}, qsizetype{8208}, qsizetype{16400}, qsizetype{24576}}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(EncipherRawData(plain.left(prefix), kCustomPhrase), whole.left(prefix));
    }
}

TEST(RawDataCipher, AnotherPassPhraseDoesNotReadTheData)
{
    const QByteArray plain = Fixture("placed_plain.txt");
    const QByteArray enciphered = EncipherRawData(plain, DefaultRawDataPassPhrase());
    EXPECT_NE(DecipherRawData(enciphered, kCustomPhrase), plain);
    EXPECT_NE(EncipherRawData(plain, kCustomPhrase), enciphered);
    // An empty pass phrase is a pass phrase too.
    EXPECT_NE(EncipherRawData(plain, QString()), enciphered);
}

TEST(RawDataCipher, LinesRoundTripThroughAFileOfThePlainTextsLength)
{
    TempDir temp;
    const QStringList lines = {QStringLiteral("FFFFFF"), QStringLiteral("877"), QStringLiteral("618"),
                               QStringLiteral("1,10,20,\"C0392B\",\"Grüße ☂\",3,0,\"DejaVu Sans\",56,0"),
                               QString()};
    const QString path = temp.File(QStringLiteral("Wörter ☂.dat"));
    const Result<void> written = EncryptLinesToFile(lines, path, kCustomPhrase);
    ASSERT_TRUE(written.Ok()) << written.Text().toStdString();
    const QByteArray plain = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    const QByteArray stored = ReadAll(path);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_EQ(DecipherRawData(stored, kCustomPhrase), plain);

    const Result<QStringList> read = DecryptFileToLines(path, kCustomPhrase);
    ASSERT_TRUE(read.Ok()) << read.Text().toStdString();
    EXPECT_EQ(read.Value(), lines);
}

TEST(RawDataCipher, DecipheredTextIsDecodedByItsByteOrderMarkOrAsUtf8OrWindows1252)
{
    struct Case
    {
        const char* name;
        QByteArray plain;
        QStringList lines;
    };
    const Case cases[] = {
        {"utf-8",
         QByteArray("Gr\xc3\xbc\xc3\x9f"
                    "e\r\nzwei\r\n"),
         {QStringLiteral("Grüße"), QStringLiteral("zwei")}},
        {"windows-1252",
         QByteArray("Fran\xe7"
                    "ais\r\n\x80uro\r\n"),
         {QStringLiteral("Français"), QStringLiteral("€uro")}},
        {"utf-16le", QByteArray("\xff\xfeO\0K\0\r\0\n\0", 10), {QStringLiteral("OK")}},
        {"utf-8 with mark", QByteArray("\xef\xbb\xbfja\r\n"), {QStringLiteral("ja")}},
    };
    TempDir temp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = temp.Write(QStringLiteral("case.dat"), EncipherRawData(c.plain, kCustomPhrase));
        const Result<QStringList> lines = DecryptFileToLines(path, kCustomPhrase);
        ASSERT_TRUE(lines.Ok()) << lines.Text().toStdString();
        EXPECT_EQ(lines.Value(), c.lines);
    }
}

TEST(RawDataCipher, AFileThatCannotBeReadGivesNoLines)
{
    TempDir temp;
    const Result<QStringList> lines =
        DecryptFileToLines(temp.File(QStringLiteral("missing.dat")), kCustomPhrase);
    ASSERT_FALSE(lines.Ok());
    EXPECT_EQ(lines.Kind(), ErrorKind::NotFound);
    const QString error = lines.Text();
    EXPECT_FALSE(error.isEmpty());
    // Nothing of the pass phrase is in the reason.
    EXPECT_FALSE(error.contains(kCustomPhrase));

    const Result<void> written = EncryptLinesToFile(
        {QStringLiteral("x")}, temp.File(QStringLiteral("no/such/folder/x.dat")), kCustomPhrase);
    EXPECT_FALSE(written.Ok());
    EXPECT_FALSE(written.Text().contains(kCustomPhrase));
}

} // namespace
