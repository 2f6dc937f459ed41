/*
 * Holds written QSaveFile objects per thread until Commit renames them or Cancel drops them; a
 * nested batch hides the outer one until it ends.
 */
#include "WriteBatch.h"

#include <QSaveFile>

#include <cerrno>

namespace {

thread_local WriteBatch* tActiveBatch = nullptr;

} // namespace

WriteBatch::WriteBatch() : outer(tActiveBatch)
{
    tActiveBatch = this;
}

WriteBatch::~WriteBatch()
{
    Cancel();
    tActiveBatch = outer;
}

WriteBatch* WriteBatch::Active()
{
    return tActiveBatch;
}

void WriteBatch::Keep(std::unique_ptr<QSaveFile> file)
{
    files.push_back(std::move(file));
}

Result<void> WriteBatch::Commit()
{
    Result<void> result;
    for (auto& file : files) {
        // The first failure ends the renaming: files after it are cancelled, and the result keeps
        // that first reason with the file's name.
        if (result.Ok() && !file->commit()) {
            const Error failure = FileDeviceError(*file, FileUse::Writing, errno);
            result = Error{failure.kind, file->fileName() + QStringLiteral(": ") + file->errorString()};
        } else if (!result.Ok()) {
            file->cancelWriting();
        }
    }
    files.clear();
    return result;
}

void WriteBatch::Cancel()
{
    for (auto& file : files)
        file->cancelWriting();
    files.clear();
}
