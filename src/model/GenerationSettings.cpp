/*
 * Reads and writes the fields of GenerationSettings by control name, with text as the exchange
 * form. A static table, built on first use, pairs a name with a kind, a range and a pointer to the
 * field. SetSettingByName looks the name up, parses the text as the kind demands, and stores the
 * result only once parsing has succeeded, so rejected input leaves the settings unchanged.
 * SettingValueText goes the other way and gives text that SetSettingByName accepts. Size and
 * language lists sit here too, because the table takes its drop-down entries from them.
 */
#include "GenerationSettings.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

using S = GenerationSettings;

// Decodes the literals as UTF-8, so entries may hold characters outside Latin-1.
QStringList Items(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

QStringList Names(std::initializer_list<const char*> names)
{
    return Items(names);
}

// Like the builders below, this sets the kind and the type of the field pointer together.
// SetSettingByName picks the std::get type by kind alone, and std::get throws
// std::bad_variant_access when the two disagree, so a row written by hand must keep them matched.
SettingInfo Int(const char* name, int S::*field, int minimum, int maximum)
{
    return {QString::fromLatin1(name), SettingKind::Integer, minimum, maximum, field, {}, {}};
}

// An empty radioGroup makes a plain check box, whose switching touches no other field.
SettingInfo Flag(const char* name, bool S::*field, QStringList radioGroup = {})
{
    return {QString::fromLatin1(name), SettingKind::Flag, 0, 1, field, {}, std::move(radioGroup)};
}

// The stored value is an item's position, so the order of the items is part of the meaning of a
// saved number. Rearranging them changes what existing numbers select.
SettingInfo Choice(const char* name, int S::*field, QStringList items)
{
    // The last valid index: two items, as in KeynessMethodBox, give the range 0..1.
    const int maximum = static_cast<int>(items.size()) - 1;
    return {QString::fromLatin1(name), SettingKind::Choice, 0, maximum, field, std::move(items), {}};
}

// A list whose entries are found at run time (fonts, masks, palettes, codecs): the index is kept
// as given and bounded by its list when used.
SettingInfo OpenChoice(const char* name, int S::*field)
{
    return {QString::fromLatin1(name), SettingKind::Choice, 0, 99999, field, {}, {}};
}

SettingInfo Color(const char* name, PackedColor S::*field)
{
    return {QString::fromLatin1(name), SettingKind::Color, 0, 0xFFFFFF, field, {}, {}};
}

// The range 0..0 is only a filler, as text is stored without looking at it.
SettingInfo Text(const char* name, QString S::*field)
{
    return {QString::fromLatin1(name), SettingKind::Text, 0, 0, field, {}, {}};
}

// Builds one row per setting. SelIndexList is spelled out by hand because it is the only row of
// kind IndexList. A new field needs a row here before it can be reached by name.
std::vector<SettingInfo> BuildTable()
{
    // The groups list all their members, including the one being switched on, so one list can
    // serve the whole group. SetSettingByName skips the member's own name when it clears the
    // others. The names must match the rows below, since siblings are found by name and one that
    // isn't found is passed over silently.
    const QStringList maskGroup = Names({"RBMask1", "RBMask2"});
    const QStringList caseGroup = Names({"RadioBtn1", "RadioBtn2", "RadioBtn3"});
    const QStringList pictureGroup = Names({"RadioBlack", "RadioWhite"});
    const QStringList bendGroup = Names({"RBCirc", "RBWave", "RBPara", "RBCros"});
    const QStringList pathGroup = Names({"RBPath1", "RBPath2", "RBPath3", "RBPath4"});

    return {
        Int("CanvasSizeBar", &S::CanvasSizeBar, 1, 8),
        Choice("CBMetric", &S::CBMetric, Items({"Metric", "ANSI"})),
        Flag("CBRotate", &S::CBRotate),
        OpenChoice("MaskBox", &S::MaskBox),
        Flag("RBMask1", &S::RBMask1, maskGroup),
        Flag("RBMask2", &S::RBMask2, maskGroup),
        Flag("CBAsMask", &S::CBAsMask),
        Flag("CBBlackOutline", &S::CBBlackOutline),
        Int("GrayPointBar", &S::GrayPointBar, 50, 200),
        Int("PenThickBar", &S::PenThickBar, 10, 100),

        Int("AmountBar", &S::AmountBar, 1, 250),
        Flag("IncreaseAmount", &S::IncreaseAmount),
        Choice("FontSizeBox", &S::FontSizeBox, FontSizeItems()),
        Int("FontSizeBar", &S::FontSizeBar, 5, 60),
        Int("SizeRangeBar", &S::SizeRangeBar, 1, 5),
        Choice("SizeEngineBox", &S::SizeEngineBox,
               Items({"Steepest rank", "Steep rank", "Curved rank", "Straight rank", "Steepest freq.",
                      "Steep freq.", "Curved freq.", "Straight freq.", "At random"})),
        Flag("EditBox", &S::EditBox),
        Int("WordCutBar", &S::WordCutBar, 1, 10),

        Int("DensityBar", &S::DensityBar, 10, 100),
        Int("ProbabilityBar", &S::ProbabilityBar, 0, 100),
        Int("WordAngleBar", &S::WordAngleBar, 0, 90),
        Flag("RandomAngleBox", &S::RandomAngleBox),
        Flag("CBRandAngle", &S::CBRandAngle),
        Choice("QualityBox", &S::QualityBox,
               Items({"Automatic", "Good enough (fast)", "Good", "Better", "Best", "Excellent (slow)"})),
        Choice("OptimBox", &S::OptimBox, Items({"None", "Word area only", "Force 100%"})),
        Flag("FillCanvas", &S::FillCanvas),
        Flag("ShrinkToFit", &S::ShrinkToFit),

        OpenChoice("FontsBox", &S::FontsBox),
        Flag("RandomFontBox", &S::RandomFontBox),
        {QStringLiteral("SelIndexList"), SettingKind::IndexList, 0, 99999, &S::SelIndexList, {}, {}},
        Flag("BendBox", &S::BendBox),
        Flag("AliasBtn", &S::AliasBtn),
        Flag("BoldBtn", &S::BoldBtn),
        Flag("ItalicBtn", &S::ItalicBtn),
        Flag("SvgOutlines", &S::SvgOutlines),
        Text("WebLinkPattern", &S::WebLinkPattern),

        Flag("CBDual", &S::CBDual),
        Flag("CustomBox2", &S::CustomBox2),
        Int("CustomBar", &S::CustomBar, 1, 8),
        Flag("CustomBox", &S::CustomBox),
        Text("WordEdit", &S::WordEdit),
        Flag("URLBox", &S::URLBox),
        Text("URL", &S::URL),
        Flag("CBInvertChars", &S::CBInvertChars),
        Flag("RadioBtn1", &S::RadioBtn1, caseGroup),
        Flag("RadioBtn2", &S::RadioBtn2, caseGroup),
        Flag("RadioBtn3", &S::RadioBtn3, caseGroup),
        Flag("CBEx1", &S::CBEx1),
        Flag("CBEx2", &S::CBEx2),
        Flag("CBEx3", &S::CBEx3),
        Flag("CBEx4", &S::CBEx4),
        Text("Except1", &S::Except1),
        Text("Except2", &S::Except2),
        Text("Except3", &S::Except3),
        Text("Except4", &S::Except4),
        Text("Except5", &S::Except5),

        Flag("StopwordBox", &S::StopwordBox),
        Choice("CountLanguage", &S::CountLanguage, CountLanguageItems()),
        Flag("StemBox", &S::StemBox),
        Flag("PhraseBox", &S::PhraseBox),
        Int("PhraseBar", &S::PhraseBar, 10, 1000),
        Flag("SegmentBox", &S::SegmentBox),
        Flag("KeynessBox", &S::KeynessBox),
        Choice("KeynessMethodBox", &S::KeynessMethodBox, Items({"Log-likelihood", "TF-IDF"})),
        Text("ReferenceFile", &S::ReferenceFile),

        Flag("CBEducat", &S::CBEducat),
        Flag("CBUseEduText", &S::CBUseEduText),
        Int("EduAmountBar", &S::EduAmountBar, 25, 250),
        Int("EduFontSizeBar", &S::EduFontSizeBar, 8, 34),
        Int("EduSizeRangeBar", &S::EduSizeRangeBar, 1, 5),
        Int("EduDensitybar", &S::EduDensitybar, 10, 100),
        Int("EduWordAngleBar", &S::EduWordAngleBar, 0, 90),
        OpenChoice("GifColorEduBox", &S::GifColorEduBox),
        Int("BackColorEduBar", &S::BackColorEduBar, 0, 16),
        Color("BackEduPanel", &S::BackEduPanel),

        Flag("ColorBox", &S::ColorBox),
        Flag("SchemeBox", &S::SchemeBox),
        Flag("CBColorFX", &S::CBColorFX),
        Flag("CBLumOnly", &S::CBLumOnly),
        Flag("CBRandColor", &S::CBRandColor),
        Flag("CBNoCols", &S::CBNoCols),
        Flag("ReadableColours", &S::ReadableColours),
        Int("ColorsBar", &S::ColorsBar, 1, 10),
        Int("RandomBar", &S::RandomBar, 0, 40),
        Int("ColorDistanceBar", &S::ColorDistanceBar, 0, 100),
        Color("HSVBox", &S::HSVBox),
        Int("SchemeHSVBox", &S::SchemeHSVBox, 0, 359),
        Int("ColorShiftBar", &S::ColorShiftBar, 20, 90),
        Choice("ColorSchemeBox", &S::ColorSchemeBox,
               Items({"One color", "Compelementary", "Triad", "Tetrad", "Analogic", "Accented analogic"})),
        OpenChoice("GifColorBox", &S::GifColorBox),
        Int("BackColorBar", &S::BackColorBar, 0, 16),
        Color("BackShape", &S::BackShape),
        Color("BackPanel", &S::BackPanel),
        Color("BaseColor", &S::BaseColor),
        Color("FillColor", &S::FillColor),
        Color("Panel11", &S::Panel11),
        Flag("PictureBox", &S::PictureBox),
        Flag("RadioBlack", &S::RadioBlack, pictureGroup),
        Flag("RadioWhite", &S::RadioWhite, pictureGroup),

        Flag("RBCirc", &S::RBCirc, bendGroup),
        Flag("RBWave", &S::RBWave, bendGroup),
        Flag("RBPara", &S::RBPara, bendGroup),
        Flag("RBCros", &S::RBCros, bendGroup),
        Int("BendBar1", &S::BendBar1, -100, 320), // the union of the curves' ranges
        Int("BendBar2", &S::BendBar2, -180, 180),
        Int("BendBar3", &S::BendBar3, -100, 200),

        Flag("CBShuffle", &S::CBShuffle),
        Flag("CBAnimate", &S::CBAnimate),
        Flag("CBTest", &S::CBTest),
        Flag("CB24", &S::CB24),
        Flag("CB25", &S::CB25),
        Flag("CB30", &S::CB30),
        Flag("CBLeadOut", &S::CBLeadOut),
        Flag("CBLeadIn", &S::CBLeadIn),
        Int("InLen", &S::InLen, 0, 5),
        Int("OutLen", &S::OutLen, 0, 5),
        Int("VidExplBar", &S::VidExplBar, 5, 29),
        Choice("VideoTypeBox", &S::VideoTypeBox, Items({"4:3", "16:9", "16:10", "HD"})),
        OpenChoice("VideoSizesBox", &S::VideoSizesBox),
        OpenChoice("CodecBox", &S::CodecBox),
        Flag("CBImplode", &S::CBImplode),
        Flag("CBSyncSize", &S::CBSyncSize),
        Flag("CBVidCol", &S::CBVidCol),
        Flag("CBVidRot", &S::CBVidRot),
        Flag("CBVidSize", &S::CBVidSize),
        Int("CycleEdit", &S::CycleEdit, 1, 6),
        Int("RotVarBar", &S::RotVarBar, 3, 72),
        Int("SizeVarBar", &S::SizeVarBar, 0, 30),
        Flag("RBPath1", &S::RBPath1, pathGroup),
        Flag("RBPath2", &S::RBPath2, pathGroup),
        Flag("RBPath3", &S::RBPath3, pathGroup),
        Flag("RBPath4", &S::RBPath4, pathGroup),
        Int("VidBar", &S::VidBar, 3, 60),

        Int("ZoomBar", &S::ZoomBar, 5, 200),
    };
}

// An optional sign and decimal digits. A number too long for 64 bits gives the nearest 64-bit
// value, so that it is clamped into the control's range like any other number outside it.
bool ParseInteger(const QString& text, long long* value)
{
    // Blanks around the number are allowed, which lets a list such as "3, 5" be parsed part by
    // part.
    const QString t = text.trimmed();
    qsizetype i = 0;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        i = 1;
    // Catches empty text and a lone sign, which would otherwise pass the loop without a digit and
    // count as 0.
    if (i >= t.size())
        return false;
    long long result = 0;
    for (; i < t.size(); ++i) {
        // Only the ASCII digits are accepted, because the subtraction below gives the digit's
        // value for that run of characters alone.
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c - u'0';
        // Tests before multiplying, since signed overflow is undefined. For "9223372036854775808"
        // the last digit is 8, and (max - 8) / 10 is 922337203685477579, less than the
        // 922337203685477580 read so far, so the result becomes the maximum. Further digits keep
        // it there. Negating the maximum also fits in 64 bits.
        if (result > (std::numeric_limits<long long>::max() - digit) / 10)
            result = std::numeric_limits<long long>::max();
        else
            result = result * 10 + digit;
    }
    *value = negative ? -result : result;
    return true;
}

// Accepts four spellings for either state, in any case and with blanks around them. Other text,
// including numbers such as "2", returns false and leaves *value untouched.
bool ParseFlag(const QString& text, bool* value)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("on") || t == QLatin1String("true") ||
        t == QLatin1String("yes")) {
        *value = true;
        return true;
    }
    if (t == QLatin1String("0") || t == QLatin1String("off") || t == QLatin1String("false") ||
        t == QLatin1String("no")) {
        *value = false;
        return true;
    }
    return false;
}

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Takes either "#RRGGBB" or the packed number. The two put the channels in opposite order:
// "#FF0000" is red and packs to 255, while the plain number 16711680 (0xFF0000) is blue.
bool ParseColor(const QString& text, PackedColor* value)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) {
        // Exactly six digits after the sign, so the three-digit short form is rejected.
        if (t.size() != 7)
            return false;
        // The digits are checked one by one because toUInt ignores leading blanks, and "#  1234"
        // has the right length too.
        for (qsizetype i = 1; i < t.size(); ++i)
            if (!IsHexDigit(t[i].unicode()))
                return false;
        // Six hex digits fit in 24 bits, so the conversion can't overflow. "#CE8B29" splits into
        // 206, 139 and 41, the default of HSVBox.
        const uint rgb = t.mid(1).toUInt(nullptr, 16);
        *value = PackRgb(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF));
        return true;
    }
    long long number = 0;
    // A colour outside the 24-bit range is refused rather than clamped, since the nearest number
    // would be an unrelated colour.
    if (!ParseInteger(t, &number) || number < 0 || number > 0xFFFFFF)
        return false;
    *value = static_cast<PackedColor>(number);
    return true;
}

