#include "Result.h"

#include <QFileInfo>

#include <cerrno>

QString ErrorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::NotFound:
        return QStringLiteral("not found");
    case ErrorKind::Unreadable:
        return QStringLiteral("unreadable");
    case ErrorKind::Unwritable:
        return QStringLiteral("unwritable");
    case ErrorKind::NoSpace:
        return QStringLiteral("no space");
    case ErrorKind::NoMemory:
        return QStringLiteral("no memory");
    case ErrorKind::BadData:
        return QStringLiteral("bad data");
    case ErrorKind::Cancelled:
        return QStringLiteral("cancelled");
    case ErrorKind::Unsupported:
        return QStringLiteral("unsupported");
    case ErrorKind::Failed:
        break;
    }
    return QStringLiteral("failed");
}

const QString& result_detail::NoText()
{
    static const QString none;
    return none;
}

ErrorKind FileErrorKind(QFileDevice::FileError error, FileUse use, int systemError)
{
    // The system's own reason says most: a full disk, a quota and a file size bound all refuse the
    // bytes for want of room.
    switch (systemError) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return ErrorKind::NoSpace;
    case ENOMEM:
        return ErrorKind::NoMemory;
    case ENOENT:
    case ENOTDIR:
        if (error == QFileDevice::OpenError)
            return ErrorKind::NotFound;
        break;
    default:
        break;
    }
    const ErrorKind byUse = use == FileUse::Reading ? ErrorKind::Unreadable : ErrorKind::Unwritable;
    switch (error) {
    case QFileDevice::NoError:
        return ErrorKind::Failed;
    case QFileDevice::ReadError:
        return ErrorKind::Unreadable;
    case QFileDevice::WriteError:
    case QFileDevice::RemoveError:
    case QFileDevice::RenameError:
    case QFileDevice::ResizeError:
    case QFileDevice::PermissionsError:
    case QFileDevice::CopyError:
        return ErrorKind::Unwritable;
    case QFileDevice::ResourceError:
        // Qt's file engine says this of a write that found the disk full; on reading, of a system
        // out of file handles.
        return use == FileUse::Writing ? ErrorKind::NoSpace : ErrorKind::Unreadable;
    case QFileDevice::AbortError:
        return ErrorKind::Cancelled;
    case QFileDevice::OpenError:
    case QFileDevice::FatalError:
    case QFileDevice::PositionError:
    case QFileDevice::UnspecifiedError:
    case QFileDevice::TimeOutError:
        return byUse;
    }
    return ErrorKind::Failed;
}

Error FileDeviceError(const QFileDevice& file, FileUse use, int systemError)
{
    ErrorKind kind = FileErrorKind(file.error(), use, systemError);
    // A file that cannot be opened for reading because it is not there, whatever errno says by now.
    if (use == FileUse::Reading && file.error() == QFileDevice::OpenError && !file.fileName().isEmpty() &&
        !QFileInfo::exists(file.fileName()))
        kind = ErrorKind::NotFound;
    QString text = file.errorString();
    if (text.isEmpty() || text == QLatin1String("Unknown error"))
        text = use == FileUse::Reading ? QStringLiteral("the file could not be read")
                                       : QStringLiteral("the file could not be written");
    return {kind, text};
}
