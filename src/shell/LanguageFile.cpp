/*
 * Fills the table of program texts from the INI file of one language and switches the program from
 * one language to another. Reading starts from a cleared table, walks the key ranges, cuts each
 * value to the longest length and ends with the padding of certain captions. The padding adds to
 * what the table holds, so it has to run once after each fill: a second run would widen the
 * captions again. Languages are found by listing a folder, and the menu numbers them from 1 in
 * that order.
 */
#include "LanguageFile.h"

#include "engine/Canvas.h"
#include "model/Workspace.h"
#include "model/LanguageTexts.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kHints = QStringLiteral("hints");

// Cut as the INI reader cuts, but never between the two halves of a surrogate pair.
QString Cut(QString text)
{
    if (text.size() <= kLongestLanguageText)
        return text;
    qsizetype length = kLongestLanguageText;
    // With the limit of 2047 the last character kept is at index 2046. If that is the first half
    // of a pair, it goes too and 2046 characters remain.
    if (text[length - 1].isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

} // namespace

const std::vector<LanguageKeyRange>& LanguageKeyRanges()
{
    // Both ends of a range are read. No two ranges of one section overlap, so each key is read
    // once.
    static const std::vector<LanguageKeyRange> ranges = {
        {QStringLiteral("interface"), 1, 99},
        {QStringLiteral("messages"), 1, 30},
        {QStringLiteral("temporary"), 1, 30},
        {QStringLiteral("educational"), 1, 30},
        {QStringLiteral("printer"), 1, 10},
        {QStringLiteral("interface"), 100, 249},
        {QStringLiteral("messages"), 31, 51},
        {kHints, 1, 200},
        // Keys of texts added since: read after the others, so the older ranges keep their order.
        {QStringLiteral("interface"), 250, 599},
        {QStringLiteral("messages"), 52, 149},
        {QStringLiteral("temporary"), 31, 80},
        {QStringLiteral("educational"), 31, 80},
        {QStringLiteral("printer"), 11, 40},
        {kHints, 201, 399},
    };
    return ranges;
}

void ReadLanguageTexts(LanguageTexts& texts, const IniFile& ini)
{
    texts.Clear();
    for (const LanguageKeyRange& range : LanguageKeyRanges()) {
        const bool hints = range.section == kHints;
        for (int key = range.first; key <= range.last; ++key) {
            const QString text = Cut(ini.ReadString(range.section, QString::number(key)));
            if (hints)
                texts.SetHint(key, text);
            else
                texts.SetText(range.section, key, text);
        }
    }
    // Names are keyed by their English form instead of a number, so the keys come from the file
    // itself. A name that is blank after trimming is not stored.
    for (const QString& english : ini.Keys(QStringLiteral("names")))
        if (const QString text = ini.ReadString(QStringLiteral("names"), english).trimmed(); !text.isEmpty())
            texts.SetName(english, text);
    PadLanguageTexts(texts);
}

void PadLanguageTexts(LanguageTexts& texts)
{
    static const int kLeading[] = {2,   3,   4,   5,   6,   16,  60,  61,  64,  65,  66,  67,  82,  87,
                                   88,  90,  91,  93,  99,  115, 117, 118, 119, 120, 124, 128, 129, 131,
                                   133, 134, 135, 136, 137, 138, 154, 155, 157, 158, 159, 160, 168, 169,
                                   170, 171, 172, 173, 175, 176, 190, 192, 212, 214, 240, 243, 244};
    static const int kBothSides[] = {16, 17, 18, 20, 23, 54, 56, 57, 58, 83, 84, 89, 144, 236};
    const QString blank = QStringLiteral(" ");
    const QString ui = SectionInterface();
    for (const int key : kLeading)
        texts.SetText(ui, key, blank + texts.Text(ui, key));
    const QString educational = QStringLiteral("educational");
    texts.SetText(educational, 18, blank + texts.Text(educational, 18));
    // This works on the result of the first loop. Key 16 is in both lists, so "x" ends up with two
    // blanks before it and one after it. An empty text becomes blanks only.
    for (const int key : kBothSides)
        texts.SetText(ui, key, blank + texts.Text(ui, key) + blank);
}

QString LanguageFilePath(const QString& languagesFolder, const QString& name)
{
    return QDir(languagesFolder).filePath(name + QStringLiteral(".lan"));
}

void ReadLanguageFile(Workspace& ws)
{
    IniFile ini;
    // A file that is missing or cannot be read has no keys: every text is empty.
    IgnoreFailure(ini.Load(LanguageFilePath(ws.Folders.Languages, ws.Texts.LanguageName())));
    ReadLanguageTexts(ws.Texts, ini);
}

QStringList ListLanguageFiles(const QString& languagesFolder)
{
    const QDir folder(languagesFolder);
    QStringList names;
    const QStringList files =
        folder.entryList({QStringLiteral("*.lan")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files) {
        // The pattern matches without regard to case; the extension is four characters either way.
        names.append(file.left(file.size() - 4));
    }
    return names;
}

void ListLanguages(Workspace& ws)
{
    ws.Texts.SetLanguages(ListLanguageFiles(ws.Folders.Languages));
}

int CurrentLanguageNumber(const LanguageTexts& texts)
{
    const qsizetype index = texts.Languages().indexOf(texts.LanguageName());
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

QString LanguageMenuCaption(int number, const QString& name)
{
    // The number is filled in first and the name last, so a "%1" within a name stays as it is.
    return QStringLiteral("%1.  %2").arg(number).arg(name);
}

void ReloadLanguage(Workspace& ws, int number)
{
    const QStringList& languages = ws.Texts.Languages();
    if (number < 1 || number > languages.size())
        return;
    // The name has to be set before the file is read, because the file's path is made from it. The
    // labels are written after the reading, when the new texts are in place.
    ws.Texts.SetLanguageName(languages[number - 1]);
    ws.StartupDone = false;
    // A change of language changes texts only: the lists keep the person's choice.
    ReadLanguageFile(ws);
    SizeShapeChange(ws);
    ws.StartupDone = true;
}