// Takes a 64-bit value so that the limits apply before narrowing to int. 5000000000 for a range of
// 1..250 gives 250, where narrowing first would lose the high bits.
int Clamp(long long value, int minimum, int maximum)
{
    // std::clamp is undefined when the upper bound lies below the lower one. Such a range
    // collapses to its minimum.
    if (maximum < minimum)
        maximum = minimum;
    return static_cast<int>(std::clamp<long long>(value, minimum, maximum));
}

// Gives the parse failures and unknown names one error kind, BadData, so callers tell them apart
// only by the message.
Result<void> Fail(const QString& message)
{
    return Error{ErrorKind::BadData, message};
}

} // namespace

namespace {

// The row's position is what CountLanguage stores, shifted by one for "Automatic". Inserting a row
// in the middle would make saved numbers mean another language, so new rows belong at the end.
struct CountLanguageRow
{
    const char* code;
    const char* name;
};

// clang-format off
constexpr CountLanguageRow kCountLanguages[] = {
    {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}, {"nl", "Nederlands"},
    {"it", "Italiano"}, {"pt", "Português"}, {"sv", "Svenska"}, {"pl", "Polski"}, {"ru", "Русский"},
    {"tr", "Türkçe"}, {"zh", "中文"}, {"ja", "日本語"}, {"ar", "العربية"}, {"ca", "Català"},
    {"da", "Dansk"}, {"el", "Ελληνικά"}, {"eu", "Euskara"}, {"fi", "Suomi"}, {"ga", "Gaeilge"},
    {"hi", "हिन्दी"}, {"hu", "Magyar"}, {"hy", "Հայերեն"}, {"id", "Bahasa Indonesia"}, {"ko", "한국어"},
    {"lt", "Lietuvių"}, {"no", "Norsk"}, {"ro", "Română"}, {"th", "ไทย"}, {"uk", "Українська"},
};
// clang-format on

} // namespace

