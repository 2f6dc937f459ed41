/*
 * Fills a missing data root so that it appears whole: the checks run first, a dot-named sibling
 * folder takes the copies, and one rename gives it the root's name. Having the same parent keeps
 * that rename within one folder. A return between making the sibling and renaming it leaves
 * QTemporaryDir's destructor to delete it.
 */
#include "DataRoot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

Result<void> LayOutMissingDataRoot(const QString& root, const QString& shipped)
{
    const QFileInfo target(root);
    // exists() follows links, so a link whose target is gone counts as absent there; isSymLink()
    // keeps such a root untouched.
    if (target.exists() || target.isSymLink())
        return {};
    const QString from = QFileInfo(shipped).canonicalFilePath();
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return Error{ErrorKind::NotFound,
                     QStringLiteral("the data folders the program ships with are missing: %1").arg(shipped)};
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        return Error{ErrorKind::Unwritable, QStringLiteral("the data folder cannot be made: %1").arg(root)};
    QTemporaryDir copy(
        QDir(parent).filePath(QStringLiteral(".") + target.fileName() + QStringLiteral("-XXXXXX")));
    if (!copy.isValid())
        return Error{ErrorKind::Unwritable,
                     QStringLiteral("the data folder cannot be made: %1 (%2)").arg(root, copy.errorString())};
    // Files alone are listed, so an empty shipped folder does not reach the copy; mkpath below
    // makes the folders that files need.
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copied = QDir(copy.path()).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(copied).path()) || !QFile::copy(file, copied))
            return Error{ErrorKind::Unwritable,
                         QStringLiteral("the data folder cannot be written: %1").arg(copied)};
        // The shipped files may be read-only (a package's are); the person's copy is theirs to change.
        QFile::setPermissions(copied, QFile::permissions(copied) | QFileDevice::WriteOwner);
    }
    if (!QDir().rename(copy.path(), root)) {
        // Another start laid the root out at the same moment: its copy is as good as this one.
        if (QFileInfo(root).isDir())
            return {};
        return Error{ErrorKind::Unwritable, QStringLiteral("the data folder cannot be made: %1").arg(root)};
    }
    // The folder now has the root's name, so the destructor has nothing left to clean up.
    copy.setAutoRemove(false);
    return {};
}
