// Fuzz target: any bytes as the settings file. Every value must come out as one the program can
// use: the indices inside their bits, the recent-file lists at their lengths, a pass phrase.
#include "base/Host.h"
#include "base/IniFile.h"
#include "model/Workspace.h"
#include "shell/SettingsFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    HeadlessHost host;
    Workspace ws(host);
    ReadSettingsValues(IniFile::FromBytes(bytes), ws);
    Check(ws.Settings.CBMetric == 0 || ws.Settings.CBMetric == 1);
    Check(ws.Preferences.TextFileKeys.size() == kRecentTextFileKeys);
    Check(ws.Preferences.ExclusionFileKeys.size() == kRecentExclusionFileKeys);
    Check(!ws.Preferences.RawDataPassPhrase.isEmpty());
    Check(ws.Settings.WordCutBar == GenerationSettings().WordCutBar);
    return 0;
}
