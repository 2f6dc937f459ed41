/*
 * Checks how settings are looked up, written and read by name. FindSetting gives the table entry
 * for a name, SetSettingByName parses a text into the settings object, and SettingValueText turns
 * the stored field back into text, so most checks are a write followed by a read. One test walks
 * the whole table, which makes a new entry part of the round trip without a line added here. The
 * others pin defaults, clamping, the accepted spellings and the refusals. The tests share no
 * settings object, so their order does not matter.
 */
#include "model/GenerationSettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A name missing from the table gives "<unknown>", so a mistyped name in a case fails the
// comparison instead of dereferencing null.
QString Text(const GenerationSettings& settings, const char* name)
{
    const SettingInfo* info = FindSetting(QString::fromLatin1(name));
    return info ? SettingValueText(settings, *info) : QStringLiteral("<unknown>");
}

// A value different from the default for each kind of setting, in the form SetSettingByName reads.
QString OtherValue(const GenerationSettings& settings, const SettingInfo& info)
{
    switch (info.kind) {
    case SettingKind::Integer: {
        const int current = settings.*std::get<int GenerationSettings::*>(info.field);
        // The maximum is asked for with the settings because it can depend on them, as AmountBar's
        // does on AmountBarMax. Either end of the range passes through clamping unaltered:
        // DensityBar has default 50 and maximum 100, so "100" is returned.
        const int maximum = SettingMaximum(settings, info);
        return QString::number(current == maximum ? info.minimum : maximum);
    }
    case SettingKind::Flag:
        return SettingValueText(settings, info) == QLatin1String("1") ? QStringLiteral("0")
                                                                      : QStringLiteral("1");
    case SettingKind::Choice:
        // The field holds an index, but the text form is in points. The value must be an exact
        // entry of the size list, since any other would read back as its nearest entry and fail
        // the comparison.
        if (info.name == QLatin1String("FontSizeBox"))
            return QStringLiteral("104");
        if (info.items.isEmpty())
            return QStringLiteral("7");
        // Takes the last index, or 0 if the default is already the last. QualityBox with default 4
        // and last index 5 gives "5".
        return QString::number(info.items.size() - 1 ==
                                       settings.*std::get<int GenerationSettings::*>(info.field)
                                   ? 0
                                   : info.items.size() - 1);
    case SettingKind::Color:
        // Written as a decimal number because that is how a colour reads back; the #RRGGBB form is
        // accepted too, but would not compare equal.
        return QString::number(PackRgb(1, 128, 255));
    case SettingKind::Text:
        // The outer spaces, the comma, the equals sign and the characters outside Latin-1 would
        // each show up a setter that trims, splits or narrows the text.
        return QString::fromUtf8("  Grüße, 文字 = ok  ");
    case SettingKind::IndexList:
        // Unsorted, so that a setter that sorts the list is noticed, and without spaces, because
        // "3, 1,4" reads back as "3,1,4".
        return QStringLiteral("3,1,4");
    }
    return {};
}

// Takes each table entry through three writes: its default text, a different value, and the text
// read back from that value into fresh settings. A failed ASSERT ends the whole walk, so the
// entries after it go unchecked in that run.
TEST(GenerationSettings, EveryEntryReadsBackAsWritten)
{
    const GenerationSettings defaults;
    std::set<QString> names;
    for (const SettingInfo& info : SettingsTable()) {
        SCOPED_TRACE(info.name.toStdString());
        // Compared in lower case because lookup ignores case: two names differing only in case
        // would compete for the same lookup.
        EXPECT_TRUE(names.insert(info.name.toLower()).second) << "the name appears twice";
        // Compares addresses, so the lookup must return this very entry of the table and not a
        // copy or another entry of the same name.
        ASSERT_EQ(FindSetting(info.name), &info);

        // The default value...
        GenerationSettings settings;
        // Read from the untouched defaults. The object written to is new for each entry, so a
        // radio box that clears its group cannot disturb the entries after it.
        const QString defaultText = SettingValueText(defaults, info);
        Result<void> result = SetSettingByName(settings, info.name, defaultText);
        ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
        EXPECT_EQ(SettingValueText(settings, info), defaultText);

        // ...and another one, which must really change the setting.
        const QString other = OtherValue(defaults, info);
        result = SetSettingByName(settings, info.name, other);
        ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
        const QString otherText = SettingValueText(settings, info);
        EXPECT_EQ(otherText, other);
        // Needed beside the comparison above: if OtherValue returned the default, a setter that
        // did nothing would pass that one.
        EXPECT_NE(otherText, defaultText);

        // Starts from defaults again, so the value found can only come from the text just written.
        GenerationSettings copy;
        ASSERT_TRUE(SetSettingByName(copy, info.name, otherText).Ok());
        EXPECT_EQ(SettingValueText(copy, info), otherText);
    }
}

