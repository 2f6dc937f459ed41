/*
 * Runs one command of the command-line program and turns its outcome into an exit code. RunCli
 * catches lack of memory around RunCliOrThrow, which parses the arguments into an Options value,
 * creates the CliHost and lets RunCommand pick the command. The commands that count, run or redraw
 * build a Workspace of their own and change it step by step: settings, source text, colours,
 * project, then the settings again, because loading may have changed them. Errors and progress go
 * to stderr, results to the stream handed in. Helpers report success either as an empty text or as
 * -1, so the caller's test must fit the helper.
 */
#include "CliCommands.h"
#include "cli/CliStreams.h"
#include "base/ProgramFiles.h"
#include "CliText.h"
#include "CliEdit.h"
#include "base/ScopedFlag.h"
#include "base/WriteBatch.h"
#include "cli/CliHost.h"
#include "cli/CliOutputs.h"
#include "model/DataFolders.h"
#include "shell/LanguageControls.h"
#include "shell/LanguageFile.h"
#include "CliMasks.h"
#include "CliVideo.h"
#include "CliEducational.h"

#include "base/Host.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "colour/PictureColours.h"
#include "engine/Run.h"
#include "print/FontLists.h"
#include "render/BendedText.h"
#include "render/PictureExport.h"
#include "render/VectorExport.h"
#include "CliVector.h"
#include "CliPrint.h"
#include "CliMerge.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "shell/LayoutData.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataCipher.h"
#include "shell/RawDataFile.h"
#include "shell/SettingsFile.h"
#include "model/Workspace.h"
#include "text/Exclusions.h"
#include "text/FrequencyFormats.h"
#include "text/RecentFiles.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <optional>
#include <system_error>

