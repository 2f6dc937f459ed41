#pragma once
// Libraries of our own that the core loads the first time it needs them, so that a command that
// does not need them never maps them and the libraries behind them: the video library (FFmpeg) and
// the web library (Qt Network).

#include "base/Result.h"

#include <QString>
#include <QtGlobal>

// The function `entry` of the library `name`, looked for in the installation's library folder and
// at the top of the build tree the program lies in (ModuleFoldersFor); Unsupported with the reasons
// when no candidate holds it. A library once loaded stays for the life of the program.
Result<QFunctionPointer> ResolveModuleEntry(const QString& name, const char* entry);

// The table that the library `name` hands out from its one exported function `entry`, loaded the
// first time it is asked for and kept; when the library cannot be loaded, Unsupported with
// `failure` and the loader's reasons.
template <typename Table>
Result<const Table*> LoadModuleTable(const char* name, const char* entry, const char* failure)
{
    static const Result<const Table*> loaded = [&]() -> Result<const Table*> {
        using Entry = const Table* (*)();
        const Result<QFunctionPointer> function = ResolveModuleEntry(QString::fromLatin1(name), entry);
        if (!function)
            return Error{ErrorKind::Unsupported,
                         QStringLiteral("%1 (%2)").arg(QString::fromLatin1(failure), function.Text())};
        return reinterpret_cast<Entry>(function.Value())();
    }();
    return loaded;
}
