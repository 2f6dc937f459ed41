/*
 * Turns the placed words into the plain lines of a raw data file and back, and makes words read
 * back the current glossel. Saving goes from RawDataLines through the cipher to ws.RawDataPath.
 * Reading deciphers and parses the whole file into a RawDataContent before RestoreGlossel touches
 * the placed words, so a bad line is found while the old ones still stand. The workspace is the
 * shared state: path and canvas size must be set before the calls that use them. A word's place in
 * the list, counted from 1, ties together its line, its grid row and its index colour.
 */
#include "RawDataFile.h"

#include "base/FileNames.h"
#include "base/ScopedFlag.h"
#include "base/Numbers.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"
#include "engine/Redraw.h"
#include "engine/ViewerZoom.h"
#include "base/FileErrors.h"
#include "shell/IniValues.h"
#include "shell/RawDataCipher.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace {

bool IsBlank(QChar c)
{
    // NUL is left out because SplitCommaText ends the text there, so its scan never meets one.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// True for an empty text as well, so HexTextToColor checks the length first. Without this test
// toInt would let a pair such as "+5" through as 5.
bool IsHexText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return false;
    }
    return true;
}

QString Quoted(QString text)
{
    // Inner quotes are doubled before the outer ones are added, otherwise the outer pair would be
    // doubled too: a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The angle field: a decimal number. Angles beyond a full turn are the same turn; a number that is
// not finite does not convert.
std::optional<float> ParseAngle(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // fmod keeps the sign, so 450 gives 90 and -450 gives -90. Reducing before the cast also keeps
    // a huge finite double within the range of a float.
    return static_cast<float>(std::fmod(value, 360.0));
}

// Fields 0 (the number) and 7 (the font name) are not used: the order of the lines numbers the
// words, and the font is found by its index. A blank line has no fields and so counts as an error.
std::optional<TPlaced> ParseWordLine(const QString& line)
{
    const QStringList fields = SplitCommaText(line);
    if (fields.size() < 10)
        return std::nullopt;
    const auto x = ParseDecimalInteger(fields[1]);
    const auto y = ParseDecimalInteger(fields[2]);
    const auto count = ParseDecimalInteger(fields[5]);
    const auto font = ParseDecimalInteger(fields[6]);
    const auto size = ParseDecimalInteger(fields[8]);
    const auto angle = ParseAngle(fields[9]);
    if (!x || !y || !count || !font || !size || !angle)
        return std::nullopt;
    TPlaced placed;
    placed.X = *x;
    placed.Y = *y;
    // A bad colour does not refuse the line; it turns white, unlike a bad number above.
    placed.Color = HexTextToColor(fields[3]);
    placed.Word = fields[4];
    placed.Count = *count;
    placed.FontIndex = *font;
    placed.Size = *size;
    placed.Angle = *angle;
    return placed;
}

// What preparing the canvas changes, kept so that a refused file leaves everything as it was.
class CanvasState
{
public:
    // Must be constructed before SetUpCanvas runs, since it copies the values as they are at that
    // moment.
    explicit CanvasState(const Workspace& ws)
        : width(ws.CanvasWidth), height(ws.CanvasHeight), gridX(ws.GridX), gridY(ws.GridY),
          background(ws.Background), factor(ws.FontSizeFactor), mask(ws.Mask), report(ws.RunReport)
    {
    }
    void Restore(Workspace& ws) const
    {
        ws.CanvasWidth = width;
        ws.CanvasHeight = height;
        ws.GridX = gridX;
        ws.GridY = gridY;
        ws.Background = background;
        ws.FontSizeFactor = factor;
        ws.Mask = mask;
        ws.RunReport = report;
    }

private:
    int width;
    int height;
    int gridX;
    int gridY;
    PackedColor background;
    float factor;
    Raster mask;
    QStringList report;
};

} // namespace

QString ColorToHexText(PackedColor color)
{
    return QString::asprintf("%02X%02X%02X", PackedRed(color), PackedGreen(color), PackedBlue(color));
}

PackedColor HexTextToColor(const QString& text)
{
    if (text.size() != 6 || !IsHexText(text))
        return PackRgb(255, 255, 255);
    // Takes the two digits starting at position at, so "FF8000" gives 255, 128 and 0.
    const auto byte = [&text](int at) { return text.mid(at, 2).toInt(nullptr, 16); };
    return PackRgb(byte(0), byte(2), byte(4));
}