namespace {

struct CommandUsage
{
    const char* name;
    // Decoded as UTF-8 and printed as it stands, so the text carries its own indentation and its
    // final line break.
    const char* text;
};

// One entry a command: what `nembrisca-cli COMMAND --help` prints, and together the whole usage.
const CommandUsage kCommandUsages[] = {
    {"count",
     "  nembrisca-cli count FILE [--set Name=Value]...\n"
     "      loads FILE as a source and prints the words a run would count, most frequent first,\n"
     "      as \"word: count\" (the special-character sets and settings given apply); FILE may be the\n"
     "      frequency file of another tool (CSV, TSV, JSON, Google Books Ngram rows) or a folder of\n"
     "      Spark or Hadoop part files, and stderr names the form recognised; with\n"
     "      StopwordBox, StemBox, PhraseBox, SegmentBox or KeynessBox set, stderr tells what they did\n"
     "      and, with KeynessBox, each word's weight is followed by its count in brackets\n"
     "  (count, start and make take --exclude FILE: the words of the exclusion list FILE are left out)\n"},
    {"start",
     "  nembrisca-cli start [--text FILE] [--project NAME|FILE.mpr] [--set Name=Value]... [--seed N]\n"
     "      runs the Start command on FILE (default: the built-in text) and prints the run report\n"},
    {"make",
     "  nembrisca-cli make [--text FILE] [--project NAME|FILE.mpr] [--set Name=Value]... [--font NAME]\n"
     "                     [--seed N] [--report] [--palette NAME] [--picture FILE] [--transparent]\n"
     "                     [--save-project FILE.mpr] [--raw FILE.dat] [--alt-text FILE] --out FILE\n"
     "      makes a glossel and writes it to FILE exactly, in the format its extension names\n"
     "      (.png, .jpg, .jpeg, .bmp, or the vector files .emf, .pdf, .svg with every word a text,\n"
     "      or .html, a web page that shows each word's count and the lines that hold it, or follows\n"
     "      --set WebLinkPattern=https://.../{word}; or the layout as data, .json or .csv; in any letter\n"
     "      case); --transparent: a PNG whose background is see-through; --palette: the colour palette\n"
     "      NAME of the colours folder; --picture:\n"
     "      \" Use colors from picture\" with the picture FILE; --project: a project file, or the name\n"
     "      of one in the Projects folder, applied before the run (options given here win);\n"
     "      --save-project: the settings as a project; --raw: the glossel's raw data file;\n"
     "      --alt-text: the picture told in words (title, then the words by count) as UTF-8 text.\n"
     "      Either every file named is written, or none. --mask NAME: the shape mask NAME of the masks\n"
     "      list, or a picture FILE as a mask; --set RBMask2=1 fills its grey band;\n"
     "      --set CBAsMask=1 --picture FILE: the picture as the mask. --video FILE.avi|.mp4|.gif makes\n"
     "      the video of the words arriving (--out is then optional; progress on stderr)\n"
     "      --own-words FILE: the glossel of the \"word: weight\" lines of FILE (at most 50 words;\n"
     "      the weights set the sizes, EduFontSizeBar the scale, EduAmountBar how many are placed);\n"
     "      --set CBEducat=1: the settings of the educational mode, its five sliders (EduAmountBar,\n"
     "      EduWordAngleBar, EduDensitybar, EduSizeRangeBar, EduFontSizeBar) setting the normal ones\n"},
    {"redraw",
     "  nembrisca-cli redraw --raw FILE.dat|--layout FILE.json|FILE.csv [--project NAME|FILE.mpr] [--text "
     "FILE]\n"
     "                       [--set Name=Value]... [--transparent] --out FILE\n"
     "      restores the glossel of a raw data file, or of a layout written by --out FILE.json or\n"
     "      FILE.csv (and edited, perhaps), without a new placement and writes its picture;\n"
     "      then, in the order given: --fact X,Y names the word at a canvas point; --recolour N=#RRGGBB\n"
     "      recolours placed word N; --fill X1,Y1,X2,Y2 fills an area with a word; --undo takes the\n"
     "      last fill back; --redraw-button draws the glossel again in its recorded colours;\n"
     "      --save-raw FILE.dat writes the raw data file as it now stands\n"},
    {"supersize",
     "  nembrisca-cli supersize FILE [--set Name=Value]...\n"
     "      counts a very large text into FILE's \"_Freq.txt\" beside it (log on stdout, progress on\n"
     "      stderr)\n"},
    {"codecs", "  nembrisca-cli codecs\n"
               "      lists the video compressors of this system by their CodecBox number\n"},
    {"masks", "  nembrisca-cli masks\n"
              "      lists the names of the shape masks\n"},
    {"raw-text", "  nembrisca-cli raw-text FILE.dat\n"
                 "      prints the deciphered lines of a raw data file\n"},
    {"settings",
     "  nembrisca-cli settings\n"
     "      lists every setting: its name, default, range or choices, and its caption in the window\n"},
};

// An empty command selects the whole table plus the version line and the exit codes; a name
// selects just the entry that equals it, as for "make --help".
QString Usage(const QString& command = QString())
{
    QString text = QStringLiteral("usage:\n");
    for (const CommandUsage& usage : kCommandUsages) {
        if (command.isEmpty() || command == QLatin1String(usage.name))
            text += QString::fromUtf8(usage.text);
    }
    text += PrintCommandsUsage(command);
    text += MergeFreqUsage(command);
    if (command.isEmpty())
        text += QStringLiteral("  nembrisca-cli --version\n      prints the program's version\n");
    if (command.isEmpty())
        text +=
            QStringLiteral("Exit codes: 0 done, 1 an input that cannot be read or used (or an output that\n"
                           "cannot be written), 2 wrong usage.\n");
    return text;
}

// Searches the same table as Usage. RunCliOrThrow refuses a name that is not found here before
// RunCommand sees it, so a new command needs an entry in the table as well as a branch in
// RunCommand.
bool KnownCommand(const QString& command)
{
    for (const CommandUsage& usage : kCommandUsages) {
        if (command == QLatin1String(usage.name))
            return true;
    }
    return false;
}

// Wrong usage: an unknown option, setting, command or format. Exit code 2.
int Fail(const QString& reason)
{
    Print(stderr, QStringLiteral("nembrisca-cli: error: ") + reason + QLatin1Char('\n'));
    return 2;
}

// An input that cannot be read or used, or an output that cannot be written. Exit code 1.
int FailInput(const QString& reason)
{
    Print(stderr, QStringLiteral("nembrisca-cli: error: ") + reason + QLatin1Char('\n'));
    return 1;
}

// What stops a command: its exit code (2 wrong usage, 1 an input that cannot be used) and why.
struct Problem
{
    // 0 means go on. A code of 1 with an empty text is a valid stop too: ApplyProjectOption
    // returns it when the reason has already been shown, so callers must ask Stops() and not look
    // at the text.
    int code = 0;
    QString text;
    [[nodiscard]] bool Stops() const { return code != 0; }
};

// Bridges the two conventions: helpers answer with an error text that is empty on success, so an
// empty text becomes code 0 and their answer can be passed straight through, as ApplyProjectOption
// does with ApplyFontOption.
Problem UsageProblem(const QString& text)
{
    return {text.isEmpty() ? 0 : 2, text};
}

Problem InputProblem(const QString& text)
{
    return {text.isEmpty() ? 0 : 1, text};
}

// A problem without text was said already, by the message the core showed.
int Report(const Problem& problem)
{
    if (!problem.text.isEmpty())
        Print(stderr, QStringLiteral("nembrisca-cli: error: ") + problem.text + QLatin1Char('\n'));
    return problem.code;
}

// Why a file named on the command line cannot be read as one; empty when it is a readable file.
QString UnreadableReason(const QString& path)
{
    const QFileInfo info(path);
    // Existence is asked first because a missing file is not readable either and would otherwise
    // be reported as a matter of permissions.
    if (!info.exists())
        return QStringLiteral("cannot read \"%1\": no such file").arg(path);
    if (info.isDir())
        return QStringLiteral("cannot read \"%1\": it is a folder, not a file").arg(path);
    if (!info.isReadable())
        return QStringLiteral("cannot read \"%1\": permission denied").arg(path);
    return {};
}

struct Options
{
    QString command;
    QStringList positional;
    // Name and value as typed, in the order given. ApplySets goes through them in that order, so
    // when a name is repeated its last value is applied last.
    QList<std::pair<QString, QString>> sets;
    QString text;
    QString font;
    QString out;
    QString palette;
    QString picture;
    QString project;
    QString saveProject;
    QString raw;
    QString layout;
    QString exclude;
    QString mask;
    QString video;
    QString ownWords;
    QString altText;
    bool report = false;
    bool help = false;
    bool transparent = false;
    // Optional, so that "--seed 0" is told apart from no seed at all.
    std::optional<quint64> seed;
    QList<std::pair<QString, QString>> edits; // the editing options of redraw, in order
};

// Reads the options shared by the commands; returns an error text, empty when all is well.
QString ParseOptions(const QStringList& args, Options& options)
{
    // The first argument is the command itself, which the caller has already stored in
    // options.command; the edit options below are checked against it.
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Takes the argument after the option and moves i past it, so the loop does not read it
        // again. The value is taken whatever it looks like: "--out --report" names a file
        // "--report". At the end of the list it returns false and leaves the target alone. The
        // reference arg still means the option afterwards, since it is bound to the element and
        // not to i.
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
            // Refuses both a missing "=" (-1) and an empty name (0). The split is at the first
            // "=", so "WebLinkPattern=a?b=c" gives the value "a?b=c", and "Name=" gives an empty
            // value.
            if (eq <= 0)
                return QStringLiteral("--set needs Name=Value, not \"%1\"").arg(assignment);
            options.sets.append({assignment.left(eq), assignment.mid(eq + 1)});
        } else if (arg.startsWith(QLatin1String("--set="))) {
            // The six characters of "--set=" are cut off, after which "--set=Name=5" is split just
            // like the two-argument form.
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
        } else if (arg == QLatin1String("--layout")) {
            if (!value(&options.layout))
                return QStringLiteral("--layout needs a layout file (.json or .csv)");
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (arg == QLatin1String("--exclude")) {
            if (!value(&options.exclude))
                return QStringLiteral("--exclude needs an exclusion file");
        } else if (arg == QLatin1String("--mask")) {
            if (!value(&options.mask))
                return QStringLiteral("--mask needs a mask name or a picture file");
        } else if (arg == QLatin1String("--video")) {
            if (!value(&options.video))
                return QStringLiteral("--video needs a file");
        } else if (arg == QLatin1String("--own-words")) {
            if (!value(&options.ownWords))
                return QStringLiteral("--own-words needs a file of \"word: weight\" lines");
        } else if (arg == QLatin1String("--alt-text")) {
            if (!value(&options.altText))
                return QStringLiteral("--alt-text needs a file");
        } else if (arg == QLatin1String("--report")) {
            options.report = true;
        } else if (arg == QLatin1String("--transparent")) {
            options.transparent = true;
        } else if (arg == QLatin1String("--seed")) {
            QString seedText;
            bool ok = false;
            if (!value(&seedText))
                return QStringLiteral("--seed needs a number");
            // The conversion is decimal and fails on text, on an empty value and on a number above
            // 18446744073709551615, the largest that 64 bits hold.
            const quint64 seed = seedText.toULongLong(&ok);
            if (!ok)
                return QStringLiteral("--seed needs a whole number, not \"%1\"").arg(seedText);
            // IsEditOption fills takesValue while it recognises the option, so the flag has its
            // meaning only inside this branch. An option without a value is stored with an empty
            // one, which keeps the list in the order typed.
            options.seed = seed;
        } else if (bool takesValue = false; IsEditOption(arg, takesValue)) {
            if (options.command != QLatin1String("redraw"))
                return QStringLiteral("%1 works on a restored glossel: use it with redraw").arg(arg);
            QString editValue;
            if (takesValue && !value(&editValue))
                return QStringLiteral("%1 needs a value").arg(arg);
            options.edits.append({arg, editValue});
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Only a double dash marks an unknown option. An argument such as "-x" falls through
            // to the positional ones, where the command's own count of files decides about it.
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
    // Settings before the bad one stay applied, which does no harm because the callers end the
    // command on an error. The function is called more than once in a command, as reading a source
    // or a project can replace values that the command line gave.
    for (const auto& [name, value] : options.sets) {
        const Result<void> result = SetSettingByName(ws.Settings, name, value);
        if (!result.Ok())
            return result.Text();
    }
    return {};
}

bool SetsSetting(const Options& options, const char* name)
{
    for (const auto& assignment : options.sets) {
        // The typed name is looked up first and the table's name is compared, so whatever spelling
        // FindSetting accepts counts as setting it. A name that is not in the table gives null and
        // is passed over.
        const SettingInfo* info = FindSetting(assignment.first);
        if (info && info->name == QLatin1String(name))
            return true;
    }
    return false;
}

// The palettes that come with the program (its shipped data); the CLI falls
// back on them when the data folder has none of its own.
QString ShippedColoursFolder()
{
    return ShippedDataFolder(QStringLiteral("Colours"));
}

// The colours as the program has them after start-up: the palette list and the selected palette,
// random personal colours, and the picture of --picture.
Problem PrepareColours(Workspace& ws, const Options& options)
{
    QString name = options.palette;
    // Palettes are listed without their extension, so "Autumn.gif" is shortened to "Autumn" before
    // it is looked up.
    if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        name.chop(4);
    const QString shipped = ShippedColoursFolder();
    if (!name.isEmpty()) {
        // A palette of the data folder goes before a shipped one of the same name. The folder
        // changes to the shipped one only if the data folder lacks the palette and either the
        // shipped folder has it or the data folder holds no palette at all. Otherwise it stays,
        // and the error below lists the user's own palettes.
        if (!QFileInfo::exists(PaletteFilePath(ws.Folders.Colours, name)) &&
            (QFileInfo::exists(PaletteFilePath(shipped, name)) ||
             PaletteNamesIn(ws.Folders.Colours).isEmpty()))
            ws.Folders.Colours = shipped;
    } else if (PaletteNamesIn(ws.Folders.Colours).isEmpty()) {
        ws.Folders.Colours = shipped;
    }
    // Remembered before the list is read, so that the index the settings asked for is the one
    // checked and put back below, whatever listing does to the field.
    const int wanted = ws.Settings.GifColorBox;
    ListPaletteFiles(ws);
    if (!name.isEmpty()) {
        const qsizetype index = ws.PaletteNames.indexOf(name);
        if (index < 0)
            return UsageProblem(QStringLiteral("no palette \"%1\"; palettes: %2")
                                    .arg(name, ws.PaletteNames.join(QStringLiteral(", "))));
        ws.Settings.GifColorBox = static_cast<int>(index);
    } else if (!ws.PaletteNames.isEmpty()) {
        // Indexes count from 0: with 12 palettes 0 to 11 pass, and 12 is refused with 11 named as
        // the last one. With an empty list neither branch runs.
        if (wanted >= ws.PaletteNames.size())
            return UsageProblem(QStringLiteral("GifColorBox %1 is past the last palette (%2)")
                                    .arg(wanted)
                                    .arg(ws.PaletteNames.size() - 1));
        ws.Settings.GifColorBox = wanted;
    }
    // Must follow the choice of index above, since it loads the palette that GifColorBox selects.
    LoadSelectedPalette(ws);
    CreateCustomColors(ws);
    if (!options.picture.isEmpty()) {
        if (const QString reason = UnreadableReason(options.picture); !reason.isEmpty())
            return InputProblem(reason);
        const Result<void> loaded = OpenPicture(ws, options.picture);
        // The kind of failure picks the exit code, so this problem is built by hand instead of
        // through InputProblem, which would fix it at 1.
        if (!loaded.Ok())
            return {ExitCodeFor(loaded.Kind()),
                    QStringLiteral("cannot read the picture \"%1\": %2").arg(options.picture, loaded.Text())};
        // Switched on only once the picture is loaded; a run must not take its colours from a
        // picture that is not there.
        ws.Settings.PictureBox = true;
    }
    return {};
}

// After the settings of the command line: the background slider over the loaded palette (unless
// only BackPanel was given), the colour effect's background as ticking " Use color effect" sets
// it (unless a background was given), and the variation and scheme tables.
void FinishColours(Workspace& ws, const Options& options)
{
    // Four cases: with neither setting given, the slider's default is applied and the colour
    // effect may replace the background; with BackPanel alone, both steps are skipped and the
    // given colour stays; with the slider alone or with both, the slider is applied and the
    // effect's background is not.
    const bool slider = SetsSetting(options, "BackColorBar");
    const bool panel = SetsSetting(options, "BackPanel");
    if (slider || !panel)
        BackColorBarChange(ws, ws.Settings.BackColorBar, false);
    if (ws.Settings.CBColorFX && !slider && !panel)
        SetFXColors(ws, EffectSender::CBColorFX, {});
    DefineColors(ws);
    MakeSchemeColors(ws);
}

// Spaces inside an entry become "~", so a phrase stays one word in the output: "new york" counted
// 7 times gives "new~york: 7". The line ends with a line break, which CountCommand cuts off when
// it adds a second number.
QString FrequencyLine(const QString& entry)
{
    QString word = EntryWord(entry);
    word.replace(QLatin1Char(' '), QLatin1Char('~'));
    return word + QStringLiteral(": ") + QString::number(EntryCount(entry)) + QLatin1Char('\n');
}

// Loads the file, a folder of part files, or the built-in text when the path is empty. An
// unreadable path is reported here, so callers answer false with exit code 1 and print nothing
// more.
bool LoadSource(Workspace& ws, const QString& path)
{
    if (path.isEmpty())
        return ReadBuiltInText(ws) && ws.Words.AnalysisOK;
    // A folder of part files, as Spark and Hadoop write them, is one frequency source.
    const bool partFolder = QFileInfo(path).isDir() && !PartFiles(path).isEmpty();
    // UnreadableReason refuses any folder; the exception for a folder of part files has to be made
    // here, where a folder can be a source.
    if (const QString reason = UnreadableReason(path); !reason.isEmpty() && !partFolder) {
        FailInput(reason);
        return false;
    }
    // Stored as an absolute path, so that the source no longer depends on the current folder.
    ws.CurrentTextFile = QFileInfo(path).absoluteFilePath();
    return ReadText(ws, ws.CurrentTextFile);
}

int CountCommand(CliHost& host, const Options& options, std::FILE* out)
{
    if (options.positional.size() != 1)
        return Fail(QStringLiteral("count needs exactly one FILE"));
    // Counting places no words, so a mask would be ignored; refusing it tells the user instead.
    if (!options.mask.isEmpty())
        return Fail(QStringLiteral("--mask shapes a run: use it with make or start, not with count"));
    Workspace ws(host);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (!LoadSource(ws, options.positional.first()))
        return 1;
    // The words a run counts: its special-character sets applied, as Start applies them.
    ws.PuncEdit = CollectSpecialCharacters(ws);
    LanguageCountResult counted;
    {
        // Counting removes the special characters only inside a run.
        const ScopedFlag counting(ws.RunInProgress);
        counted = CountWords(ws);
    }
    if (!ws.Words.AnalysisOK)
        return 1;
    if (!ApplyExcludeOption(ws, options.exclude))
        return 1;
    // With counting that knows the language, what it did goes to stderr, so that stdout stays a
    // frequency file; with keyness each word's count follows its weight. A frequency file as the
    // source is counted with the options too.
    const bool knowing = LanguageCountingOn(ws.Settings);
    if (ws.DataMode)
        Print(stderr, QStringLiteral("count: frequency source read as %1\n").arg(ws.FrequencyFormatName));
    if (knowing && !ws.LastCountedWith.english.isEmpty())
        Print(stderr, QStringLiteral("count: ") + ws.LastCountedWith.english + QLatin1Char('\n'));
    QHash<QString, long long> countOf;
    // Filled only with keyness on, because only then does the printed number differ from the
    // count. An empty table is the sign to the loop below that the plain lines are wanted.
    if (knowing && ws.Settings.KeynessBox)
        for (const CountedEntry& entry : counted.entries)
            countOf.insert(entry.shown, entry.count);
    const QSet<QString> excluded = CountExclusions(ws);
    const QStringList& entries = ws.Words.WordEntries;
    // Walked from the end because the entries run from rare to frequent, while the output promises
    // the most frequent word first.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (IsExcluded(excluded, EntryWord(entries[i])))
            continue;
        QString line = FrequencyLine(entries[i]);
        // The line break is taken off and put back behind the count: "gold: 120" with a count of
        // 14 becomes "gold: 120 (14)". The lookup uses the word as the entry has it, with its
        // spaces, not the "~" form; a word that is not in the table shows 0.
        if (!countOf.isEmpty()) {
            line.chop(1);
            line += QStringLiteral(" (%1)\n").arg(countOf.value(EntryWord(entries[i])));
        }
        Print(out, line);
    }
    return 0;
}

int StartCommand(CliHost& host, const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("start takes no FILE; use --text FILE"));
    // Set before the workspace and the colours: PrepareColours already draws random personal
    // colours, and a seed set later would let them differ from run to run.
    if (options.seed)
        SetFixedSeed(*options.seed);
    Workspace ws(host);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    // The exclusion list is applied only to a text that was loaded; if either step fails the
    // command ends with 1.
    if (!LoadSource(ws, options.text) || !ApplyExcludeOption(ws, options.exclude))
        return 1;
    if (const Problem problem = PrepareColours(ws, options); problem.Stops())
        return Report(problem);
    // Settings given on the command line win over what loading chose (the amount, for one).
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    FinishColours(ws, options);
    // The exit code is read off the start of the message: "cannot read" means an unusable input
    // (1), anything else wrong usage (2). Changing that wording in PrepareMasks changes the exit
    // code; ApplyEducationalOptions relies on the same words.
    if (const QString error = PrepareMasks(ws, options.mask); !error.isEmpty())
        return error.startsWith(QLatin1String("cannot read")) ? FailInput(error) : Fail(error);
    Starting(ws);
    if (!ws.Words.AnalysisOK)
        return 1;
    Print(out, QStringLiteral("Source: %1 (%2 lines, %3 distinct words, %4)\n")
                   .arg(options.text.isEmpty() ? QStringLiteral("built-in text") : options.text)
                   .arg(ws.LineCount)
                   .arg(ws.Words.DistinctWords)
                   .arg(ws.DataMode ? QStringLiteral("frequency data: ") + ws.FrequencyFormatName
                                    : QStringLiteral("running text")));
    Print(out, QStringLiteral("Most frequent words:"));
    // The word tables are read by rank from 1, so the loop starts at 1 and includes its bound: an
    // Amount of 4 prints ranks 1 to 4, an Amount of 200 stops at 10.
    const int shown = std::min(ws.Words.Amount, 10);
    for (int r = 1; r <= shown; ++r)
        Print(out, QStringLiteral(" %1 (%2)")
                       .arg(ws.Words.WordTexts[static_cast<size_t>(r)])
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
    // Without a settings file that can be read, the default pass phrase is the one.
    IgnoreFailure(ini.Load(DataFolders::ForRoot(DataFolders::DefaultRoot()).SettingsFile()));
    return ReadRawDataPassPhrase(ini);
}

// Gives the workspace the pass phrase that RawTextCommand also deciphers with, so that a raw data
// file written by make can be printed by raw-text while the settings file stays the same.
void UseSettingsPassPhrase(Workspace& ws)
{
    ws.Preferences.RawDataPassPhrase = SettingsPassPhrase();
}

// Needs the font list to be loaded, which PrepareWorkspace does first. It is called again after a
// project is applied, because the project may have chosen a font of its own.
QString ApplyFontOption(Workspace& ws, const Options& options)
{
    if (options.font.isEmpty())
        return {};
    const int index = FindFont(ws, options.font);
    if (index < 0)
        return QStringLiteral("no font \"%1\"; installed: %2")
            .arg(options.font, ws.FontList.join(QStringLiteral(", ")));
    ws.Settings.FontsBox = index;
    return {};
}

// The project that --project names: a file where it lies, else a project of that name (with or
// without ".mpr") in the Projects folder of the data root, else one of the shipped projects.
QString FindProject(const Workspace& ws, const QString& given)
{
    // Anything with a slash or backslash is meant as a path and is returned unchanged even if it
    // does not exist, so that the error names that path instead of a search through the folders.
    if (QFileInfo(given).exists() || given.contains(QLatin1Char('/')) || given.contains(QLatin1Char('\\')))
        return given;
    QString name = given;
    if (!name.endsWith(QLatin1String(".mpr"), Qt::CaseInsensitive))
        name += QStringLiteral(".mpr");
    const QString shipped = ShippedDataFolder(QStringLiteral("Projects"));
    // The user's folder is searched before the shipped one, so a project saved under a shipped
    // name hides the shipped one. "Sky" and "Sky.mpr" both look for "Sky.mpr".
    for (const QString& folder : {ws.Folders.Projects, shipped}) {
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // Found nowhere: the name goes back as typed, and the caller's UnreadableReason then reports
    // it in the user's own spelling.
    return given;
}

// --project, after the palettes are listed: the project file is read and applied (its palette
// with it); --palette, --font and --set given on the command line still win.
Problem ApplyProjectOption(Workspace& ws, const Options& options)
{
    if (options.project.isEmpty())
        return {};
    const QString path = FindProject(ws, options.project);
    if (const QString reason = UnreadableReason(path); !reason.isEmpty())
        return InputProblem(reason);
    if (!ReadProjectFile(ws, QFileInfo(path).absoluteFilePath()))
        return {1, QString()}; // the message names the file
    if (!options.palette.isEmpty()) {
        QString name = options.palette;
        if (name.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
            name.chop(4);
        // The name was checked against the list in PrepareColours before the project was read. If
        // it is not found now, the -1 is raised to 0, so the index is never negative. The palette
        // is loaded again because the project brought its own.
        ws.Settings.GifColorBox = static_cast<int>(std::max<qsizetype>(0, ws.PaletteNames.indexOf(name)));
        LoadSelectedPalette(ws);
    }
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return UsageProblem(error);
    // An empty answer becomes code 0, so this line returns success as well as the font error.
    return UsageProblem(ApplyFontOption(ws, options));
}

// --save-project and --raw, after a run. Both are written into the open batch of files, so that
// --out, the project and the raw data file are written all together or not at all.
int SaveProjectAndRawData(Workspace& ws, const Options& options, QStringList& wrote)
{
    // Returns 0 when all is well, unlike the helpers that answer -1. The "Wrote" lines are only
    // collected here: the files still wait in the batch, and a later failure would make a line
    // printed now untrue.
    if (!options.saveProject.isEmpty()) {
        const QString path = QFileInfo(options.saveProject).absoluteFilePath();
        const Result<void> written = WriteProjectFileTo(ws, path);
        if (!written.Ok())
            return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(options.saveProject),
                                 written.Failure());
        wrote.append(QStringLiteral("Wrote %1\n").arg(options.saveProject));
    }
    if (!options.raw.isEmpty()) {
        // WriteRawDataFile takes no path of its own, so the target has to be put into the
        // workspace before the call.
        ws.RawDataPath = QFileInfo(options.raw).absoluteFilePath();
        const Result<void> written = WriteRawDataFile(ws);
        if (!written.Ok())
            return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(options.raw), written.Failure());
        wrote.append(
            QStringLiteral("Wrote %1 (%2 placed words)\n").arg(options.raw).arg(ws.PlacedWords.Count()));
    }
    return 0;
}

// The state make and redraw start from: the pass phrase, the fonts, the settings, the source
// text (make only), the colours and the project, then the settings again so that the command
// line wins. Returns the exit code of a failure, or -1 when all is well.
int PrepareWorkspace(Workspace& ws, const Options& options, bool withText)
{
    // The order matters. The font list must exist before a font is looked up, the settings must
    // stand before the text is counted, and the palettes must be listed before a project picks
    // one. ApplyFontOption and ApplySets come back after the project, which may overwrite both.
    UseSettingsPassPhrase(ws);
    LoadFontLists(ws, false);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    if (const QString error = ApplyFontOption(ws, options); !error.isEmpty())
        return Fail(error);
    if (withText && (!LoadSource(ws, options.text) || !ApplyExcludeOption(ws, options.exclude)))
        return 1;
    if (const Problem problem = PrepareColours(ws, options); problem.Stops())
        return Report(problem);
    if (const Problem problem = ApplyProjectOption(ws, options); problem.Stops())
        return Report(problem);
    if (const QString error = ApplySets(ws, options); !error.isEmpty())
        return Fail(error);
    // Follows the last ApplySets because it derives the background from the slider's final value.
    FinishColours(ws, options);
    // The bend sliders keep to the ranges of the chosen curve.
    (void)SelectBendType(ws);
    // -1 and not 0, since 0 is an exit code itself; callers stop on any value from 0 up.
    return -1;
}

// The file a path names: a link and the file it leads to, or "a/../b" and "b", are one file.
QString OutputIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A file that does not exist yet has no canonical path and gives an empty text. Its absolute
    // path is tidied instead, so "/tmp/a/../b.png" and "/tmp/b.png" still compare equal before
    // either is written.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Two outputs of one command written to one file would leave only the last: refused before the run.
QString SamePathTwice(const Options& options)
{
    const std::pair<const char*, const QString*> outputs[] = {{"--out", &options.out},
                                                              {"--raw", &options.raw},
                                                              {"--save-project", &options.saveProject},
                                                              {"--video", &options.video}};
    // The inner loop starts after the outer index, so a pair is compared once and never a file
    // with itself. Empty paths are skipped, as two options left out would otherwise count as one
    // shared file.
    for (size_t a = 0; a < std::size(outputs); ++a)
        for (size_t b = a + 1; b < std::size(outputs); ++b)
            if (!outputs[a].second->isEmpty() && !outputs[b].second->isEmpty() &&
                OutputIdentity(*outputs[a].second) == OutputIdentity(*outputs[b].second))
                return QStringLiteral(
                           "%1 and %2 name the same file \"%3\": each output needs a file of its own")
                    .arg(QLatin1String(outputs[a].first), QLatin1String(outputs[b].first),
                         *outputs[b].second);
    return {};
}

// Checks the files a command is to write before anything runs.
int CheckOutputs(const Options& options)
{
    // A video may be the only output.
    if (!options.out.isEmpty() || options.video.isEmpty()) {
        // Reached also with no --out and no --video, so a command without any output is not let
        // through unchecked. The transparent flag goes along because it depends on the format
        // chosen.
        if (const QString reason = CheckOutputPath(options.out, options.transparent); !reason.isEmpty())
            return Fail(reason);
    }
    if (!options.saveProject.isEmpty() &&
        !options.saveProject.endsWith(QLatin1String(".mpr"), Qt::CaseInsensitive))
        return Fail(QStringLiteral("--save-project needs a file name ending in .mpr, not \"%1\"")
                        .arg(options.saveProject));
    if (const QString clash = SamePathTwice(options); !clash.isEmpty())
        return Fail(clash);
    return -1;
}

// A run that made no picture: lack of memory when the run said so, else what the run said.
int NoGlossel(const Workspace& ws, const CliHost& host)
{
    // The reasons go from the most exact to the least: the recorded failure, then messages the
    // host has already received, and only then a general sentence. Lack of memory gets a fixed
    // text in place of the recorded one.
    if (ws.RunFailure) {
        const QString what = QStringLiteral("the glossel could not be made");
        if (ws.RunFailure->kind == ErrorKind::NoMemory)
            return ReportFailure(what,
                                 {ErrorKind::NoMemory, QStringLiteral("not enough memory for this canvas")});
        return ReportFailure(what, *ws.RunFailure);
    }
    if (host.HasMessages())
        return 1; // the run said why
    return FailInput(QStringLiteral("no glossel was made"));
}

// --own-words and the educational mode; the exit code of a failure, or -1 when all is well.
int ApplyEducationalOptions(Workspace& ws, const Options& options)
{
    if (!options.ownWords.isEmpty())
        if (const QString reason = UnreadableReason(options.ownWords); !reason.isEmpty())
            return FailInput(reason);
    // Called without --own-words too, since the educational mode can be switched on by --set
    // alone. The assignments are handed over so that it can see what the command line gave.
    const Result<QString> prepared = PrepareEducational(ws, options.ownWords, options.sets);
    // The own-words file that cannot be read is an input (1); a setting that cannot be applied is
    // wrong usage (2).
    if (!prepared)
        return prepared.Text().startsWith(QLatin1String("cannot read")) ? FailInput(prepared.Text())
                                                                        : Fail(prepared.Text());
    // On success the value is a warning, empty when there is nothing to say. It is printed and the
    // run goes on.
    if (const QString& warning = prepared.Value(); !warning.isEmpty())
        Print(stderr, QStringLiteral("nembrisca-cli: warning: ") + warning + QLatin1Char('\n'));
    return -1;
}

// Makes one glossel in three stages: check the usage and the output paths, prepare the workspace
// and run, then write the outputs inside one batch. Checks that need no run come first, so that a
// wrong file name does not cost a long placement.
int MakeCommand(CliHost& host, const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("make takes no FILE; use --text FILE and --out FILE"));
    if (options.out.isEmpty() && options.video.isEmpty())
        return Fail(QStringLiteral("make needs --out FILE (or --video FILE)"));
    if (const int failed = CheckOutputs(options); failed >= 0)
        return failed;
    if (options.seed)
        SetFixedSeed(*options.seed);
    // Progress is wanted only for a video, and the flag must be set before the run starts
    // reporting to the host.
    host.showProgress = !options.video.isEmpty();
    Workspace ws(host);
    if (const int failed = PrepareWorkspace(ws, options, true); failed >= 0)
        return failed;
    // Comes after PrepareWorkspace, which has loaded the --picture file by then: with CBAsMask
    // set, that picture is the mask.
    if (const QString error = PrepareMasks(ws, options.mask); !error.isEmpty())
        return error.startsWith(QLatin1String("cannot read")) ? FailInput(error) : Fail(error);
    if (const int failed = ApplyEducationalOptions(ws, options); failed >= 0)
        return failed;
    if (!options.video.isEmpty()) {
        // Has to come before Starting, because the video shows the words as they arrive during the
        // run.
        if (const QString error = PrepareVideoRun(ws, options.video); !error.isEmpty())
            return Fail(error);
    }

