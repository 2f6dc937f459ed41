#pragma once
// What the fuzz targets share: a check that stops the run, a host that answers every question
// without a word on the terminal, and a file that holds the input for the readers that take a path.

#include "base/Host.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every question is answered yes (or OK), and nothing is printed.
class SilentHost : public HeadlessHost
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons buttons, const QString&) override
    {
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void Show(Shown, const QString&) override {}
    void ShowSettingCaption(const QString&, const QString&) override {}
};

// Writes the input to a file of the given name in a folder of the process's own, replacing the
// last input's; gives the path.
inline QString InputFile(const std::uint8_t* data, std::size_t size, const QString& name)
{
    static QTemporaryDir folder;
    Check(folder.isValid());
    const QString path = folder.filePath(name);
    QFile file(path);
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (size > 0)
        Check(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
              static_cast<qint64>(size));
    return path;
}

} // namespace fuzz
