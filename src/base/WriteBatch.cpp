/*
 * Open batches of one thread form a stack: the constructor remembers the batch below and the
 * destructor cancels what is left and puts that one back, so they must end in reverse order of
 * creation.
 */
#include "WriteBatch.h"

#include <QSaveFile>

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

WriteResult WriteBatch::Commit()
{
    WriteResult result;
    result.ok = true;
    for (auto& file : files) {
        // After a failed rename, result.ok stays false and the remaining files are discarded.
        if (result.ok && !file->commit()) {
            result.ok = false;
            result.error = file->fileName() + QStringLiteral(": ") + file->errorString();
        } else if (!result.ok) {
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
