// Fuzz target: any bytes as a command line (arguments separated by NUL bytes), read as the
// command-line program reads its options and their --set values, and as one "Name=Value" set on
// its own. A setting that takes a value gives it back as text that sets it to the same value.
#include "FuzzSupport.h"
#include "cli/CliCommands.h"
#include "model/GenerationSettings.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& part : bytes.split('\0'))
        arguments.append(QString::fromUtf8(part));
    (void)CheckCliArguments(arguments);

    const QString assignment = QString::fromUtf8(bytes);
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return 0;
    GenerationSettings settings;
    const QString name = assignment.left(eq);
    if (!SetSettingByName(settings, name, assignment.mid(eq + 1)).Ok())
        return 0;
    const SettingInfo* info = FindSetting(name);
    fuzz::Check(info != nullptr);
    const QString text = SettingValueText(settings, *info);
    GenerationSettings again;
    fuzz::Check(SetSettingByName(again, name, text).Ok());
    fuzz::Check(SettingValueText(again, *info) == text);
    return 0;
}