// Built once from kCountLanguages, so the list and the codes can't drift apart. Entry 0 is
// "Automatic" and row n of the table becomes entry n + 1.
const QStringList& CountLanguageItems()
{
    static const QStringList items = [] {
        QStringList list{QStringLiteral("Automatic")};
        for (const CountLanguageRow& row : kCountLanguages)
            list.append(QString::fromUtf8(row.name));
        return list;
    }();
    return items;
}

// Undoes the shift made by "Automatic": item 1 is row 0, "en", and item 30 is the last row, "uk".
// Item 0, negative items and items past the end give an empty string.
QString CountLanguageCode(int item)
{
    constexpr int count = static_cast<int>(std::size(kCountLanguages));
    if (item < 1 || item > count)
        return {};
    return QString::fromLatin1(kCountLanguages[item - 1].code);
}

// Sizes in points, in ascending order. FontSizeBox holds an index into this list, so its default
// of 14 depends on "56" being the fifteenth entry. The steps are uneven, so a size can't be
// computed from its index.
const QStringList& FontSizeItems()
{
    static const QStringList items =
        Items({"12",  "14",  "16",  "18",  "20",  "22",  "24",  "26",  "28",  "30",  "32",  "36",  "40",
               "48",  "56",  "64",  "72",  "80",  "96",  "104", "112", "128", "144", "156", "164", "172",
               "184", "192", "200", "208", "216", "224", "232", "244", "256", "270", "284", "300", "320",
               "336", "356", "370", "386", "400", "420", "436", "450", "475", "495", "520", "545", "570",
               "600", "625", "660", "690", "725", "760", "800", "840", "880", "925", "970", "1000"});
    return items;
}