QStringList SplitCommaText(const QString& line)
{
    QStringList fields;
    // The text ends at a NUL character, as a C string would.
    qsizetype end = line.indexOf(QChar(u'\0'));
    if (end < 0)
        end = line.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < end && IsBlank(line[i]))
            ++i;
    };
    skipBlanks();
    while (i < end) {
        QString field;
        if (line[i] == QLatin1Char('"')) {
            // Up to the closing quote, or to the end when there is none.
            for (++i; i < end; ++i) {
                if (line[i] == QLatin1Char('"')) {
                    // A quote followed by another is text, and both are passed over; a single one
                    // closes the field.
                    if (i + 1 < end && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i];
            }
        } else {
            const qsizetype start = i;
            while (i < end && line[i].unicode() > 32 && line[i] != QLatin1Char(','))
                ++i;
            field = line.mid(start, i - start);
        }
        fields.append(field);
        skipBlanks();
        if (i < end && line[i] == QLatin1Char(',')) {
            // A comma at the very end leaves one more, empty field.
            if (i + 1 >= end)
                fields.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return fields;
}

QString RawWordLine(int number, const TPlaced& placed, const QString& fontName)
{
    // The texts are joined with + and kept out of the arg chains, because a word holding "%1"
    // would otherwise be taken for a place to fill. The angle is stored as a whole number, so its
    // fraction is lost.
    return QStringLiteral("%1,%2,%3,").arg(number).arg(placed.X).arg(placed.Y) +
           Quoted(ColorToHexText(placed.Color)) + QLatin1Char(',') + Quoted(placed.Word) +
           QStringLiteral(",%1,%2,").arg(placed.Count).arg(placed.FontIndex) + Quoted(fontName) +
           QStringLiteral(",%1,%2").arg(placed.Size).arg(RoundHalfEven(static_cast<double>(placed.Angle)));
}

QStringList RawDataLines(const Workspace& ws)
{
    QStringList lines;
    lines.append(ColorToHexText(ws.Background));
    lines.append(QString::number(ws.CanvasWidth));
    lines.append(QString::number(ws.CanvasHeight));
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& placed = ws.PlacedWords[i];
        lines.append(RawWordLine(i, placed, ws.FontList.value(placed.FontIndex)));
    }
    return lines;
}

std::optional<RawDataContent> ParseRawDataLines(const QStringList& lines, int canvasWidth, int canvasHeight)
{
    if (lines.size() < 3)
        return std::nullopt;
    RawDataContent content;
    content.background = HexTextToColor(lines[0]);
    // A size line that is no number is not checked.
    const auto width = ParseDecimalInteger(lines[1]);
    const auto height = ParseDecimalInteger(lines[2]);
    if ((width && *width != canvasWidth) || (height && *height != canvasHeight))
        return std::nullopt;
    // Word lines start at index 3, after the colour and the two sizes. One bad line refuses the
    // whole file, so no partial list is returned.
    for (qsizetype k = 3; k < lines.size(); ++k) {
        const std::optional<TPlaced> placed = ParseWordLine(lines[k]);
        if (!placed)
            return std::nullopt;
        content.words.Append(*placed);
    }
    return content;
}

Result<void> WriteRawDataFile(Workspace& ws)
{
    return EncryptLinesToFile(RawDataLines(ws), ws.RawDataPath, ws.Preferences.RawDataPassPhrase);
}

bool ReadRawDataFile(Workspace& ws)
{
    // A file that cannot be read has no lines, and is refused like one with too few.
    const Result<QStringList> read = DecryptFileToLines(ws.RawDataPath, ws.Preferences.RawDataPassPhrase);
    const QStringList lines = read ? read.Value() : QStringList();

    // The copy comes first, then SetUpCanvas, whose canvas size the parse compares with the stored
    // one.
    const CanvasState before(ws);
    SetUpCanvas(ws);
    std::optional<RawDataContent> content = ParseRawDataLines(lines, ws.CanvasWidth, ws.CanvasHeight);
    if (!content) {
        before.Restore(ws);
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok, ws.Lang(SectionMessages(), 40));
        return false;
    }

    RestoreGlossel(ws, std::move(*content));
    return true;
}

