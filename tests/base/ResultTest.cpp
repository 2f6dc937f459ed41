// The one result type: a value or an error of a kind, and the kind a file failure is given, from
// the table of Qt's file errors and from real devices (a full disk, a file that is not there).
#include "base/Result.h"
#include "base/TextFile.h"
#include "QtPrinters.h"
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <set>

namespace {

// Checks that a result carries its value or its error unchanged, and that a failed file operation
// ends up with the right kind. FileErrorKind is tried from a table of errors first; after that
// FileDeviceError, the text reader and the atomic writer must reach their kinds from real
// failures. This list drives the loops over the kinds and is kept by hand: a kind added to
// ErrorKind is covered by them only once it stands here too.
constexpr ErrorKind kAllKinds[] = {ErrorKind::NotFound,  ErrorKind::Unreadable,  ErrorKind::Unwritable,
                                   ErrorKind::NoSpace,   ErrorKind::NoMemory,    ErrorKind::BadData,
                                   ErrorKind::Cancelled, ErrorKind::Unsupported, ErrorKind::Failed};

TEST(Result, EveryKindHasANameOfItsOwn)
{
    std::set<QString> names;
    for (const ErrorKind kind : kAllKinds) {
        const QString name = ErrorKindName(kind);
        EXPECT_FALSE(name.isEmpty());
        // The second member is false when the set already holds the name, which is how a shared
        // name is found.
        EXPECT_TRUE(names.insert(name).second) << name.toStdString() << " names two kinds";
    }
}

TEST(Result, HoldsAValueOrAnErrorOfEveryKind)
{
    const Result<int> value = 42;
    ASSERT_TRUE(value.Ok());
    EXPECT_TRUE(static_cast<bool>(value));
    EXPECT_EQ(value.Value(), 42);
    EXPECT_TRUE(value.Text().isEmpty());

    for (const ErrorKind kind : kAllKinds) {
        const Result<int> failed = Error{kind, QStringLiteral("why: %1").arg(ErrorKindName(kind))};
        ASSERT_FALSE(failed.Ok());
        EXPECT_EQ(failed.Kind(), kind);
        EXPECT_EQ(failed.Text(), QStringLiteral("why: ") + ErrorKindName(kind));

        // FailedAs carries kind and text over to a result of another value type, here from int to
        // void, so an error can be handed on without being made anew.
        const Result<void> passedOn = FailedAs<void>(failed);
        ASSERT_FALSE(passedOn.Ok());
        EXPECT_EQ(passedOn.Kind(), kind);
        EXPECT_EQ(passedOn.Text(), failed.Text());
    }

    const Result<void> done;
    EXPECT_TRUE(done.Ok());
    EXPECT_TRUE(done.Text().isEmpty());
}

TEST(Result, CarriesAValueThatOnlyMoves)
{
    Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
    ASSERT_TRUE(made.Ok());
    // A unique_ptr cannot be copied, so Value() on the moved result has to give the pointer itself
    // away; a Value() that copied would not compile here.
    const std::unique_ptr<int> taken = std::move(made).Value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 7);
}

struct FileCase
{
    const char* what;
    QFileDevice::FileError error;
    FileUse use;
    // An errno value, with 0 for none.
    int systemError;
    ErrorKind expected;
};

