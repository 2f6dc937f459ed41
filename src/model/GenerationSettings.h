#pragma once
// Every value a run reads, one field per control of the main window, named after the control and
// holding the control's default. The desktop program binds each widget to its field; the command
// line and project files set fields by the control's name.

#include "base/Result.h"
#include "base/Colors.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

// The entries of "Placement optimizations" (OptimBox), as the setting stores them.
namespace Optimisation {
inline constexpr int None = 0;         // one attempt a word
inline constexpr int WordAreaOnly = 1; // a second attempt a quarter turn off; the words in order of area
inline constexpr int Force100 = 2;     // passes with smaller words until every word is placed
} // namespace Optimisation

// The entries of the size curve (SizeEngineBox): four curves over the words' ranks, the same four
// names over their counts, and sizes at random.
namespace SizeMethod {
inline constexpr int SteepestRank = 0;
inline constexpr int SteepRank = 1;
inline constexpr int CurvedRank = 2;
inline constexpr int StraightRank = 3;
inline constexpr int SteepestFreq = 4;
inline constexpr int SteepFreq = 5;
inline constexpr int CurvedFreq = 6;
inline constexpr int StraightFreq = 7;
inline constexpr int AtRandom = 8;
} // namespace SizeMethod

struct GenerationSettings
{
    // Canvas and shape
    int CanvasSizeBar = 1; // paper size step 1..8
    int CBMetric = 0;      // 0 "Metric", 1 "ANSI"
    bool CBRotate = false;
    int MaskBox = 0; // 0 no mask, then the mask files, last the drawn mask
    bool RBMask1 = true;
    bool RBMask2 = false;
    bool CBAsMask = false;
    bool CBBlackOutline = false;
    int GrayPointBar = 160; // 50..200
    int PenThickBar = 50;   // 10..100

    // Words and sizes
    int AmountBar = 50;          // 1..AmountBarMax
    bool IncreaseAmount = false; // "Override amount"
    int FontSizeBox = 14;        // item index into FontSizeItems(); 14 shows "56"
    int FontSizeBar = 10;        // 5..60, factor = position / 20
    int SizeRangeBar = 3;        // 1..5
    int SizeEngineBox = SizeMethod::SteepFreq;
    bool EditBox = false; // " Use edited values"
    int WordCutBar = 3;   // minimum word length 1..10

    // Placement
    int DensityBar = 50;     // 10..100
    int ProbabilityBar = 50; // 0..100
    int WordAngleBar = 0;    // 0..90
    bool RandomAngleBox = false;
    bool CBRandAngle = false; // " Don't randomize word orientation"
    int QualityBox = 4;       // "Best"
    int OptimBox = 1;         // "Word area only"
    bool FillCanvas = false;  // the spiral reaches the corners; "Force 100%" scales by area
    bool ShrinkToFit = false; // a word without room is tried again a step smaller

    // Fonts and style
    int FontsBox = 0;
    bool RandomFontBox = false;
    QList<int> SelIndexList; // font selections
    bool BendBox = false;
    bool AliasBtn = true;
    bool BoldBtn = false;
    bool ItalicBtn = false;
    bool SvgOutlines = false; // the SVG's words as outlines instead of text in the fonts it carries
    QString WebLinkPattern;   // the web page's link for a word, {word} standing for it; empty: none

    // Sources and text
    bool CBDual = false;     // " Apply multiple sources"
    bool CustomBox2 = false; // personal colours
    int CustomBar = 2;       // 1..8
    bool CustomBox = false;  // " Use custom"
    QString WordEdit = QStringLiteral("Custom word");
    bool URLBox = false;
    QString URL = QStringLiteral("https://en.wikipedia.org/wiki/Tag_cloud");
    bool CBInvertChars = false;
    bool RadioBtn1 = false; // " All capitals"
    bool RadioBtn2 = true;  // " No change"
    bool RadioBtn3 = false; // " All Lowercase"
    bool CBEx1 = false;
    bool CBEx2 = false;
    bool CBEx3 = false;
    bool CBEx4 = false;
    QString Except1 = QStringLiteral("@ # $ % & ! ?");
    QString Except2 = QStringLiteral("* _ - + = ^ < >");
    QString Except3 = QStringLiteral("( ) { [ } ] | \\ /");
    QString Except4 = QStringLiteral(": ; \" , . '");
    QString Except5;

    // Counting that knows the language: our own settings, all off by default, so that a count
    // without them is the count of every stored project and frequency file.
    bool StopwordBox = false; // " Leave out common words"
    int CountLanguage = 0;    // 0 "Automatic" (detected from the text), then CountLanguageItems()
    bool StemBox = false;     // " Merge word forms"
    bool PhraseBox = false;   // " Keep phrases"
    int PhraseBar = 50;       // the log-likelihood a pair of words needs to count as a phrase
    bool SegmentBox = false;  // " Cut Chinese, Japanese, Thai … into words"
    bool KeynessBox = false;  // " Weigh against a reference"
    int KeynessMethodBox = 0; // 0 "Log-likelihood", 1 "TF-IDF"
    QString ReferenceFile;    // a text, a frequency file, or (TF-IDF) a folder of texts

    // Educational mode
    bool CBEducat = false;
    bool CBUseEduText = false;
    int EduAmountBar = 80;   // 25..EduAmountBarMax
    int EduFontSizeBar = 15; // 8..34
    int EduSizeRangeBar = 4; // 1..5
    int EduDensitybar = 55;  // 10..100
    int EduWordAngleBar = 0; // 0..90
    int GifColorEduBox = 0;
    int BackColorEduBar = 0; // 0..16
    PackedColor BackEduPanel = PackRgb(255, 255, 255);

