/*
 * Recognises word counts written in foreign layouts (JSON, Ngram rows, tuples, TSV, CSV) and
 * rewrites them as "word:count" lines. Recognition runs first and yields a reading: the form, plus
 * a header flag and the column order where these apply. Conversion is then given the same lines
 * with that reading and parses them again, since the reading holds no data. Recognition is strict,
 * as one filled line that does not fit refuses a form (a header aside), while conversion just
 * drops a line it cannot use. The helpers for splitting and counting serve both stages, so both
 * judge a line alike.
 */
#include "FrequencyFormats.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <vector>

namespace {

// Far beyond any count a glossel shows (which keeps eight digits), and far from overflowing when a
// word's counts over the years are summed.
constexpr long long kCountCeiling = 1'000'000'000'000'000LL;

bool IsBlankText(QStringView text)
{
    // Also true of an empty line, as trimming leaves nothing in both cases.
    return text.trimmed().isEmpty();
}

// A count: decimal digits, blanks around them allowed.
std::optional<long long> CountOf(QStringView text)
{
    const QStringView digits = text.trimmed();
    // Eighteen digits at most, so the sum below stays under 10^18 and cannot overflow 64 bits. The
    // result can still exceed kCountCeiling; callers clamp it where they add or write.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (const QChar c : digits) {
        // ASCII digits only: a sign, a decimal point, a thousands separator or a digit of another
        // script makes the text no count.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool IsYear(QStringView text)
{
    // Three or four digits: "476" and "1999" pass, "99" and "12000" do not. The length is taken
    // after trimming, so blanks around the digits do not count.
    const QStringView digits = text.trimmed();
    return digits.size() >= 3 && digits.size() <= 4 && CountOf(digits).has_value();
}

// The lines that hold more than blanks.
std::vector<QStringView> FilledLines(const QStringList& lines)
{
    // The views point into the strings of the list given, which must outlive them and stay
    // unchanged while they are used.
    std::vector<QStringView> filled;
    for (const QString& line : lines)
        if (!IsBlankText(line))
            filled.emplace_back(line);
    return filled;
}

// Builds one output line, or an empty string when no word is left, which callers take as "drop
// this entry". "New York" with 5 becomes "New~York:5". Words that become equal here are not added
// up: "a:b" and "ab" give two lines for "ab".
QString DataLine(QString word, long long count)
{
    word = word.trimmed();
    // The colon parts word from count in the output, so none may stay in the word.
    word.remove(QLatin1Char(':'));
    for (QChar& c : word)
        if (c.isSpace())
            c = QLatin1Char('~');
    if (word.isEmpty())
        return {};
    // A parsed count may have up to 18 digits, so it is cut to the ceiling here.
    return word + QLatin1Char(':') + QString::number(std::min(count, kCountCeiling));
}

// ---- CSV and TSV

bool IsNameOfCount(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("count"),      QStringLiteral("counts"),      QStringLiteral("freq"),
        QStringLiteral("frequency"),  QStringLiteral("frequencies"), QStringLiteral("n"),
        QStringLiteral("number"),     QStringLiteral("occurrences"), QStringLiteral("value"),
        QStringLiteral("total"),      QStringLiteral("hits"),        QStringLiteral("anzahl"),
        QStringLiteral("häufigkeit"), QStringLiteral("nombre"),      QStringLiteral("fréquence"),
        QStringLiteral("occurrence"), QStringLiteral("match_count"), QStringLiteral("tf")};
    // The whole name must match, without regard to case or outer blanks: " Count" does, "word
    // count" does not.
    return names.contains(name.trimmed().toLower());
}

// Outcome of testing a layout, used for tables and tuples alike. The other fields mean something
// only when ok is true; a default value says the layout does not fit.
struct TableShape
{
    bool ok = false;
    bool header = false;
    bool countFirst = false;
};

// Two fields on every filled line, one of them a count on every line after a possible header.
TableShape ShapeOfTable(const std::vector<QStringView>& filled, QChar separator)
{
    // One line is too little to go by: a sentence with a single comma could pass for a record.
    if (filled.size() < 2)
        return {};
    // Per line, whether each of the two columns reads as a count; isEmpty holds the same for blank
    // fields. The verdicts are kept because header and column order are settled only after the
    // last line.
    std::vector<std::array<bool, 2>> isCount;
    std::vector<std::array<bool, 2>> isEmpty;
    isCount.reserve(filled.size());
    // Which column holds counts on every line after the first; a text gives up at its first lines.
    bool all0 = true;
    bool all1 = true;
    for (const QStringView line : filled) {
        const std::optional<QStringList> fields = SplitCsvRecord(line, separator);
        if (!fields || fields->size() != 2)
            return {};
        isCount.push_back({CountOf((*fields)[0]).has_value(), CountOf((*fields)[1]).has_value()});
        isEmpty.push_back({IsBlankText((*fields)[0]), IsBlankText((*fields)[1])});
        // The first line may be a header, so it does not weigh on all0 and all1.
        if (isCount.size() > 1) {
            all0 = all0 && isCount.back()[0];
            all1 = all1 && isCount.back()[1];
            if (!all0 && !all1)
                return {};
        }
    }
    TableShape shape;
    shape.ok = true;
    const bool firstNamesColumns = !isCount[0][0] && !isCount[0][1];
    if (all0 && all1) {
        // Numbers that are words: the header says which column counts, else the word comes first.
        if (firstNamesColumns) {
            // This line was split successfully in the loop above, so the result holds a value and
            // two names.
            const QStringList names = *SplitCsvRecord(filled[0], separator);
            shape.countFirst = IsNameOfCount(names[0]) && !IsNameOfCount(names[1]);
        } else {
            // The first line has a count in at least one column. If only the first is a count, as
            // in "5,abc" above numeric rows, the count comes first; otherwise the word does.
            shape.countFirst = !isCount[0][1];
        }
    } else {
        // Just one column is numeric throughout, and that one holds the counts.
        shape.countFirst = all0;
    }
    const int countColumn = shape.countFirst ? 0 : 1;
    // A first line without a number in the count column is a header: for "word,count" above
    // "the,5" the count column is 1 and "count" is no number.
    shape.header = !isCount[0][static_cast<size_t>(countColumn)];
    // Every entry needs a word.
    for (size_t r = shape.header ? 1 : 0; r < isEmpty.size(); ++r)
        if (isEmpty[r][static_cast<size_t>(1 - countColumn)])
            return {};
    return shape;
}

// ---- Spark and Hadoop tuples: "(word,5)", "(word, 5)", "('word', 5)" or "(5, word)"

std::optional<QStringView> TupleInside(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    // The result is a view into the line, without the brackets.
    if (trimmed.size() < 4 || trimmed.front() != QLatin1Char('(') || trimmed.back() != QLatin1Char(')'))
        return std::nullopt;
    return trimmed.mid(1, trimmed.size() - 2);
}

// Takes off one pair of matching quotes; blanks inside them stay and escapes are not decoded. The
// size check keeps a lone quote from serving as both ends.
QString Unquoted(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.size() >= 2 && (t.front() == QLatin1Char('\'') || t.front() == QLatin1Char('"')) &&
        t.back() == t.front())
        return t.mid(1, t.size() - 2).toString();
    return t.toString();
}

