/*
 * Maps the controls of the program's windows to numbered language texts and hints. Two
 * compile-time tables hold the rows; ControlTexts and ControlHints turn them into QString tables
 * on first use and hand out the same tables afterwards. ForEachControlText and ControlCaption scan
 * the text table and have ControlTextOf join the affixes to the text looked up, passing over blank
 * results. The list and width functions skip the tables and ask for fixed keys through Interface.
 * No translated text is stored here, so showing another language means calling these functions
 * again with its texts.
 */
#include "LanguageControls.h"

#include "model/LanguageTexts.h"

namespace {

using W = LanguageWindow;
using K = LanguageTarget;

// One row of kTexts, kept as plain literals so that the whole table can be constexpr; ControlTexts
// makes the QString form that callers see. The rows are filled by position, so a change in the
// order of these members has to be made in all rows too. A control may have more than one row:
// SkinDlg in the main window has one for K::Caption and one for K::Title, both with key 163.
struct TextEntry
{
    // Part of the row's identity, because control names repeat between windows: Label4 is
    // interface text 125 in the main window but printer text 4 in the print options.
    LanguageWindow window;
    // Compared exactly, with case, by ControlCaption. It passes through fromLatin1, so keep it to
    // plain ASCII: a letter stored as two UTF-8 bytes would become two characters and no longer
    // match.
    const char* control;
    // The key counts within this section only. Key 1 belongs to StartBtn in "interface", EduLabel1
    // in "educational", PositionBox in "printer" and CancelBtn in "temporary", which are four
    // separate lookups.
    const char* section;
    // Need not be unique: ShapeBtn and ShapeEduBtn both use interface 53, so one translated text
    // serves both. Renumbering a text therefore means finding all rows with its key, and also the
    // keys written directly into the functions at the end.
    int key;
    // Put before the text as it is, with no space added between them. AliasBtn uses a single space
    // here to set its caption off from the left.
    const char* prefix;
    // Put after the text as it is, so a wanted space has to be part of it. This lets numbered
    // controls share a text: CBEx1 to CBEx4 all use key 322 with " 1" to " 4", and a text
    // "Example" would give "Example 3" for CBEx3.
    const char* suffix;
    // Tells the receiver which property of the control the text is for. Nearly all rows say
    // K::Caption; WordEdit takes K::Text, StatusPanel K::Panel and the second SkinDlg row
    // K::Title. This code only compares the value and passes it on; setting the property is up to
    // the caller's function.
    LanguageTarget target;
};

// One row of kHints. It has no section, affixes or target: ControlHints passes on just the window,
// the control and the key, and whoever reads that table looks the hint up.
struct HintEntry
{
    LanguageWindow window;
    const char* control;
    // Numbered apart from the captions, so the two keys of a control are unrelated: StartBtn has
    // caption key 1 and hint key 149. Do not carry a key over from kTexts.
    int key;
};

// clang-format off
constexpr TextEntry kTexts[] = {
        {W::Main, "StartBtn", "interface", 1, "", "", K::Caption},
        {W::Main, "Start1", "interface", 1, "", "", K::Caption},
        {W::Main, "SuperStartBtn", "interface", 1, "", "", K::Caption},
        {W::Main, "BoldBtn", "interface", 2, "", " ", K::Caption},
        {W::Main, "CustomBox", "interface", 3, "", "", K::Caption},
        {W::Main, "ItalicBtn", "interface", 4, "", " ", K::Caption},
        {W::Main, "RandomFontBox", "interface", 5, "", "", K::Caption},
        {W::Main, "CBAnimate", "interface", 6, "", "", K::Caption},
        {W::Main, "AmountLbl", "interface", 7, "", "", K::Caption},
        {W::Main, "BackColorLbl", "interface", 9, "", "", K::Caption},
        {W::Main, "CanvasSizeLbl", "interface", 10, "", "", K::Caption},
        {W::Main, "ColorDistanceLbl", "interface", 11, "", "", K::Caption},
        {W::Main, "ColorsLbl", "interface", 12, "", "", K::Caption},
        {W::Main, "FontSizeLbl", "interface", 14, "", "", K::Caption},
        {W::Main, "DensityLbl", "interface", 15, "", "", K::Caption},
        {W::Main, "PictureBox", "interface", 16, "", "", K::Caption},
        {W::Main, "Label1", "interface", 94, "", "", K::Caption},
        {W::Main, "GroupBox2", "interface", 18, "", "", K::Caption},
        {W::Main, "Label3", "interface", 19, "", "", K::Caption},
        {W::Main, "GroupBox4", "interface", 20, "", "", K::Caption},
        {W::Main, "Label5", "interface", 21, "", "", K::Caption},
        {W::Main, "Label6", "interface", 22, "", "", K::Caption},
        {W::Main, "GroupBox5", "interface", 23, "", "", K::Caption},
        {W::Main, "Label8", "interface", 24, "", "", K::Caption},
        {W::Main, "PictureBtn", "interface", 25, "", "", K::Caption},
        {W::Main, "PenThickLbl", "interface", 26, "", "", K::Caption},
        {W::Main, "ProbabilityLbl", "interface", 27, "", "", K::Caption},
        {W::Main, "RandomLbl", "interface", 28, "", "", K::Caption},
        {W::Main, "WordCutLbl", "interface", 29, "", "", K::Caption},
        {W::Main, "ZoomLabel", "interface", 30, "", "", K::Caption},
        {W::Main, "Aboutus1", "interface", 32, "", "", K::Caption},
        {W::Main, "Exit1", "interface", 34, "", "", K::Caption},
        {W::Main, "File1", "interface", 35, "", "", K::Caption},
        {W::Main, "Help1", "interface", 36, "", "", K::Caption},
        {W::Main, "Language1", "interface", 37, "", "", K::Caption},
        {W::Main, "Loadmask1", "interface", 38, "", "", K::Caption},
        {W::Main, "Loadproject1", "interface", 39, "", "", K::Caption},
        {W::Main, "Masks1", "interface", 40, "", "", K::Caption},
        {W::Main, "Newtextfile1", "interface", 41, "", "", K::Caption},
        {W::Main, "Tools1", "interface", 42, "", "", K::Caption},
        {W::Main, "Openpicture1", "interface", 43, "", "", K::Caption},
        {W::Main, "Opentextfile1", "interface", 44, "", "", K::Caption},
        {W::Main, "OpenText", "interface", 315, "", "", K::Caption},
        {W::Main, "AccuracyGroup", "interface", 319, "", "", K::Caption},
        {W::Main, "AliasBtn", "interface", 320, " ", "", K::Caption},
        {W::Main, "BaseColorLbl", "interface", 321, "", "", K::Caption},
        {W::Main, "CBEx1", "interface", 322, "", " 1", K::Caption},
        {W::Main, "CBEx2", "interface", 322, "", " 2", K::Caption},
        {W::Main, "CBEx3", "interface", 322, "", " 3", K::Caption},
        {W::Main, "CBEx4", "interface", 322, "", " 4", K::Caption},
        {W::Main, "CaseGroup", "interface", 323, "", "", K::Caption},
        {W::Main, "Contactus1", "interface", 324, "", "", K::Caption},
        {W::Main, "Except5Lbl", "interface", 325, "", "", K::Caption},
        {W::Main, "FillColorLbl", "interface", 326, "", "", K::Caption},
        {W::Main, "FreqGroup", "interface", 327, "", "", K::Caption},
        {W::Main, "GrayPointLbl", "interface", 328, "", "", K::Caption},
        {W::Main, "HSVLbl", "interface", 329, "", "", K::Caption},
        {W::Main, "Help2", "interface", 330, "", "", K::Caption},
        {W::Main, "MaskGroup", "interface", 331, "", "", K::Caption},
        {W::Main, "MaskLbl", "interface", 332, "", "", K::Caption},
        {W::Main, "OpenPictureBtn", "interface", 333, "", "", K::Caption},
        {W::Main, "Panel11Lbl", "interface", 334, "", "", K::Caption},
        {W::Main, "PictureGroup", "interface", 335, "", "", K::Caption},
        {W::Main, "SchemeHueLbl", "interface", 336, "", "", K::Caption},
        {W::Main, "TextGroup", "interface", 337, "", "", K::Caption},
        {W::Main, "VideoSizesLbl", "interface", 338, "", "", K::Caption},
        {W::Main, "VideoTimeGroup", "interface", 339, "", "", K::Caption},
        {W::Main, "VideoTypeLbl", "interface", 340, "", "", K::Caption},
        {W::Main, "Printpicture1", "interface", 45, "", "", K::Caption},
        {W::Main, "Projects1", "interface", 46, "", "", K::Caption},
        {W::Main, "Resetmask1", "interface", 47, "", "", K::Caption},
        {W::Main, "Savemask1", "interface", 48, "", "", K::Caption},
        {W::Main, "Savepicture1", "interface", 49, "", "", K::Caption},
        {W::Main, "SaveTransparent1", "interface", 349, "", "", K::Caption},
        {W::Main, "SaveLayout1", "interface", 470, "", "", K::Caption},
        {W::Main, "Saveproject1", "interface", 50, "", "", K::Caption},
        {W::Main, "Webupdate1", "interface", 51, "", "", K::Caption},
        {W::Main, "ZoomBtn0", "interface", 52, "", "", K::Caption},
        {W::Main, "ShapeBtn", "interface", 53, "", "", K::Caption},
        {W::Main, "ShapeEduBtn", "interface", 53, "", "", K::Caption},
        {W::Main, "TabTekst", "interface", 54, "", "", K::Caption},
        {W::Main, "TextEduBtn", "interface", 54, "", "", K::Caption},
        {W::Main, "ColorBtn", "interface", 55, "", "", K::Caption},
        {W::Main, "ColorEduBtn", "interface", 55, "", "", K::Caption},
        {W::Main, "TabViewer", "interface", 57, "", "", K::Caption},
        {W::Main, "TabMask", "interface", 58, "", "", K::Caption},
        {W::Main, "WordEdit", "interface", 59, "", "", K::Text},
        {W::Main, "StatusPanel", "interface", 61, "", "", K::Panel},
        {W::Main, "RadioBtn1", "interface", 64, "", "", K::Caption},
        {W::Main, "RadioBtn2", "interface", 65, "", "", K::Caption},
        {W::Main, "RadioBtn3", "interface", 66, "", "", K::Caption},
        {W::Main, "EditBox", "interface", 67, "", "", K::Caption},
        {W::Main, "SizeRangeLbl", "interface", 69, "", "", K::Caption},
        {W::Main, "GroupBox6", "interface", 83, "", "", K::Caption},
        {W::Main, "GroupBox7", "interface", 84, "", "", K::Caption},
        {W::Main, "Label11", "interface", 85, "", "", K::Caption},
        {W::Main, "GroupBox8", "interface", 56, "", "", K::Caption},
        {W::Main, "BackPanelLbl", "interface", 86, "", "", K::Caption},
        {W::Main, "ColorBox", "interface", 87, "", "", K::Caption},
        {W::Main, "SchemeBox", "interface", 88, "", "", K::Caption},
        {W::Main, "GroupBox9", "interface", 89, "", "", K::Caption},
        {W::Main, "RadioBlack", "interface", 90, "", "", K::Caption},
        {W::Main, "RadioWhite", "interface", 91, "", "", K::Caption},
        {W::Main, "WordAngleLbl", "interface", 92, "", "", K::Caption},
        {W::Main, "RandomAngleBox", "interface", 93, "", "", K::Caption},
        {W::Main, "Skin1", "interface", 96, "", "", K::Caption},
        {W::Main, "Savefrequencydata1", "interface", 97, "", "", K::Caption},
        {W::Main, "Saveasmetafile1", "interface", 98, "", "", K::Caption},
        {W::Main, "CBNoCols", "interface", 99, "", "", K::Caption},
        {W::Main, "EduLabel1", "educational", 1, "", "", K::Caption},
        {W::Main, "EduLabel3", "educational", 3, "", "", K::Caption},
        {W::Main, "EduLabel5", "educational", 5, "", "", K::Caption},
        {W::Main, "EduLabel7", "educational", 7, "", "", K::Caption},
        {W::Main, "EduLabel9", "educational", 9, "", "", K::Caption},
        {W::Main, "EduLabel13", "interface", 85, "", "", K::Caption},
        {W::Main, "EduLabel14", "interface", 86, "", "", K::Caption},
        {W::Main, "EduNoShapeBox", "educational", 11, "", "", K::Caption},
        {W::Main, "EduSaveMaskBtn", "educational", 12, "", "", K::Caption},
        {W::Main, "EduShapeGroup", "educational", 13, "", "", K::Caption},
        {W::Main, "EduTextGroup", "educational", 14, "", "", K::Caption},
        {W::Main, "EduFontGroup", "educational", 15, "", "", K::Caption},
        {W::Main, "PicturesEduGroup", "educational", 16, "", "", K::Caption},
        {W::Main, "EduTextBox", "educational", 17, "", "", K::Caption},
        {W::Main, "CBUseEduText", "educational", 18, "", "", K::Caption},
        {W::Main, "TabEduShape", "educational", 19, "", "", K::Caption},
        {W::Main, "TabEduColor", "interface", 55, "", "", K::Caption},
        {W::Main, "TabEduText", "educational", 20, "", "", K::Caption},
        {W::Main, "EduColorGroup", "interface", 83, "", "", K::Caption},
        {W::Main, "CBSysfonts", "interface", 115, "", "", K::Caption},
        {W::Main, "SaveasPDF1", "interface", 116, "", "", K::Caption},
        {W::Main, "SaveasSVG1", "interface", 246, "", "", K::Caption},
        {W::Main, "SaveasWeb1", "interface", 460, "", "", K::Caption},
        {W::Main, "WebLinkLbl", "interface", 461, "", "", K::Caption},
        {W::Main, "InLenLbl", "interface", 283, "", "", K::Caption},
        {W::Main, "OutLenLbl", "interface", 284, "", "", K::Caption},
        {W::Main, "CBPen", "interface", 117, "", "", K::Caption},
        {W::Main, "CBErase", "interface", 118, "", "", K::Caption},
        {W::Main, "ResetMaskBtn", "interface", 47, "", "", K::Caption},
        {W::Main, "CBVidRot", "interface", 119, "", "", K::Caption},
        {W::Main, "CBVidSize", "interface", 120, "", "", K::Caption},
        {W::Main, "Label12", "interface", 120, "", "", K::Caption},
        {W::Main, "VideoSizeBox", "interface", 121, "", "", K::Caption},
        {W::Main, "VideoDynamicsBox", "interface", 122, "", "", K::Caption},
        {W::Main, "VidPathGroup", "interface", 123, "", "", K::Caption},
        {W::Main, "CBShuffle", "interface", 124, "", "", K::Caption},
        {W::Main, "Label4", "interface", 125, "", "", K::Caption},
        {W::Main, "Label17", "interface", 126, "", "", K::Caption},
        {W::Main, "Label9", "interface", 127, "", "", K::Caption},
        {W::Main, "CBLeadIn", "interface", 128, "", "", K::Caption},
        {W::Main, "CBLeadOut", "interface", 129, "", "", K::Caption},
        {W::Main, "Label7", "interface", 130, "", "", K::Caption},
        {W::Main, "CBSyncSize", "interface", 131, "", "", K::Caption},
        {W::Main, "Label10", "interface", 132, "", "", K::Caption},
        {W::Main, "CBVidCol", "interface", 133, "", "", K::Caption},
        {W::Main, "CBImplode", "interface", 134, "", "", K::Caption},
        {W::Main, "RBPath1", "interface", 135, "", "", K::Caption},
        {W::Main, "RBPath2", "interface", 136, "", "", K::Caption},
        {W::Main, "RBPath3", "interface", 137, "", "", K::Caption},
        {W::Main, "RBPath4", "interface", 138, "", "", K::Caption},
        {W::Main, "Label2", "interface", 139, "", "", K::Caption},
        {W::Main, "RBMask1", "interface", 58, "", " 1", K::Caption},
        {W::Main, "RBMask2", "interface", 58, "", " 2", K::Caption},
        {W::Main, "Openexclusionlist1", "interface", 141, "", "", K::Caption},
        {W::Main, "Newexclusionlist1", "interface", 142, "", "", K::Caption},
        {W::Main, "Discardexclusionlist1", "interface", 143, "", "", K::Caption},
        {W::Main, "ExclPanel", "interface", 144, "", "", K::Caption},
        {W::Main, "TabVideo", "interface", 145, "", "", K::Caption},
        {W::Main, "VideoBtn", "interface", 146, "", "", K::Caption},
        {W::Main, "Savevideo1", "interface", 147, "", "", K::Caption},
        {W::Main, "IncreaseAmount", "interface", 148, "", "", K::Caption},
        {W::Main, "Openmaskfolder1", "interface", 149, "", "", K::Caption},
        {W::Main, "Opensavefolder1", "interface", 150, "", "", K::Caption},
        {W::Main, "Opentextfolder1", "interface", 151, "", "", K::Caption},
        {W::Main, "Openpicturefolder1", "interface", 152, "", "", K::Caption},
        {W::Main, "Openprojectfolder1", "interface", 153, "", "", K::Caption},
        {W::Main, "CBColorFX", "interface", 154, "", "", K::Caption},
        {W::Main, "CBLumOnly", "interface", 155, "", "", K::Caption},
        {W::Main, "ColorFXLbl", "interface", 156, "", "", K::Caption},
        {W::Main, "ColorFXBox", "interface", 157, "", "", K::Caption},
        {W::Main, "ToolsGroup", "interface", 158, "", "", K::Caption},
        {W::Main, "CBRandAngle", "interface", 159, "", "", K::Caption},
        {W::Main, "CBRandColor", "interface", 160, "", "", K::Caption},
        {W::Main, "FontBtn", "interface", 161, "", "", K::Caption},
        {W::Main, "PrefsBtn", "interface", 162, "", "", K::Caption},
        {W::Main, "PrefPanel", "interface", 162, "", "", K::Caption},
        {W::Main, "PrefGroup", "interface", 162, "", "", K::Caption},
        {W::Main, "SkinDlg", "interface", 163, "", "", K::Caption},
        {W::Main, "CBTest", "interface", 164, "", "", K::Caption},
        {W::Main, "BendGroup", "interface", 168, "", "", K::Caption},
        {W::Main, "RBCirc", "interface", 169, "", "", K::Caption},
        {W::Main, "RBWave", "interface", 170, "", "", K::Caption},
        {W::Main, "RBPara", "interface", 171, "", "", K::Caption},
        {W::Main, "RBCros", "interface", 172, "", "", K::Caption},
        {W::Main, "BendSettings", "interface", 173, "", "", K::Caption},
        {W::Main, "BendBtn", "interface", 174, "", "", K::Caption},
        {W::Main, "BendBox", "interface", 175, "", "", K::Caption},
        {W::Main, "Label13", "interface", 177, "", "", K::Caption},
        {W::Main, "CustomGroup", "interface", 190, "", "", K::Caption},
        {W::Main, "CustomSaveBtn", "interface", 191, "", "", K::Caption},
        {W::Main, "CBDual", "interface", 192, "", "", K::Caption},
        {W::Main, "Edittextfile1", "interface", 198, "", "", K::Caption},
        {W::Main, "Label15", "interface", 207, "", "", K::Caption},
        {W::Main, "CBAsMask", "interface", 208, "", "", K::Caption},
        {W::Main, "CBBlackOutline", "interface", 209, "", "", K::Caption},
        {W::Main, "Label16", "interface", 210, "", "", K::Caption},
        {W::Main, "CBInvertChars", "interface", 211, "", "", K::Caption},
        {W::Main, "CBEducat", "interface", 212, "", "", K::Caption},
        {W::Main, "CBUpdate", "interface", 214, "", "", K::Caption},
        {W::Main, "OpenNotepadBtn", "interface", 228, "", "", K::Caption},
        {W::Main, "SaveasfrequencyBtn", "interface", 229, "", "", K::Caption},
        {W::Main, "EachBtn", "interface", 230, "", "", K::Caption},
        {W::Main, "TransferBtn", "interface", 265, "", "", K::Caption},
        {W::Main, "LanguageGroup", "interface", 360, "", "", K::Caption},
        {W::Main, "StopwordBox", "interface", 361, "", "", K::Caption},
        {W::Main, "CountLanguageLbl", "interface", 362, "", "", K::Caption},
        {W::Main, "StemBox", "interface", 364, "", "", K::Caption},
        {W::Main, "PhraseBox", "interface", 365, "", "", K::Caption},
        {W::Main, "PhraseLbl", "interface", 366, "", "", K::Caption},
        {W::Main, "SegmentBox", "interface", 367, "", "", K::Caption},
        {W::Main, "KeynessBox", "interface", 368, "", "", K::Caption},
        {W::Main, "KeynessMethodLbl", "interface", 369, "", "", K::Caption},
        {W::Main, "ReferenceLbl", "interface", 370, "", "", K::Caption},
        {W::Main, "PlacedGroup", "interface", 231, "", "", K::Caption},
        {W::Main, "FontSelBox", "interface", 236, "", "", K::Caption},
        {W::Main, "PictMaskBox", "interface", 238, "", "", K::Caption},
        {W::Main, "SaveData", "interface", 239, "", "", K::Caption},
        {W::Main, "CBConfirmUndo", "interface", 240, "", "", K::Caption},
        {W::Main, "LiveGlossel", "interface", 500, "", "", K::Caption},
        {W::Main, "SuperBox", "interface", 241, "", "", K::Caption},
        {W::Main, "SuperBox2", "interface", 242, "", "", K::Caption},
        {W::Main, "OpenFreqFile", "interface", 243, "", "", K::Caption},
        {W::Main, "OpenSuperBtn", "interface", 244, "", "", K::Caption},
        {W::Main, "DockSuper", "interface", 245, "", "", K::Caption},
        {W::Main, "SuperBtn", "interface", 245, "", "", K::Caption},
        {W::Main, "FillCanvas", "interface", 250, "", "", K::Caption},
        {W::Main, "ShrinkToFit", "interface", 251, "", "", K::Caption},
        {W::Main, "SvgOutlines", "interface", 420, "", "", K::Caption},
        {W::Main, "ReadableColours", "interface", 450, "", "", K::Caption},
        {W::PrintOptions, "CancelBtn", "temporary", 1, "", "", K::Caption},
        {W::PrintOptions, "CenterBox", "printer", 5, " ", "", K::Caption},
        {W::PrintOptions, "FillBox", "printer", 6, " ", "", K::Caption},
        {W::PrintOptions, "PositionBox", "printer", 1, "", "", K::Caption},
        {W::PrintOptions, "Label2", "printer", 2, "", "", K::Caption},
        {W::PrintOptions, "OrientationBox", "printer", 3, "", "", K::Caption},
        {W::PrintOptions, "Label4", "printer", 4, "", "", K::Caption},
        {W::PrintOptions, "OKBtn", "temporary", 9, "", "", K::Caption},
        {W::PrintOptions, "Orient1", "printer", 7, " ", "", K::Caption},
        {W::PrintOptions, "Orient2", "printer", 8, " ", "", K::Caption},
        {W::Editor, "File1", "interface", 35, "", "", K::Caption},
        {W::Editor, "Edit1", "interface", 215, "", "", K::Caption},
        {W::Editor, "UpdatetoNembrisca1", "interface", 216, "", "", K::Caption},
        {W::Editor, "Saveas1", "interface", 217, "", "", K::Caption},
        {W::Editor, "Save1", "interface", 191, "", "", K::Caption},
        {W::Editor, "Revert1", "interface", 218, "", "", K::Caption},
        {W::Editor, "CBWrap", "interface", 219, "", "", K::Caption},
        {W::Editor, "Font1", "interface", 220, "", "", K::Caption},
        {W::Editor, "Savefreqfile1", "interface", 221, "", "", K::Caption},
        {W::Editor, "Capitalise1", "interface", 222, "", "", K::Caption},
        {W::Editor, "Lowercase1", "interface", 223, "", "", K::Caption},
        {W::Editor, "Uppercase1", "interface", 224, "", "", K::Caption},
        {W::Editor, "Reopenfile1", "interface", 225, "", "", K::Caption},
        {W::Editor, "Find1", "interface", 226, "", "", K::Caption},
        {W::Editor, "Replace1", "interface", 227, "", "", K::Caption},
        {W::Editor, "Format1", "interface", 135, "", "", K::Caption},
        {W::Main, "SkinDlg", "interface", 163, "", "", K::Title},
        // Controls of the desktop program's own layout.
        {W::Main, "CanvasGroup", "interface", 17, "", "", K::Caption},
        {W::Main, "CBRotate", "interface", 82, "", "", K::Caption},
        {W::Main, "MetricLbl", "interface", 100, "", "", K::Caption},
        {W::Main, "CustomBox2", "interface", 176, "", "", K::Caption},
        {W::Main, "Windows1", "interface", 249, "", "", K::Caption},
        {W::Main, "EditBtn", "interface", 255, "", "", K::Caption},
        {W::Main, "RedrawBtn", "interface", 256, "", "", K::Caption},
};

// The hint rows, for the main window and the print options; no editor control is listed. Controls
// may share a hint, as CBEx1 to CBEx4 do with key 27 and Except1 to Except4 with key 80, while
// Except5 has its own, 84. The keys are neither sorted nor without gaps, so a row's place says
// nothing about its key. Many controls here, such as AmountBar, have no row in kTexts, so the two
// tables cannot be walked side by side.
constexpr HintEntry kHints[] = {
        {W::Main, "AddAllFontsBtn", 1}, {W::Main, "AddFontBtn", 2}, {W::Main, "AliasBtn", 3},
        {W::Main, "AmountBar", 4}, {W::Main, "BackColorBar", 5}, {W::Main, "BackColorEduBar", 5},
        {W::Main, "OpenFreqFile", 6}, {W::Main, "BackShape", 7}, {W::Main, "BaseColor", 8},
        {W::Main, "BendBar1", 9}, {W::Main, "BendBar2", 10}, {W::Main, "BendBar3", 11},
        {W::Main, "BendBox", 12}, {W::Main, "BendBtn", 13}, {W::Main, "BendText", 14},
        {W::Main, "BoldBtn", 15}, {W::Main, "CanvasSizeBar", 16}, {W::Main, "CB24", 17},
        {W::Main, "CB25", 18}, {W::Main, "CB30", 19}, {W::Main, "CBAnimate", 20},
        {W::Main, "CBAsMask", 21}, {W::Main, "CBBlackOutline", 22}, {W::Main, "CBColorFX", 23},
        {W::Main, "CBDual", 24}, {W::Main, "CBEducat", 25}, {W::Main, "CBErase", 26},
        {W::Main, "CBEx1", 27}, {W::Main, "CBEx2", 27}, {W::Main, "CBEx3", 27},
        {W::Main, "CBEx4", 27}, {W::Main, "OpenSuperBtn", 28}, {W::Main, "SuperEdit", 29},
        {W::Main, "SuperStartBtn", 30}, {W::Main, "CBImplode", 31}, {W::Main, "CBInvertChars", 32},
        {W::Main, "CBLeadIn", 33}, {W::Main, "CBLeadOut", 34}, {W::Main, "CBLumOnly", 35},
        {W::Main, "CBMetric", 36}, {W::Main, "CBNoCols", 37}, {W::Main, "CBPen", 38},
        {W::Main, "CBRandAngle", 39}, {W::Main, "CBRandColor", 40}, {W::Main, "CBRotate", 41},
        {W::Main, "CBShuffle", 42}, {W::Main, "CBSyncSize", 43}, {W::Main, "CBSysfonts", 44},
        {W::Main, "CBTest", 45}, {W::Main, "CBUpdate", 46}, {W::Main, "CBUseEduText", 47},
        {W::Main, "CBVidCol", 48}, {W::Main, "CBVidRot", 49}, {W::Main, "CBVidSize", 50},
        {W::Main, "CodecBox", 51}, {W::Main, "ColorBox", 52}, {W::Main, "ColorBtn", 53},
        {W::Main, "ColorDistanceBar", 54}, {W::Main, "ColorEduBtn", 55}, {W::Main, "ColorsBar", 56},
        {W::Main, "ColorSchemeBox", 57}, {W::Main, "ColorShiftBar", 58}, {W::Main, "CustomBar", 59},
        {W::Main, "CustomBox", 60}, {W::Main, "CustomBox2", 61}, {W::Main, "CustomSaveBtn", 62},
        {W::Main, "CycleEdit", 63}, {W::Main, "DecBtn", 64}, {W::Main, "DelAllFontsBtn", 65},
        {W::Main, "DelFontBtn", 66}, {W::Main, "DensityBar", 67}, {W::Main, "EachBtn", 68},
        {W::Main, "EditBox", 69}, {W::Main, "EduAmountBar", 70}, {W::Main, "EduDensitybar", 71},
        {W::Main, "EduFontSizeBar", 72}, {W::Main, "EduNoShapeBox", 73}, {W::Main, "EduPictScrollbar", 74},
        {W::Main, "EduSaveMaskBtn", 75}, {W::Main, "EduShapeScrollBar", 76}, {W::Main, "EduSizeRangeBar", 77},
        {W::Main, "EduStringGrid", 78}, {W::Main, "EduWordAngleBar", 79}, {W::Main, "Except1", 80},
        {W::Main, "Except2", 80}, {W::Main, "Except3", 80}, {W::Main, "Except4", 80},
        {W::Main, "Except5", 84}, {W::Main, "ExtraBtn", 85}, {W::Main, "FillColor", 86},
        {W::Main, "FontBtn", 87}, {W::Main, "FontsBox", 88}, {W::Main, "FontSizeBar", 89},
        {W::Main, "FontSizeBox", 90}, {W::Main, "FontsSelBox", 91}, {W::Main, "FreqGrid", 92},
        {W::Main, "GifColorBox", 93}, {W::Main, "GifColorEduBox", 93}, {W::Main, "GrayPointBar", 96},
        {W::Main, "HSVBox", 97}, {W::Main, "IncBtn", 98}, {W::Main, "InLen", 99},
        {W::Main, "ItalicBtn", 100}, {W::Main, "MaskBox", 103}, {W::Main, "MaskImg32", 104},
        {W::Main, "MaskImgView", 105}, {W::Main, "MultiMask", 106}, {W::Main, "MultiPict", 107},
        {W::Main, "OptimBox", 108}, {W::Main, "OutLen", 109}, {W::Main, "PaletteEduImg32", 110},
        {W::Main, "PaletteImg32", 111}, {W::Main, "PauseBtn", 112}, {W::Main, "PenThickBar", 113},
        {W::Main, "PictureBox", 114}, {W::Main, "PictureBtn", 115}, {W::Main, "PictureImg", 116},
        {W::Main, "PlayBtn", 117}, {W::Main, "ProbabilityBar", 118}, {W::Main, "QualityBox", 119},
        {W::Main, "RadioBlack", 120}, {W::Main, "RadioBtn1", 121}, {W::Main, "RadioBtn2", 122},
        {W::Main, "RadioBtn3", 123}, {W::Main, "RadioWhite", 124}, {W::Main, "RandomAngleBox", 125},
        {W::Main, "RandomBar", 126}, {W::Main, "RandomFontBox", 127}, {W::Main, "RBCirc", 128},
        {W::Main, "RBCros", 129}, {W::Main, "RBMask1", 130}, {W::Main, "RBMask2", 131},
        {W::Main, "RBPara", 132}, {W::Main, "RBPath1", 133}, {W::Main, "RBPath2", 134},
        {W::Main, "RBPath3", 135}, {W::Main, "RBPath4", 136}, {W::Main, "RBWave", 137},
        {W::Main, "RepeatBtn", 138}, {W::Main, "ResetMaskBtn", 139}, {W::Main, "RotVarBar", 140},
        {W::Main, "SchemeBox", 141}, {W::Main, "SchemeHSVBox", 142}, {W::Main, "SchemeImg32", 143},
        {W::Main, "ShapeBtn", 144}, {W::Main, "ShapeEduBtn", 145}, {W::Main, "SizeEngineBox", 146},
        {W::Main, "SizeRangeBar", 147}, {W::Main, "SizeVarBar", 148}, {W::Main, "StartBtn", 149},
        {W::Main, "StopBtn", 150}, {W::Main, "StringGrid", 151}, {W::Main, "TextEduBtn", 152},
        {W::Main, "TransferBtn", 153}, {W::Main, "SuperListBox", 211}, {W::Main, "ProgGauge", 212},
        {W::Main, "UsedChars", 213}, {W::Main, "SuperBox", 214}, {W::Main, "SuperBox2", 215}, {W::Main, "URL", 154}, {W::Main, "URLBox", 155},
        {W::Main, "UsedBar", 156}, {W::Main, "VidBar", 157}, {W::Main, "VideoBar", 158},
        {W::Main, "VideoBtn", 159}, {W::Main, "VideoPlayer", 160}, {W::Main, "VideoSizesBox", 161},
        {W::Main, "VideoTypeBox", 162}, {W::Main, "VidExplBar", 163}, {W::Main, "Viewer", 164},
        {W::Main, "Viewer32", 165}, {W::Main, "WordAngleBar", 166}, {W::Main, "WordCutBar", 167},
        {W::Main, "WordEdit", 168}, {W::Main, "ZoomBar", 169}, {W::Main, "ZoomBtn0", 170},
        {W::Main, "ZoomBtn1", 171}, {W::Main, "ZoomBtn2", 172}, {W::Main, "EditBtn", 181},
        {W::Main, "RedrawBtn", 182}, {W::Main, "EditImg", 183}, {W::Main, "FillCanvas", 185},
        {W::Main, "ShrinkToFit", 186}, {W::Main, "StopwordBox", 260}, {W::Main, "CountLanguage", 261},
        {W::Main, "StemBox", 262}, {W::Main, "PhraseBox", 263}, {W::Main, "PhraseBar", 264},
        {W::Main, "LiveGlossel", 330}, {W::Main, "SegmentBox", 265}, {W::Main, "KeynessBox", 266}, {W::Main, "KeynessMethodBox", 267},
        {W::Main, "ReferenceFile", 268}, {W::Main, "ReferenceBtn", 320}, {W::Main, "SvgOutlines", 290}, {W::Main, "WebLinkPattern", 310}, {W::Main, "ReadableColours", 300}, {W::Main, "EditLbl", 201}, {W::PrintOptions, "CancelBtn", 173},
        {W::PrintOptions, "CenterBox", 174}, {W::PrintOptions, "DivsUD", 175}, {W::PrintOptions, "FillBox", 176},
        {W::PrintOptions, "OKBtn", 177}, {W::PrintOptions, "Orient1", 178}, {W::PrintOptions, "Orient2", 179},
        {W::PrintOptions, "ScaleBar", 180},
};
// clang-format on

QString Interface(const LanguageTexts& texts, int key)
{
    // Shortens the lookups of the functions below that use fixed keys. It returns the bare text:
    // prefixes and suffixes belong to the table rows and are added by ControlTextOf alone, so a
    // caller that needs a space has to add it itself.
    return texts.Text(SectionInterface(), key);
}

} // namespace

