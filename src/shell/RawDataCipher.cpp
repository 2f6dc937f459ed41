#include "RawDataCipher.h"

#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <cerrno>

namespace {

constexpr int kBlock = 16;
// The data go through the cipher in pieces of this size; the chaining runs on across them.
constexpr qsizetype kPiece = 8192;

using Key = std::array<unsigned char, 24>;
using Block = std::array<unsigned char, kBlock>;

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Key material is wiped when it goes out of scope.
template <typename T> class Wiped
{
public:
    Wiped() = default;
    ~Wiped() { OPENSSL_cleanse(value.data(), value.size()); }
    Wiped(const Wiped&) = delete;
    Wiped& operator=(const Wiped&) = delete;
    T value{};
};

// The SHA-1 digest of the pass phrase's UTF-16 little-endian code units, then four zero bytes.
bool DeriveKey(const QString& passPhrase, Key& key)
{
    QByteArray units;
    units.reserve(passPhrase.size() * 2);
    for (const QChar c : passPhrase) {
        units.append(static_cast<char>(c.unicode() & 0xFF));
        units.append(static_cast<char>(c.unicode() >> 8));
    }
    Wiped<std::array<unsigned char, EVP_MAX_MD_SIZE>> digest;
    unsigned int length = 0;
    const bool ok = EVP_Digest(units.constData(), static_cast<size_t>(units.size()), digest.value.data(),
                               &length, EVP_sha1(), nullptr) == 1 &&
                    length == 20;
    OPENSSL_cleanse(units.data(), static_cast<size_t>(units.size()));
    if (!ok)
        return false;
    std::copy_n(digest.value.begin(), 20, key.begin());
    std::fill(key.begin() + 20, key.end(), static_cast<unsigned char>(0));
    return true;
}

// One pass of a cipher mode over size bytes, without padding.
bool RunMode(const EVP_CIPHER* cipher, bool encrypt, const Key& key, const unsigned char* iv,
             const unsigned char* in, qsizetype size, unsigned char* out)
{
    if (size == 0)
        return true;
    const Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv, encrypt ? 1 : 0) != 1)
        return false;
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    for (qsizetype done = 0; done < size;) {
        const int piece = static_cast<int>(std::min(kPiece, size - done));
        int written = 0;
        if (EVP_CipherUpdate(context.get(), out + done, &written, in + done, piece) != 1 || written != piece)
            return false;
        done += piece;
    }
    Block rest{};
    int restLength = 0;
    return EVP_CipherFinal_ex(context.get(), rest.data(), &restLength) == 1 && restLength == 0;
}

// Enciphers or deciphers: the full blocks by cipher block chaining, the tail as the XOR with the
// encryption of the last cipher block (one block of CFB-128 from that block).
QByteArray Transform(const QByteArray& input, const QString& passPhrase, bool encrypt, bool* ok)
{
    if (ok)
        *ok = false;
    Wiped<Key> key;
    if (!DeriveKey(passPhrase, key.value))
        return {};
    Block iv{};
    const Block zero{};
    if (!RunMode(EVP_aes_192_ecb(), true, key.value, nullptr, zero.data(), kBlock, iv.data()))
        return {};

    const qsizetype size = input.size();
    const qsizetype full = size - size % kBlock;
    QByteArray output(size, Qt::Uninitialized);
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (!RunMode(EVP_aes_192_cbc(), encrypt, key.value, iv.data(), in, full, out))
        return {};
    if (full < size) {
        // The chaining value: the last cipher block, which is the output when enciphering and the
        // input when deciphering; the initialisation vector when there is no full block.
        Block chain = iv;
        if (full > 0)
            std::memcpy(chain.data(), (encrypt ? out : in) + full - kBlock, kBlock);
        if (!RunMode(EVP_aes_192_cfb128(), encrypt, key.value, chain.data(), in + full, size - full,
                     out + full))
            return {};
    }
    if (ok)
        *ok = true;
    return output;
}

} // namespace

QByteArray EncipherRawData(const QByteArray& plain, const QString& passPhrase, bool* ok)
{
    return Transform(plain, passPhrase, true, ok);
}

QByteArray DecipherRawData(const QByteArray& data, const QString& passPhrase, bool* ok)
{
    return Transform(data, passPhrase, false, ok);
}

Result<void> EncryptLinesToFile(const QStringList& lines, const QString& path, const QString& passPhrase)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    bool ok = false;
    const QByteArray data = EncipherRawData(EncodeText(text, TextEncoding::Utf8), passPhrase, &ok);
    if (!ok)
        return Error{ErrorKind::Failed, QStringLiteral("The raw data could not be enciphered")};
    return WriteFileAtomically(path, data);
}

Result<QStringList> DecryptFileToLines(const QString& path, const QString& passPhrase)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemError = errno;
        return FileDeviceError(file, FileUse::Reading, systemError);
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FileDeviceError(file, FileUse::Reading, errno);
    bool ok = false;
    const QByteArray plain = DecipherRawData(data, passPhrase, &ok);
    if (!ok)
        return Error{ErrorKind::Failed, QStringLiteral("The raw data could not be deciphered")};
    return SplitLines(DecodeText(plain));
}

void ReleaseCipherThreadState()
{
    OPENSSL_thread_stop();
}