// Both readings of one tuple, word first and count first, since a single line may not tell which
// holds. "(a,b,5)" gives countAfter 5 with wordBefore "a,b", and no countBefore with wordAfter
// "b,5". The views point into the line that was split.
struct TupleParts
{
    std::optional<long long> countAfter; // the count after the last comma
    std::optional<long long> countBefore;
    QStringView wordBefore;
    QStringView wordAfter;
};

std::optional<TupleParts> SplitTuple(QStringView line)
{
    const std::optional<QStringView> inside = TupleInside(line);
    if (!inside)
        return std::nullopt;
    // Splitting at the outermost comma on the count's side lets the word hold commas of its own.
    const qsizetype last = inside->lastIndexOf(QLatin1Char(','));
    const qsizetype first = inside->indexOf(QLatin1Char(','));
    // Without a comma both searches give -1, so one check covers both.
    if (last < 0)
        return std::nullopt;
    TupleParts parts;
    parts.countAfter = CountOf(inside->mid(last + 1));
    parts.wordBefore = inside->left(last);
    parts.countBefore = CountOf(inside->left(first));
    parts.wordAfter = inside->mid(first + 1);
    return parts;
}

// Follows both orders through the lines and gives up once neither fits all of them so far. "(5,a)"
// then "(7,b)" rules out word first at the first line.
TableShape ShapeOfTuples(const std::vector<QStringView>& filled)
{
    if (filled.size() < 2)
        return {};
    bool wordFirst = true;
    bool countFirst = true;
    for (const QStringView line : filled) {
        const std::optional<TupleParts> parts = SplitTuple(line);
        if (!parts)
            return {};
        wordFirst = wordFirst && parts->countAfter && !Unquoted(parts->wordBefore).isEmpty();
        countFirst = countFirst && parts->countBefore && !Unquoted(parts->wordAfter).isEmpty();
        if (!wordFirst && !countFirst)
            return {};
    }
    // When both orders survive, as with "(1,2)" and "(3,4)", the word is taken to come first.
    return {true, false, !wordFirst};
}