// Gives the text table in the order of kTexts, which is also the order in which ForEachControlText
// reports and ControlCaption searches. The reference stays good until the program's static objects
// are destroyed, so a caller may hold on to it or to an entry while the program runs. The table
// depends on no language and need not be built again when the language changes.
const std::vector<ControlText>& ControlTexts()
{
    // The lambda runs once, on the first call; C++ makes other threads that arrive meanwhile wait
    // for it. The finished table is const, so reading it from several threads needs no lock.
    static const std::vector<ControlText> table = [] {
        std::vector<ControlText> entries;
        // The values are matched to ControlText by position. Several neighbours are QStrings, so
        // swapping control with section, or prefix with suffix, would still compile and would only
        // show up as wrong texts on screen.
        for (const TextEntry& e : kTexts)
            entries.push_back({e.window, QString::fromLatin1(e.control), QString::fromLatin1(e.section),
                               e.key, QString::fromLatin1(e.prefix), QString::fromLatin1(e.suffix),
                               e.target});
        return entries;
    }();
    return table;
}

// Gives the hint table in the order of kHints, with the same lifetime as the text table. Nothing
// here looks the hints up or drops blank ones, unlike the path for captions, so the caller does
// both as it needs.
const std::vector<ControlHint>& ControlHints()
{
    // Built on the first call and const from then on, as the text table is; the two are
    // independent, so asking for hints does not build the texts.
    static const std::vector<ControlHint> table = [] {
        std::vector<ControlHint> entries;
        for (const HintEntry& e : kHints)
            entries.push_back({e.window, QString::fromLatin1(e.control), e.key});
        return entries;
    }();
    return table;
}

