/*
 * Builds word counts from a reference and weighs a text's entries against them. LoadReference
 * feeds each file through AddCounted into one ReferenceCounts, which WeighEntries then reads by
 * key. Counts and totals serve the log-likelihood, document frequencies the TF-IDF. The two sides
 * meet only where their keys are equal, so the reference has to be loaded with the options that
 * produced the entries' keys.
 */
#include "Keyness.h"

#include "base/TextFile.h"
#include "text/StopwordLists.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// One non-blank line without a colon makes the whole file running text; so does a file with blank
// lines only.
bool IsFrequencyFile(const QStringList& lines)
{
    bool any = false;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.contains(QLatin1Char(':')))
            return false;
        any = true;
    }
    return any;
}

void AddCounted(ReferenceCounts& reference, const QStringList& lines, const LanguageCountOptions& options,
                StopwordLists& lists, QSet<QString>* seen)
{
    if (IsFrequencyFile(lines)) {
        const FrequencyKeys keys(options);
        for (const QString& line : lines) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            // A value that is not a whole number reads as 0, and the line is then skipped below.
            const long long value = colon < 0 ? 0 : QStringView(line).mid(colon + 1).trimmed().toLongLong();
            const QString key = keys.Key(line.left(std::max<qsizetype>(colon, 0)).trimmed());
            if (key.isEmpty() || value <= 0)
                continue;
            // Adds rather than assigns, since several lines or files can give the same key.
            reference.counts[key] += value;
            reference.total += value;
            if (seen)
                seen->insert(key);
        }
        return;
    }
    const LanguageCountResult counted = CountLanguageLines(lines, lines.size(), options, lists);
    for (const CountedEntry& entry : counted.entries) {
        reference.counts[entry.key] += entry.count;
        reference.total += entry.count;
        if (seen)
            seen->insert(entry.key);
    }
}

} // namespace

Result<ReferenceCounts> LoadReference(const QString& path, const LanguageCountOptions& options,
                                      StopwordLists& lists)
{
    ReferenceCounts reference;
    const QFileInfo info(path);
    if (path.isEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("no reference is chosen")};
    QStringList files;
    if (info.isDir()) {
        for (const QString& name : QDir(path).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            files.append(QDir(path).filePath(name));
    } else {
        files.append(path);
    }
    for (const QString& file : files) {
        const Result<TextFileContents> text = ReadTextFile(file);
        if (!text.Ok())
            return Error{text.Kind(), QStringLiteral("cannot read \"%1\": %2").arg(file, text.Text())};
        // Fresh for each file, so a key raises its document frequency once per file however often
        // it occurs there.
        QSet<QString> seen;
        AddCounted(reference, text.Value().lines, options, lists, &seen);
        for (const QString& key : std::as_const(seen))
            ++reference.documentFrequency[key];
        ++reference.documents;
    }
    // Only a folder without matching files gets here, as a single path always puts one file in the
    // list.
    if (reference.documents == 0)
        return Error{ErrorKind::NotFound,
                     QStringLiteral("the folder \"%1\" holds no text (*.txt)").arg(path)};
    return reference;
}

double KeynessLogLikelihood(double a, double c, double b, double d)
{
    if (c <= 0 || a + b <= 0)
        return 0;
    // Expected counts if both sides shared one rate. With a=10, c=100, b=10, d=900 they are 2 and
    // 18, and the result is about 20.4.
    const double e1 = c * (a + b) / (c + d);
    const double e2 = d * (a + b) / (c + d);
    double ll = 0;
    // A zero count adds nothing, and its logarithm must not be taken.
    if (a > 0)
        ll += a * std::log(a / e1);
    if (b > 0 && e2 > 0)
        ll += b * std::log(b / e2);
    ll *= 2.0;
    // The sum itself carries no direction, so the sign comes from comparing the rates; testing d
    // first avoids dividing by zero.
    const bool moreHere = d <= 0 || a / c > b / d;
    return moreHere ? ll : -ll;
}

double KeynessTfIdf(double count, int documentFrequency, int documents)
{
    // The added ones keep an unseen word finite: with 9 documents the factor is about 3.3 at
    // frequency 0 and exactly 1 at frequency 9.
    return count * (std::log((1.0 + documents) / (1.0 + documentFrequency)) + 1.0);
}

void WeighEntries(std::vector<CountedEntry>& entries, const ReferenceCounts& reference, bool tfIdf)
{
    // Summed before any weighing, because each log-likelihood needs the full total.
    double here = 0;
    for (const CountedEntry& entry : entries)
        here += static_cast<double>(entry.count);
    for (CountedEntry& entry : entries) {
        // A key absent from the reference reads as 0 in either branch.
        if (tfIdf)
            entry.weight = KeynessTfIdf(static_cast<double>(entry.count),
                                        reference.documentFrequency.value(entry.key), reference.documents);
        else
            entry.weight = KeynessLogLikelihood(static_cast<double>(entry.count), here,
                                                static_cast<double>(reference.counts.value(entry.key)),
                                                static_cast<double>(reference.total));
    }
}
