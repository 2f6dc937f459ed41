/*
 * Builds the short texts the window shows and reads the small pieces of data behind them: version,
 * date, memory, remaining time, update details, web addresses and the mail link. The functions
 * keep no state between calls and can be used in any order. Most work purely on their arguments;
 * the two memory figures come from Linux's /proc and are 0 when they can't be read.
 */
#include "AppTexts.h"

#include "base/IniFile.h"
#include "base/Numbers.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <unistd.h>

QString AboutVersionText(const QString& version)
{
    const qsizetype first = version.indexOf(QLatin1Char('.'));
    qsizetype third = first;
    // Stops as soon as no dot is found; searching on from -1 would start at 0 and find the first
    // dot again.
    for (int i = 0; i < 2 && third >= 0; ++i)
        third = version.indexOf(QLatin1Char('.'), third + 1);
    if (version.isEmpty() || first < 0 || third < 0)
        return QStringLiteral("v") + version;
    return QStringLiteral("v") + version.left(1) + QLatin1Char('.') + version.mid(first + 1, 1) +
           QStringLiteral(" build ") + version.mid(third + 1, 3);
}

QString DatePanelText(const QDateTime& now, const QLocale& locale)
{
    return locale.toString(now, QStringLiteral(" d MMMM yyyy   hh:mm"));
}

// Compares names without regard to case. An unlisted name gets the C locale, whose month names are
// English.
QLocale LanguageLocale(const QString& languageName)
{
    static const std::pair<const char*, QLocale::Language> known[] = {
        {"Deutsch", QLocale::German},   {"Français", QLocale::French},  {"Español", QLocale::Spanish},
        {"Italiano", QLocale::Italian}, {"Nederlands", QLocale::Dutch}, {"Português", QLocale::Portuguese}};
    for (const auto& [name, language] : known)
        if (languageName.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return QLocale(language);
    return QLocale::c();
}

QString MemoryPanelText(qint64 workingSetBytes, qint64 freeBytes)
{
    const auto mb = [](qint64 bytes) { return RoundHalfEven(static_cast<double>(bytes) / 1024.0 / 1024.0); };
    return QStringLiteral(" %1 MB / %2 MB").arg(mb(workingSetBytes)).arg(mb(freeBytes));
}

// Estimates from the average time per step so far. After 30000 ms for 100 of 400 steps, a step
// takes 300 ms and the other 300 need 90 seconds, shown as 01:30.
QString RemainingTimeText(qint64 elapsedMs, int value, int maximum)
{
    // Without a finished step there is no average, and the division below would be by zero.
    if (value <= 0)
        return {};
    const qint64 perStep = RoundHalfEven(static_cast<double>(elapsedMs) / value);
    const int seconds = RoundHalfEven(static_cast<double>(perStep) * (maximum - value) / 1000.0);
    if (seconds >= 60)
        return QString::asprintf(" %2.2d:%2.2d", seconds / 60, seconds % 60);
    // A value past the maximum makes the estimate negative; it is shown as 00:00.
    return QString::asprintf(" 00:%2.2d", std::max(0, seconds));
}

namespace {

// Finds the line that starts with the key and a colon and takes the first word after it: "VmRSS:
// 5120 kB" gives 5120. The colon keeps a longer key with the same beginning from matching.
qint64 ProcValueKb(const QString& file, const QString& key)
{
    QFile proc(file);
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QStringList lines = QString::fromLatin1(proc.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed().split(QLatin1Char(' ')).value(0).toLongLong();
    return 0;
}

} // namespace

qint64 ProcessWorkingSet()
{
    return ProcValueKb(QStringLiteral("/proc/self/status"), QStringLiteral("VmRSS")) * 1024;
}

// MemAvailable also counts cache the kernel can give back, so it is larger than the strictly
// unused memory on a busy system.
qint64 FreePhysicalMemory()
{
    return ProcValueKb(QStringLiteral("/proc/meminfo"), QStringLiteral("MemAvailable")) * 1024;
}

// Works line by line: a tag and its CONTENT value must stand on the same line. A tag without a
// value is left out of the result, and a later line with the same tag replaces the earlier value.
QHash<QString, QString> ParseUpdateInformation(const QString& page, const QStringList& tags)
{
    static const QRegularExpression content(QStringLiteral("CONTENT=\"([^\"]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> values;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        for (const QString& tag : tags) {
            // The quotes are part of the search, so a tag is not found inside a longer name.
            if (!line.contains(QStringLiteral("\"") + tag + QStringLiteral("\"")))
                continue;
            const QRegularExpressionMatch match = content.match(line);
            if (match.hasMatch())
                values.insert(tag, match.captured(1));
        }
    }
    return values;
}

// Compares part by part as numbers, so 1.10 is newer than 1.9. Missing parts count as 0, which
// makes 2 and 2.0 equal, and equal versions are not newer.
bool IsNewerVersion(const QString& offered, const QString& own)
{
    const QStringList a = offered.trimmed().split(QLatin1Char('.'));
    const QStringList b = own.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = a.value(i).toInt();
        const int y = b.value(i).toInt();
        if (x != y)
            return x > y;
    }
    return false;
}

WebAddresses ReadWebAddresses(const IniFile& settings)
{
    const QString section = QStringLiteral("Web");
    // The values are matched to the fields by position, so this order must follow that of
    // WebAddresses.
    return {settings.ReadString(section, QStringLiteral("HelpPage")).trimmed(),
            settings.ReadString(section, QStringLiteral("UpdateInformation")).trimmed(),
            settings.ReadString(section, QStringLiteral("ConnectivityProbe")).trimmed(),
            settings.ReadString(section, QStringLiteral("SupportMail")).trimmed()};
}

QString ContactMailUrl(const QString& address, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    query.addQueryItem(QStringLiteral("body"), body);
    url.setQuery(query);
    // Full encoding keeps spaces and line breaks of the subject and body intact inside the link.
    return url.toString(QUrl::FullyEncoded);
}
