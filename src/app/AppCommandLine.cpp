/*
 * Turns the argument list into an AppOptions in one pass from left to right, and supplies the
 * usage text. Nothing is opened or checked on disk here; a line that can't be read is reported
 * only through the error field. The caller must look at that field first, since options after the
 * faulty one were never read.
 */
#include "AppCommandLine.h"

AppOptions ParseAppOptions(const QStringList& arguments)
{
    AppOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the next argument as the option's value and moves the loop's index past it, so it
        // is not read again as a text file. At the end of the list it returns false and leaves the
        // target alone.
        const auto value = [&](QString* target) {
            if (i + 1 >= arguments.size())
                return false;
            *target = arguments[++i];
            return true;
        };
        if (argument == QLatin1String("--start")) {
            options.start = true;
        } else if (argument == QLatin1String("--version")) {
            options.version = true;
        } else if (argument == QLatin1String("--project")) {
            if (!value(&options.project))
                options.error = QStringLiteral("--project needs a project file");
        } else if (argument == QLatin1String("--screenshot")) {
            if (!value(&options.screenshot))
                options.error = QStringLiteral("--screenshot needs a picture file");
        } else if (argument == QLatin1String("--seed")) {
            // A missing value leaves ok false, just as text such as 12x does, so both end in the
            // same message.
            QString text;
            bool ok = false;
            if (value(&text))
                options.seed = text.toULongLong(&ok);
            if (!ok)
                options.error = QStringLiteral("--seed needs a whole number");
        } else if (argument.startsWith(QLatin1String("--"))) {
            // Must stay below the known options, which also start with two dashes, and above the
            // text file, which would otherwise take a mistyped option as its name.
            options.error = QStringLiteral("unknown option %1").arg(argument);
        } else if (options.textFile.isEmpty()) {
            options.textFile = argument;
        } else {
            options.error = QStringLiteral("only one text file can be opened");
        }
        // Stops at the first error, so a later one can't replace its message.
        if (!options.error.isEmpty())
            break;
    }
    return options;
}

QString AppUsage()
{
    return QStringLiteral(
        "usage: nembrisca [TEXTFILE] [--project FILE.mpr] [--start] [--screenshot FILE.png] [--seed N]\n"
        "       nembrisca --version\n"
        "  TEXTFILE         opens the text as the current source\n"
        "  --project FILE   applies the project's settings\n"
        "  --start          makes a glossel at once\n"
        "  --screenshot F   writes a picture of the main window (after the glossel with --start) and quits;\n"
        "                   nothing waits for a person\n"
        "  --seed N         a fixed seed, so that the layout can be repeated\n"
        "  --version        prints the program's version\n");
}
