// The pieces of the desktop program that need no window: the command line, the texts of the
// about window and the status bar, the update information and the file filters.
#include "app/AppCommandLine.h"
#include "app/AppTexts.h"
#include "app/QtHost.h"
#include "app/Skins.h"

#include <gtest/gtest.h>

TEST(AppCommandLine, ReadsTheTextTheProjectTheStartAndTheScreenshot)
{
    const AppOptions all =
        ParseAppOptions({QStringLiteral("Texte/ä.txt"), QStringLiteral("--project"), QStringLiteral("p.mpr"),
                         QStringLiteral("--start"), QStringLiteral("--screenshot"), QStringLiteral("s.png")});
    EXPECT_TRUE(all.error.isEmpty());
    EXPECT_EQ(all.textFile, QStringLiteral("Texte/ä.txt"));
    EXPECT_EQ(all.project, QStringLiteral("p.mpr"));
    EXPECT_TRUE(all.start);
    EXPECT_EQ(all.screenshot, QStringLiteral("s.png"));

    // An option that needs a value fails when it comes last, and so do an unknown option, a second
    // text file and a seed that is not a number. No arguments at all are valid.
    const struct
    {
        QStringList arguments;
        bool fails;
    } cases[] = {
        {{}, false},
        {{QStringLiteral("--start")}, false},
        {{QStringLiteral("--project")}, true},
        {{QStringLiteral("--screenshot")}, true},
        {{QStringLiteral("--bogus")}, true},
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt")}, true},
        {{QStringLiteral("--seed"), QStringLiteral("x")}, true},
        {{QStringLiteral("--seed"), QStringLiteral("42")}, false},
    };
    // Only whether there is an error is compared, not its wording; the arguments are printed to
    // tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(!ParseAppOptions(c.arguments).error.isEmpty(), c.fails)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
}

TEST(AppTexts, TheAboutVersionText)
{
    EXPECT_EQ(AboutVersionText(QStringLiteral("5.0.0.140")), QStringLiteral("v5.0 build 140"));
    EXPECT_EQ(AboutVersionText(QStringLiteral("6.1.2.7")), QStringLiteral("v6.1 build 7"));
}

TEST(AppTexts, TheStatusBarTexts)
{
    // Without a locale the month is expected in English. A one-digit day has no leading zero, but
    // hour and minute do.
    EXPECT_EQ(DatePanelText(QDateTime(QDate(2026, 3, 7), QTime(9, 5))),
              QStringLiteral(" 7 March 2026   09:05"));
    // In the language of the window.
    EXPECT_EQ(
        DatePanelText(QDateTime(QDate(2026, 3, 7), QTime(9, 5)), LanguageLocale(QStringLiteral("Deutsch"))),
        QStringLiteral(" 7 März 2026   09:05"));
    EXPECT_EQ(
        DatePanelText(QDateTime(QDate(2026, 2, 7), QTime(9, 5)), LanguageLocale(QStringLiteral("Français"))),
        QStringLiteral(" 7 février 2026   09:05"));
    // The C locale has English month names whatever the machine is set to.
    EXPECT_EQ(LanguageLocale(QStringLiteral("English")), QLocale::c());
    // Sizes go in as bytes and are shown in units of 1024 * 1024. The LL suffix matters: 2048 *
    // 1024 * 1024 is 2^31, one more than a 32-bit int holds.
    EXPECT_EQ(MemoryPanelText(150LL * 1024 * 1024, 2048LL * 1024 * 1024),
              QStringLiteral(" 150 MB / 2048 MB"));
    // The time left is the time per finished step times the steps still to go. With no step
    // finished there is no such rate and the text is empty; at the maximum no steps are left,
    // which gives 00:00 and not an empty text.
    const struct
    {
        qint64 elapsed;
        int value;
        int maximum;
        const char* expected;
    } cases[] = {
        {1000, 0, 100, ""},         // nothing to go by yet
        {1000, 10, 100, " 00:09"},  // 100 ms a step, 90 steps
        {10000, 10, 100, " 01:30"}, // 1 s a step, 90 steps
        {5000, 100, 100, " 00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemainingTimeText(c.elapsed, c.value, c.maximum), QString::fromLatin1(c.expected));
    // The figure differs from run to run, so it can only be checked for being positive.
    EXPECT_GT(ProcessWorkingSet(), 0);
}

TEST(AppTexts, TheUpdateInformationTags)
{
    // The tags mix capitals and small letters in element and attribute names, and the version
    // appears twice, the second time with its name in capitals.
    const QString page =
        QStringLiteral("<html><head>\n"
                       "<META NAME=\"mxProduct\" CONTENT=\"Nembrisca\">\n"
                       "<meta name=\"mxVersion\" content=\"5.1.0.200\">\n"
                       "<META NAME=\"MXVERSION\" CONTENT=\"9.9\">\n"
                       "<META NAME=\"mxClientSideName\" Content=\"nembrisca-setup.tar.gz\">\n"
                       "</head></html>\n");
    const QHash<QString, QString> values =
        ParseUpdateInformation(page, {QStringLiteral("mxProduct"), QStringLiteral("mxVersion"),
                                      QStringLiteral("mxClientSideName"), QStringLiteral("mxDownload")});
    EXPECT_EQ(values.value(QStringLiteral("mxProduct")), QStringLiteral("Nembrisca"));
    // The first tag has to win; the later 9.9 must not replace it.
    EXPECT_EQ(values.value(QStringLiteral("mxVersion")), QStringLiteral("5.1.0.200"));
    EXPECT_EQ(values.value(QStringLiteral("mxClientSideName")), QStringLiteral("nembrisca-setup.tar.gz"));
    // A name that was asked for but is not on the page gets no entry, rather than an empty one.
    EXPECT_FALSE(values.contains(QStringLiteral("mxDownload")));
    EXPECT_TRUE(IsNewerVersion(QStringLiteral("5.1.0.200"), QStringLiteral("5.0.0.140")));
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("5.0.0.140"), QStringLiteral("5.0.0.140")));
    // The numbers weigh from left to right: the 4 against 5 decides, however large the build
    // number 999 is. An equal version, as in the line above, is not newer.
    EXPECT_FALSE(IsNewerVersion(QStringLiteral("4.9.9.999"), QStringLiteral("5.0.0.140")));
}