// Joins the prefix, the text of the entry's section and key, and the suffix. For the CBEx2 row a
// text "Example" gives "Example 2"; for BoldBtn a text "Bold" gives "Bold " with its trailing
// space. The result is neither trimmed nor checked, so a blank text still comes back with its
// affixes; the two functions below test for that themselves.
QString ControlTextOf(const LanguageTexts& texts, const ControlText& entry)
{
    return entry.prefix + texts.Text(entry.section, entry.key) + entry.suffix;
}

// Calls apply once for each row of the window whose joined text is not blank, in table order. A
// control with two rows is reported twice: for the main window SkinDlg comes first as a caption
// and later as a title, so apply has to look at entry.target and not just at the name. The entry
// lives as long as the table, but the text is a local of the loop: copy it if it is needed after
// the call. apply must hold a function, since calling an empty std::function throws.
void ForEachControlText(const LanguageTexts& texts, LanguageWindow window,
                        const std::function<void(const ControlText& entry, const QString& text)>& apply)
{
    for (const ControlText& entry : ControlTexts()) {
        // All windows share one table, so the rows of the others are passed over here. A window
        // without rows simply gets no calls, which is not reported as an error.
        if (entry.window != window)
            continue;
        const QString text = ControlTextOf(texts, entry);
        // Trimming serves the test only; apply receives the text with its spaces, as AliasBtn and
        // BoldBtn need. With an empty text BoldBtn's row comes to a single space, which counts as
        // blank, so apply is not called and the control is left with whatever it showed before.
        if (!text.trimmed().isEmpty())
            apply(entry, text);
    }
}

