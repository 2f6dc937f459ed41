#pragma once
// Several files written as one: while a WriteBatch lives on this thread, every atomic write is
// written to its temporary file and checked, but not yet renamed into place. Commit renames them
// all; a batch that ends without Commit, or with any write failed, leaves every old file as it was.

#include "base/Result.h"

#include <QString>

#include <memory>
#include <vector>

class QSaveFile;

class WriteBatch
{
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Renames every written file into place, in the order written. The temporary files are
    // complete and flushed by then, so only a rename can still fail; the reason names the file.
    Result<void> Commit();
    // Throws the written files away.
    void Cancel();

    // The batch of this thread, nullptr when none is open.
    [[nodiscard]] static WriteBatch* Active();
    // Keeps a written, flushed file until Commit.
    void Keep(std::unique_ptr<QSaveFile> file);

private:
    std::vector<std::unique_ptr<QSaveFile>> files;
    WriteBatch* outer = nullptr;
};