    Starting(ws);
    // Placement and what finishes the run, without counting before it and writing after it.
    const double layoutSeconds =
        ws.PlacementStart.isValid() ? static_cast<double>(ws.PlacementStart.nsecsElapsed()) / 1e9 : 0.0;
    // The analysis failed, so there is no layout to judge or write; the command ends with 1 and
    // adds no text of its own.
    if (!ws.Words.AnalysisOK)
        return 1;
    // A placement that stopped early leaves a glossel without all its words: no picture is written.
    if (ws.Canvas.IsEmpty() || ws.RunFailure)
        return NoGlossel(ws, host);
    // A glossel without a single word is no picture to write (a mask that blocks everything).
    if (ws.PlacedWords.Count() == 0)
        return host.HasMessages() ? 1 : FailInput(QStringLiteral("no word found room on the canvas"));

    // The video, the picture, the project and the raw data file are written all or none.
    WriteBatch batch;
    // From here to Commit a plain return is enough to undo the writing: the batch's destructor
    // cancels the files it keeps, and the old files stay.
    if (!options.video.isEmpty()) {
        if (const int code = WriteVideoOutput(ws, options.video); code != 0)
            return code;
    }
    QStringList wrote;
    if (!options.out.isEmpty()) {
        // The format is used without a null test, which relies on CheckOutputs having accepted
        // this path before the run.
        const Result<void> saved = OutputFormatFor(options.out)->write(ws, options.out, options.transparent);
        if (!saved.Ok())
            return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(options.out), saved.Failure());
        wrote.append(QStringLiteral("Wrote %1 (%2 x %3, %4 of %5 words placed)\n")
                         .arg(options.out)
                         .arg(ws.CanvasWidth)
                         .arg(ws.CanvasHeight)
                         .arg(ws.PlacedWords.Count())
                         .arg(ws.Words.Amount));
    }
    if (!options.altText.isEmpty()) {
        const AccessibleText text = GlosselAccessibleText(ws.PlacedWords);
        // An atomic write made while the batch is open, so this file too waits for Commit. One
        // line break is added to end the text.
        const Result<void> written =
            WriteFileAtomically(options.altText, (text.description + QLatin1Char('\n')).toUtf8());
        if (!written.Ok())
            return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(options.altText),
                                 written.Failure());
        wrote.append(QStringLiteral("Wrote %1\n").arg(options.altText));
    }
    // Tested against 0, as this helper returns 0 for success; the ">= 0" test used above would end
    // the command here each time.
    if (const int failed = SaveProjectAndRawData(ws, options, wrote); failed != 0)
        return failed;
    // The batch's error text already begins with the file's name, so it goes into the sentence,
    // and only the kind is passed on, with an empty text, to keep the reason from appearing twice.
    if (const Result<void> committed = batch.Commit(); !committed.Ok())
        return ReportFailure(QStringLiteral("cannot write %1").arg(committed.Text()), {committed.Kind(), {}});
    // Placed after Commit, when the video has its final name; before that it exists only as a
    // temporary file.
    if (!options.video.isEmpty()) {
        if (const int code = DescribeVideoOutput(ws, options.video, out); code != 0)
            return code;
    }
    if (options.report) {
        for (const QString& line : std::as_const(ws.RunReport))
            Print(out, line + QLatin1Char('\n'));
        // Three decimals: a placement of 2,500,000,000 nanoseconds is 2.5 seconds and prints as
        // 2.500.
        Print(out, QStringLiteral("Layout took %1 s\n").arg(layoutSeconds, 0, 'f', 3));
    }
    // Printed last, when the renames have succeeded and the lines are true.
    for (const QString& line : std::as_const(wrote))
        Print(out, line);
    return 0;
}