// Finds the text of a single control by walking the same table as ForEachControlText, so both give
// the same words for the same row. Without a target a row of any kind will do and the first in
// table order that is not blank wins: SkinDlg is answered by its caption row. With K::Title that
// row is passed over and the later one answers. The search is linear and the text is looked up
// anew on each call.
QString ControlCaption(const LanguageTexts& texts, LanguageWindow window, const QString& control,
                       std::optional<LanguageTarget> target)
{
    for (const ControlText& entry : ControlTexts()) {
        // The target is read only when there is one; the test on the optional has to stay before
        // *target, because reading an empty optional is undefined. The window is compared too, so
        // asking for File1 in the editor does not stop at the main window's File1 row.
        if (entry.window != window || entry.control != control || (target && entry.target != *target))
            continue;
        const QString text = ControlTextOf(texts, entry);
        // A blank row does not end the search: the loop goes on, and a later row for the same
        // control can still answer.
        if (!text.trimmed().isEmpty())
            return text;
    }
    // An unknown control, a target it has no row for and a text that is blank all end here with
    // the same null string. A caller can test isEmpty() and keep its own caption, but cannot tell
    // the three cases apart.
    return {};
}

// Builds nine entries out of seven texts: the four from keys 75 to 78, first each followed by text
// 79, then each followed by text 80, and last text 81 alone. A position thus has a fixed meaning
// in all languages: position 5 is text 76, a space and text 80. Blank texts are kept, since
// dropping one would move the entries after it.
QStringList SizeEngineEntries(const LanguageTexts& texts)
{
    QStringList entries;
    // Fills positions 0 to 3, where the position is key - 75.
    for (int key = 75; key <= 78; ++key)
        entries.append(Interface(texts, key) + QLatin1Char(' ') + Interface(texts, 79));
    // Fills positions 4 to 7, where the position is key - 71. Merging the two loops would
    // alternate the endings 79 and 80 and so change what the positions stand for.
    for (int key = 75; key <= 78; ++key)
        entries.append(Interface(texts, key) + QLatin1Char(' ') + Interface(texts, 80));
    // Position 8, the one entry without a second part.
    entries.append(Interface(texts, 81));
    return entries;
}

