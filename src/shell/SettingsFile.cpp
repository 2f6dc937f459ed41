#include "SettingsFile.h"

#include "base/TextFile.h"
#include "model/Workspace.h"
#include "base/FileErrors.h"
#include "shell/IniValues.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFiles = QStringLiteral("Files");

QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

QStringList ReadNumberedKeys(const IniFile& ini, const QString& prefix, int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values.append(ini.ReadString(kFiles, prefix + QString::number(i)));
    return values;
}

} // namespace

QString ReadRawDataPassPhrase(const IniFile& ini)
{
    // An emptied value is taken as absent: files enciphered with nothing would open anywhere.
    const QString phrase = ini.ReadString(kSettings, Key("RawDataPassPhrase"));
    return phrase.isEmpty() ? DefaultRawDataPassPhrase() : phrase;
}

void ReadSettingsValues(const IniFile& ini, Workspace& ws)
{
    ProgramSettings& p = ws.Preferences;
    GenerationSettings& s = ws.Settings;
    ws.Texts.SetLanguageName(ini.ReadString(kSettings, Key("Language"), QStringLiteral("English")));
    // The two indices are held in 8 bits: a stored 300 is 44.
    p.Skin = static_cast<std::uint8_t>(ReadDecimalInteger(ini, kSettings, Key("Skin"), 0));
    p.Codec = static_cast<std::uint8_t>(ReadDecimalInteger(ini, kSettings, Key("Codec"), 0));
    p.ShowAdmin = ReadDecimalFlag(ini, kSettings, Key("ShowAdmin"), false);
    p.ColorVariationState = ReadDecimalFlag(ini, kSettings, Key("ColorVariationState"), false);
    p.ColorSchemeState = ReadDecimalFlag(ini, kSettings, Key("ColorSchemeState"), false);
    p.CBSysfonts = ReadDecimalFlag(ini, kSettings, Key("LoadSystemFonts"), false);
    p.CBConfirmUndo = ReadDecimalFlag(ini, kSettings, Key("ConfirmUndo"), false);
    p.CBUpdate = ReadDecimalFlag(ini, kSettings, Key("CheckAtStart"), true);
    p.LiveGlossel = ReadDecimalFlag(ini, kSettings, Key("LiveGlossel"), true);
    // "Metric" or "ANSI"; an index beyond the two entries selects neither, which draws metric.
    const std::int32_t paper = ReadDecimalInteger(ini, kSettings, Key("PaperSize"), 0);
    s.CBMetric = paper == 1 ? 1 : 0;
    s.CBEducat = ReadDecimalFlag(ini, kSettings, Key("Educational"), false);
    s.CBNoCols = ReadDecimalFlag(ini, kSettings, Key("NoColours"), false);
    p.ActualFont = static_cast<std::uint16_t>(ReadDecimalInteger(ini, kSettings, Key("ActualFont"), 0));
    p.RawDataPassPhrase = ReadRawDataPassPhrase(ini);
    p.TextLimitMB =
        std::clamp<std::int32_t>(ReadDecimalInteger(ini, kSettings, Key("TextLimitMB"), 1024), 1, 1 << 20);
    SetTextFileLimit(qint64(p.TextLimitMB) * 1024 * 1024);
    p.WindowLayout = ini.ReadString(kSettings, Key("WindowLayout"));
    p.TextFileKeys = ReadNumberedKeys(ini, QStringLiteral("TextFile"), kRecentTextFileKeys);
    p.ExclusionFileKeys = ReadNumberedKeys(ini, QStringLiteral("ExclusionFile"), kRecentExclusionFileKeys);
}

bool ReadSettingsFile(Workspace& ws)
{
    const QString path = ws.Folders.SettingsFile();
    ws.SettingsIni = IniFile();
    ws.SettingsIniOpen = true;
    const bool found = QFileInfo(path).isFile();
    if (!found) {
        // No language file has been read yet: the text is the built-in English one.
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            ws.Lang(SectionMessages(), 7) + QLatin1Char('\n') +
                                QDir::toNativeSeparators(path));
        ws.TerminateRequested = true;
    } else {
        // A file that cannot be read gives the defaults, as a missing key does, and is left as
        // it is rather than replaced by one that holds only the count.
        if (ws.SettingsIni.Load(path)) {
            const std::int32_t starts = ReadDecimalInteger(ws.SettingsIni, kSettings, Key("Starts"), 0);
            const std::int32_t next =
                starts == std::numeric_limits<std::int32_t>::max() ? starts : starts + 1;
            // The count is written back at once. A settings file that cannot be written (one
            // installed read-only) must not keep the program from starting: the count is lost.
            if (ws.SettingsIni.WriteInteger(kSettings, Key("Starts"), next))
                IgnoreFailure(ws.SettingsIni.Save());
        }
    }
    ReadSettingsValues(ws.SettingsIni, ws);

    ws.ProgramTitle =
        ws.Settings.CBEducat ? QStringLiteral("Nembrisca Educational") : QStringLiteral("Nembrisca");
    ws.host.Show(Shown::WindowTitle, ws.ProgramTitle);
    // The skin index is applied by the desktop program, which also sizes Panel16 to its mask view.
    ws.WorkingText = EmergencyText();
    return found;
}

void CloseSettingsFile(Workspace& ws)
{
    ws.SettingsIni = IniFile();
    ws.SettingsIniOpen = false;
}

Result<void> WriteSettingsFile(Workspace& ws)
{
    const QString path = ws.Folders.SettingsFile();
    const auto unable = [&path](const Error& failure) {
        return Result<void>(Error{failure.kind, UnableToWriteText(path, failure.text)});
    };
    IniFile ini;
    // An existing file that cannot be read is not replaced by one that holds only these keys.
    if (const Result<void> loaded = ini.Load(path); !loaded)
        return unable(loaded.Failure());

    const ProgramSettings& p = ws.Preferences;
    const GenerationSettings& s = ws.Settings;
    const auto flag = [](bool on) { return on ? 1 : 0; };
    const std::pair<const char*, QString> values[] = {
        {"Codec", QString::number(p.Codec)},
        {"Language", ws.Texts.LanguageName()},
        {"Skin", QString::number(p.Skin)},
        {"ColorVariationState", QString::number(flag(p.ColorVariationState))},
        {"ColorSchemeState", QString::number(flag(p.ColorSchemeState))},
        {"LoadSystemFonts", QString::number(flag(p.CBSysfonts))},
        {"ConfirmUndo", QString::number(flag(p.CBConfirmUndo))},
        {"Educational", QString::number(flag(s.CBEducat))},
        {"NoColours", QString::number(flag(s.CBNoCols))},
        {"WordLength", QString::number(s.WordCutBar)},
        {"ShowAdmin", QString::number(flag(p.ShowAdmin))},
        {"PaperSize", QString::number(s.CBMetric)},
        {"ActualFont", QString::number(s.FontsBox)},
        {"CheckAtStart", QString::number(flag(p.CBUpdate))},
        {"TextLimitMB", QString::number(p.TextLimitMB)},
        {"WindowLayout", p.WindowLayout},
        {"LiveGlossel", QString::number(flag(p.LiveGlossel))},
    };
    for (const auto& [key, value] : values) {
        if (!ini.WriteString(kSettings, Key(key), value))
            return unable({ErrorKind::BadData,
                           QStringLiteral("the value of %1 cannot stand in the file").arg(Key(key))});
    }
    const Result<void> saved = ini.Save();
    if (!saved.Ok())
        return unable(saved.Failure());
    return saved;
}
