#include "CliCommands.h"

#include "base/Host.h"
#include "base/Random.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "render/PictureExport.h"
#include "engine/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QFileInfo>

#include <optional>

namespace {

const char* const kUsage =
    "usage:\n"
    "  nembrisca-cli count FILE [--set Name=Value]...\n"
    "      loads FILE as a source and prints its words, most frequent first, as \"word: count\"\n"
    "  nembrisca-cli start [--text FILE] [--set Name=Value]... [--seed N]\n"
    "      runs the Start command on FILE (default: the built-in text) and prints the run report\n"
    "  nembrisca-cli make [--text FILE] [--set Name=Value]... [--font NAME] [--seed N] [--report]\n"
    "                     [--transparent] --out FILE\n"
    "      makes a glossel and writes it as JPEG, BMP or PNG by the extension of FILE\n"
    "      (--transparent: a PNG with a transparent background)\n"
    "  nembrisca-cli settings\n"
    "      lists every setting with its current value\n";

void Print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int Fail(const QString& reason)
{
    Print(stderr, QStringLiteral("nembrisca-cli: ") + reason + QLatin1Char('\n'));
    return 2;
}

struct Options
{
    QString command;
    QStringList positional;
    QList<std::pair<QString, QString>> sets;
    QString text;
    QString font;
    QString out;
    bool report = false;
    bool transparent = false;
    std::optional<quint64> seed;
};

// Reads the options shared by the commands; returns an error text, empty when all is well.
QString ParseOptions(const QStringList& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const auto value = [&](QString* target) -> bool {
            if (i + 1 >= args.size())
                return false;
            *target = args[++i];
            return true;
        };
        if (arg == QLatin1String("--set")) {
            QString assignment;
            if (!value(&assignment))
                return QStringLiteral("--set needs Name=Value");
            const qsizetype eq = assignment.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return QStringLiteral("--set needs Name=Value, not \"%1\"").arg(assignment);
            options.sets.append({assignment.left(eq), assignment.mid(eq + 1)});
        } else if (arg.startsWith(QLatin1String("--set="))) {
            const QString assignment = arg.mid(6);
            const qsizetype eq = assignment.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return QStringLiteral("--set needs Name=Value, not \"%1\"").arg(assignment);
            options.sets.append({assignment.left(eq), assignment.mid(eq + 1)});
        } else if (arg == QLatin1String("--text")) {
            if (!value(&options.text))
                return QStringLiteral("--text needs a file");
        } else if (arg == QLatin1String("--font")) {
            if (!value(&options.font))
                return QStringLiteral("--font needs a font name");
        } else if (arg == QLatin1String("--out")) {
            if (!value(&options.out))
                return QStringLiteral("--out needs a file");
        } else if (arg == QLatin1String("--report")) {
            options.report = true;
        } else if (arg == QLatin1String("--transparent")) {
            options.transparent = true;
        } else if (arg == QLatin1String("--seed")) {
            QString seedText;
            bool ok = false;
            if (!value(&seedText))
                return QStringLiteral("--seed needs a number");
            const quint64 seed = seedText.toULongLong(&ok);
            if (!ok)
                return QStringLiteral("--seed needs a whole number, not \"%1\"").arg(seedText);
            options.seed = seed;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(arg);
        } else {
            options.positional.append(arg);
        }
    }
    return {};
}

// Applies the --set options; the first bad one ends the command.
QString ApplySets(Workspace& ws, const Options& options)
{
    for (const auto& [name, value] : options.sets) {
        const SettingResult result = SetSettingByName(ws.Settings, name, value);
        if (!result.ok)
            return result.error;
    }
    return {};
}

QString FrequencyLine(const QString& entry)
{
    QString word = EntryWord(entry);
    word.replace(QLatin1Char(' '), QLatin1Char('~'));
    return word + QStringLiteral(": ") + QString::number(EntryCount(entry)) + QLatin1Char('\n');
}

bool LoadSource(Workspace& ws, const QString& path)
{
    if (path.isEmpty()) {
        UseEmergencyText(ws);
        DetectDataFile(ws);
        ws.LoadedText = ws.WorkingText;
        ws.LineCount = static_cast<int>(ws.WorkingText.size());
        CountWords(ws);
        return ws.Words.AnalysisOK;
    }
    if (!QFileInfo(path).isFile()) {
        Fail(QStringLiteral("cannot read \"%1\": no such file").arg(path));
        return false;
    }
    ws.CurrentTextFile = QFileInfo(path).absoluteFilePath();
    return ReadText(ws, ws.CurrentTextFile);
}

