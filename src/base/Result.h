#pragma once
// The answer of everything in the core that can fail: a value, or an error that says what kind of
// failure it was and the text to show. The core only returns it; the desktop program shows the
// text, the command line also picks its exit code and its words from the kind. No exceptions.

#include <QFileDevice>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

enum class ErrorKind
{
    NotFound,    // the file, folder, mask or page is not there
    Unreadable,  // it is there but cannot be read (permissions, a read error)
    Unwritable,  // it cannot be written (permissions, a refused target, a write error)
    NoSpace,     // the disk or the file size bound is full
    NoMemory,    // the memory could not be had, or a bound that stands for it was reached
    BadData,     // read, but it is not what it should be (damaged, another format)
    Cancelled,   // the person stopped it
    Unsupported, // not available in this build or on this system (a library that is missing)
    Failed,      // anything that is none of the above
};

// A short English name of the kind ("no space"), for logs and test output.
[[nodiscard]] QString ErrorKindName(ErrorKind kind);

struct Error
{
    ErrorKind kind = ErrorKind::Failed;
    QString text; // what to show, complete; may be empty when the core said it already
};

namespace result_detail {
[[nodiscard]] const QString& NoText();
}

template <typename T> class [[nodiscard]] Result
{
public:
    Result(T value) : state(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    [[nodiscard]] bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    [[nodiscard]] T& Value() & { return std::get<0>(state); }
    [[nodiscard]] const T& Value() const& { return std::get<0>(state); }
    [[nodiscard]] T&& Value() && { return std::get<0>(std::move(state)); }

    [[nodiscard]] const Error& Failure() const { return std::get<1>(state); }
    [[nodiscard]] ErrorKind Kind() const { return Failure().kind; }
    // The text to show, empty when all went well.
    [[nodiscard]] const QString& Text() const { return Ok() ? result_detail::NoText() : Failure().text; }

private:
    std::variant<T, Error> state;
};

template <> class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : failure(std::move(error)) {}

    [[nodiscard]] bool Ok() const { return !failure.has_value(); }
    explicit operator bool() const { return Ok(); }

    [[nodiscard]] const Error& Failure() const { return *failure; }
    [[nodiscard]] ErrorKind Kind() const { return failure->kind; }
    [[nodiscard]] const QString& Text() const { return failure ? failure->text : result_detail::NoText(); }

private:
    std::optional<Error> failure;
};

// A result of any type that failed the way another did (a loader passing on its reader's error).
template <typename T, typename U> [[nodiscard]] Result<T> FailedAs(const Result<U>& other)
{
    return Result<T>(other.Failure());
}

// Lets a failure go where it changes nothing, with a comment beside it that says why: the one way
// to pass over a result, so that every such place can be found. The bool form is for the
// handlers that answer only whether something happened, having said any failure themselves.
template <typename T> void IgnoreFailure(const Result<T>&)
{
}
inline void IgnoreFailure(bool)
{
}

// What a file was being used for when it failed: a failed open or an unspecified error is a read or
// a write failure by it.
enum class FileUse
{
    Reading,
    Writing,
};

// The kind of a file failure. systemError is errno right after the call that failed (0 when not
// known): a full disk and a file size bound are NoSpace even where Qt calls them a plain write error.
[[nodiscard]] ErrorKind FileErrorKind(QFileDevice::FileError error, FileUse use, int systemError = 0);
// The error of a file device that failed, with the device's own words.
[[nodiscard]] Error FileDeviceError(const QFileDevice& file, FileUse use, int systemError = 0);
