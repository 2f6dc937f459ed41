#include "TextSources.h"

#include "base/Numbers.h"
#include "base/TextFile.h"
#include "model/Workspace.h"
#include "text/FrequencyFormats.h"
#include "text/FrequencyGrid.h"
#include "text/WebBackend.h"
#include "text/WordCounter.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

extern const unsigned char kEmergencyTextBytes[];
extern const std::size_t kEmergencyTextBytesSize;

namespace {

// The lines of a fetched page that hold text once the markup is cleaned away.
QStringList CleanedPageLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : SplitLines(text))
        if (QString cleaned = CleanFetchedLine(line); !cleaned.isEmpty())
            lines.append(std::move(cleaned));
    return lines;
}

constexpr int kLinesPerEventCheck = 256;

// Surrounding blanks and a sign are accepted, but a number beyond 64 bits is not: " 42 " passes, a
// 20-digit number fails.
bool IsWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok, 10);
    return ok;
}

// The whole text with ": " made ":" in a data file, put into both text lists.
void SettleLoadedText(Workspace& ws)
{
    if (ws.DataMode) {
        for (QString& line : ws.WorkingText)
            line.replace(QStringLiteral(": "), QStringLiteral(":"));
    }
    // The two lists part again when CountWords edits WorkingText; LoadedText keeps the lines as
    // they were before counting.
    ws.LoadedText = ws.WorkingText;
    ws.LineCount = static_cast<int>(ws.WorkingText.size());
}

// The part files of a folder that Spark or Hadoop wrote, read in the order of their names as one
// text, within the bound on a text read whole.
Result<TextFileContents> ReadPartFolder(const QString& folder)
{
    TextFileContents result;
    const QStringList parts = PartFiles(folder);
    if (parts.isEmpty())
        return Error{ErrorKind::NotFound, QStringLiteral("the folder holds no part files (part-*)")};
    qint64 total = 0;
    for (const QString& part : parts) {
        total += QFileInfo(part).size();
        // The bound on a text read whole is there for the memory, as for one file.
        if (total > TextFileLimit())
            return Error{
                ErrorKind::NoMemory,
                QStringLiteral("its part files are larger than %1 bytes together").arg(TextFileLimit())};
        Result<TextFileContents> one = ReadTextFile(part);
        if (!one)
            return Error{one.Kind(), QFileInfo(part).fileName() + QStringLiteral(": ") + one.Text()};
        result.lines.append(std::move(one.Value().lines));
        result.encoding = one.Value().encoding;
    }
    return result;
}

void ShowLineCount(Workspace& ws)
{
    ws.host.Show(Shown::LineCount,
                 ws.Lang(SectionInterface(), 19) + QStringLiteral(": %1").arg(ws.LineCount));
}

} // namespace

bool HoldsText(const QStringList& lines)
{
    return std::any_of(lines.cbegin(), lines.cend(),
                       [](const QString& line) { return !line.trimmed().isEmpty(); });
}

bool ReadText(Workspace& ws, const QString& path)
{
    const QFileInfo info(path);
    if (ws.FirstActivationDone && info.exists() && info.size() > 1000000) {
        const QString question = ws.Lang(SectionMessages(), 44) + QLatin1Char('\n') +
                                 ws.Lang(SectionMessages(), 45) + QLatin1Char('\n') +
                                 ws.Lang(SectionMessages(), 46);
        if (ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo, question) !=
            MessageAnswer::Yes)
            return false;
    }

    const bool partFolder = info.isDir();
    Result<TextFileContents> file = partFolder ? ReadPartFolder(path) : ReadTextFile(path);
    if (!file.Ok()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            file.Kind() == ErrorKind::BadData
                                ? ws.Lang(SectionMessages(), 101) + QLatin1Char('\n') + path
                            : file.Kind() == ErrorKind::NoMemory
                                ? QStringLiteral("The text \"%1\" is not read: %2.").arg(path, file.Text())
                                : QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.Text()));
        return false;
    }
    // A text of one long line (a page copied without its breaks) is counted like any other; only a
    // text with nothing in it is refused.
    if (!HoldsText(file.Value().lines)) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ws.Lang(SectionMessages(), 103) + QLatin1Char('\n') + path);
        return false;
    }

    ws.WorkingText = std::move(file.Value().lines);
    ws.LoadedEncoding = file.Value().encoding;
    DetectDataFile(ws);
    if (partFolder && ws.DataMode)
        ws.FrequencyFormatName =
            QStringLiteral("part files (%1) of %2").arg(PartFiles(path).size()).arg(ws.FrequencyFormatName);
    SettleLoadedText(ws);

    CountWords(ws);
    FillFrequencyGrid(ws);

    GenerationSettings& s = ws.Settings;
    s.AmountBar = std::clamp(s.AmountBarMax, 1, 250);

    const QString fileName = info.fileName();
    ws.host.ShowSettingCaption(QStringLiteral("AmountBar"),
                               ws.Lang(SectionInterface(), 7) + QStringLiteral(": %1").arg(s.AmountBar));
    ws.host.Show(Shown::TextFile, QStringLiteral(" ") + fileName);
    ShowLineCount(ws);
    ws.host.Show(Shown::WindowTitle, ws.ProgramTitle + QStringLiteral(" - ") + fileName);
    return true;
}

