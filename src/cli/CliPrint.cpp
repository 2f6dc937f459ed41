/*
 * Runs the two printing commands, print and font-sheet. RunPrintCommand parses the arguments of
 * both into one PrintOptions, settles help and usage errors, then passes control to PrintCommand
 * or FontSheetCommand. Each of these builds its own CliHost and Workspace, loads the fonts and
 * writes one file. PrintCommand restores state in a fixed order (fonts, palettes, project, sizes,
 * raw data) and then prints, since later steps use what earlier ones left in the workspace.
 */
#include "CliPrint.h"

#include "cli/CliStreams.h"
#include "cli/CliHost.h"
#include "base/ProgramFiles.h"
#include "colour/Palettes.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "model/DataFolders.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "print/FontSheet.h"
#include "print/PrintTiling.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Says what is wrong with the command line and gives exit code 2, so that a caller can return it
// directly.
int Usage(const QString& reason)
{
    Print(stderr, QStringLiteral("error: %1\n").arg(reason));
    return 2;
}

// For a well-formed command whose files cannot be used: exit code 1, apart from the 2 of Usage.
int InputFailure(const QString& reason)
{
    Print(stderr, QStringLiteral("error: %1\n").arg(reason));
    return 1;
}

// One set of options for both commands. The parser does not check which command an option belongs
// to; RunPrintCommand refuses --out for print, and --raw or --pdf for font-sheet.
struct PrintOptions
{
    QString raw;
    QString project;
    QString pdf;
    QString out;
    PrintChoices choices;
    bool help = false;
};

// The value after an option, or an error.
bool TakeValue(const QStringList& arguments, qsizetype& i, QString& value, QString& error)
{
    // On success i is left on the value, so the caller's loop goes on with the next option. On
    // failure i does not move, and the message can name the option.
    if (i + 1 >= arguments.size()) {
        error = QStringLiteral("%1 needs a value").arg(arguments[i]);
        return false;
    }
    value = arguments[++i];
    return true;
}

// Both limits are allowed. number may be overwritten even when the value is refused, so use it
// only after a true result.
bool TakeNumber(const QStringList& arguments, qsizetype& i, int least, int most, int& number, QString& error)
{
    QString value;
    if (!TakeValue(arguments, i, value, error))
        return false;
    bool ok = false;
    number = value.trimmed().toInt(&ok);
    if (!ok || number < least || number > most) {
        // TakeValue has moved i to the value, so the option's name is one place back.
        error = QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"")
                    .arg(arguments[i - 1])
                    .arg(least)
                    .arg(most)
                    .arg(value);
        return false;
    }
    return true;
}

// Gives the first error, or an empty string. What was parsed before an error stays in options, and
// a repeated option overwrites the earlier value.
QString ParsePrintOptions(const QStringList& arguments, PrintOptions& options)
{
    QString error;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        int number = 0;
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // Does not stop the loop: RunPrintCommand looks at help before the error, so "print
            // --help --bad" still shows the usage. With "--bad" first, the parser returns before
            // it sees --help and the error is reported.
            options.help = true;
        } else if (arg == QLatin1String("--raw")) {
            if (!TakeValue(arguments, i, options.raw, error))
                return error;
        } else if (arg == QLatin1String("--project")) {
            if (!TakeValue(arguments, i, options.project, error))
                return error;
        } else if (arg == QLatin1String("--pdf")) {
            if (!TakeValue(arguments, i, options.pdf, error))
                return error;
        } else if (arg == QLatin1String("--out")) {
            if (!TakeValue(arguments, i, options.out, error))
                return error;
        } else if (arg == QLatin1String("--portrait")) {
            options.choices.landscape = false;
        } else if (arg == QLatin1String("--landscape")) {
            options.choices.landscape = true;
        } else if (arg == QLatin1String("--center")) {
            options.choices.center = true;
        } else if (arg == QLatin1String("--scale")) {
            if (!TakeNumber(arguments, i, 10, 100, number, error))
                return error;
            // 100 switches pageFill on, anything lower switches it off: --scale 45 gives pageFill
            // false and scale 0.45, --scale 100 gives true and 1.0.
            options.choices.pageFill = number >= 100;
            options.choices.scale = number / 100.0;
        } else if (arg == QLatin1String("--pages")) {
            if (!TakeNumber(arguments, i, 1, kMaxPagesPerSide, number, error))
                return error;
            options.choices.pagesPerSide = number;
        } else {
            return QStringLiteral("unknown option \"%1\" for %2").arg(arg, arguments.first());
        }
    }
    return {};
}

