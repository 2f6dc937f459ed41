/*
 * Saves a finished glossel as a layout, in JSON or CSV, and brings such a file back into the
 * workspace. The file name's extension picks the format in both directions. When reading, both
 * parsers pass their entries through the same field checks, so the two formats share their ranges
 * and messages, and both end in one step that sorts the words by rank. The first wrong field
 * refuses the whole file. The workspace is changed only after the parsing has succeeded, so a
 * refused file leaves the present glossel alone.
 */
#include "LayoutData.h"

#include "base/FileNames.h"
#include "base/FileErrors.h"
#include "base/Host.h"
#include "base/TextFile.h"
#include "base/Result.h"
#include "colour/WordColor.h"
#include "engine/Canvas.h"
#include "model/Workspace.h"
#include "render/BendedText.h"
#include "render/WordDrawing.h"
#include "shell/RawDataFile.h"
#include "text/CsvText.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numeric>

namespace {

constexpr qint64 kLargestLayoutBytes = qint64(256) << 20;
constexpr int kLargestPosition = 1000000; // words may stand partly outside the canvas, not this far

QString Hex(PackedColor color)
{
    return ColorToHexText(color).toLower().prepend(QLatin1Char('#'));
}

std::optional<PackedColor> ColourOf(const QString& text)
{
    // Seven characters are the sign and six hex digits: "#ff8000" gives 255, 128 and 0.
    if (text.size() != 7 || text[0] != QLatin1Char('#'))
        return std::nullopt;
    bool ok = false;
    const uint value = QStringView(text).mid(1).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The number conversion skips blanks at the ends, so "# 12345" would pass with five digits.
    // This check refuses it.
    for (const QChar c : QStringView(text).mid(1))
        if (!c.isLetterOrNumber())
            return std::nullopt;
    return PackRgb(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                   static_cast<int>(value & 0xFF));
}

// The shortest decimal that reads back as the same float, so that a layout keeps its angles exactly.
QString AngleText(float angle)
{
    // For 12.5 the text without decimals reads back as another number, and the one with a single
    // decimal, "12.5", matches and is returned.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const QString text = QString::number(static_cast<double>(angle), 'f', decimals);
        if (QLocale::c().toFloat(text) == angle)
            return text;
    }
    // Reached by values too small for nine decimals, such as 1e-12, which would be written as
    // zero. Nine significant digits are enough to tell any two floats apart.
    return QString::number(static_cast<double>(angle), 'g', 9);
}

QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The box is measured anew for each word written, from font, size and style. The angle is not
// passed on, so the figures do not allow for the word's rotation. They serve other programs:
// ReadWord does not read a word's width and height back.
QSize WordBox(const Workspace& ws, const TPlaced& placed)
{
    RasterFont font;
    font.face = ws.FontName(placed.FontIndex);
    font.sizePoints = placed.Size;
    return MeasureWord(font, ws.CurrentWordStyle(), placed.Word);
}

// The character records of placed word i, when the glossel is bent and has them.
std::vector<TPlaced> CharactersOf(const Workspace& ws, int i)
{
    std::vector<TPlaced> characters;
    // A FirstBendChar below 1 counts as having no records. The empty list makes LayoutJson leave
    // out "characters" and LayoutCsv write no character rows for the word.
    if (!ws.Settings.BendBox || ws.PlacedWords[i].FirstBendChar < 1)
        return characters;
    const BendRange range = BendCharactersOf(ws, i);
    for (int k = range.first; k <= range.last; ++k)
        characters.push_back(ws.BendCharacters[k]);
    return characters;
}