TEST(AppTexts, TheContactAddressIsEncoded)
{
    // A bare ampersand would end the subject and start another field, so it becomes %26. Blanks
    // become %20, and other letters the percent codes of their UTF-8 bytes, as ü becomes %C3%BC.
    EXPECT_EQ(ContactMailUrl(QStringLiteral("help@example.org"), QStringLiteral("Frage & Antwort"),
                             QStringLiteral("Grüße")),
              QStringLiteral("mailto:help@example.org?subject=Frage%20%26%20Antwort&body=Gr%C3%BC%C3%9Fe"));
}

TEST(QtHost, FileFiltersInQtForm)
{
    // The input alternates description and pattern, split by bars. The first description already
    // names its pattern in brackets and does not get it twice; "All files" has it added.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text files (*.txt)|*.txt|All files|*.*")),
              QStringLiteral("Text files (*.txt);;All files (*.*)"));
    // Several patterns are parted by semicolons on the way in and by blanks in Qt's form.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Pictures|*.jpg;*.png")), QStringLiteral("Pictures (*.jpg *.png)"));
    // The descriptions in the window's language, the patterns as they are.
    const auto german = [](const QString& english) {
        return english == QLatin1String("All files") ? QStringLiteral("Alle Dateien") : english;
    };
    // The translation is looked up with the bare description, before the pattern is added;
    // otherwise "All files" would not match here.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text files (*.txt)|*.txt|All files|*.*"), german),
              QStringLiteral("Text files (*.txt);;Alle Dateien (*.*)"));
}

TEST(QtHost, UnattendedBoxesTakeTheirDefaults)
{
    QtHost host;
    host.unattended = true;
    EXPECT_EQ(host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo, QStringLiteral("Sure?")),
              MessageAnswer::Yes);
    EXPECT_EQ(host.ShowMessage(MessageKind::Information, MessageButtons::OkCancel, QStringLiteral("Go?")),
              MessageAnswer::Ok);
    // With nobody to choose a file, the dialog gives an empty name.
    EXPECT_TRUE(host.AskFileName({}).isEmpty());
    // A queued answer goes before the default, which for these buttons would be Yes.
    host.answers.push_back(MessageAnswer::No);
    EXPECT_EQ(host.ShowMessage(MessageKind::Warning, MessageButtons::YesNo, QStringLiteral("x")),
              MessageAnswer::No);
}

TEST(Skins, OneStyleSheetPerSkinName)
{
    // A wrong count ends the test here, before first() and last() could run on an empty list.
    ASSERT_EQ(SkinNames().size(), 13);
    EXPECT_EQ(SkinNames().first(), QStringLiteral("Snow Leopard"));
    EXPECT_EQ(SkinNames().last(), QStringLiteral("Mercury"));
    QStringList sheets;
    for (int i = 0; i < SkinNames().size(); ++i) {
        const QString sheet = SkinStyleSheet(i);
        EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << i;
        // The list holds the sheets of the earlier skins only, so each pair is compared once and a
        // sheet never with itself.
        EXPECT_FALSE(sheets.contains(sheet)) << i;
        sheets.append(sheet);
    }
    // Valid indexes run from 0 to 12; one beyond them falls back to the first skin.
    EXPECT_EQ(SkinStyleSheet(99), SkinStyleSheet(0));
}
