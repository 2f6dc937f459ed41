#pragma once
// Libraries of our own that the core loads the first time it needs them, so that a command that
// does not need them never maps them and the libraries behind them: the video library (FFmpeg) and
// the web library (Qt Network).

#include <QString>
#include <QtGlobal>

// The function `entry` of the library `name`, looked for in the installation's library folder and
// at the top of the build tree the program lies in (ModuleFoldersFor); null with the reasons when no
// candidate holds it. A library once loaded stays for the life of the program.
[[nodiscard]] QFunctionPointer ResolveModuleEntry(const QString& name, const char* entry, QString* reason);

// The table that the library `name` hands out from its one exported function `entry`, loaded the
// first time it is asked for and kept; null when the library cannot be loaded, and then the reason
// (`failure` and the loader's reasons) in *reason.
template <typename Table>
[[nodiscard]] const Table* LoadModuleTable(const char* name, const char* entry, const char* failure,
                                           QString* reason)
{
    struct Loaded
    {
        const Table* table = nullptr;
        QString reason;
    };
    static const Loaded loaded = [&] {
        Loaded result;
        QString reasons;
        using Entry = const Table* (*)();
        if (const auto function =
                reinterpret_cast<Entry>(ResolveModuleEntry(QString::fromLatin1(name), entry, &reasons)))
            result.table = function();
        else
            result.reason = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(failure), reasons);
        return result;
    }();
    if (!loaded.table && reason)
        *reason = loaded.reason;
    return loaded.table;
}
