#pragma once
// The cipher of the raw data files. The key is the SHA-1 digest of the pass phrase (as UTF-16
// little-endian) followed by four zero bytes, an AES-192 key; the initialisation vector is the
// encryption of a zero block. Full 16-byte blocks are chained (CBC); a last partial block is the
// XOR of its bytes with the encryption of the last cipher block (or of the initialisation vector
// when there is no full block). There is no padding and no header: the enciphered data has the
// plain data's length.

#include "base/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Both give an empty result for empty data. A failure of the cipher library gives an empty result
// too, and ok (when given) is set to false.
[[nodiscard]] QByteArray EncipherRawData(const QByteArray& plain, const QString& passPhrase,
                                         bool* ok = nullptr);
[[nodiscard]] QByteArray DecipherRawData(const QByteArray& data, const QString& passPhrase,
                                         bool* ok = nullptr);

// The lines, each ended by CR LF (the last one too), as UTF-8 without a byte-order mark,
// enciphered and written atomically to path.
[[nodiscard]] Result<void> EncryptLinesToFile(const QStringList& lines, const QString& path,
                                              const QString& passPhrase);
// The lines of the deciphered file: a byte-order mark selects the encoding, otherwise the bytes
// are UTF-8 when they are valid UTF-8, else Windows-1252. The reason (never the pass phrase) when
// the file cannot be read.
Result<QStringList> DecryptFileToLines(const QString& path, const QString& passPhrase);

// OpenSSL keeps a small state for each thread that enciphers and frees it only as the thread ends;
// a thread still ending when the program exits leaves it behind. A worker thread calls this when
// its enciphering is done, so that nothing of the cipher outlives the work.
void ReleaseCipherThreadState();