TEST(Result, FileErrorsAreGivenTheirKind)
{
    // The system error can outweigh Qt's code: WriteError is NoSpace with ENOSPC but Unwritable
    // with EIO. With EACCES, or with UnspecifiedError and no system error, the use decides between
    // Unreadable and Unwritable.
    const FileCase cases[] = {
        {"a full disk under a plain write error", QFileDevice::WriteError, FileUse::Writing, ENOSPC,
         ErrorKind::NoSpace},
        {"a file size bound", QFileDevice::WriteError, FileUse::Writing, EFBIG, ErrorKind::NoSpace},
        {"Qt's word for a full disk", QFileDevice::ResourceError, FileUse::Writing, 0, ErrorKind::NoSpace},
        {"a quota", QFileDevice::WriteError, FileUse::Writing, EDQUOT, ErrorKind::NoSpace},
        {"a write error of another cause", QFileDevice::WriteError, FileUse::Writing, EIO,
         ErrorKind::Unwritable},
        {"a missing file opened for reading", QFileDevice::OpenError, FileUse::Reading, ENOENT,
         ErrorKind::NotFound},
        {"a missing folder to write in", QFileDevice::OpenError, FileUse::Writing, ENOENT,
         ErrorKind::NotFound},
        {"a file that may not be read", QFileDevice::OpenError, FileUse::Reading, EACCES,
         ErrorKind::Unreadable},
        {"a folder that may not be written", QFileDevice::OpenError, FileUse::Writing, EACCES,
         ErrorKind::Unwritable},
        {"a read error", QFileDevice::ReadError, FileUse::Reading, EIO, ErrorKind::Unreadable},
        {"a rename refused", QFileDevice::RenameError, FileUse::Writing, 0, ErrorKind::Unwritable},
        {"no memory for the buffers", QFileDevice::ReadError, FileUse::Reading, ENOMEM, ErrorKind::NoMemory},
        {"an aborted transfer", QFileDevice::AbortError, FileUse::Reading, 0, ErrorKind::Cancelled},
        {"an error without a cause, on reading", QFileDevice::UnspecifiedError, FileUse::Reading, 0,
         ErrorKind::Unreadable},
        {"an error without a cause, on writing", QFileDevice::UnspecifiedError, FileUse::Writing, 0,
         ErrorKind::Unwritable},
    };
    for (const FileCase& c : cases)
        EXPECT_EQ(FileErrorKind(c.error, c.use, c.systemError), c.expected) << c.what;
}

TEST(Result, AFullDeviceIsNoSpaceAndAMissingFileNotFound)
{
    // On Linux this device refuses writes with ENOSPC; systems without it skip this part.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QFile full(QStringLiteral("/dev/full"));
        // Without Unbuffered the seven bytes would go into QFile's own buffer, write would report
        // 7, and the failure would come only at a later flush.
        ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // errno keeps its last value until something sets it, so it is cleared to keep an older
        // failure from being taken for this one.
        errno = 0;
        EXPECT_EQ(full.write("glossel", 7), -1);
        const Error failure = FileDeviceError(full, FileUse::Writing, errno);
        EXPECT_EQ(failure.kind, ErrorKind::NoSpace) << failure.text.toStdString();
        EXPECT_FALSE(failure.text.isEmpty());
    }

    TempDir dir;
    QFile missing(dir.File(QStringLiteral("Wörter fehlen.txt")));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(FileDeviceError(missing, FileUse::Reading).kind, ErrorKind::NotFound);

    // The text reader and the atomic writer say the same kinds.
    const Result<TextFileContents> read = ReadTextFile(dir.File(QStringLiteral("nicht da.txt")));
    ASSERT_FALSE(read.Ok());
    EXPECT_EQ(read.Kind(), ErrorKind::NotFound);
    // The folder is missing and the writer must not make up for it: the kind is NotFound, as for a
    // missing file, and not Unwritable.
    const Result<void> written =
        WriteFileAtomically(dir.File(QStringLiteral("kein Ordner/glossel.txt")), QByteArray("words"));
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Kind(), ErrorKind::NotFound) << written.Text().toStdString();
}

TEST(Result, BinaryBytesAreBadDataAndATextPastTheBoundNoMemory)
{
    TempDir dir;
    const QString picture = dir.File(QStringLiteral("bild.png"));
    // The length is given because the bytes hold zeros: without it QByteArray would stop at the
    // first one and keep 8 bytes in place of 16.
    ASSERT_TRUE(WriteFileAtomically(picture, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)).Ok());
    const Result<TextFileContents> notText = ReadTextFile(picture);
    ASSERT_FALSE(notText.Ok());
    EXPECT_EQ(notText.Kind(), ErrorKind::BadData);

    const QString text = dir.File(QStringLiteral("text.txt"));
    ASSERT_TRUE(WriteFileAtomically(text, QByteArray(64, 'a')).Ok());
    const qint64 before = TextFileLimit();
    SetTextFileLimit(16);
    const Result<TextFileContents> tooLarge = ReadTextFile(text);
    // The limit outlives this test, so it is put back before the assertions: a failing ASSERT
    // leaves the test at once, and the limit of 16 would then stay in force for whatever runs
    // next.
    SetTextFileLimit(before);
    ASSERT_FALSE(tooLarge.Ok());
    EXPECT_EQ(tooLarge.Kind(), ErrorKind::NoMemory);
}

} // namespace