int RedrawCommand(CliHost& host, const Options& options, std::FILE* out)
{
    if (!options.positional.isEmpty())
        return Fail(QStringLiteral("redraw takes no FILE; use --raw FILE and --out FILE"));
    // Equal emptiness means that both were given or neither was; exactly one source passes.
    if (options.raw.isEmpty() == options.layout.isEmpty())
        return Fail(QStringLiteral("redraw needs --raw FILE or --layout FILE (one of them)"));
    if (options.out.isEmpty())
        return Fail(QStringLiteral("redraw needs --out FILE"));
    if (!options.mask.isEmpty())
        return Fail(QStringLiteral("--mask shapes a run: a redraw keeps the layout of its raw data file; use "
                                   "--mask with make or start"));
    if (const QString reason = CheckOutputPath(options.out, options.transparent); !reason.isEmpty())
        return Fail(reason);
    const QString& source = options.raw.isEmpty() ? options.layout : options.raw;
    // Readability is tested before the extension, so a missing "a.txt" given to --layout ends with
    // 1 as a bad input, while an existing one ends with 2 as wrong usage.
    if (const QString reason = UnreadableReason(source); !reason.isEmpty())
        return FailInput(reason);
    if (!options.layout.isEmpty() && !LayoutFormatFor(options.layout))
        return Fail(
            QStringLiteral("--layout needs a file ending in .json or .csv, not \"%1\"").arg(options.layout));
    if (options.seed)
        SetFixedSeed(*options.seed);
    Workspace ws(host);
    // The source text is read as make reads it: the wave's length follows its longest word.
    if (const int failed = PrepareWorkspace(ws, options, true); failed >= 0)
        return failed;

    // The base size and cell size a run with these settings would have.
    SetFontSize(ws);
    // Uses the BaseSize that SetFontSize has just worked out, so the two lines cannot change
    // places. Both stand before the layout is read.
    ws.CellSize = CellSizeFor(ws.Settings.QualityBox, ws.BaseSize);
    if (!options.layout.isEmpty()) {
        if (const Result<void> read = ReadLayoutFile(ws, options.layout); !read)
            return FailInput(read.Text());
    } else {
        // ReadRawDataFile, like the writer, finds its file through the workspace and not through
        // an argument.
        ws.RawDataPath = QFileInfo(options.raw).absoluteFilePath();
        if (!ReadRawDataFile(ws))
            return FailInput(QStringLiteral("\"%1\" was not loaded").arg(options.raw));
    }
    // The reading succeeded but drew nothing, so there is no picture to edit or to write.
    if (ws.Canvas.IsEmpty())
        return FailInput(
            QStringLiteral("the glossel is not drawn again while \" Use colors from picture\" is on"));
    // The edits run in the order typed and before the picture is written, so the file shows their
    // result. An edit that fails ends the command before --out is touched.
    if (const int failed = ApplyEditOptions(ws, options.edits, out); failed >= 0)
        return failed;

    const Result<void> saved = OutputFormatFor(options.out)->write(ws, options.out, options.transparent);
    if (!saved.Ok())
        return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(options.out), saved.Failure());
    Print(out, QStringLiteral("Wrote %1 (%2 x %3, %4 words restored)\n")
                   .arg(options.out)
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
    if (const QString reason = UnreadableReason(path); !reason.isEmpty())
        return FailInput(reason);
    const Result<QStringList> read = DecryptFileToLines(path, SettingsPassPhrase());
    if (!read)
        return ReportFailure(QStringLiteral("cannot read \"%1\"").arg(path), read.Failure());
    const QStringList& lines = read.Value();
    // Deciphering succeeds on any bytes; only lines that read as a glossel are a raw data file.
    bool widthOk = false;
    bool heightOk = false;
    // The second and third lines hold the width and the height. The size test protects both
    // accesses; with fewer than three lines the flags stay false and the file is refused below.
    // Lines reading "800" and "600" give 800 and 600, while text that is no number leaves its flag
    // false.
    const int width = lines.size() > 2 ? lines[1].trimmed().toInt(&widthOk) : 0;
    const int height = lines.size() > 2 ? lines[2].trimmed().toInt(&heightOk) : 0;
    // Checked in full before the first line is printed, so a wrong pass phrase leaves stdout empty
    // instead of filling it with noise.
    if (!widthOk || !heightOk || !ParseRawDataLines(lines, width, height))
        return FailInput(
            QStringLiteral("\"%1\" is not a raw data file of this pass phrase, or it is damaged").arg(path));
    for (const QString& line : std::as_const(lines))
        Print(out, line + QLatin1Char('\n'));
    return 0;
}

