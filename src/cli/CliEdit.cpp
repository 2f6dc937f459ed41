/*
 * Carries out the editing options of a command line on a loaded workspace, in the order given, and
 * prints one result line for each to the output stream. IsEditOption recognises such an option and
 * tells whether a value follows it; ApplyEditOptions then walks the collected pairs of option and
 * value. The helpers parse the values and word the results. All edits share the one workspace, so
 * each sees what the earlier ones left behind, and the first one that fails ends the run.
 */
#include "CliEdit.h"

#include "cli/CliStreams.h"
#include "engine/PlacedWordsEditing.h"
#include "engine/Redraw.h"
#include "model/Workspace.h"
#include "shell/RawDataFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace {

// Wrong usage: exit code 2.
int Fail(const QString& reason)
{
    Print(stderr, QStringLiteral("nembrisca-cli: error: ") + reason + QLatin1Char('\n'));
    return 2;
}

// "a,b,c" as whole numbers, exactly count of them.
std::optional<std::vector<int>> Numbers(const QString& text, int count)
{
    // Empty parts are kept by the split, so "1,2," counts as three parts and is refused where two
    // are wanted.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return std::nullopt;
    std::vector<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        // Spaces around a number are allowed, as in "10, 20"; an empty part fails the conversion
        // and refuses the whole text.
        numbers.push_back(part.trimmed().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    return numbers;
}

// Takes only "#" and six hex digits, with blanks around them tolerated; short forms and colour
// names give nullopt.
std::optional<PackedColor> ColourText(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = hex.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern has already ensured six hex digits, so the conversion needs no check. "#FF8000"
    // becomes 0xFF8000, which splits into 255, 128 and 0.
    const uint rgb = match.captured(1).toUInt(nullptr, 16);
    return PackRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                   static_cast<int>(rgb & 0xFF));
}

QString FillResultText(const FillOutcome& outcome)
{
    switch (outcome.result) {
    case FillResult::Filled:
        return QStringLiteral("filled with \"%1\" at %2 pt%3, centre %4,%5")
            .arg(outcome.word)
            .arg(outcome.size)
            .arg(outcome.vertical ? QStringLiteral(", vertical") : QString())
            .arg(outcome.centre.x())
            .arg(outcome.centre.y());
    case FillResult::TooSmall:
        return QStringLiteral("too small");
    case FillResult::NoWordFits:
        return QStringLiteral("no word fits at 4 pt or more");
    case FillResult::NotPossible:
        // Leaves the switch for the text below, which also serves as the return for a value
        // outside the listed cases.
        break;
    }
    return QStringLiteral("nothing to fill");
}

// The redraw selects no words of its text, so an area is filled from the glossel's own words:
// its placed words, each once, in the order of the list.
void UsePlacedWordsAsWordList(Workspace& ws)
{
    // Word lists count from 1, so slot 1 tells whether there is a list already. One that exists is
    // kept, which also means a second fill reuses the list built by the first.
    if (static_cast<int>(ws.Words.WordTexts.size()) > 1 && !ws.Words.WordTexts[1].isEmpty())
        return;
    QStringList seen;
    std::vector<std::pair<QString, int>> words;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& placed = ws.PlacedWords[i];
        // A word placed several times keeps the count of its first placing; later ones are
        // skipped.
        if (!seen.contains(placed.Word)) {
            seen.append(placed.Word);
            words.emplace_back(placed.Word, placed.Count);
        }
    }
    ws.Words.Amount = static_cast<int>(words.size());
    // The arrays must be sized before the loop below writes to them: with 3 different words it
    // fills slots 1 to 3, and slot 0 is left alone.
    ws.Words.SizeArrays(ws.Words.Amount + 2);
    for (size_t k = 0; k < words.size(); ++k) {
        ws.Words.WordTexts[k + 1] = words[k].first;
        ws.Words.WordCounts[k + 1] = words[k].second;
    }
}

} // namespace