TEST(GenerationSettings, DefaultsOfTheMainControls)
{
    const GenerationSettings s;
    struct DefaultCase
    {
        const char* name;
        const char* text; // as SettingValueText gives it
        const char* item; // the drop-down entry shown, if any
    };
    // FontSizeBox has no item here because its text is in points and not an index; its entry is
    // checked after the loop.
    const DefaultCase cases[] = {
        {"AmountBar", "50", nullptr},
        {"WordCutBar", "3", nullptr},
        {"DensityBar", "50", nullptr},
        {"CanvasSizeBar", "1", nullptr},
        {"CBMetric", "0", "Metric"},
        {"QualityBox", "4", "Best"},
        {"OptimBox", "1", "Word area only"},
        {"FontSizeBox", "56", nullptr},
        {"SizeEngineBox", "5", "Steep freq."},
        {"ColorSchemeBox", "2", "Triad"},
        {"RBMask1", "1", nullptr},
        {"RadioBtn2", "1", nullptr},
        {"AliasBtn", "1", nullptr},
        {"CBDual", "0", nullptr},
        {"CustomBar", "2", nullptr},
        {"Except4", ": ; \" , . '", nullptr},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingInfo* info = FindSetting(QString::fromLatin1(c.name));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(SettingValueText(s, *info), QString::fromLatin1(c.text));
        if (c.item) {
            // std::get throws if the field is not an int member, so an item may be given only for
            // settings stored as an index. QualityBox holds 4, and entry 4 of its list is "Best".
            const int index = s.*std::get<int GenerationSettings::*>(info->field);
            ASSERT_LT(index, info->items.size());
            EXPECT_EQ(info->items[index], QString::fromLatin1(c.item));
        }
    }
    EXPECT_EQ(s.FontSizeBoxValue(), 56);
    // The field is an index into the size list and FontSizeBoxValue gives the points behind it;
    // both ways must lead to 56.
    EXPECT_EQ(FontSizeItems()[s.FontSizeBox], QStringLiteral("56"));
    // With 64 entries the last index is 63, which FontSizeBoxSelectsTheItemIndex expects for an
    // oversized value.
    EXPECT_EQ(FontSizeItems().size(), 64);
    EXPECT_EQ(FontSizeItems().first(), QStringLiteral("12"));
    EXPECT_EQ(FontSizeItems().last(), QStringLiteral("1000"));
}

// ---- Setting by name

struct SetCase
{
    const char* name;
    const char* value;
    // May differ from the name written, which is how the radio cases see the effect on the rest of
    // the group. Null in the refusal cases, which read the written name itself.
    const char* check;    // the setting to read afterwards
    const char* expected; // its value text
};