QByteArray LayoutJson(const Workspace& ws)
{
    // Bold and italic belong to the glossel, not to a word, so the same two flags are repeated
    // with every word. ReadWord relies on this and refuses words that disagree.
    const WordStyle style = ws.CurrentWordStyle();
    QString out = QStringLiteral("{\n  \"format\": \"nembrisca-layout\",\n  \"version\": 1,\n");
    out += QStringLiteral("  \"canvas\": {\"width\": %1, \"height\": %2, \"background\": \"%3\"},\n")
               .arg(ws.CanvasWidth)
               .arg(ws.CanvasHeight)
               .arg(Hex(ws.Background));
    out += QStringLiteral("  \"words\": [");
    // Placed words count from 1, and that number is written as the rank, which Finish uses to
    // restore the drawing order.
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& w = ws.PlacedWords[i];
        const QSize box = WordBox(ws, w);
        out += i > 1 ? QStringLiteral(",\n    ") : QStringLiteral("\n    ");
        out +=
            QStringLiteral("{\"rank\": %1, \"word\": %2, \"count\": %3, \"x\": %4, \"y\": %5, \"width\": %6, "
                           "\"height\": %7, \"angle\": %8, \"font\": %9, ")
                .arg(i)
                .arg(JsonString(w.Word))
                .arg(w.Count)
                .arg(w.X)
                .arg(w.Y)
                .arg(box.width())
                .arg(box.height())
                .arg(AngleText(w.Angle), JsonString(ws.FontName(w.FontIndex)));
        out += QStringLiteral("\"size\": %1, \"colour\": \"%2\", \"bold\": %3, \"italic\": %4")
                   .arg(w.Size)
                   .arg(Hex(w.Color), Flag(style.bold), Flag(style.italic));
        const std::vector<TPlaced> characters = CharactersOf(ws, i);
        if (!characters.empty()) {
            out += QStringLiteral(", \"characters\": [");
            for (size_t k = 0; k < characters.size(); ++k)
                out += QStringLiteral("%1{\"character\": %2, \"x\": %3, \"y\": %4, \"angle\": %5}")
                           .arg(k > 0 ? QStringLiteral(", ") : QString(), JsonString(characters[k].Word))
                           .arg(characters[k].X)
                           .arg(characters[k].Y)
                           .arg(AngleText(characters[k].Angle));
            out += QLatin1Char(']');
        }
        out += QLatin1Char('}');
    }
    // Without words the bracket closes on the same line, which gives an empty list that
    // ParseJsonLayout accepts.
    out += ws.PlacedWords.Count() > 0 ? QStringLiteral("\n  ]\n}\n") : QStringLiteral("]\n}\n");
    return out.toUtf8();
}

const QStringList& CsvColumns()
{
    // LayoutCsv fills its rows by position, so a column added or moved here has to be added or
    // moved in its canvas, word and character rows too. Reading finds columns by name and does not
    // depend on their order.
    static const QStringList columns = {
        QStringLiteral("kind"),  QStringLiteral("rank"),  QStringLiteral("word"),  QStringLiteral("count"),
        QStringLiteral("x"),     QStringLiteral("y"),     QStringLiteral("width"), QStringLiteral("height"),
        QStringLiteral("angle"), QStringLiteral("font"),  QStringLiteral("size"),  QStringLiteral("colour"),
        QStringLiteral("bold"),  QStringLiteral("italic")};
    return columns;
}