// Gives six entries from the consecutive keys 178 to 183, so the position is key - 178: text 180
// is at position 2. The order comes from the key numbers and is not sorted by the translated
// words, which keeps a position the same in all languages.
QStringList QualityEntries(const LanguageTexts& texts)
{
    QStringList entries;
    // The upper bound is included. A blank text still adds an entry, so the list has six whatever
    // the language holds.
    for (int key = 178; key <= 183; ++key)
        entries.append(Interface(texts, key));
    return entries;
}

// Gives three entries, texts 204, 205 and 206 at positions 0, 1 and 2. As with the lists above,
// nothing is filtered or sorted, so a chosen position stays valid when the list is filled again in
// another language.
QStringList OptimisationEntries(const LanguageTexts& texts)
{
    return {Interface(texts, 204), Interface(texts, 205), Interface(texts, 206)};
}

// Derives the width from the length of the translated text, at 13 per character: "Bold" has 4,
// which gives 52. It measures the bare text 2, without the trailing space that the BoldBtn row
// adds to the caption. An empty text gives 0. The actual font is not consulted, so wide and narrow
// letters count alike.
int BoldBtnWidth(const LanguageTexts& texts)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. The cast
    // comes before the multiplication, which is therefore done in int; caption lengths are far
    // below its limit.
    return 13 * static_cast<int>(Interface(texts, 2).size());
}

// Works as BoldBtnWidth does, but at 8 per character and with one space counted in: "Italic" has
// 6, plus 1 makes 7, which gives 56. Because of that space an empty text gives 8 and not 0.
int ItalicBtnWidth(const LanguageTexts& texts)
{
    // The space matches the suffix of the ItalicBtn row in kTexts but is written separately here,
    // so a change to that suffix does not reach this width by itself.
    return 8 * static_cast<int>((Interface(texts, 4) + QLatin1Char(' ')).size());
}