int CountCommand(const Options& options, std::FILE* out)
{
    if (options.positional.size() != 1)
        return Fail(QStringLiteral("count needs exactly one FILE"));
    HeadlessHost host;
    Workspace ws(host);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (!LoadSource(ws, options.positional.first()))
        return 1;
    if (!ws.Words.AnalysisOK)
        return 1;
    const QStringList& entries = ws.Words.WordEntries;
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        Print(out, FrequencyLine(entries[i]));
    return 0;
}

int StartCommand(const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("start takes no FILE; use --text FILE"));
    if (options.seed)
        SetFixedSeed(*options.seed);
    HeadlessHost host;
    Workspace ws(host);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (!LoadSource(ws, options.text))
        return 1;
    // Settings given on the command line win over what loading chose (the amount, for one).
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    Starting(ws);
    if (!ws.Words.AnalysisOK)
        return 1;
    Print(out, QStringLiteral("Source: %1 (%2 lines, %3 distinct words, %4)\n")
                   .arg(options.text.isEmpty() ? QStringLiteral("built-in text") : options.text)
                   .arg(ws.LineCount)
                   .arg(ws.Words.DistinctWords)
                   .arg(ws.DataMode ? QStringLiteral("frequency data") : QStringLiteral("running text")));
    Print(out, QStringLiteral("Most frequent words:"));
    const int shown = std::min(ws.Words.Amount, 10);
    for (int r = 1; r <= shown; ++r)
        Print(out, QStringLiteral(" %1 (%2)").arg(ws.Words.WordTexts[static_cast<size_t>(r)])
                       .arg(ws.Words.WordCounts[static_cast<size_t>(r)]));
    Print(out, QStringLiteral("\n"));
    for (const QString& line : std::as_const(ws.RunReport))
        Print(out, line + QLatin1Char('\n'));
    return 0;
}

int MakeCommand(const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("make takes no FILE; use --text FILE and --out FILE"));
    if (options.out.isEmpty())
        return Fail(QStringLiteral("make needs --out FILE"));
    if (options.seed)
        SetFixedSeed(*options.seed);
    HeadlessHost host;
    Workspace ws(host);
    LoadFontLists(ws, false);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (!options.font.isEmpty()) {
        const int index = FindFont(ws, options.font);
        if (index < 0)
            return Fail(QStringLiteral("no font \"%1\"; installed: %2")
                            .arg(options.font, ws.FontList.join(QStringLiteral(", "))));
        ws.Settings.FontsBox = index;
    }
    if (!LoadSource(ws, options.text))
        return 1;
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);

    Starting(ws);
    if (!ws.Words.AnalysisOK)
        return 1;
    if (ws.Canvas.IsEmpty())
        return Fail(QStringLiteral("the glossel could not be made (not enough memory for this canvas?)"));

    const PictureFormat format = options.transparent ? PictureFormat::TransparentPng : FormatForPath(options.out);
    const PictureSaveResult saved = SavePicture(ws, options.out, format);
    if (!saved.ok)
        return Fail(QStringLiteral("cannot write \"%1\": %2").arg(saved.path, saved.error));
    if (options.report) {
        for (const QString& line : std::as_const(ws.RunReport))
            Print(out, line + QLatin1Char('\n'));
    }
    Print(out, QStringLiteral("Wrote %1 (%2 x %3, %4 of %5 words placed)\n")
                   .arg(saved.path)
                   .arg(ws.CanvasWidth)
                   .arg(ws.CanvasHeight)
                   .arg(ws.PlacedWords.Count())
                   .arg(ws.Words.Amount));
    return 0;
}

int SettingsCommand(std::FILE* out)
{
    const GenerationSettings defaults;
    for (const SettingInfo& info : SettingsTable())
        Print(out, info.name + QLatin1Char('=') + SettingValueText(defaults, info) + QLatin1Char('\n'));
    return 0;
}

} // namespace

int RunCli(const QStringList& arguments, std::FILE* out)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help")) {
        Print(arguments.isEmpty() ? stderr : out, QString::fromLatin1(kUsage));
        return arguments.isEmpty() ? 2 : 0;
    }
    Options options;
    options.command = arguments.first();
    if (const QString error = ParseOptions(arguments, options); !error.isEmpty())
        return Fail(error);
    if (options.command == QLatin1String("count"))
        return CountCommand(options, out);
    if (options.command == QLatin1String("start"))
        return StartCommand(options, out);
    if (options.command == QLatin1String("make"))
        return MakeCommand(options, out);
    if (options.command == QLatin1String("settings"))
        return SettingsCommand(out);
    // One line that says why; the usage is one --help away.
    return Fail(QStringLiteral("unknown command \"%1\" (see nembrisca-cli --help)").arg(options.command));
}
