#include "CliCommands.h"
#include "CliVideo.h"

#include "base/Host.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "colour/PictureColours.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "render/PictureExport.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataCipher.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"
#include "engine/Workspace.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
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
    "                     [--palette NAME] [--picture FILE] [--transparent] --out FILE\n"
    "      makes a glossel and writes it as JPEG, BMP or PNG by the extension of FILE\n"
    "      --video FILE.avi|.mp4|.gif: also (or instead of --out) the video of the words flying\n"
    "      into place (\" Activate Video\" on; the video settings through --set, e.g. VidBar=5)\n"
    "      (--transparent: a PNG with a transparent background; --palette: the colour palette NAME\n"
    "      of the colours folder; --picture: \" Use colors from picture\" with the picture FILE)\n"
    "      --project FILE.mpr: applies the project before the run (options given here win);\n"
    "      --save-project FILE.mpr: writes the settings as a project; --raw FILE.dat: writes the\n"
    "      glossel's raw data file\n"
    "  nembrisca-cli redraw --raw FILE.dat [--project FILE.mpr] [--set Name=Value]... [--transparent]\n"
    "                       --out FILE\n"
    "      restores the glossel of a raw data file without a new placement and writes its picture\n"
    "  nembrisca-cli raw-text FILE.dat\n"
    "      prints the deciphered lines of a raw data file\n"
    "  nembrisca-cli codecs\n"
    "      lists the video compressors by their CodecBox number\n"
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
    QString palette;
    QString picture;
    QString project;
    QString saveProject;
    QString raw;
    QString video;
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
        } else if (arg == QLatin1String("--palette")) {
            if (!value(&options.palette))
                return QStringLiteral("--palette needs a palette name");
        } else if (arg == QLatin1String("--picture")) {
            if (!value(&options.picture))
                return QStringLiteral("--picture needs a picture file");
        } else if (arg == QLatin1String("--project")) {
            if (!value(&options.project))
                return QStringLiteral("--project needs a project file");
        } else if (arg == QLatin1String("--save-project")) {
            if (!value(&options.saveProject))
                return QStringLiteral("--save-project needs a project file");
        } else if (arg == QLatin1String("--raw")) {
            if (!value(&options.raw))
                return QStringLiteral("--raw needs a raw data file");
        } else if (arg == QLatin1String("--video")) {
            if (!value(&options.video))
                return QStringLiteral("--video needs a file");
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

bool SetsSetting(const Options& options, const char* name)
{
    for (const auto& assignment : options.sets) {
        const SettingInfo* info = FindSetting(assignment.first);
        if (info && info->name == QLatin1String(name))
            return true;
    }
    return false;
}

// The palettes that come with the program, in the source tree it was built from; the CLI falls
// back on them when the data folder has none of its own.
QString ShippedColoursFolder()
{
    return QDir::cleanPath(QStringLiteral(NEMBRISCA_SHIPPED_DATA) + QStringLiteral("/Colours"));
}

// The colours as the program has them after start-up: the palette list and the selected palette,
// random personal colours, and the picture of --picture. Returns an error text, empty when all
// is well.
QString PrepareColours(Workspace& ws, const Options& options)
{
    QString name = options.palette;
    if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        name.chop(4);
    const QString shipped = ShippedColoursFolder();
    if (!name.isEmpty()) {
        if (!QFileInfo::exists(PaletteFilePath(ws.Folders.Colours, name)) &&
            QFileInfo::exists(PaletteFilePath(shipped, name)))
            ws.Folders.Colours = shipped;
    } else if (PaletteNamesIn(ws.Folders.Colours).isEmpty()) {
        ws.Folders.Colours = shipped;
    }
    const int wanted = ws.Settings.GifColorBox;
    ListPaletteFiles(ws);
    if (!name.isEmpty()) {
        const qsizetype index = ws.PaletteNames.indexOf(name);
        if (index < 0)
            return QStringLiteral("no palette \"%1\"; palettes: %2")
                .arg(name, ws.PaletteNames.join(QStringLiteral(", ")));
        ws.Settings.GifColorBox = static_cast<int>(index);
    } else if (!ws.PaletteNames.isEmpty()) {
        if (wanted >= ws.PaletteNames.size())
            return QStringLiteral("GifColorBox %1 is past the last palette (%2)").arg(wanted).arg(ws.PaletteNames.size() - 1);
        ws.Settings.GifColorBox = wanted;
    }
    LoadSelectedPalette(ws);
    CreateCustomColors(ws);
    if (!options.picture.isEmpty()) {
        const PictureLoadResult loaded = OpenPicture(ws, options.picture);
        if (!loaded.ok)
            return QStringLiteral("cannot read the picture \"%1\": %2").arg(options.picture, loaded.error);
        ws.Settings.PictureBox = true;
    }
    return {};
}

// After the settings of the command line: the background slider over the loaded palette (unless
// only BackPanel was given), the colour effect's background as ticking " Use color effect" sets
// it (unless a background was given), and the variation and scheme tables.
void FinishColours(Workspace& ws, const Options& options)
{
    const bool slider = SetsSetting(options, "BackColorBar");
    const bool panel = SetsSetting(options, "BackPanel");
    if (slider || !panel)
        BackColorBarChange(ws, ws.Settings.BackColorBar, false);
    if (ws.Settings.CBColorFX && !slider && !panel)
        SetFXColors(ws, EffectSender::CBColorFX, {});
    DefineColors(ws);
    MakeSchemeColors(ws);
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
    if (const QString error = PrepareColours(ws, options); !error.isEmpty())
        return Fail(error);
    // Settings given on the command line win over what loading chose (the amount, for one).
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    FinishColours(ws, options);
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

// The raw data pass phrase of the settings file in the data root; the default one without it.
QString SettingsPassPhrase()
{
    IniFile ini;
    (void)ini.Load(DataFolders::ForRoot(DataFolders::DefaultRoot()).SettingsFile());
    return ReadRawDataPassPhrase(ini);
}

void UseSettingsPassPhrase(Workspace& ws)
{
    ws.Preferences.RawDataPassPhrase = SettingsPassPhrase();
}

QString ApplyFontOption(Workspace& ws, const Options& options)
{
    if (options.font.isEmpty())
        return {};
    const int index = FindFont(ws, options.font);
    if (index < 0)
        return QStringLiteral("no font \"%1\"; installed: %2").arg(options.font, ws.FontList.join(QStringLiteral(", ")));
    ws.Settings.FontsBox = index;
    return {};
}

// --project, after the palettes are listed: the project file is read where it lies and applied
// (its palette with it); --palette, --font and --set given on the command line still win.
QString ApplyProjectOption(Workspace& ws, const Options& options)
{
    if (options.project.isEmpty())
        return {};
    const QFileInfo project(options.project);
    if (!project.isFile())
        return QStringLiteral("cannot read \"%1\": no such file").arg(options.project);
    ReadProjectFile(ws, project.absoluteFilePath());
    if (!options.palette.isEmpty()) {
        QString name = options.palette;
        if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
            name.chop(4);
        ws.Settings.GifColorBox = static_cast<int>(std::max<qsizetype>(0, ws.PaletteNames.indexOf(name)));
        LoadSelectedPalette(ws);
    }
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return error;
    return ApplyFontOption(ws, options);
}

// --save-project and --raw, after a run.
int SaveProjectAndRawData(Workspace& ws, const Options& options, std::FILE* out)
{
    if (!options.saveProject.isEmpty()) {
        const QString base = FileNameWithoutExt(QFileInfo(options.saveProject).absoluteFilePath());
        const WriteResult written = WriteProjectFile(ws, base);
        if (!written.ok)
            return Fail(QStringLiteral("cannot write \"%1.mpr\": %2").arg(base, written.error));
        Print(out, QStringLiteral("Wrote %1.mpr\n").arg(base));
    }
    if (!options.raw.isEmpty()) {
        ws.RawDataPath = QFileInfo(options.raw).absoluteFilePath();
        const WriteResult written = WriteRawDataFile(ws);
        if (!written.ok)
            return Fail(QStringLiteral("cannot write \"%1\": %2").arg(ws.RawDataPath, written.error));
        Print(out, QStringLiteral("Wrote %1 (%2 placed words)\n").arg(ws.RawDataPath).arg(ws.PlacedWords.Count()));
    }
    return 0;
}

// The state make and redraw start from: the pass phrase, the fonts, the settings, the source
// text (make only), the colours and the project, then the settings again so that the command
// line wins. Returns the exit code of a failure, or -1 when all is well.
int PrepareWorkspace(Workspace& ws, const Options& options, bool withText)
{
    UseSettingsPassPhrase(ws);
    LoadFontLists(ws, false);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (const QString error = ApplyFontOption(ws, options); !error.isEmpty())
        return Fail(error);
    if (withText && !LoadSource(ws, options.text))
        return 1;
    if (const QString error = PrepareColours(ws, options); !error.isEmpty())
        return Fail(error);
    if (const QString error = ApplyProjectOption(ws, options); !error.isEmpty())
        return Fail(error);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    FinishColours(ws, options);
    return -1;
}

// --out in the format its extension names (--transparent: a transparent PNG).
PictureSaveResult SaveOutPicture(Workspace& ws, const Options& options)
{
    const PictureFormat format = options.transparent ? PictureFormat::TransparentPng : FormatForPath(options.out);
    return SavePicture(ws, options.out, format);
}

int MakeCommand(const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("make takes no FILE; use --text FILE and --out FILE"));
    if (options.out.isEmpty() && options.video.isEmpty())
        return Fail(QStringLiteral("make needs --out FILE (or --video FILE)"));
    if (options.seed)
        SetFixedSeed(*options.seed);
    CliProgressHost host;
    host.showProgress = !options.video.isEmpty();
    Workspace ws(host);
    if (const int failed = PrepareWorkspace(ws, options, true); failed >= 0)
        return failed;
    if (!options.video.isEmpty()) {
        if (const QString error = PrepareVideoRun(ws, options.video); !error.isEmpty())
            return Fail(error);
    }

    Starting(ws);
    if (!ws.Words.AnalysisOK)
        return 1;
    if (ws.Canvas.IsEmpty())
        return Fail(QStringLiteral("the glossel could not be made (not enough memory for this canvas?)"));

    if (!options.video.isEmpty()) {
        if (const int code = WriteVideoOutput(ws, options.video, out); code != 0)
            return code;
        if (options.out.isEmpty())
            return SaveProjectAndRawData(ws, options, out);
    }
    const PictureSaveResult saved = SaveOutPicture(ws, options);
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
    return SaveProjectAndRawData(ws, options, out);
}

int RedrawCommand(const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("redraw takes no FILE; use --raw FILE and --out FILE"));
    if (options.raw.isEmpty())
        return Fail(QStringLiteral("redraw needs --raw FILE"));
    if (options.out.isEmpty())
        return Fail(QStringLiteral("redraw needs --out FILE"));
    if (!QFileInfo(options.raw).isFile())
        return Fail(QStringLiteral("cannot read \"%1\": no such file").arg(options.raw));
    if (options.seed)
        SetFixedSeed(*options.seed);
    HeadlessHost host;
    Workspace ws(host);
    if (const int failed = PrepareWorkspace(ws, options, false); failed >= 0)
        return failed;

    // The base size and cell size a run with these settings would have.
    SetFontSize(ws);
    ws.CellSize = CellSizeFor(ws.Settings.QualityBox, ws.BaseSize);
    ws.RawDataPath = QFileInfo(options.raw).absoluteFilePath();
    if (!ReadRawDataFile(ws))
        return 1;
    if (ws.Canvas.IsEmpty())
        return Fail(QStringLiteral("the glossel is not drawn again while \" Use colors from picture\" is on"));

    const PictureSaveResult saved = SaveOutPicture(ws, options);
    if (!saved.ok)
        return Fail(QStringLiteral("cannot write \"%1\": %2").arg(saved.path, saved.error));
    Print(out, QStringLiteral("Wrote %1 (%2 x %3, %4 words restored)\n")
                   .arg(saved.path)
                   .arg(ws.CanvasWidth)
                   .arg(ws.CanvasHeight)
                   .arg(ws.PlacedWords.Count()));
    return 0;
}

int RawTextCommand(const Options& options, std::FILE* out)
{
    if (options.positional.size() != 1)
        return Fail(QStringLiteral("raw-text needs exactly one FILE"));
    const QString& path = options.positional.first();
    QStringList lines;
    QString error;
    if (!QFileInfo(path).isFile() || !DecryptFileToLines(lines, path, SettingsPassPhrase(), &error))
        return Fail(QStringLiteral("cannot read \"%1\"%2").arg(path, error.isEmpty() ? QStringLiteral(": no such file")
                                                                                     : QStringLiteral(": ") + error));
    for (const QString& line : std::as_const(lines))
        Print(out, line + QLatin1Char('\n'));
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
    if (options.command == QLatin1String("redraw"))
        return RedrawCommand(options, out);
    if (options.command == QLatin1String("raw-text"))
        return RawTextCommand(options, out);
    if (options.command == QLatin1String("codecs"))
        return CodecsCommand(out);
    // One line that says why; the usage is one --help away.
    return Fail(QStringLiteral("unknown command \"%1\" (see nembrisca-cli --help)").arg(options.command));
}