int GenerationSettings::FontSizeBoxValue() const
{
    const auto& items = FontSizeItems();
    // The field is public and may hold any int, so the index is bounded here before the list is
    // read. A negative index gives 12 and one past the end gives 1000.
    const int index = std::clamp(FontSizeBox, 0, static_cast<int>(items.size()) - 1);
    return items[index].toInt();
}

// The static makes the table on the first call and keeps it unchanged until the program ends, so
// pointers from FindSetting stay valid. Building on demand also avoids relying on the order in
// which static objects start up.
const std::vector<SettingInfo>& SettingsTable()
{
    static const std::vector<SettingInfo> table = BuildTable();
    return table;
}

// Tries the whole table for an exact match before ignoring case, so an exact name wins wherever
// its row stands. The returned pointer belongs to the table and must not be deleted.
const SettingInfo* FindSetting(const QString& name)
{
    const auto& table = SettingsTable();
    for (const auto& info : table)
        if (info.name == name)
            return &info;
    for (const auto& info : table)
        if (info.name.compare(name, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

// Replaces the table's fixed maximum for the four bars whose range follows the loaded text or
// palette. The lower bounds used here keep the maximum from falling below the row's minimum, even
// when the field holds 0: EduAmountBar, for instance, still has the range 25..25.
int SettingMaximum(const GenerationSettings& settings, const SettingInfo& info)
{
    if (info.name == QLatin1String("AmountBar"))
        return std::max(1, settings.AmountBarMax);
    if (info.name == QLatin1String("EduAmountBar"))
        return std::max(25, settings.EduAmountBarMax);
    if (info.name == QLatin1String("BackColorBar") || info.name == QLatin1String("BackColorEduBar"))
        return std::max(2, settings.BackColorBarMax);
    return info.maximum;
}

// Each case parses into a local and writes the field last, returning early on a failure. Because
// the maximum for some bars is read from settings itself, the AmountBarMax, EduAmountBarMax and
// BackColorBarMax fields must be up to date before those bars are set, or the value is clamped to
// the old range.
Result<void> SetSettingByName(GenerationSettings& settings, const QString& name, const QString& value)
{
    const SettingInfo* info = FindSetting(name);
    if (!info)
        return Fail(QStringLiteral("unknown setting \"%1\"").arg(name));

    switch (info->kind) {
    case SettingKind::Integer: {
        long long number = 0;
        if (!ParseInteger(value, &number))
            return Fail(QStringLiteral("%1 needs a whole number, not \"%2\"").arg(info->name, value));
        // Out-of-range numbers are accepted and pulled to the nearest limit: "400" for AmountBar
        // with AmountBarMax at 250 stores 250.
        settings.*std::get<int S::*>(info->field) =
            Clamp(number, info->minimum, SettingMaximum(settings, *info));
        return {};
    }
    case SettingKind::Flag: {
        bool on = false;
        if (!ParseFlag(value, &on))
            return Fail(QStringLiteral("%1 needs 1 or 0 (on or off), not \"%2\"").arg(info->name, value));
        settings.*std::get<bool S::*>(info->field) = on;
        // Only switching on affects the group: setting RadioBtn3 to 1 clears RadioBtn1 and
        // RadioBtn2. Switching a radio box off leaves its siblings as they are, so a group can end
        // up with none chosen.
        if (on) {
            for (const auto& other : info->radioGroup) {
                if (other == info->name)
                    continue;
                if (const SettingInfo* sibling = FindSetting(other))
                    settings.*std::get<bool S::*>(sibling->field) = false;
            }
        }
        return {};
    }
    case SettingKind::Choice: {
        int& target = settings.*std::get<int S::*>(info->field);
        // Handled before the general case because here a number means points, not an index. "14"
        // selects the entry "14" at index 1, not the entry at index 14.
        if (info->name == QLatin1String("FontSizeBox")) {
            long long points = 0;
            if (!ParseInteger(value, &points))
                return Fail(QStringLiteral("FontSizeBox needs a size in points, not \"%1\"").arg(value));
            // Far beyond the list the nearest entry is its first or last one.
            points = std::clamp(points, -1000000LL, 1000000LL);
            // The strict comparison keeps the earlier entry on a tie, so the smaller size wins: 34
            // is 2 away from both 32 and 36 and selects 32, index 10. The clamp above also keeps
            // the subtraction from overflowing for huge input.
            const auto& items = FontSizeItems();
            int best = 0;
            long long bestDistance = std::numeric_limits<long long>::max();
            for (int i = 0; i < items.size(); ++i) {
                const long long distance = std::llabs(items[i].toLongLong() - points);
                if (distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            target = best;
            return {};
        }
        // Item text is tried before a number, ignoring case and outer blanks, so "triad" and "2"
        // both give ColorSchemeBox the value 2. Lists filled at run time have no items here and go
        // straight to the number.
        for (int i = 0; i < info->items.size(); ++i) {
            if (info->items[i].compare(value.trimmed(), Qt::CaseInsensitive) == 0) {
                target = i;
                return {};
            }
        }
        long long index = 0;
        if (!ParseInteger(value, &index)) {
            // The hint lists the accepted names only where the table knows them.
            QString message = QStringLiteral("%1 needs an item number").arg(info->name);
            if (!info->items.isEmpty())
                message += QStringLiteral(" or one of: ") + info->items.join(QStringLiteral(", "));
            return Fail(message + QStringLiteral("; \"%1\" is neither").arg(value));
        }
        // For run-time lists this bounds the index to 0..99999 only. Code that uses it must still
        // check it against the real list, as FontState::FontName does.
        target = Clamp(index, info->minimum, info->maximum);
        return {};
    }
    case SettingKind::Color: {
        PackedColor color = 0;
        if (!ParseColor(value, &color))
            return Fail(QStringLiteral("%1 needs a colour as #RRGGBB or as red + 256 * green + 65536 * blue, "
                                       "not \"%2\"")
                            .arg(info->name, value));
        settings.*std::get<PackedColor S::*>(info->field) = color;
        return {};
    }
    // Stored exactly as given, with outer blanks kept and empty text allowed.
    case SettingKind::Text:
        settings.*std::get<QString S::*>(info->field) = value;
        return {};
    // The new list replaces the old one whole, and only after all parts have parsed. Empty parts
    // are skipped, so "3,,5" gives 3 and 5, and an empty value clears the selection. Order and
    // duplicates are kept.
    case SettingKind::IndexList: {
        QList<int> list;
        const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const auto& part : parts) {
            long long index = 0;
            // A negative number fails the whole value, unlike the Integer case, where it would be
            // clamped. Numbers above the maximum are still clamped.
            if (!ParseInteger(part, &index) || index < 0)
                return Fail(QStringLiteral("%1 needs font numbers separated by commas, not \"%2\"")
                                .arg(info->name, value));
            list.append(Clamp(index, 0, info->maximum));
        }
        settings.*std::get<QList<int> S::*>(info->field) = list;
        return {};
    }
    }
    // Reached only if a row's kind is none of the enumerators handled above.
    return Fail(QStringLiteral("unknown setting \"%1\"").arg(name));
}

// Flags become "1" or "0" and colours a decimal packed number, both of which the parsers above
// read back. The row must come from the table, since its kind decides which type is taken from the
// field pointer.
QString SettingValueText(const GenerationSettings& settings, const SettingInfo& info)
{
    switch (info.kind) {
    case SettingKind::Integer:
        return QString::number(settings.*std::get<int S::*>(info.field));
    case SettingKind::Choice:
        // Written in points because SetSettingByName reads points: index 14 is saved as "56".
        // Saving "14" would select the 14-point entry on reading.
        if (info.name == QLatin1String("FontSizeBox"))
            return QString::number(settings.FontSizeBoxValue());
        // Other drop-down lists are saved by index, which stays the same whatever the entries are
        // called.
        return QString::number(settings.*std::get<int S::*>(info.field));
    case SettingKind::Flag:
        return (settings.*std::get<bool S::*>(info.field)) ? QStringLiteral("1") : QStringLiteral("0");
    case SettingKind::Color:
        return QString::number(settings.*std::get<PackedColor S::*>(info.field));
    case SettingKind::Text:
        return settings.*std::get<QString S::*>(info.field);
    // Joined with commas, the separator that SetSettingByName splits on. An empty list gives empty
    // text, which reads back as an empty list.
    case SettingKind::IndexList: {
        QStringList parts;
        for (int index : settings.*std::get<QList<int> S::*>(info.field))
            parts.append(QString::number(index));
        return parts.join(QLatin1Char(','));
    }
    }
    return {};
}
