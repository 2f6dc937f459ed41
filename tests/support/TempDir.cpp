/*
 * Writes and reads whole files for tests and joins names to the folders fixed at build time.
 */
#include "TempDir.h"

#include <QFile>

TempDir::TempDir() = default;

QString TempDir::Write(const QString& name, const QByteArray& bytes) const
{
    const QString path = File(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QString TestDataPath(const QString& name)
{
    return QStringLiteral(NEMBRISCA_TEST_DATA) + QLatin1Char('/') + name;
}

QString CorpusPath(const QString& name)
{
    return QStringLiteral(NEMBRISCA_CORPUS_DIR) + QLatin1Char('/') + name;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks like an empty one, so callers that need content must
    // check for it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
