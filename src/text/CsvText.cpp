/*
 * Splits comma-separated text into fields and quotes single fields for output. SplitCsvRecord
 * takes one line and returns nothing when its quoting is malformed, while ParseCsvText walks a
 * whole text once and stops at the first fault with a message that names a line. Both turn a
 * doubled quote inside quotes into one, which undoes the doubling that CsvField applies.
 */
#include "CsvText.h"

// Each turn of the outer loop reads one field and leaves i on the separator or at the end. In
// a,"b,""c" the second field takes the comma as text and the doubled quote as one, so the fields
// are a and b,"c. An empty line gives one empty field, not an empty list.
std::optional<QStringList> SplitCsvRecord(QStringView line, QChar separator)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            if (!closed || (i < n && line[i] != separator))
                return std::nullopt;
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != separator) {
                if (line[i] == QLatin1Char('"'))
                    return std::nullopt; // a quote inside an unquoted field
                ++i;
            }
            field = line.mid(start, i - start).toString();
        }
        fields.append(std::move(field));
        if (i >= n)
            break;
        ++i; // the separator; a separator at the end leaves one more, empty field
    }
    return fields;
}

QString CsvField(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

CsvTable ParseCsvText(QStringView text, QChar separator)
{
    CsvTable table;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    // Each turn reads one record. A line break that ends the text leaves i at n, so no empty
    // record follows it.
    while (i < n) {
        const int startLine = line;
        QStringList fields;
        QString field;
        bool quoted = false;
        bool ended = false;
        while (!ended) {
            if (i >= n) {
                ended = true;
                break;
            }
            const QChar c = text[i];
            if (quoted) {
                if (c == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    quoted = false;
                    ++i;
                    if (i < n && text[i] != separator && text[i] != QLatin1Char('\n') &&
                        text[i] != QLatin1Char('\r')) {
                        table.error = QStringLiteral("line %1: characters after a closing quote").arg(line);
                        return table;
                    }
                    continue;
                }
                // The break stays in the field as written but still advances line. The CR of a CR
                // LF is not counted, because its LF is counted on the next turn.
                if (c == QLatin1Char('\n') ||
                    (c == QLatin1Char('\r') && (i + 1 >= n || text[i + 1] != QLatin1Char('\n'))))
                    ++line;
                field += c;
                ++i;
                continue;
            }
            if (c == QLatin1Char('"')) {
                if (!field.isEmpty()) {
                    table.error =
                        QStringLiteral("line %1: a quote inside a field that is not quoted").arg(line);
                    return table;
                }
                quoted = true;
                ++i;
            } else if (c == separator) {
                fields.append(std::move(field));
                field = QString();
                ++i;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                i += (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
                ++line;
                ended = true;
            } else {
                field += c;
                ++i;
            }
        }
        // The text ran out inside quotes. By now line has moved past every break in the open
        // field, so the message gives the line its record began on.
        if (quoted) {
            table.error = QStringLiteral("line %1: a quote is left open").arg(startLine);
            return table;
        }
        fields.append(std::move(field));
        // A blank line and a line holding only "" both arrive here as one empty field and are
        // dropped; a lone separator gives two empty fields and is kept.
        if (fields.size() == 1 && fields.first().isEmpty())
            continue;
        // Both lists grow together, so lines[k] belongs to records[k]. After a fault they hold the
        // records completed before it.
        table.records.push_back(std::move(fields));
        table.lines.push_back(startLine);
    }
    return table;
}