TEST(SetSettingByName, AcceptsAndNormalisesValues)
{
    // Digits too long for an int still clamp to the nearer end instead of being refused. Several
    // cases start from a default that the write must change: RadioBtn2 is on until RadioBtn3 is
    // switched on, and AliasBtn is on before "off".
    const SetCase cases[] = {
        // Numbers outside the range are clamped into it.
        {"DensityBar", "5", "DensityBar", "10"},
        {"DensityBar", "500", "DensityBar", "100"},
        {"DensityBar", " 77 ", "DensityBar", "77"},
        {"DensityBar", "+60", "DensityBar", "60"},
        {"DensityBar", "99999999999999999999999", "DensityBar", "100"},
        {"DensityBar", "-99999999999999999999999", "DensityBar", "10"},
        {"BendBar2", "-999", "BendBar2", "-180"},
        {"BendBar2", "180", "BendBar2", "180"},
        {"WordCutBar", "0", "WordCutBar", "1"},
        {"WordCutBar", "11", "WordCutBar", "10"},
        {"AmountBar", "251", "AmountBar", "250"},
        {"AmountBar", "0", "AmountBar", "1"},
        // Names match ignoring case.
        {"densitybar", "33", "DensityBar", "33"},
        // Flags.
        {"CBRotate", "1", "CBRotate", "1"},
        {"CBRotate", "on", "CBRotate", "1"},
        {"CBRotate", "TRUE", "CBRotate", "1"},
        {"AliasBtn", "0", "AliasBtn", "0"},
        {"AliasBtn", "off", "AliasBtn", "0"},
        {"AliasBtn", "False", "AliasBtn", "0"},
        // A radio box switched on switches the rest of its group off.
        {"RadioBtn3", "1", "RadioBtn1", "0"},
        {"RadioBtn3", "1", "RadioBtn2", "0"},
        {"RadioBtn3", "1", "RadioBtn3", "1"},
        {"RBMask2", "1", "RBMask1", "0"},
        {"RBMask2", "1", "RBMask2", "1"},
        {"RBWave", "1", "RBCirc", "0"},
        {"RBPath3", "1", "RBPath1", "0"},
        {"RadioWhite", "1", "RadioBlack", "0"},
        // Switched off, a radio box leaves the others alone.
        {"RadioBtn1", "0", "RadioBtn2", "1"},
        // Drop-down lists take an item's text or its index.
        {"QualityBox", "Good", "QualityBox", "2"},
        {"QualityBox", "good", "QualityBox", "2"},
        {"QualityBox", "Excellent (slow)", "QualityBox", "5"},
        {"QualityBox", "0", "QualityBox", "0"},
        {"QualityBox", "9", "QualityBox", "5"},
        {"QualityBox", "-3", "QualityBox", "0"},
        {"SizeEngineBox", "At random", "SizeEngineBox", "8"},
        {"ColorSchemeBox", "Tetrad", "ColorSchemeBox", "3"},
        {"CBMetric", "ANSI", "CBMetric", "1"},
        {"OptimBox", "Force 100%", "OptimBox", "2"},
        // FontSizeBox takes points and picks the nearest entry.
        {"FontSizeBox", "56", "FontSizeBox", "56"},
        {"FontSizeBox", "57", "FontSizeBox", "56"},
        {"FontSizeBox", "63", "FontSizeBox", "64"},
        {"FontSizeBox", "13", "FontSizeBox", "12"},
        {"FontSizeBox", "1", "FontSizeBox", "12"},
        {"FontSizeBox", "-40", "FontSizeBox", "12"},
        {"FontSizeBox", "5000", "FontSizeBox", "1000"},
        {"FontSizeBox", "-99999999999999999999", "FontSizeBox", "12"},
        {"FontSizeBox", "99999999999999999999", "FontSizeBox", "1000"},
        // Colours: #RRGGBB becomes red + 256 * green + 65536 * blue; a number is taken as it is.
        {"BaseColor", "#102030", "BaseColor", "3153936"},
        {"BaseColor", "#ff0000", "BaseColor", "255"},
        {"BaseColor", "#00FF00", "BaseColor", "65280"},
        {"BaseColor", "#0000ff", "BaseColor", "16711680"},
        {"BaseColor", "16777215", "BaseColor", "16777215"},
        // Texts are kept exactly.
        {"WordEdit", "  two words  ", "WordEdit", "  two words  "},
        {"Except5", "", "Except5", ""},
        // Font selections.
        {"SelIndexList", "3, 1,4", "SelIndexList", "3,1,4"},
        {"SelIndexList", "", "SelIndexList", ""},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "=" << c.value);
        // New settings for each case, so no case builds on the one before.
        GenerationSettings s;
        const Result<void> result =
            SetSettingByName(s, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        ASSERT_TRUE(result.Ok()) << result.Text().toStdString();
        EXPECT_EQ(Text(s, c.check), QString::fromUtf8(c.expected));
    }
}