// ---- Google Books Ngram rows: "word TAB year TAB count [TAB volumes]", or the newer
// "word TAB year,count,volumes TAB year,count,volumes ..."

std::optional<QStringList> NgramFields(QStringView line, bool yearLists)
{
    QStringList fields = line.toString().split(QLatin1Char('\t'));
    if (yearLists) {
        if (fields.size() < 2)
            return std::nullopt;
        for (qsizetype k = 1; k < fields.size(); ++k) {
            const QStringList parts = fields[k].split(QLatin1Char(','));
            // Each year field needs exactly year, count and volumes; a trailing tab adds an empty
            // field and so refuses the row.
            if (parts.size() != 3 || !IsYear(parts[0]) || !CountOf(parts[1]) || !CountOf(parts[2]))
                return std::nullopt;
        }
    } else {
        if (fields.size() < 3 || fields.size() > 4 || !IsYear(fields[1]) || !CountOf(fields[2]) ||
            (fields.size() == 4 && !CountOf(fields[3])))
            return std::nullopt;
    }
    if (IsBlankText(fields[0]))
        return std::nullopt;
    return fields;
}

// The value tells which row layout fits (true for year lists), and no value means neither, so
// callers must test the optional before the bool. All rows must share one layout. A single row is
// enough here, as the year makes the pattern distinctive.
std::optional<bool> NgramShape(const std::vector<QStringView>& filled)
{
    if (filled.empty())
        return std::nullopt;
    for (const bool yearLists : {false, true}) {
        bool all = true;
        for (const QStringView line : filled) {
            if (!NgramFields(line, yearLists)) {
                all = false;
                break;
            }
        }
        if (all)
            return yearLists;
    }
    return std::nullopt;
}

// Needs fields that NgramFields accepted with the same yearLists, since the counts are
// dereferenced unchecked. "the", "1999,5,2", "2000,7,3" gives 5 + 7 = 12; the volumes are left
// out.
long long NgramCount(const QStringList& fields, bool yearLists)
{
    if (!yearLists)
        return *CountOf(fields[2]);
    long long sum = 0;
    // Clamping at every step keeps the sum at 10^15 or less before a count below 10^18 is added,
    // so it cannot overflow.
    for (qsizetype k = 1; k < fields.size(); ++k)
        sum = std::min(sum + *CountOf(fields[k].split(QLatin1Char(','))[1]), kCountCeiling);
    return sum;
}