bool IsEditOption(const QString& arg, bool& takesValue)
{
    // Set on every call, so it is false both for an edit option without a value and for an
    // argument that is no edit option.
    takesValue = arg == QLatin1String("--fact") || arg == QLatin1String("--recolour") ||
                 arg == QLatin1String("--fill") || arg == QLatin1String("--save-raw");
    return takesValue || arg == QLatin1String("--undo") || arg == QLatin1String("--redraw-button");
}

// Returns -1 when all edits went through, otherwise the exit code of the first failure. Edits made
// before a failure stay in the workspace and their lines are already printed.
int ApplyEditOptions(Workspace& ws, const QList<std::pair<QString, QString>>& edits, std::FILE* out)
{
    // The command line stands for a person holding Ctrl over the viewer at 100 per cent.
    ws.Viewer.EditMode = true;
    for (const auto& [option, value] : edits) {
        if (option == QLatin1String("--fact")) {
            const auto point = Numbers(value, 2);
            if (!point)
                return Fail(QStringLiteral("--fact needs X,Y, not \"%1\"").arg(value));
            const int number = WordNumberAtCanvasPoint(ws, (*point)[0], (*point)[1]);
            Print(out, QStringLiteral("fact %1: %2\n").arg(value, FactText(ws, number)));
        } else if (option == QLatin1String("--recolour")) {
            const qsizetype eq = value.indexOf(QLatin1Char('='));
            bool ok = false;
            const int number = value.left(eq).toInt(&ok);
            // A number must stand before the "=", so a missing or leading "=" yields no colour and
            // is refused below. "3=#FF8000" gives word 3 and the colour 255, 128, 0.
            const auto colour = eq > 0 ? ColourText(value.mid(eq + 1)) : std::nullopt;
            if (!ok || !colour)
                return Fail(QStringLiteral("--recolour needs N=#RRGGBB, not \"%1\"").arg(value));
            // Placed words are numbered from 1 to Count() inclusive; the check has to come before
            // the number is used as selection and index.
            if (number < 1 || number > ws.PlacedWords.Count())
                return Fail(QStringLiteral("--recolour: there is no placed word %1").arg(number));
            // RecolourWord is given no word number, so the selection must be set first. It stays
            // on this word afterwards.
            ws.Viewer.SelectedWord = number;
            if (!RecolourWord(ws, *colour))
                return Fail(QStringLiteral("--recolour: the word cannot be recoloured now"));
            Print(out, QStringLiteral("recoloured %1 \"%2\"\n").arg(number).arg(ws.PlacedWords[number].Word));
        } else if (option == QLatin1String("--fill")) {
            const auto corners = Numbers(value, 4);
            if (!corners)
                return Fail(QStringLiteral("--fill needs X1,Y1,X2,Y2, not \"%1\"").arg(value));
            // Must run before the fill, which would otherwise have no words to choose from after a
            // redraw.
            UsePlacedWordsAsWordList(ws);
            const FillOutcome outcome =
                FillSelection(ws, (*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]);
            Print(out, QStringLiteral("fill %1: %2\n").arg(value, FillResultText(outcome)));
        } else if (option == QLatin1String("--undo")) {
            Print(out, UndoViewer(ws) ? QStringLiteral("undone\n") : QStringLiteral("nothing to undo\n"));
        } else if (option == QLatin1String("--redraw-button")) {
            RedrawGlossel(ws, RedrawSender::RedrawBtn);
            Print(out, QStringLiteral("redrawn\n"));
        } else if (option == QLatin1String("--save-raw")) {
            // The writer receives only the workspace, so the target path is handed over through
            // it. The path stays set for whatever uses the workspace next.
            ws.RawDataPath = QFileInfo(value).absoluteFilePath();
            const Result<void> written = WriteRawDataFile(ws);
            if (!written.Ok())
                return ReportFailure(QStringLiteral("cannot write \"%1\"").arg(ws.RawDataPath),
                                     written.Failure());
            Print(out, QStringLiteral("Wrote %1 (%2 placed words)\n")
                           .arg(ws.RawDataPath)
                           .arg(ws.PlacedWords.Count()));
        }
    }
    // Negative, so the caller can tell it from an exit code such as the 2 of wrong usage.
    return -1;
}
