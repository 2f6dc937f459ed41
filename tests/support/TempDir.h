#pragma once
// Small file helpers for tests: a fresh temporary folder, writing fixture bytes.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir
{
public:
    TempDir();
    [[nodiscard]] QString Path() const { return dir.path(); }
    [[nodiscard]] QString File(const QString& name) const { return dir.filePath(name); }
    // Writes bytes to a file in the folder and returns its path.
    QString Write(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir;
};

[[nodiscard]] QString TestDataPath(const QString& name);
[[nodiscard]] QString CorpusPath(const QString& name);
[[nodiscard]] QByteArray ReadAll(const QString& path);