// ---- JSON

std::optional<long long> JsonCount(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || d < 0)
            return std::nullopt;
        // The clamp comes before the rounding, so llround never gets a value too large for long
        // long. Fractions round to the nearest whole: 2.6 counts as 3.
        return static_cast<long long>(std::llround(std::min(d, static_cast<double>(kCountCeiling))));
    }
    if (value.isString())
        return CountOf(value.toString());
    return std::nullopt;
}

struct JsonEntry
{
    QString word;
    long long count = 0;
};

// One element of an array of pairs: [word, count], [count, word] or {"word": ..., "count": ...}.
std::optional<JsonEntry> JsonPair(const QJsonValue& value)
{
    if (value.isArray()) {
        const QJsonArray pair = value.toArray();
        if (pair.size() != 2)
            return std::nullopt;
        // The string is the word whichever side it stands on; two numbers fit no branch and are
        // refused.
        if (pair[0].isString() && !pair[1].isString()) {
            if (const auto count = JsonCount(pair[1]))
                return JsonEntry{pair[0].toString(), *count};
        } else if (pair[1].isString() && !pair[0].isString()) {
            if (const auto count = JsonCount(pair[0]))
                return JsonEntry{pair[1].toString(), *count};
        } else if (pair[0].isString() && pair[1].isString()) {
            // With two strings the order is fixed as word, count: ["5","7"] is the word "5" seen 7
            // times.
            if (const auto count = CountOf(pair[1].toString()))
                return JsonEntry{pair[0].toString(), *count};
        }
        return std::nullopt;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        std::optional<QString> word;
        std::optional<long long> count;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (IsNameOfCount(it.key()))
                count = JsonCount(it.value());
            else if (it.value().isString())
                word = it.value().toString();
        }
        // Exactly two members, one named like a count and the other a string. {"n":3,"w":"the"}
        // passes; a third member or two count names refuse it.
        if (word && count && object.size() == 2)
            return JsonEntry{*word, *count};
    }
    return std::nullopt;
}

// A cheap look at the first character, which spares other texts the joining and parsing of all
// their lines.
bool StartsLikeJson(const std::vector<QStringView>& filled)
{
    if (filled.empty())
        return false;
    const QStringView first = filled.front().trimmed();
    return first.startsWith(QLatin1Char('{')) || first.startsWith(QLatin1Char('['));
}

QJsonDocument JsonOf(const QStringList& lines)
{
    // The error is not read: a failed parse gives a null document, neither object nor array, which
    // JsonEntries refuses.
    QJsonParseError error{};
    return QJsonDocument::fromJson(lines.join(QLatin1Char('\n')).toUtf8(), &error);
}

// The entries of a JSON frequency document; nothing when it is of another shape.
std::optional<std::vector<JsonEntry>> JsonEntries(const QJsonDocument& document, FrequencyForm* form)
{
    std::vector<JsonEntry> entries;
    if (document.isObject()) {
        const QJsonObject object = document.object();
        if (object.isEmpty())
            return std::nullopt;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto count = JsonCount(it.value());
            // One value that is no count refuses the whole document. The form is set only on
            // success, so the caller's value stands after a refusal.
            if (!count)
                return std::nullopt;
            entries.push_back({it.key(), *count});
        }
        *form = FrequencyForm::JsonObject;
        return entries;
    }
    if (document.isArray()) {
        const QJsonArray array = document.array();
        if (array.isEmpty())
            return std::nullopt;
        for (const QJsonValue& value : array) {
            const std::optional<JsonEntry> entry = JsonPair(value);
            if (!entry)
                return std::nullopt;
            entries.push_back(*entry);
        }
        *form = FrequencyForm::JsonPairs;
        return entries;
    }
    return std::nullopt;
}

} // namespace