// The caption a setting's control shows in English: its own text, else its label's.
QString SettingCaption(const LanguageTexts& texts, const QString& name)
{
    QStringList candidates = {name};
    for (const char* suffix : {"Bar", "Box", "Edit", "Panel"}) {
        // A slider or box often has its caption on a label beside it: for "BackColorBar" the last
        // three letters are dropped and "BackColorLbl" is tried after the name itself.
        if (name.endsWith(QLatin1String(suffix)))
            candidates.append(name.left(name.size() - qsizetype(std::strlen(suffix))) +
                              QStringLiteral("Lbl"));
    }
    for (const QString& candidate : candidates) {
        const QString caption =
            ControlCaption(texts, LanguageWindow::Main, candidate, LanguageTarget::Caption).trimmed();
        if (!caption.isEmpty())
            return caption;
    }
    // Without a caption the control's hint is used instead. If there is none either, the answer is
    // empty and SettingsCommand leaves the column out.
    for (const ControlHint& hint : ControlHints()) {
        if (hint.window == LanguageWindow::Main && hint.control == name)
            return texts.Hint(hint.key).trimmed();
    }
    return {};
}

QString SettingRange(const SettingInfo& info)
{
    switch (info.kind) {
    case SettingKind::Integer:
        return QStringLiteral("%1..%2").arg(info.minimum).arg(info.maximum);
    case SettingKind::Flag:
        // A flag in a radio group names its group, for example "0/1, one of A/B", since these
        // flags exclude one another.
        return info.radioGroup.isEmpty()
                   ? QStringLiteral("0/1")
                   : QStringLiteral("0/1, one of ") + info.radioGroup.join(QLatin1Char('/'));
    case SettingKind::Choice:
        // Choices are numbered from 0, the number that --set takes: two items Low and High give "0
        // Low | 1 High". A choice without listed items shows its bounds like an integer.
        if (!info.items.isEmpty()) {
            QStringList numbered;
            for (qsizetype i = 0; i < info.items.size(); ++i)
                numbered.append(QStringLiteral("%1 %2").arg(i).arg(info.items[i]));
            return numbered.join(QStringLiteral(" | "));
        }
        return QStringLiteral("%1..%2").arg(info.minimum).arg(info.maximum);
    case SettingKind::Color:
        return QStringLiteral("#RRGGBB");
    case SettingKind::Text:
        return QStringLiteral("text");
    case SettingKind::IndexList:
        return QStringLiteral("list of numbers");
    }
    return {};
}