void DetectDataFile(Workspace& ws)
{
    // The forms other tools write come first: a CSV line or a JSON object may hold colons, which
    // would otherwise read as the program's own "word: count" lines.
    if (const FrequencyReading reading = RecogniseFrequencyForm(ws.WorkingText);
        reading.form != FrequencyForm::None) {
        ConvertFrequencyLines(ws.WorkingText, reading);
        ws.DataMode = true;
        ws.FrequencyFormatName = FrequencyFormName(reading);
        ws.RestoreTextPending = true;
        ShowSourceKind(ws);
        return;
    }
    ws.DataMode = true;
    QStringList& lines = ws.WorkingText;
    // Empty lines are dropped while the scan goes on; the lines after the one that ends the scan
    // stay as they are. Kept lines are gathered in a new list so that many empty lines do not make
    // the scan quadratic.
    QStringList kept;
    kept.reserve(lines.size());
    qsizetype i = 0;
    qsizetype visited = 0;
    const qsizetype total = lines.size();
    while (i < total && ws.DataMode) {
        ++visited;
        if (visited % kLinesPerEventCheck == 0)
            ws.host.ProcessEvents();
        if (visited % 10 == 0)
            ws.ShowPercent(RoundHalfEven(static_cast<double>(visited) / static_cast<double>(total) * 100.0));
        const QString& line = lines[i];
        if (line.isEmpty()) {
            ++i;
            continue;
        }
        if (!line.contains(QLatin1Char(':')) && !IsWholeNumber(line))
            ws.DataMode = false;
        kept.append(line);
        ++i;
    }
    for (; i < total; ++i)
        kept.append(lines[i]);
    lines = std::move(kept);
    ws.FrequencyFormatName = ws.DataMode ? QStringLiteral("word: count lines") : QString();

    ws.RestoreTextPending = true;
    ShowSourceKind(ws);
}

void ShowSourceKind(Workspace& ws)
{
    // The status bar says in the language whether the source is running text or data.
    const QString kind = ws.Lang(SectionInterface(), ws.DataMode ? 342 : 341).trimmed();
    const QString english = ws.DataMode ? QStringLiteral("Data") : QStringLiteral("Text");
    ws.host.Show(Shown::TextType, QLatin1Char(' ') + (kind.isEmpty() ? english : kind) + QLatin1Char(' '));
}

QString CleanFetchedLine(const QString& line)
{
    QString cleaned = line;
    QChar* data = cleaned.data();
    for (qsizetype i = 0; i < cleaned.size(); ++i) {
        const char16_t c = data[i].unicode();
        const bool asciiLetter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (c >= 1 && c <= 255 && !asciiLetter)
            data[i] = QLatin1Char(' ');
    }
    static const char* const kMarkupWords[] = {
        "script", "body", "html",  "div",   "br",  "http", "www",  "tr", "td", "href", "head", "meta",
        "link",   "css",  "class", "table", "img", "alt",  "nbsp", "h1", "h2", "h3",   "UL",   "LI"};
    for (const char* word : kMarkupWords)
        cleaned.replace(QLatin1String(word), QStringLiteral(" "), Qt::CaseSensitive);
    while (cleaned.contains(QStringLiteral("  ")))
        cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (cleaned.startsWith(QLatin1Char(' ')))
        cleaned.remove(0, 1);
    if (cleaned.size() < 2)
        return {};
    return cleaned;
}

QString FetchPageText(Workspace& ws, const QString& address)
{
    const auto failed = [&ws](int key) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, ws.Lang(SectionMessages(), key));
        return QString();
    };

    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return failed(23);

    // The library that speaks HTTP is loaded now; without it no page comes, as without a network.
    const Result<const WebBackend*> web = LoadWebBackend();
    if (!web)
        return failed(23);
    const WebPage page =
        web.Value()->fetch(url, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                           "Mozilla/3.0 (compatible; Indy Library)", kWebTimeoutMs, kLargestWebBytes);

    // A status other than 200 is its own message; a redirect or an error page has a status but
    // no transport error (Qt reports 4xx/5xx as errors too, so the status is looked at first).
    if (page.tooLarge)
        return failed(98);
    if (page.status != 0 && page.status != 200)
        return failed(24);
    if (page.failed || page.status == 0)
        return failed(23);
    const QString text = DecodeText(page.body);
    if (text.trimmed().isEmpty())
        return failed(99);
    return text;
}

bool ReadURL(Workspace& ws)
{
    const QString text = FetchPageText(ws, ws.Settings.URL);
    if (text.isEmpty())
        return false;
    // A page of markup alone holds nothing to count once it is cleaned.
    QStringList lines = CleanedPageLines(text);
    if (lines.isEmpty()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, ws.Lang(SectionMessages(), 99));
        return false;
    }
    ws.WorkingText = std::move(lines);
    TakeWorkingText(ws);
    ws.UrlDirty = false;
    CountWords(ws);
    ShowLineCount(ws);
    return true;
}

void TakePageText(Workspace& ws, const QString& text)
{
    ws.WorkingText = CleanedPageLines(text);
    TakeWorkingText(ws);
}

QStringList EmergencyText()
{
    // The length is passed explicitly, so the bytes need no terminating zero.
    const QByteArray bytes(reinterpret_cast<const char*>(kEmergencyTextBytes),
                           static_cast<qsizetype>(kEmergencyTextBytesSize));
    return SplitLines(QString::fromUtf8(bytes));
}

void TakeWorkingText(Workspace& ws)
{
    DetectDataFile(ws);
    for (QString& line : ws.WorkingText)
        line.replace(QStringLiteral(": "), QStringLiteral(":"));
    // Copied after detection and replacement, so LoadedText and LineCount match the lines that
    // will be counted.
    ws.LoadedText = ws.WorkingText;
    ws.LineCount = static_cast<int>(ws.WorkingText.size());
}

void UseEmergencyText(Workspace& ws)
{
    ws.WorkingText = EmergencyText();
    ws.LoadedText = ws.WorkingText;
    ws.LineCount = static_cast<int>(ws.WorkingText.size());
    ws.DataMode = false;
    ws.FrequencyFormatName.clear();
}