// A text cell that begins as a formula would (=, +, -, @, a tab or a CR) runs as one when the file
// is opened in a spreadsheet: such a word or font name is written with a quote mark before it, as
// spreadsheets themselves mark text, and the mark is dropped again on reading.
bool StartsLikeFormula(QStringView text)
{
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

QString GuardedCell(const QString& text)
{
    // The word "-5" is written as "'-5".
    return StartsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

QString UnguardedCell(const QString& text)
{
    // The mark is dropped only when a formula sign follows it: "'-5" reads as "-5", while "'tis"
    // keeps its apostrophe.
    return text.startsWith(QLatin1Char('\'')) && StartsLikeFormula(QStringView(text).mid(1)) ? text.mid(1)
                                                                                             : text;
}

QString CsvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(CsvField(field));
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QByteArray LayoutCsv(const Workspace& ws)
{
    const WordStyle style = ws.CurrentWordStyle();
    QString out = CsvRow(CsvColumns());
    // The canvas row uses the columns of a word: width and height hold the canvas size, and colour
    // holds the background. The other cells stay empty but must be there, so that these three
    // stand under their headings.
    out += CsvRow({QStringLiteral("canvas"),
                   {},
                   {},
                   {},
                   {},
                   {},
                   QString::number(ws.CanvasWidth),
                   QString::number(ws.CanvasHeight),
                   {},
                   {},
                   {},
                   Hex(ws.Background),
                   {},
                   {}});
    for (int i = 1; i <= ws.PlacedWords.Count(); ++i) {
        const TPlaced& w = ws.PlacedWords[i];
        const QSize box = WordBox(ws, w);
        const QString font = GuardedCell(ws.FontName(w.FontIndex));
        const QString rank = QString::number(i);
        const QString size = QString::number(w.Size);
        const QString colour = Hex(w.Color);
        out += CsvRow({QStringLiteral("word"), rank, GuardedCell(w.Word), QString::number(w.Count),
                       QString::number(w.X), QString::number(w.Y), QString::number(box.width()),
                       QString::number(box.height()), AngleText(w.Angle), font, size, colour,
                       Flag(style.bold), Flag(style.italic)});
        // The character rows follow their word and repeat its rank, font, size and colour. Count,
        // width and height are left empty, as they describe the whole word.
        for (const TPlaced& c : CharactersOf(ws, i)) {
            QStringList row = {QStringLiteral("character"), rank,
                               GuardedCell(c.Word),         {},
                               QString::number(c.X),        QString::number(c.Y)};
            row += {{}, {}, AngleText(c.Angle), font, size, colour, Flag(style.bold), Flag(style.italic)};
            out += CsvRow(row);
        }
    }
    return out.toUtf8();
}

// ---- Reading

// One entry's fields as texts or JSON values, checked alike for both formats.
struct FieldReader
{
    QString where; // "word 3", "line 7"
    QString error;

    bool Fail(const QString& field, const QString& what)
    {
        // Only the first error is kept. ReadWord and ReadCanvas read all their fields before they
        // look at it, so the message names the first wrong field in reading order, such as: word
        // 3: "x" is missing. The result is false so that a caller can return it directly.
        if (error.isEmpty())
            error = QStringLiteral("%1: \"%2\" %3").arg(where, field, what);
        return false;
    }
};

std::optional<qint64> WholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> Decimal(const QString& text)
{
    bool ok = false;
    // The C locale takes a point as the decimal sign whatever the system's settings are. Texts
    // such as "inf" and "nan" convert as well, hence the test for a finite value.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<bool> FlagOf(const QString& text)
{
    // Case is ignored because spreadsheets write these values back as TRUE and FALSE.
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

// A value of a JSON entry or a CSV cell, with the checks every field shares.
class Entry
{
public:
    // A JSON object selects the JSON way of reading. When it is null, both the columns and the
    // cells must be given. The entry keeps only a reference and pointers, so all that is passed in
    // has to outlive it.
    Entry(FieldReader& fieldReader, const QJsonObject* jsonObject, const QHash<QString, int>* csvColumns,
          const QStringList* csvCells)
        : reader(fieldReader), object(jsonObject), columns(csvColumns), cells(csvCells)
    {
    }

    [[nodiscard]] bool Has(const QString& name) const
    {
        // A JSON null counts as missing. In CSV so do an unknown column, a row too short to reach
        // the column, and a cell with nothing but blanks.
        if (object)
            return object->contains(name) && !(*object)[name].isNull();
        const int at = columns->value(name, -1);
        return at >= 0 && at < cells->size() && !(*cells)[at].trimmed().isEmpty();
    }

    std::optional<qint64> Integer(const QString& name, qint64 low, qint64 high)
    {
        // The comma records the error first and then returns nothing. An empty result from this
        // method therefore means that the reader holds an error, which lets ReadWord and
        // ReadCanvas test the error once instead of each value.
        if (!Has(name))
            return Missing(name), std::nullopt;
        std::optional<qint64> value;
        if (object) {
            const QJsonValue v = (*object)[name];
            // JSON numbers arrive as doubles: 3.0 is taken as 3, and 3.5 is refused. Below 9e15 a
            // double holds every whole number exactly, and the conversion to 64 bits cannot
            // overflow.
            if (v.isDouble() && std::isfinite(v.toDouble()) && std::trunc(v.toDouble()) == v.toDouble() &&
                std::fabs(v.toDouble()) < 9e15)
                value = static_cast<qint64>(v.toDouble());
        } else {
            value = WholeNumber(Cell(name));
        }
        if (!value)
            return reader.Fail(name, QStringLiteral("must be a whole number")), std::nullopt;
        if (*value < low || *value > high)
            return reader.Fail(name,
                               QStringLiteral("is %1, outside %2 ... %3").arg(*value).arg(low).arg(high)),
                   std::nullopt;
        return value;
    }

    std::optional<double> Number(const QString& name)
    {
        if (!Has(name))
            return Missing(name), std::nullopt;
        std::optional<double> value;
        if (object) {
            if ((*object)[name].isDouble())
                value = (*object)[name].toDouble();
        } else {
            value = Decimal(Cell(name));
        }
        // The bound of 1e9 applies to both formats and either sign. A JSON value of another type,
        // such as the text "45", left the value empty and is refused here too.
        if (!value || !std::isfinite(*value) || std::fabs(*value) > 1e9)
            return reader.Fail(name, QStringLiteral("must be a number")), std::nullopt;
        return value;
    }

    std::optional<QString> Text(const QString& name)
    {
        if (!Has(name))
            return Missing(name), std::nullopt;
        if (object) {
            if (!(*object)[name].isString())
                return reader.Fail(name, QStringLiteral("must be a text")), std::nullopt;
            return (*object)[name].toString();
        }
        // Only CSV cells carry the mark against formulas, so a JSON text is returned as it stands.
        // Neither is trimmed here; callers that want no outer blanks trim for themselves.
        return UnguardedCell(Cell(name));
    }

    std::optional<PackedColor> Colour(const QString& name)
    {
        const std::optional<QString> text = Text(name);
        if (!text)
            return std::nullopt;
        const std::optional<PackedColor> colour = ColourOf(text->trimmed());
        if (!colour)
            reader.Fail(name, QStringLiteral("must be a colour as #rrggbb"));
        return colour;
    }

    // A style flag; nothing when the entry does not give it (or gives something else: then the
    // reader has failed).
    std::optional<bool> OptionalFlag(const QString& name)
    {
        // Unlike the other fields, a missing flag is no error. An empty result can thus mean
        // either case, and the caller has to look at the reader's error to tell them apart.
        if (!Has(name))
            return std::nullopt;
        std::optional<bool> value;
        if (object) {
            if ((*object)[name].isBool())
                value = (*object)[name].toBool();
        } else {
            value = FlagOf(Cell(name));
        }
        if (!value)
            reader.Fail(name, QStringLiteral("must be true or false"));
        return value;
    }

private:
    void Missing(const QString& name) { reader.Fail(name, QStringLiteral("is missing")); }
    // Call this only after Has has returned true. For an unknown name the lookup would give 0 and
    // so the first cell, and a short row would be read past its end.
    [[nodiscard]] QString Cell(const QString& name) const { return (*cells)[columns->value(name)]; }

    FieldReader& reader;
    const QJsonObject* object;
    const QHash<QString, int>* columns;
    const QStringList* cells;
};

struct WordRow
{
    // 0 stands for no rank given. A rank in the file is at least 1, so the two cannot be confused.
    qint64 rank = 0;
    TPlaced placed;
    // The font stays a name until RestoreLayout, since its index depends on the workspace's font
    // list.
    QString font;
};

// The fields of one word, into row; false (with the reader's error) when one is wrong.
bool ReadWord(Entry& entry, WordRow& row, LayoutContent& content, FieldReader& reader)
{
    const auto word = entry.Text(QStringLiteral("word"));
    // The upper bound is the largest 32-bit number, so the narrowing cast further down keeps the
    // value.
    const auto count = entry.Integer(QStringLiteral("count"), 0, 2147483647);
    const auto x = entry.Integer(QStringLiteral("x"), -kLargestPosition, kLargestPosition);
    const auto y = entry.Integer(QStringLiteral("y"), -kLargestPosition, kLargestPosition);
    const auto angle = entry.Number(QStringLiteral("angle"));
    const auto font = entry.Text(QStringLiteral("font"));
    const auto size = entry.Integer(QStringLiteral("size"), 1, kLargestLayoutPoints);
    const auto colour = entry.Colour(QStringLiteral("colour"));
    const auto bold = entry.OptionalFlag(QStringLiteral("bold"));
    const auto italic = entry.OptionalFlag(QStringLiteral("italic"));
    if (entry.Has(QStringLiteral("rank"))) {
        if (const auto rank = entry.Integer(QStringLiteral("rank"), 1, kLargestLayoutWords))
            row.rank = *rank;
    }
    // From here on all required fields hold a value, as each that failed left an error. Bold and
    // italic may still be empty and are tested before use.
    if (!reader.error.isEmpty())
        return false;
    // A blank CSV cell was already refused as missing, so an empty word comes here from JSON.
    if (word->isEmpty())
        return reader.Fail(QStringLiteral("word"), QStringLiteral("is empty"));
    if (font->trimmed().isEmpty())
        return reader.Fail(QStringLiteral("font"), QStringLiteral("is empty"));
    // The program draws every word of a glossel in one style.
    for (const auto& [name, value, glossel] :
         {std::tuple{"bold", bold, &content.bold}, std::tuple{"italic", italic, &content.italic}}) {
        if (!value)
            continue;
        // The first word that gives a flag sets it for the glossel. If word 1 is bold, word 2 says
        // nothing and word 3 is not bold, then word 2 passes and word 3 is refused.
        if (*glossel && **glossel != *value)
            return reader.Fail(QLatin1String(name),
                               QStringLiteral("differs from the words before: every word of a glossel has "
                                              "one style"));
        *glossel = value;
    }
    row.placed.Word = *word;
    row.placed.Count = static_cast<std::int32_t>(*count);
    row.placed.X = static_cast<std::int32_t>(*x);
    row.placed.Y = static_cast<std::int32_t>(*y);
    // Whole turns are dropped and the sign is kept: 765 becomes 45, and -450 becomes -90.
    row.placed.Angle = static_cast<float>(std::fmod(*angle, 360.0));
    row.placed.Size = static_cast<std::int32_t>(*size);
    row.placed.Color = *colour;
    row.font = font->trimmed();
    return true;
}

bool ReadCanvas(Entry& entry, LayoutContent& content, FieldReader& reader, const QString& colourField)
{
    const auto width = entry.Integer(QStringLiteral("width"), 1, kLargestLayoutSide);
    const auto height = entry.Integer(QStringLiteral("height"), 1, kLargestLayoutSide);
    const auto background = entry.Colour(colourField);
    if (!reader.error.isEmpty())
        return false;
    // Each side may be within its own limit while the area is not. The product is taken in 64
    // bits, before the sides are narrowed to int.
    if (*width * *height > kLargestLayoutArea)
        return reader.Fail(QStringLiteral("width"),
                           QStringLiteral("by height is %1 pixels, more than the %2 a canvas may have")
                               .arg(*width * *height)
                               .arg(kLargestLayoutArea));
    content.width = static_cast<int>(*width);
    content.height = static_cast<int>(*height);
    content.background = *background;
    return true;
}

Result<LayoutContent> Finish(LayoutContent content, std::vector<WordRow> rows)
{
    // Drawn in the order of rank, a word without one where it stands; a spreadsheet sorted by
    // another column draws as it was.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rank == 0)
            rows[i].rank = static_cast<qint64>(i) + 1;
    // Ranks may repeat, for instance when a word without one takes the number of its place. The
    // stable sort keeps such words in the order of the file.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const WordRow& a, const WordRow& b) { return a.rank < b.rank; });
    // Words and fonts are added in step, so the font of word i, counted from 1, is at i - 1.
    // RestoreLayout depends on this pairing.
    for (WordRow& row : rows) {
        content.words.Append(row.placed);
        content.fonts.push_back(std::move(row.font));
    }
    return content;
}

Result<LayoutContent> Refused(const QString& error)
{
    return Error{ErrorKind::BadData, error};
}

Result<LayoutContent> ParseJsonLayout(const QByteArray& bytes)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return Refused(
            QStringLiteral("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    if (!document.isObject())
        return Refused(QStringLiteral("the layout must be a JSON object with \"canvas\" and \"words\""));
    const QJsonObject root = document.object();
    if (!root.value(QStringLiteral("canvas")).isObject())
        return Refused(QStringLiteral("\"canvas\" is missing or not an object"));
    if (!root.value(QStringLiteral("words")).isArray())
        return Refused(QStringLiteral("\"words\" is missing or not a list"));

    LayoutContent content;
    FieldReader reader{QStringLiteral("canvas"), {}};
    // The object needs a name of its own because the entry stores its address; a temporary would
    // be gone before the fields are read.
    const QJsonObject canvas = root.value(QStringLiteral("canvas")).toObject();
    Entry canvasEntry(reader, &canvas, nullptr, nullptr);
    if (!ReadCanvas(canvasEntry, content, reader, QStringLiteral("background")))
        return Refused(reader.error);

    const QJsonArray words = root.value(QStringLiteral("words")).toArray();
    // The number of words is checked before memory is reserved for them.
    if (words.size() > kLargestLayoutWords)
        return Refused(QStringLiteral("%1 words, more than the %2 a layout may have")
                           .arg(words.size())
                           .arg(kLargestLayoutWords));
    std::vector<WordRow> rows;
    rows.reserve(static_cast<size_t>(words.size()));
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Each word starts with a fresh reader, so that a message names the right word, counted
        // from 1.
        reader = {QStringLiteral("word %1").arg(i + 1), {}};
        if (!words[i].isObject())
            return Refused(reader.where + QStringLiteral(": not an object"));
        const QJsonObject object = words[i].toObject();
        Entry entry(reader, &object, nullptr, nullptr);
        WordRow row;
        if (!ReadWord(entry, row, content, reader))
            return Refused(reader.error);
        rows.push_back(std::move(row));
    }
    return Finish(std::move(content), std::move(rows));
}

Result<LayoutContent> ParseCsvLayout(const QByteArray& bytes)
{
    const CsvTable table = ParseCsvText(DecodeText(bytes));
    if (!table.error.isEmpty())
        return Refused(QStringLiteral("not CSV: ") + table.error);
    if (table.records.empty())
        return Refused(
            QStringLiteral("the layout is empty: it needs a header line, a canvas row and the words"));
    QHash<QString, int> columns;
    const QStringList& header = table.records.front();
    // Headings are matched without regard to case or outer blanks. When a heading occurs twice,
    // the later column replaces the earlier one.
    for (qsizetype c = 0; c < header.size(); ++c)
        columns.insert(header[c].trimmed().toLower(), static_cast<int>(c));
    // Rank, bold and italic are not demanded, since ReadWord can do without them. Width and height
    // are needed for the canvas row.
    for (const char* needed :
         {"kind", "word", "count", "x", "y", "width", "height", "angle", "font", "size", "colour"})
        if (!columns.contains(QLatin1String(needed)))
            return Refused(QStringLiteral("line %1: the header has no column \"%2\"")
                               .arg(table.lines.front())
                               .arg(QLatin1String(needed)));
    // The header is not counted. There is at least one record at this point, so the subtraction
    // cannot go below zero.
    if (table.records.size() - 1 > static_cast<size_t>(kLargestLayoutWords) * 4)
        return Refused(
            QStringLiteral("more rows than the %1 words a layout may have").arg(kLargestLayoutWords));

    LayoutContent content;
    bool canvasSeen = false;
    std::vector<WordRow> rows;
    const int kindColumn = columns.value(QStringLiteral("kind"));
    for (size_t r = 1; r < table.records.size(); ++r) {
        const QStringList& cells = table.records[r];
        FieldReader reader{QStringLiteral("line %1").arg(table.lines[r]), {}};
        Entry entry(reader, nullptr, &columns, &cells);
        // A row too short to have this cell gives an empty kind, which is refused below like any
        // unknown one.
        const QString kind = cells.value(kindColumn).trimmed().toLower();
        if (kind == QLatin1String("canvas")) {
            // The canvas row may stand anywhere after the header, even behind the words, but only
            // once. That there was one is checked after the loop.
            if (canvasSeen)
                return Refused(reader.where + QStringLiteral(": a second canvas row"));
            canvasSeen = true;
            if (!ReadCanvas(entry, content, reader, QStringLiteral("colour")))
                return Refused(reader.error);
        } else if (kind == QLatin1String("word")) {
            WordRow row;
            if (!ReadWord(entry, row, content, reader))
                return Refused(reader.error);
            rows.push_back(std::move(row));
        } else if (kind == QLatin1String("character")) {
            // A bent word's characters are drawn again along its curve; their rows are for other programs.
        } else {
            return Refused(
                reader.where +
                QStringLiteral(": \"kind\" must be canvas, word or character, not \"%1\"").arg(kind));
        }
    }
    if (!canvasSeen)
        return Refused(
            QStringLiteral("the layout has no canvas row (kind \"canvas\" with width, height and colour)"));
    return Finish(std::move(content), std::move(rows));
}

} // namespace

std::optional<LayoutFormat> LayoutFormatFor(const QString& path)
{
    // Only the ending of the file name counts, in any case: "Plan.JSON" is JSON.
    const QString name = QFileInfo(path).fileName().toLower();
    if (name.endsWith(QLatin1String(".json")))
        return LayoutFormat::Json;
    if (name.endsWith(QLatin1String(".csv")))
        return LayoutFormat::Csv;
    return std::nullopt;
}

QByteArray LayoutBytes(const Workspace& ws, LayoutFormat format)
{
    return format == LayoutFormat::Json ? LayoutJson(ws) : LayoutCsv(ws);
}

Result<void> WriteLayoutFile(const Workspace& ws, const QString& path)
{
    const std::optional<LayoutFormat> format = LayoutFormatFor(path);
    // An unknown ending is refused before any layout is built or a file is touched.
    if (!format)
        return Error{ErrorKind::Unsupported, QStringLiteral("a layout file name ends in .json or .csv")};
    return WriteFileAtomically(path, LayoutBytes(ws, *format));
}

Result<LayoutContent> ParseLayout(const QByteArray& bytes, LayoutFormat format)
{
    return format == LayoutFormat::Json ? ParseJsonLayout(bytes) : ParseCsvLayout(bytes);
}

void RestoreLayout(Workspace& ws, LayoutContent content)
{
    SetUpCanvas(ws);
    // The layout's size is set after SetUpCanvas and before RestoreGlossel, so the glossel is
    // restored with the size from the file.
    ws.CanvasWidth = content.width;
    ws.CanvasHeight = content.height;
    // The redraw paints the background the colour controls give: they take the layout's.
    GenerationSettings& s = ws.Settings;
    // When the controls already give this colour, they stay as they are. Otherwise CBNoCols is
    // cleared and the colour goes to BackShape or BackPanel, whichever ColorBox selects.
    if (BackgroundColor(ws, true) != content.background) {
        s.CBNoCols = false;
        (s.ColorBox ? s.BackShape : s.BackPanel) = content.background;
    }
    // A layout without this flag leaves the style that is set in the workspace.
    if (content.bold)
        ws.StyleBold = *content.bold;
    if (content.italic)
        ws.StyleItalic = *content.italic;
    for (int i = 1; i <= content.words.Count(); ++i) {
        const QString& font = content.fonts[static_cast<size_t>(i - 1)];
        qsizetype at = -1;
        // Names are compared without regard to case, and the first match ends the search.
        for (qsizetype k = 0; k < ws.FontList.size() && at < 0; ++k)
            if (ws.FontList[k].compare(font, Qt::CaseInsensitive) == 0)
                at = k;
        if (at < 0) {
            // An unknown font joins the list, so the next word with the same font finds it instead
            // of adding it again. With three fonts in the list the new one gets index 3, as the
            // list counts from 0.
            ws.FontList.append(font);
            at = ws.FontList.size() - 1;
        }
        content.words[i].FontIndex = static_cast<std::int32_t>(at);
    }
    RawDataContent restored;
    restored.background = content.background;
    restored.words = std::move(content.words);
    RestoreGlossel(ws, std::move(restored));
}

Result<void> ReadLayoutFile(Workspace& ws, const QString& path)
{
    const std::optional<LayoutFormat> format = LayoutFormatFor(path);
    if (!format)
        return Error{
            ErrorKind::Unsupported,
            QStringLiteral("cannot read \"%1\": a layout file name ends in .json or .csv").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The error number is copied at once, because later calls may overwrite it.
        const int systemError = errno;
        return Error{FileDeviceError(file, FileUse::Reading, systemError).kind,
                     QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString())};
    }
    const Error tooLarge{
        ErrorKind::NoMemory,
        QStringLiteral("cannot read \"%1\": larger than %2 bytes").arg(path).arg(kLargestLayoutBytes)};
    if (file.size() > kLargestLayoutBytes)
        return tooLarge;
    // The size reported before may be too small, for a file that is still growing or one that is
    // not an ordinary file. Reading one byte more than allowed shows that the limit was passed
    // without loading the rest.
    const QByteArray bytes = file.read(kLargestLayoutBytes + 1);
    if (bytes.size() > kLargestLayoutBytes)
        return tooLarge;
    Result<LayoutContent> read = ParseLayout(bytes, *format);
    if (!read)
        return Error{ErrorKind::BadData, QStringLiteral("\"%1\" is not a layout: %2").arg(path, read.Text())};
    // The first change to the workspace. All the failures above return before it.
    RestoreLayout(ws, std::move(read).Value());
    return {};
}

void SaveLayoutAsData(Workspace& ws)
{
    // Without a finished glossel there is nothing to save, and no dialog opens.
    if (!ws.GlosselReady)
        return;
    const auto request =
        FileDialogRequest::Save(QStringLiteral("SaveLayoutDlg"), ws.Lang(SectionInterface(), 470).trimmed(),
                                QStringLiteral("Layout as JSON (*.json)|*.json|Layout as CSV (*.csv)|*.csv"),
                                ws.Folders.Projects, FileNameWithoutExt(ws.ProjectName));
    QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // A name with neither ending gets .json added, not exchanged: "plan.txt" becomes
    // "plan.txt.json". WriteLayoutFile would refuse it otherwise.
    if (!LayoutFormatFor(chosen))
        chosen += QStringLiteral(".json");
    const Result<void> written = WriteLayoutFile(ws, chosen);
    if (!written)
        ShowWriteError(ws.host, chosen, written.Text());
}