int SettingsCommand(std::FILE* out)
{
    // The English captions, from the language file shipped with the program.
    LanguageTexts texts = LanguageTexts::BuiltInEnglish();
    IniFile english;
    const QString shipped = ShippedDataFolder(QStringLiteral("Languages"));
    for (const QString& folder : {DataFolders::ForRoot(DataFolders::DefaultRoot()).Languages, shipped}) {
        const QString path = LanguageFilePath(folder, QStringLiteral("English"));
        // A file that exists but cannot be loaded does not end the search; the next folder is
        // tried, and if none works the built-in English texts remain.
        if (QFileInfo(path).isFile() && english.Load(path)) {
            ReadLanguageTexts(texts, english);
            break;
        }
    }
    // A fresh set of settings, so the listing shows the program's defaults and not values from the
    // user's settings file.
    const GenerationSettings defaults;
    Print(out, QStringLiteral("# name=default  [range or choices]  caption\n"));
    for (const SettingInfo& info : SettingsTable()) {
        QString line = info.name + QLatin1Char('=') + SettingValueText(defaults, info);
        line += QStringLiteral("  [") + SettingRange(info) + QLatin1Char(']');
        if (const QString caption = SettingCaption(texts, info.name); !caption.isEmpty())
            line += QStringLiteral("  ") + caption;
        Print(out, line + QLatin1Char('\n'));
    }
    return 0;
}

