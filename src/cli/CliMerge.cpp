/*
 * Reads the merge-freq command line and hands the work to MergeFrequencyFiles. RunMergeFreqCommand
 * goes through the arguments once, gathering the input files, the output and FreqMergeOptions, and
 * starts the merge once it has an output and at least one input. Wrong usage ends with code 2, a
 * failed merge with the code ExitCodeFor gives for its kind, and success with one summary line on
 * out.
 */
#include "CliMerge.h"

#include "cli/CliStreams.h"
#include "text/FreqMerge.h"

#include <QFileInfo>

namespace {

int WrongUsage(const QString& reason)
{
    Print(stderr, QStringLiteral("nembrisca-cli: error: ") + reason + QLatin1Char('\n'));
    return 2;
}

} // namespace

bool IsMergeFreqCommand(const QString& command)
{
    return command == QLatin1String("merge-freq");
}

// An empty command also gets the text, so a general help can ask for it without naming one.
QString MergeFreqUsage(const QString& command)
{
    if (!command.isEmpty() && !IsMergeFreqCommand(command))
        return {};
    return QStringLiteral(
        "  nembrisca-cli merge-freq FILE... --out FILE [--memory MB] [--work FOLDER] [--from-supersize]\n"
        "      adds up frequency files (\"word: count\" lines, such as the \"_Freq.txt\" results of\n"
        "      supersize) into one, in supersize's order and form: the results of the parts of a text\n"
        "      give the result of the whole text. Sorted inputs are merged as streams; an input in\n"
        "      another order is sorted first in runs of at most --memory MB (default 256) in a work\n"
        "      folder (default: beside --out), removed afterwards. A byte-order mark at a file's start\n"
        "      is dropped, unless --from-supersize says the files are supersize results (which write\n"
        "      none): then it is the start of the first word\n");
}

int RunMergeFreqCommand(const QStringList& arguments, std::FILE* out)
{
    QStringList inputs;
    QString output;
    FreqMergeOptions options;
    // Starts at 1 because the first argument is the command itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // Help ends the run as soon as it is reached, but a wrong option before it is reported
        // first.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Print(out, QStringLiteral("usage:\n") + MergeFreqUsage(arguments.first()));
            return 0;
        }
        if (arg == QLatin1String("--out")) {
            if (!hasValue)
                return WrongUsage(QStringLiteral("--out needs a file"));
            output = arguments[++i];
        } else if (arg == QLatin1String("--work")) {
            if (!hasValue)
                return WrongUsage(QStringLiteral("--work needs a folder"));
            options.workFolder = arguments[++i];
        } else if (arg == QLatin1String("--from-supersize")) {
            options.markIsText = true;
        } else if (arg == QLatin1String("--memory")) {
            bool ok = false;
            // ok stays false when no value follows, so a missing value and one that is not a
            // number end in the same message.
            const qint64 megabytes = hasValue ? arguments[i + 1].toLongLong(&ok) : 0;
            if (!ok || megabytes < 1 || megabytes > (qint64{1} << 20))
                return WrongUsage(QStringLiteral("--memory needs a number of megabytes from 1 to 1048576"));
            // Megabytes to bytes: 256 becomes 268435456. The limit of 1048576 above keeps the
            // shift at 2^40 at most, well inside qint64.
            options.memoryBytes = megabytes << 20;
            ++i;
        } else if (arg.startsWith(QLatin1String("--"))) {
            // Apart from -h, a single dash does not make an option: "-a.txt" falls through to the
            // inputs.
            return WrongUsage(QStringLiteral("merge-freq does not know the option \"%1\"").arg(arg));
        } else {
            inputs.append(arg);
        }
    }
    if (output.isEmpty())
        return WrongUsage(QStringLiteral("merge-freq needs --out FILE"));
    if (inputs.isEmpty())
        return WrongUsage(QStringLiteral("merge-freq needs at least one frequency file"));
    const Result<FreqMergeSummary> result = MergeFrequencyFiles(inputs, output, options);
    if (!result) {
        Print(stderr, QStringLiteral("nembrisca-cli: error: ") + result.Text() + QLatin1Char('\n'));
        return ExitCodeFor(result.Kind());
    }
    const FreqMergeSummary& merged = result.Value();
    QString line =
        QStringLiteral("%1: %2 words from %3 files").arg(output).arg(merged.words).arg(inputs.size());
    // The remark is left out when no input had to be sorted first.
    if (merged.sortedFirst > 0)
        line += QStringLiteral(" (%1 sorted first)").arg(merged.sortedFirst);
    Print(out, line + QLatin1Char('\n'));
    return 0;
}