// The table cases see only points, so the stored index is checked here: 5000 goes to the last
// entry, 1000 at index 63, and 57 to its nearest, 56 at index 14.
TEST(SetSettingByName, FontSizeBoxSelectsTheItemIndex)
{
    GenerationSettings s;
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("FontSizeBox"), QStringLiteral("5000")).Ok());
    EXPECT_EQ(s.FontSizeBox, 63);
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("FontSizeBox"), QStringLiteral("57")).Ok());
    EXPECT_EQ(s.FontSizeBox, 14);
}

// AmountBar's upper limit comes from AmountBarMax in the settings object itself, so the limit has
// to be set before the amount: with 40, a request for 100 becomes 40.
TEST(SetSettingByName, AmountBarFollowsTheLoadedText)
{
    GenerationSettings s;
    s.AmountBarMax = 40;
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("AmountBar"), QStringLiteral("100")).Ok());
    EXPECT_EQ(s.AmountBar, 40);

    s.AmountBarMax = 4000; // "Override amount" with 40 distinct words
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("AmountBar"), QStringLiteral("3000")).Ok());
    EXPECT_EQ(s.AmountBar, 3000);

    // A maximum of 0 lies below the minimum of 1; the minimum wins, so 9 becomes 1.
    s.AmountBarMax = 0;
    ASSERT_TRUE(SetSettingByName(s, QStringLiteral("AmountBar"), QStringLiteral("9")).Ok());
    EXPECT_EQ(s.AmountBar, 1);
}

TEST(SetSettingByName, RefusesWithAReasonAndChangesNothing)
{
    // Colours are refused when out of range, not clamped as numbers are: 16777216 is one above the
    // largest. "# 12345" and "#+12345" have six characters after the sign, so a length check alone
    // would let them through to a number parser that may accept a space or a plus.
    const SetCase cases[] = {
        {"NoSuchThing", "1", nullptr, nullptr},      {"", "1", nullptr, nullptr},
        {"DensityBar", "abc", nullptr, nullptr},     {"DensityBar", "", nullptr, nullptr},
        {"DensityBar", "12abc", nullptr, nullptr},   {"DensityBar", "1.5", nullptr, nullptr},
        {"DensityBar", "-", nullptr, nullptr},       {"DensityBar", "0x20", nullptr, nullptr},
        {"CBRotate", "maybe", nullptr, nullptr},     {"CBRotate", "2", nullptr, nullptr},
        {"CBRotate", "", nullptr, nullptr},          {"QualityBox", "Superb", nullptr, nullptr},
        {"FontSizeBox", "big", nullptr, nullptr},    {"BaseColor", "#12345", nullptr, nullptr},
        {"BaseColor", "#1234567", nullptr, nullptr}, {"BaseColor", "#GG0000", nullptr, nullptr},
        {"BaseColor", "# 12345", nullptr, nullptr},  {"BaseColor", "#+12345", nullptr, nullptr},
        {"BaseColor", "16777216", nullptr, nullptr}, {"BaseColor", "-1", nullptr, nullptr},
        {"BaseColor", "red", nullptr, nullptr},      {"SelIndexList", "1,x", nullptr, nullptr},
        {"SelIndexList", "-1", nullptr, nullptr},
    };
    const GenerationSettings defaults;
    for (const SetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "=" << c.value);
        GenerationSettings s;
        const Result<void> result =
            SetSettingByName(s, QString::fromUtf8(c.name), QString::fromUtf8(c.value));
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.Text().isEmpty());
        // A known name must appear in the message as the table spells it, and its value must still
        // be the default. A name without an entry has no value to compare, so only the word
        // "unknown" is looked for.
        if (const SettingInfo* info = FindSetting(QString::fromUtf8(c.name))) {
            EXPECT_TRUE(result.Text().contains(info->name)) << result.Text().toStdString();
            EXPECT_EQ(SettingValueText(s, *info), SettingValueText(defaults, *info));
        } else {
            EXPECT_TRUE(result.Text().contains(QStringLiteral("unknown"))) << result.Text().toStdString();
        }
    }
}

} // namespace