FrequencyReading RecogniseFrequencyForm(const QStringList& lines)
{
    const std::vector<QStringView> filled = FilledLines(lines);
    FrequencyReading reading;
    if (StartsLikeJson(filled)) {
        FrequencyForm form = FrequencyForm::None;
        // Text that merely begins with a bracket falls through to the other forms.
        if (JsonEntries(JsonOf(lines), &form)) {
            reading.form = form;
            return reading;
        }
    }
    if (const std::optional<bool> yearLists = NgramShape(filled)) {
        reading.form = FrequencyForm::Ngram;
        reading.ngramYearLists = *yearLists;
        return reading;
    }
    if (const TableShape tuples = ShapeOfTuples(filled); tuples.ok) {
        reading.form = FrequencyForm::Tuples;
        reading.countFirst = tuples.countFirst;
        return reading;
    }
    // Tab is tried before comma, which matters when both fit: lines like "5,a", tab, "6" could be
    // the word "5,a" seen 6 times or a CSV record with count 5. The tab reading wins.
    for (const auto& [separator, form] : {std::pair{QLatin1Char('\t'), FrequencyForm::Tsv},
                                          std::pair{QLatin1Char(','), FrequencyForm::Csv}}) {
        if (const TableShape table = ShapeOfTable(filled, separator); table.ok) {
            reading.form = form;
            reading.header = table.header;
            reading.countFirst = table.countFirst;
            return reading;
        }
    }
    return reading;
}

// Gives text for display, such as "CSV, word then count, with a header"; it is empty when no form
// was recognised.
QString FrequencyFormName(const FrequencyReading& reading)
{
    const QString order =
        reading.countFirst ? QStringLiteral("count then word") : QStringLiteral("word then count");
    switch (reading.form) {
    case FrequencyForm::None:
        return {};
    case FrequencyForm::Csv:
    case FrequencyForm::Tsv:
        return QStringLiteral("%1, %2, %3")
            .arg(reading.form == FrequencyForm::Csv ? QStringLiteral("CSV") : QStringLiteral("TSV"), order,
                 reading.header ? QStringLiteral("with a header") : QStringLiteral("without a header"));
    case FrequencyForm::JsonObject:
        return QStringLiteral("JSON, an object of word -> count");
    case FrequencyForm::JsonPairs:
        return QStringLiteral("JSON, an array of pairs");
    case FrequencyForm::Tuples:
        return QStringLiteral("tuples (%1)")
            .arg(reading.countFirst ? QStringLiteral("count, word") : QStringLiteral("word, count"));
    case FrequencyForm::Ngram:
        return reading.ngramYearLists
                   ? QStringLiteral("Google Books Ngram rows (year lists), summed over the years")
                   : QStringLiteral("Google Books Ngram rows, summed over the years");
    }
    return {};
}