// Compares the name with each command in turn. Commands that build no workspace here are called
// without the host.
int RunCommand(CliHost& host, const Options& options, std::FILE* out)
{
    if (options.command == QLatin1String("count"))
        return CountCommand(host, options, out);
    if (options.command == QLatin1String("start"))
        return StartCommand(host, options, out);
    if (options.command == QLatin1String("make"))
        return MakeCommand(host, options, out);
    if (options.command == QLatin1String("settings"))
        return SettingsCommand(out);
    if (options.command == QLatin1String("redraw"))
        return RedrawCommand(host, options, out);
    if (options.command == QLatin1String("raw-text"))
        return RawTextCommand(options, out);
    if (options.command == QLatin1String("masks"))
        return MasksCommand(out);
    if (options.command == QLatin1String("codecs"))
        return CodecsCommand(out);
    if (options.command == QLatin1String("supersize"))
        return SupersizeCommand(options.positional, options.sets, out);
    // RunCliOrThrow has already turned away names missing from the usage table, so this is reached
    // only by a name listed there without a branch above.
    return Fail(QStringLiteral("unknown command \"%1\" (see nembrisca-cli --help)").arg(options.command));
}

} // namespace

namespace {

int RunCliOrThrow(const QStringList& arguments, std::FILE* out)
{
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") ||
        arguments.first() == QLatin1String("-h") || arguments.first() == QLatin1String("help")) {
        // Help that was asked for is a result: it goes to the output stream with code 0. An empty
        // command line is wrong usage, so the same text goes to stderr with code 2.
        Print(arguments.isEmpty() ? stderr : out, Usage());
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments.first() == QLatin1String("--version")) {
        Print(out, QStringLiteral("nembrisca-cli %1\n").arg(ProgramVersion()));
        return 0;
    }
    // These commands receive the whole argument list and are split off before ParseOptions, which
    // knows only the options of the commands in this table.
    if (IsPrintCommand(arguments.first()))
        return RunPrintCommand(arguments, out);
    if (IsMergeFreqCommand(arguments.first()))
        return RunMergeFreqCommand(arguments, out);
    Options options;
    options.command = arguments.first();
    // The error is kept, not reported at once, because help and an unknown command go first.
    // Parsing stops at the first error: "make --help --bogus" still prints the help, whereas "make
    // --bogus --help" has not seen --help yet and reports the unknown option.
    const QString parseError = ParseOptions(arguments, options);
    if (options.help && KnownCommand(options.command)) {
        Print(out, Usage(options.command));
        return 0;
    }
    if (!KnownCommand(options.command))
        return Fail(QStringLiteral("unknown command \"%1\" (see nembrisca-cli --help)").arg(options.command));
    if (!parseError.isEmpty())
        return Fail(parseError);
    CliHost host;
    const int code = RunCommand(host, options, out);
    // Runs after the command has returned, when its workspace is gone but the host still lives,
    // and tells the host whether the command failed.
    host.Flush(code != 0);
    return code;
}

} // namespace

