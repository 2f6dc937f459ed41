#pragma once
// Comma-separated text by RFC 4180, as spreadsheets and other tools read and write it: a field in
// double quotes may hold the separator, line breaks and quotes (doubled).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// One record of a single line. Nothing when a quote is left open or stray characters follow a
// closing quote.
[[nodiscard]] std::optional<QStringList> SplitCsvRecord(QStringView line, QChar separator = QLatin1Char(','));
// A field as RFC 4180 writes it: quoted when it holds the separator, a quote or a line break.
[[nodiscard]] QString CsvField(const QString& text, QChar separator = QLatin1Char(','));

struct CsvTable
{
    std::vector<QStringList> records;
    std::vector<int> lines; // the line each record starts on, from 1
    QString error;          // empty when the whole text read
};
// Every record of a text; records end at CR LF, LF or CR outside quotes, and a line break inside
// quotes belongs to the field. Records of nothing (empty lines) are left out.
[[nodiscard]] CsvTable ParseCsvText(QStringView text, QChar separator = QLatin1Char(','));