// Replaces the lines with their converted form, in the caller's list. The reading must come from
// these same lines, or entries are lost without notice. Only Ngram rows are summed by word; in the
// other forms a word listed twice gives two lines.
void ConvertFrequencyLines(QStringList& lines, const FrequencyReading& reading)
{
    switch (reading.form) {
    case FrequencyForm::None:
        return;
    case FrequencyForm::JsonObject:
    case FrequencyForm::JsonPairs: {
        FrequencyForm form = FrequencyForm::None;
        std::optional<std::vector<JsonEntry>> entries = JsonEntries(JsonOf(lines), &form);
        // The entries own their strings, so the source text can go before the output is built.
        lines.clear();
        if (!entries)
            return;
        lines.reserve(static_cast<qsizetype>(entries->size()));
        for (JsonEntry& entry : *entries)
            if (QString line = DataLine(std::move(entry.word), entry.count); !line.isEmpty())
                lines.append(std::move(line));
        return;
    }
    case FrequencyForm::Ngram: {
        // A word's rows follow each other in the files, but are summed wherever they stand.
        QHash<QString, qsizetype> at;
        // Holds the totals in order of first appearance, while the hash maps a word to its index
        // here. An index stays valid when the vector grows; a pointer would not. Rows for "the"
        // with 5 and then 7 leave one entry of 12, written as "the:12".
        std::vector<std::pair<QString, long long>> sums;
        for (QString& line : lines) {
            if (IsBlankText(line))
                continue;
            const std::optional<QStringList> fields = NgramFields(line, reading.ngramYearLists);
            if (!fields)
                continue;
            const long long count = NgramCount(*fields, reading.ngramYearLists);
            const QString& word = (*fields)[0];
            const auto found = at.constFind(word);
            if (found != at.cend()) {
                long long& sum = sums[static_cast<size_t>(*found)].second;
                // The first count of a word is stored unclamped, yet two counts below 10^18 still
                // fit in 64 bits.
                sum = std::min(sum + count, kCountCeiling);
            } else {
                at.insert(word, static_cast<qsizetype>(sums.size()));
                sums.emplace_back(word, count);
            }
            line = QString(); // the row's memory goes as it is summed
        }
        lines.clear();
        // The hash shares its strings with sums; letting go of them first lets DataLine edit each
        // word without copying it.
        at.clear();
        for (auto& [word, count] : sums)
            if (QString line = DataLine(std::move(word), count); !line.isEmpty())
                lines.append(std::move(line));
        return;
    }
    case FrequencyForm::Csv:
    case FrequencyForm::Tsv:
    case FrequencyForm::Tuples:
        break;
    }
    // Line by line, in place: each converted line takes the place of one read before it.
    const QChar separator = reading.form == FrequencyForm::Tsv ? QLatin1Char('\t') : QLatin1Char(',');
    // Index of the next line to write. It never passes i, so no unread line is overwritten.
    qsizetype kept = 0;
    bool first = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (IsBlankText(lines[i]))
            continue;
        // The header is the first filled line, not the first line, to match recognition, which saw
        // no blank ones.
        const bool skipHeader = first && reading.header;
        first = false;
        QString converted;
        // Nothing is done for the header: converted stays empty, so the line is dropped below.
        if (skipHeader) {
        } else if (reading.form == FrequencyForm::Tuples) {
            if (const std::optional<TupleParts> parts = SplitTuple(lines[i])) {
                // Unquoted returns a copy, so the result does not depend on the line that may be
                // overwritten next.
                if (reading.countFirst && parts->countBefore)
                    converted = DataLine(Unquoted(parts->wordAfter), *parts->countBefore);
                else if (!reading.countFirst && parts->countAfter)
                    converted = DataLine(Unquoted(parts->wordBefore), *parts->countAfter);
            }
        } else if (const std::optional<QStringList> fields = SplitCsvRecord(lines[i], separator);
                   fields && fields->size() == 2) {
            const QString& word = (*fields)[reading.countFirst ? 1 : 0];
            if (const auto count = CountOf((*fields)[reading.countFirst ? 0 : 1]))
                converted = DataLine(word, *count);
        }
        if (!converted.isEmpty())
            lines[kept++] = std::move(converted);
    }
    // Cuts off what is left behind the last line written: a header, a blank line, "the,5" and
    // "of,3" end as two lines.
    lines.resize(kept);
}

// Lists the "part-" files of a folder with their paths, leaving out subfolders and ".crc" files.
// The order is that of the names as text, so "part-00002" precedes "part-00010", but "part-10"
// would precede "part-2". A folder without such files gives an empty list.
QStringList PartFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList parts;
    for (const QString& name : dir.entryList({QStringLiteral("part-*")}, QDir::Files, QDir::Name))
        if (!name.endsWith(QLatin1String(".crc"), Qt::CaseInsensitive))
            parts.append(dir.filePath(name));
    return parts;
}