// Answers what is wrong with a command line without running it; empty when nothing was found. It
// covers the options, the settings and outputs that share a file, but opens no input.
QString CheckCliArguments(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return QStringLiteral("no command");
    Options options;
    options.command = arguments.first();
    if (const QString parseError = ParseOptions(arguments, options); !parseError.isEmpty())
        return parseError;
    // A scratch copy to try the assignments on, so that a bad name or value is found without a
    // workspace.
    GenerationSettings settings;
    for (const auto& [name, value] : options.sets) {
        const Result<void> result = SetSettingByName(settings, name, value);
        if (!result.Ok())
            return result.Text();
    }
    return SamePathTwice(options);
}

int RunCli(const QStringList& arguments, std::FILE* out)
{
    // Whatever a command could not get the memory for ends it with the one message, not with the
    // runtime's abort.
    try {
        return RunCliOrThrow(arguments, out);
    } catch (const std::bad_alloc&) {
        // What was already printed is pushed out first, so that it stands before the error when
        // both streams lead to the same place.
        std::fflush(out);
        Print(stderr, QStringLiteral("nembrisca-cli: error: not enough memory for this command\n"));
        return 1;
    } catch (const std::system_error& refused) {
        // A thread the system could not start: short of memory for its stack, as a rule.
        std::fflush(out);
        Print(stderr, QStringLiteral("nembrisca-cli: error: not enough memory for this command (%1)\n")
                          .arg(QString::fromLocal8Bit(refused.what())));
        return 1;
    }
}