    // Colour
    bool ColorBox = false;  // " Use this color variation"
    bool SchemeBox = false; // " Use this color scheme"
    bool CBColorFX = false; // " Use color effect"
    bool CBLumOnly = false;
    bool CBRandColor = false; // " Don't randomize 'Palette' colors"
    bool CBNoCols = false;
    bool ReadableColours = false;               // every word keeps a contrast of 3:1 against the background
    int ColorsBar = 3;                          // 1..10
    int RandomBar = 4;                          // 0..40
    int ColorDistanceBar = 10;                  // 0..100
    PackedColor HSVBox = PackRgb(206, 139, 41); // hue 35, saturation 80, value 80 as the picker converts
    int SchemeHSVBox = 80;                      // hue 0..359
    int ColorShiftBar = 30;                     // 20..90
    int ColorSchemeBox = 2;                     // "Triad"
    int GifColorBox = 0;                        // palette list index
    int BackColorBar = 0;                       // 0..16
    PackedColor BackShape = PackRgb(255, 255, 255);
    PackedColor BackPanel = PackRgb(240, 240, 240); // the background slider at 0: the button-face colour
    PackedColor BaseColor = PackRgb(255, 0, 0);
    PackedColor FillColor = 0;                    // the colour effect's fill colour
    PackedColor Panel11 = PackRgb(255, 255, 255); // the colour effect's background
    bool PictureBox = false;                      // " Use colors from picture"
    bool RadioBlack = true;
    bool RadioWhite = false;

    // Bending
    bool RBCirc = true;
    bool RBWave = false;
    bool RBPara = false;
    bool RBCros = false;
    int BendBar1 = 110;  // 30..300 at first; the curve sets the range (SelectBendType)
    int BendBar2 = -180; // -180..180
    int BendBar3 = 100;  // 50..200 at first; the curve sets the range

    // Video
    bool CBShuffle = false; // " Activate Video"
    bool CBAnimate = false;
    bool CBTest = false;
    bool CB24 = true;
    bool CB25 = false;
    bool CB30 = false;
    bool CBLeadOut = true;
    bool CBLeadIn = true;
    int InLen = 0;          // 0..5
    int OutLen = 0;         // 0..5
    int VidExplBar = 14;    // 5..29
    int VideoTypeBox = 1;   // "16:9"
    int VideoSizesBox = 17; // "1600 x 900", the entry the family selects
    int CodecBox = 0;
    bool CBImplode = true;
    bool CBSyncSize = true;
    bool CBVidCol = false;
    bool CBVidRot = false;
    bool CBVidSize = false;
    int CycleEdit = 2;  // 1..6
    int RotVarBar = 9;  // 3..72
    int SizeVarBar = 2; // 0..30
    bool RBPath1 = true;
    bool RBPath2 = false;
    bool RBPath3 = false;
    bool RBPath4 = false;
    int VidBar = 5; // length in seconds 3..60

    // Viewer
    int ZoomBar = 20; // 5..200

    // Ranges that change with the loaded text (not controls of their own).
    int AmountBarMax = 250;
    int EduAmountBarMax = 250;
    int BackColorBarMax = 16; // N + 2 of the palette in use

    // The number that FontSizeBox shows: the base size S in points.
    [[nodiscard]] int FontSizeBoxValue() const;
};

[[nodiscard]] const QStringList& FontSizeItems();
// The entries of CountLanguage: "Automatic", then every language counting knows, by its own name;
// CountLanguageCode gives an entry's ISO 639-1 code ("" for "Automatic" and beyond the list).
[[nodiscard]] const QStringList& CountLanguageItems();
[[nodiscard]] QString CountLanguageCode(int item);

enum class SettingKind
{
    Integer, // a scroll bar or spin edit
    Flag,    // a check box, radio box or checked menu item
    Choice,  // a drop-down list: the item index
    Color,   // red + 256 * green + 65536 * blue
    Text,    // an edit
    IndexList,
};

struct SettingInfo
{
    QString name;
    SettingKind kind;
    int minimum = 0;
    int maximum = 0;
    std::variant<int GenerationSettings::*, bool GenerationSettings::*, QString GenerationSettings::*,
                 PackedColor GenerationSettings::*, QList<int> GenerationSettings::*>
        field;
    QStringList items;      // the entries of a drop-down list with fixed entries
    QStringList radioGroup; // the other radio boxes of its group
};

// Every setting, in the order of the controls above.
[[nodiscard]] const std::vector<SettingInfo>& SettingsTable();
// Finds a setting by its control's name (exact, else ignoring case); nullptr when unknown.
[[nodiscard]] const SettingInfo* FindSetting(const QString& name);

// Sets a setting from text. Numbers outside the control's range are clamped into it; a radio box
// switched on switches the others of its group off. A drop-down list takes its item index or the
// text of an item; FontSizeBox takes a size in points and selects the nearest entry. A name that
// names no setting, or a value it cannot take, is BadData, with the reason.
Result<void> SetSettingByName(GenerationSettings& settings, const QString& name, const QString& value);
// The value as text, in the form SetSettingByName reads.
[[nodiscard]] QString SettingValueText(const GenerationSettings& settings, const SettingInfo& info);
// The current range of an integer setting (AmountBar follows the loaded text).
[[nodiscard]] int SettingMaximum(const GenerationSettings& settings, const SettingInfo& info);