void RestoreGlossel(Workspace& ws, RawDataContent content)
{
    ws.Background = content.background;
    const int count = content.words.Count();
    if (ws.StringGrid.RowCount() < count + 1)
        ws.StringGrid.SetRowCount(count + 1);
    // Rows are filled while content still owns the words; they are moved out further down. Row 0
    // is left alone, so three words need four rows.
    for (int j = 1; j <= count; ++j) {
        const TPlaced& placed = content.words[j];
        ws.StringGrid.SetRow(j, {QString::number(j), placed.Word, QString::number(placed.Count),
                                 QString::number(placed.Size), QStringLiteral("x")});
    }

    ws.GlosselReady = true;
    // Stays in force until the function returns, so the redraw and SetZoom both run under it.
    const ScopedFlag keep(ws.KeepPlacement);
    ws.PlacedWords = std::move(content.words);
    // The restored words have no character records of a bended placement.
    ws.BendCharacters.Clear();
    ws.BendCharactersTotal = 0;
    RedrawGlossel(ws);
    // Needs the new PlacedWords, so it must come after the move above.
    RebuildIndexMap(ws);
    // Undo steps of the glossel shown before would bring its picture back over this one.
    ws.Viewer.UndoSteps.clear();
    ws.Viewer.SelectedWord = 0;
    SetZoom(ws);
}

void SaveAsRaw(Workspace& ws)
{
    const auto request = FileDialogRequest::Save(QStringLiteral("SaveRawDlg"),
                                                 QStringLiteral("Save as Nembrisca project file"),
                                                 QStringLiteral("Nembrisca raw data files (*.dat)|*.dat"),
                                                 ws.Folders.Projects, FileNameWithoutExt(ws.ProjectName));
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // Stored before writing because WriteRawDataFile takes its path from the workspace. It stays
    // set when the write fails.
    ws.RawDataPath = ChangeFileExt(chosen, QStringLiteral(".dat"));
    const Result<void> written = WriteRawDataFile(ws);
    if (!written.Ok())
        ShowWriteError(ws.host, ws.RawDataPath, written.Text());
}

void RebuildIndexMap(Workspace& ws)
{
    // At least 1, as the cell size is a divisor below.
    const int cell = std::max(1, ws.CellSize);
    // With cells of 8, a width of 803 gives 100 columns; a width of 3 rounds to 0 and is raised to
    // 1.
    const int gw = std::max(1, RoundHalfEven(static_cast<double>(ws.CanvasWidth) / cell));
    const int gh = std::max(1, RoundHalfEven(static_cast<double>(ws.CanvasHeight) / cell));
    ws.IndexMap.SetSize(gw, gh);
    // Cells that no word covers read as free, as in the grid a run leaves behind.
    ws.IndexMap.Clear(kFreeCell);
    PlacementScratch scratch;
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced placed = ws.PlacedWords[i];
        scratch.Probe.font.sizePoints = placed.Size;
        // The size set above has to be in place before the probe is rendered, and the points are
        // built from the rendered probe. The angle is rounded as in RawWordLine, so a saved and
        // reread word gets the same footprint angle.
        RenderProbe(ws, scratch, placed.Word,
                    static_cast<float>(RoundHalfEven(static_cast<double>(placed.Angle))), placed.FontIndex);
        BuildProbePoints(ws, scratch);
        // X and Y are the word's centre: the probe's half size, in cells, is taken off to reach
        // its corner. With cells of 8, X 400 and a probe 96 wide, left is 50 - 6 = 44.
        const int left = RoundHalfEven(static_cast<double>(placed.X) / cell) -
                         RoundHalfEven(static_cast<double>(scratch.Probe.Width()) / cell / 2.0);
        const int top = RoundHalfEven(static_cast<double>(placed.Y) / cell) -
                        RoundHalfEven(static_cast<double>(scratch.Probe.Height()) / cell / 2.0);
        const ArgbColor index = IndexColor(i);
        // Where footprints share a cell, the later word's index replaces the earlier one.
        for (const PlacementScratch::ProbePoint& point : scratch.ProbePoints)
            ws.IndexMap.SetPixel(left + point.column, top + point.row, index);
    }
}