// The font lists; the shipped fonts stand in when the data root has none of its own.
void LoadFonts(Workspace& ws)
{
    if (QDir(ws.Folders.Fonts).entryList({QStringLiteral("*.ttf")}, QDir::Files).isEmpty())
        ws.Folders.Fonts = ShippedDataFolder(QStringLiteral("Fonts"));
    LoadFontLists(ws, false);
}

// A project by file name, or by name in the Projects folder (the shipped one as a fallback).
QString ProjectPath(const Workspace& ws, const QString& project)
{
    // An existing file wins over a project of the same name, and the workspace's Projects folder
    // is searched before the shipped one. An empty result means nothing was found.
    if (QFileInfo(project).isFile())
        return project;
    const QString file = project.endsWith(QLatin1String(".mpr"), Qt::CaseInsensitive)
                             ? project
                             : project + QStringLiteral(".mpr");
    for (const QString& folder : {ws.Folders.Projects, ShippedDataFolder(QStringLiteral("Projects"))})
        if (QFileInfo(QDir(folder).filePath(file)).isFile())
            return QDir(folder).filePath(file);
    return {};
}

// Looks in the settings file of the default data root, wherever the raw data file lies.
QString ProgramSettingsPassPhrase()
{
    IniFile ini;
    // Without a settings file that can be read, the default pass phrase is the one.
    IgnoreFailure(ini.Load(DataFolders::ForRoot(DataFolders::DefaultRoot()).SettingsFile()));
    return ReadRawDataPassPhrase(ini);
}

// The checks on the options come first, so a wrong command line ends before a workspace is built
// or a font loaded.
int PrintCommand(const PrintOptions& options, std::FILE* out)
{
    if (options.raw.isEmpty())
        return Usage(QStringLiteral("print needs --raw FILE.dat"));
    if (options.pdf.isEmpty())
        return Usage(QStringLiteral("print needs --pdf FILE.pdf"));
    if (!options.pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return Usage(QStringLiteral("--pdf needs a file name ending in .pdf, not \"%1\"").arg(options.pdf));
    if (!QFileInfo(options.raw).isFile())
        return InputFailure(QStringLiteral("cannot read \"%1\"").arg(options.raw));

    CliHost host;
    Workspace ws(host);
    ws.Preferences.RawDataPassPhrase = ProgramSettingsPassPhrase();
    LoadFonts(ws);
    // The palettes, so that the project's palette gives the glossel its background.
    if (PaletteNamesIn(ws.Folders.Colours).isEmpty())
        ws.Folders.Colours = ShippedDataFolder(QStringLiteral("Colours"));
    ListPaletteFiles(ws);
    if (!options.project.isEmpty()) {
        // The project gives the canvas that the raw data file was made on.
        const QString path = ProjectPath(ws, options.project);
        if (path.isEmpty())
            return InputFailure(QStringLiteral("cannot find the project \"%1\"").arg(options.project));
        const bool applied = ReadProjectFile(ws, QFileInfo(path).absoluteFilePath());
        // Prints what reading the project said and empties the list, so the raw data's messages
        // below are not mixed with it. On failure these messages are the explanation; no further
        // text is added.
        host.Flush(!applied);
        if (!applied)
            return 1;
    }
    // Placed after the project, which may have changed ws.Settings: QualityBox, for one, goes into
    // CellSize. Without a project the settings of the new Workspace are used.
    LoadSelectedPalette(ws);
    SetFontSize(ws);
    ws.CellSize = CellSizeFor(ws.Settings.QualityBox, ws.BaseSize);
    ws.RawDataPath = QFileInfo(options.raw).absoluteFilePath();
    const bool loaded = ReadRawDataFile(ws);
    host.Flush(!loaded);
    // A file that was read but placed no words counts as not loaded too, as there would be nothing
    // to print.
    if (!loaded || ws.PlacedWords.Count() == 0)
        return InputFailure(QStringLiteral("\"%1\" was not loaded").arg(options.raw));

    const Result<int> printed = PrintToPdf(ws, options.pdf, options.choices);
    if (!printed)
        return ReportFailure(QStringLiteral("cannot print to \"%1\"").arg(options.pdf), printed.Failure());
    Print(out, QStringLiteral("Wrote %1 (%2 pages, %3 x %4 glossel)\n")
                   .arg(options.pdf)
                   .arg(printed.Value())
                   .arg(ws.CanvasWidth)
                   .arg(ws.CanvasHeight));
    return 0;
}

int FontSheetCommand(const PrintOptions& options, std::FILE* out)
{
    if (options.out.isEmpty())
        return Usage(QStringLiteral("font-sheet needs --out FILE.jpg"));
    // The sheet is written under exactly the name given, which must name a JPEG.
    const QString suffix = QFileInfo(options.out).suffix().toLower();
    // The suffix is what follows the last dot, in lower case, so "a.b.JPG" passes.
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
        return Usage(QStringLiteral("font-sheet writes a JPEG: --out must end in .jpg or .jpeg, not \"%1\"")
                         .arg(options.out));
    CliHost host;
    Workspace ws(host);
    LoadFonts(ws);
    SetFontSize(ws);
    const QString& path = options.out;
    // Checked before the sheet is drawn. absolutePath gives the folder part, so a bare "sheet.jpg"
    // is checked against the current folder.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return InputFailure(QStringLiteral("cannot write \"%1\": the folder does not exist").arg(path));
    const QImage sheet = BuildFontSheet(ws.FontList, ws.BaseSize, 150);
    if (sheet.isNull())
        return InputFailure(QStringLiteral("there are no fonts to show"));
    const Result<void> written = WriteFontSheet(sheet, path);
    if (!written.Ok())
        return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(path), written.Failure());
    Print(out, QStringLiteral("Wrote %1 (%2 x %3, %4 fonts)\n")
                   .arg(path)
                   .arg(sheet.width())
                   .arg(sheet.height())
                   .arg(ws.FontList.size()));
    return 0;
}

} // namespace

