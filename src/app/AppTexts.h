#pragma once
// Small pure pieces of the desktop program that tests call without a window: the about window's
// version text, the status bar's texts, the update information's tags and the web addresses of
// the settings file.

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

class IniFile;

// "v5.0 build 140" for "5.0.0.140": "v", the first character, ".", the character after the first
// full stop, " build ", and the three characters that start two places after the third full stop.
[[nodiscard]] QString AboutVersionText(const QString& version);

// DatePanel: " d mmmm yyyy   hh:mm".
[[nodiscard]] QString DatePanelText(const QDateTime& now, const QLocale& locale = QLocale::c());
// The locale of a language of the languages folder ("Deutsch" -> German), for the date and for
// the texts of Qt's own dialogs; English for a language it does not know.
[[nodiscard]] QLocale LanguageLocale(const QString& languageName);
// RAMPanel: " %d MB / %d MB", the program's working set and the free physical memory.
[[nodiscard]] QString MemoryPanelText(qint64 workingSetBytes, qint64 freeBytes);
// The remaining time of a gauge: elapsed / value * (maximum - value), as " mm:ss" from a minute
// on and " 00:ss" below; empty while the value is 0.
[[nodiscard]] QString RemainingTimeText(qint64 elapsedMs, int value, int maximum);
// The working set of this process and the free physical memory, from /proc (0 where unknown).
[[nodiscard]] qint64 ProcessWorkingSet();
[[nodiscard]] qint64 FreePhysicalMemory();

// The values of the update information page: lines holding META NAME="tag" ... CONTENT="value";
// tags compare case-sensitively, the word CONTENT in any case.
[[nodiscard]] QHash<QString, QString> ParseUpdateInformation(const QString& page, const QStringList& tags);
// True when the offered version is newer than the own one (dotted numbers compared part by part).
[[nodiscard]] bool IsNewerVersion(const QString& offered, const QString& own);

// The addresses the settings file names (section "Web"); none has a built-in default.
struct WebAddresses
{
    QString help;    // HelpPage
    QString update;  // UpdateInformation
    QString probe;   // ConnectivityProbe
    QString support; // SupportMail
};
[[nodiscard]] WebAddresses ReadWebAddresses(const IniFile& settings);
// The mailto address of the contact command.
[[nodiscard]] QString ContactMailUrl(const QString& address, const QString& subject, const QString& body);