bool IsPrintCommand(const QString& command)
{
    return command == QLatin1String("print") || command == QLatin1String("font-sheet");
}

QString PrintCommandsUsage(const QString& command)
{
    // An empty command collects both parts, a known one just its own, and another name leaves the
    // text empty.
    QString text;
    if (command.isEmpty() || command == QLatin1String("print"))
        text += QStringLiteral(
            "  nembrisca-cli print --raw FILE.dat [--project NAME|FILE.mpr] --pdf OUT.pdf [--portrait]\n"
            "                      [--scale PERCENT] [--center] [--pages N]\n"
            "      prints the glossel of a raw data file on A4 sheets of a PDF, as the print window does:\n"
            "      landscape unless --portrait, filling the page unless --scale 10..99, at the top-left\n"
            "      unless --center; --pages N spreads it over N x N sheets (a poster), one page each;\n"
            "      --project: the project the glossel was made with (it gives the canvas)\n");
    if (command.isEmpty() || command == QLatin1String("font-sheet"))
        text += QStringLiteral(
            "  nembrisca-cli font-sheet --out FILE.jpg\n"
            "      saves the font example sheet: every font of the font list, its name set in itself\n");
    return text;
}

int RunPrintCommand(const QStringList& arguments, std::FILE* out)
{
    // arguments must hold at least the command, because first() is read below without a check.
    PrintOptions options;
    const QString error = ParsePrintOptions(arguments, options);
    if (options.help) {
        Print(out, QStringLiteral("usage:\n") + PrintCommandsUsage(arguments.first()));
        return 0;
    }
    if (!error.isEmpty())
        return Usage(error);
    if (arguments.first() == QLatin1String("print")) {
        if (!options.out.isEmpty())
            return Usage(QStringLiteral("print writes --pdf FILE.pdf, not --out"));
        return PrintCommand(options, out);
    }
    if (!options.raw.isEmpty() || !options.pdf.isEmpty())
        return Usage(QStringLiteral("font-sheet takes only --out FILE.jpg"));
    return FontSheetCommand(options, out);
}
