/*
 * Turns two compile-time tables, one of controls and one of group boxes, into lists of Qt strings
 * from which the panels are built and kept in step. Callers take a whole list by reference or look
 * up one control by its exact name, and two switches give a panel's object name and its English
 * caption. Each list is built once, on first use, and is constant from then on, so pointers and
 * references into it stay valid for as long as the program normally runs. Control rows and group
 * rows are joined only by the text of the group's name, so a renamed group has to change in both
 * tables.
 */
#include "ControlBindings.h"

namespace {

using P = PanelId;
using H = ChangeHandler;
using K = WidgetKind;

// One control as plain literals, which lets the whole table be a compile-time constant;
// BuildBindings makes the QString form. Rows are filled by position, and group, label and caption
// are three neighbours of the same type, so swapping two of them still compiles. The two defaults
// at the end let a row stop after its handler. A row that needs the value label must write the
// kind first, as GrayPointBar does with K::Auto, true.
struct Row
{
    // The key that FindBinding compares, so it must stay unique in the table: with a duplicate,
    // the lookup would only ever reach the first of the two rows.
    const char* name;
    PanelId panel;
    // The name of a row in kGroups or, for the P::Edu rows, of a group box that EduMode creates
    // itself. LiveGlossel leaves it empty because it sits in no group.
    const char* group;
    // Empty where no separate label goes with the control, as for the check boxes, radio boxes and
    // push buttons, whose caption is on the control itself.
    const char* label;
    // Read as UTF-8, unlike the other texts. Leading blanks belong to the caption and survive the
    // conversion. It may be empty, as for the edit fields Except1 to Except4.
    const char* caption;
    // H::None means that a change is stored and nothing further runs from this table. Push buttons
    // carry it too, since they have no setting that could change.
    ChangeHandler handler;
    // Auto takes the widget from the setting's own kind, so a row without a setting, such as
    // OpenPictureBtn, must say K::Button. A number that should be typed or stepped instead of
    // dragged says K::Spin, as InLen does.
    WidgetKind kind = K::Auto;
    // Set where no core handler writes the label's text. With the caption "Gray point" and the
    // value 40 the label reads "Gray point: 40". It needs a label to write to, so the rows that
    // set it also name one.
    bool valueLabel = false;
};

// clang-format off
constexpr Row kRows[] = {
    // The main column: the words, their font and their layout.
    {"AmountBar", P::Main, "GroupBox2", "AmountLbl", "Amount", H::SizeShapeChange},
    {"WordCutBar", P::Main, "GroupBox2", "WordCutLbl", "Min word length", H::SizeShapeChange},
    {"SizeRangeBar", P::Main, "GroupBox2", "SizeRangeLbl", "Size range", H::SizeShapeChange},
    {"SizeEngineBox", P::Main, "GroupBox2", "Label6", "Size method", H::None},
    {"EditBox", P::Main, "GroupBox2", "", " Use edited values", H::None},
    {"FontsBox", P::Main, "GroupBox5", "Label8", "Font", H::Redraw},
    {"FontSizeBox", P::Main, "GroupBox5", "Label1", "Base size", H::SetFontSize},
    {"FontSizeBar", P::Main, "GroupBox5", "FontSizeLbl", "Font size", H::SizeShapeChange},
    {"BoldBtn", P::Main, "GroupBox5", "", " Bold ", H::SetFontSize},
    {"ItalicBtn", P::Main, "GroupBox5", "", " Italic ", H::SetFontSize},
    {"AliasBtn", P::Main, "GroupBox5", "", " Antialiased", H::SetFontSize},
    {"RandomFontBox", P::Main, "GroupBox5", "", " Random font", H::None},
    {"SvgOutlines", P::Main, "GroupBox5", "", " SVG words as outlines", H::None},
    {"WebLinkPattern", P::Main, "GroupBox5", "WebLinkLbl", "Link for a word", H::None},
    {"DensityBar", P::Main, "GroupBox8", "DensityLbl", "Density", H::SizeShapeChange},
    {"ProbabilityBar", P::Main, "GroupBox8", "ProbabilityLbl", "Ratio H/V", H::SizeShapeChange},
    {"WordAngleBar", P::Main, "GroupBox8", "WordAngleLbl", "Word angle", H::SizeShapeChange},
    {"RandomAngleBox", P::Main, "GroupBox8", "", " Random angle", H::None},
    {"CBRandAngle", P::Main, "GroupBox8", "", " Don't randomize word orientation", H::None},
    {"FillCanvas", P::Main, "GroupBox8", "", " Fill the canvas", H::None},
    {"ShrinkToFit", P::Main, "GroupBox8", "", " Shrink words to fit", H::None},

    // Shape: the canvas, the mask, the picture as mask, the accuracy.
    {"CanvasSizeBar", P::Shape, "CanvasGroup", "CanvasSizeLbl", "Canvas size", H::SizeShapeChange},
    {"CBMetric", P::Shape, "CanvasGroup", "MetricLbl", "Paper series", H::SizeShapeChange},
    {"CBRotate", P::Shape, "CanvasGroup", "", " Rotate paper", H::SizeShapeChange},
    {"MaskBox", P::Shape, "MaskGroup", "MaskLbl", "Shape", H::SizeShapeChange},
    {"RBMask1", P::Shape, "MaskGroup", "", " Mask 1", H::None},
    {"RBMask2", P::Shape, "MaskGroup", "", " Mask 2", H::None},
    {"PenThickBar", P::Shape, "MaskGroup", "PenThickLbl", "Pen thickness", H::SizeShapeChange},
    {"CBAsMask", P::Shape, "PictMaskBox", "", " Use as mask", H::None},
    {"CBBlackOutline", P::Shape, "PictMaskBox", "", " Black outline", H::None},
    {"GrayPointBar", P::Shape, "PictMaskBox", "GrayPointLbl", "Gray point", H::None, K::Auto, true},
    {"QualityBox", P::Shape, "AccuracyGroup", "Label13", "Quality of accuracy", H::SetFontSize},
    {"OptimBox", P::Shape, "AccuracyGroup", "Label15", "Placement optimizations", H::SetFontSize},

    // Colours: palettes and background, variations, schemes, personal colours.
    {"GifColorBox", P::Color, "GroupBox6", "PaletteLbl", "Palette", H::GIFPalette},
    {"BackColorBar", P::Color, "GroupBox6", "BackColorLbl", "Background color", H::BackColorBar},
    {"CBRandColor", P::Color, "GroupBox6", "", " Don't randomize palette colors", H::Redraw},
    {"ReadableColours", P::Color, "GroupBox6", "", " Readable colours", H::Redraw},
    {"ColorBox", P::Color, "GroupBox4", "", " Use this color variation", H::ColorSet},
    {"HSVBox", P::Color, "GroupBox4", "HSVLbl", "Main color", H::DefineColors},
    {"ColorsBar", P::Color, "GroupBox4", "ColorsLbl", "Colors", H::DefineColors},
    {"ColorDistanceBar", P::Color, "GroupBox4", "ColorDistanceLbl", "Color distance", H::DefineColors},
    {"RandomBar", P::Color, "GroupBox4", "RandomLbl", "Randomness", H::DefineColors},
    {"SchemeBox", P::Color, "GroupBox7", "", " Use this color scheme", H::ColorSet},
    {"ColorSchemeBox", P::Color, "GroupBox7", "Label11", "Color set name", H::CreateColors},
    {"SchemeHSVBox", P::Color, "GroupBox7", "SchemeHueLbl", "Hue", H::CreateColors, K::Auto, true},
    {"ColorShiftBar", P::Color, "GroupBox7", "ColorShiftLbl", "Shift", H::CreateColors},
    {"CustomBox2", P::Color, "CustomGroup", "", " Use personal colors", H::ColorSet},
    {"CustomBar", P::Color, "CustomGroup", "Label14", "Number of colors", H::CustomColors},
    {"CBDual", P::Color, "CustomGroup", "", " Apply multiple sources", H::None},
    {"CustomSaveBtn", P::Color, "CustomGroup", "", "Save", H::None, K::Button},

    // Picture: colours from a picture and the colour effect.
    {"OpenPictureBtn", P::Pict, "PictureGroup", "", "Open picture", H::None, K::Button},
    {"PictureBox", P::Pict, "PictureGroup", "", "  Use colors from picture ", H::None},
    {"RadioBlack", P::Pict, "GroupBox9", "", " Black", H::None},
    {"RadioWhite", P::Pict, "GroupBox9", "", " White", H::None},
    {"CBColorFX", P::Pict, "ColorFXBox", "", " Use color effect", H::ColourEffect},
    {"CBLumOnly", P::Pict, "ColorFXBox", "", " Luminance only", H::ColourEffect},
    {"BaseColor", P::Pict, "ColorFXBox", "BaseColorLbl", "Base color", H::ColourEffect},
    {"Panel11", P::Pict, "ColorFXBox", "Panel11Lbl", "Effect background", H::ColourEffect},
    {"FillColor", P::Pict, "ColorFXBox", "FillColorLbl", "Effect color", H::ColourEffect},

    // Video: the settings of the recording.
    {"CBShuffle", P::Vid, "VideoSizeBox", "", " Activate video", H::SizeShapeChange},
    {"VideoTypeBox", P::Vid, "VideoSizeBox", "VideoTypeLbl", "Proportions", H::None},
    {"VideoSizesBox", P::Vid, "VideoSizeBox", "VideoSizesLbl", "Frame size", H::None},
    {"CodecBox", P::Vid, "VideoSizeBox", "CodecLbl", "Codec", H::None},
    {"CB24", P::Vid, "VideoSizeBox", "", " 24 fps", H::None},
    {"CB25", P::Vid, "VideoSizeBox", "", " 25 fps", H::None},
    {"CB30", P::Vid, "VideoSizeBox", "", " 30 fps", H::None},
    {"VidBar", P::Vid, "VideoTimeGroup", "Label17", "Length (sec)", H::None},
    {"CBLeadIn", P::Vid, "VideoTimeGroup", "", " Lead in", H::None},
    {"InLen", P::Vid, "VideoTimeGroup", "InLenLbl", "Hold at the start (sec)", H::None, K::Spin},
    {"CBLeadOut", P::Vid, "VideoTimeGroup", "", " Lead out", H::None},
    {"OutLen", P::Vid, "VideoTimeGroup", "OutLenLbl", "Hold at the end (sec)", H::None, K::Spin},
    {"VidExplBar", P::Vid, "VideoDynamicsBox", "Label9", "Explosion size", H::None},
    {"CBImplode", P::Vid, "VideoDynamicsBox", "", " Implode", H::None},
    {"CBSyncSize", P::Vid, "VideoDynamicsBox", "", " Synchronize", H::None},
    {"CBVidCol", P::Vid, "VideoDynamicsBox", "", " Color", H::None},
    {"CBVidRot", P::Vid, "VideoDynamicsBox", "", " Rotation", H::None},
    {"CBVidSize", P::Vid, "VideoDynamicsBox", "", " Size", H::None},
    {"CycleEdit", P::Vid, "VideoDynamicsBox", "Label7", "Cycles", H::None, K::Spin},
    {"RotVarBar", P::Vid, "VideoDynamicsBox", "Label4", "Rotation", H::None},
    {"SizeVarBar", P::Vid, "VideoDynamicsBox", "Label10", "Size variation", H::None},
    {"RBPath1", P::Vid, "VidPathGroup", "", " Linear", H::None},
    {"RBPath2", P::Vid, "VidPathGroup", "", " Spiral", H::None},
    {"RBPath3", P::Vid, "VidPathGroup", "", " Wave", H::None},
    {"RBPath4", P::Vid, "VidPathGroup", "", " Curve", H::None},
    {"CBTest", P::Vid, "VidPathGroup", "", " Test mode", H::None},

    // Extra: where the words come from and how they are cleaned.
    {"URLBox", P::Xtra, "TextGroup", "", "URL", H::UrlChange},
    {"URL", P::Xtra, "TextGroup", "", "", H::UrlChange},
    {"CustomBox", P::Xtra, "TextGroup", "", " Use custom", H::None},
    {"WordEdit", P::Xtra, "TextGroup", "", "", H::None},
    {"CBInvertChars", P::Xtra, "TextGroup", "", " Invert words", H::None},
    {"RadioBtn1", P::Xtra, "CaseGroup", "", " All capitals", H::SpecialChars},
    {"RadioBtn2", P::Xtra, "CaseGroup", "", " No change", H::SpecialChars},
    {"RadioBtn3", P::Xtra, "CaseGroup", "", " All lowercase", H::SpecialChars},
    {"CBEx1", P::Xtra, "Label16", "", "Set 1", H::SpecialChars},
    {"Except1", P::Xtra, "Label16", "", "", H::SpecialChars},
    {"CBEx2", P::Xtra, "Label16", "", "Set 2", H::SpecialChars},
    {"Except2", P::Xtra, "Label16", "", "", H::SpecialChars},
    {"CBEx3", P::Xtra, "Label16", "", "Set 3", H::SpecialChars},
    {"Except3", P::Xtra, "Label16", "", "", H::SpecialChars},
    {"CBEx4", P::Xtra, "Label16", "", "Set 4", H::SpecialChars},
    {"Except4", P::Xtra, "Label16", "", "", H::SpecialChars},
    {"Except5", P::Xtra, "Label16", "Except5Lbl", "Always removed", H::SpecialChars},
    {"StopwordBox", P::Xtra, "LanguageGroup", "", " Leave out common words", H::SpecialChars},
    {"CountLanguage", P::Xtra, "LanguageGroup", "CountLanguageLbl", "Language", H::SpecialChars},
    {"StemBox", P::Xtra, "LanguageGroup", "", " Merge word forms", H::SpecialChars},
    {"PhraseBox", P::Xtra, "LanguageGroup", "", " Keep phrases", H::SpecialChars},
    {"PhraseBar", P::Xtra, "LanguageGroup", "PhraseLbl", "Phrase threshold", H::SpecialChars, K::Auto, true},
    {"SegmentBox", P::Xtra, "LanguageGroup", "", " Cut scripts without spaces into words", H::SpecialChars},
    {"KeynessBox", P::Xtra, "LanguageGroup", "", " Weigh against a reference", H::SpecialChars},
    {"KeynessMethodBox", P::Xtra, "LanguageGroup", "KeynessMethodLbl", "Weight", H::SpecialChars},
    {"ReferenceFile", P::Xtra, "LanguageGroup", "ReferenceLbl", "Reference", H::SpecialChars},
    {"ReferenceBtn", P::Xtra, "LanguageGroup", "", "...", H::None, K::Button},
    {"OpenNotepadBtn", P::Xtra, "ToolsGroup", "", "Open source file in Notepad", H::None, K::Button},
    {"SaveasfrequencyBtn", P::Xtra, "ToolsGroup", "", "Save as frequency file", H::None, K::Button},
    {"EachBtn", P::Xtra, "ToolsGroup", "", "Analyze each character", H::None, K::Button},

    // Bending.
    {"BendBox", P::Bend, "BendGroup", "", " Activate character bending", H::None},
    {"RBCirc", P::Bend, "BendGroup", "", " Circular", H::None},
    {"RBWave", P::Bend, "BendGroup", "", " Wave", H::None},
    {"RBPara", P::Bend, "BendGroup", "", " Parabolic", H::None},
    {"RBCros", P::Bend, "BendGroup", "", " Crossword", H::None},
    {"BendBar1", P::Bend, "BendSettings", "BendLbl1", "Curvature", H::None},
    {"BendBar2", P::Bend, "BendSettings", "BendLbl2", "Angle", H::None},
    {"BendBar3", P::Bend, "BendSettings", "BendLbl3", "Kerning", H::None},

    // Supersize text files.
    // The switches of the analysis (SuperBox, SuperBox2, OpenFreqFile) belong to its panel.
    {"OpenSuperBtn", P::Super, "SuperGroup", "", " Open supersize file", H::None, K::Button},
    {"SuperStartBtn", P::Super, "SuperGroup", "", "Start", H::None, K::Button},

    // The educational panels (laid out by EduMode).
    {"EduFontSizeBar", P::Edu, "EduFontGroup", "EduLabel9", "Font size", H::Educational},
    {"EduWordAngleBar", P::Edu, "EduFontGroup", "EduLabel3", "Word angle", H::Educational, K::Auto, true},
    {"GifColorEduBox", P::Edu, "EduColorGroup", "EduLabel13", "Color set name", H::Educational},
    {"BackColorEduBar", P::Edu, "EduColorGroup", "EduLabel14", "Background color", H::Educational},
    {"EduAmountBar", P::Edu, "EduTextGroup", "EduLabel1", "Number of words", H::Educational, K::Auto, true},
    {"EduSizeRangeBar", P::Edu, "EduTextGroup", "EduLabel7", "Size difference", H::Educational},
    {"EduDensitybar", P::Edu, "EduTextGroup", "EduLabel5", "Accuracy", H::Educational, K::Auto, true},
    {"CBUseEduText", P::Edu, "EduTextBox", "", " Use my own words for the glossel", H::Educational},

    // Preferences.
    {"CBEducat", P::Pref, "PrefGroup", "", " Educational", H::Educational},
    {"CBSysfonts", P::Pref, "PrefGroup", "", " Load system fonts", H::Preference},
    {"CBAnimate", P::Pref, "PrefGroup", "", " Animate", H::Animation},
    {"CBNoCols", P::Pref, "PrefGroup", "", " No colors", H::Redraw},
    {"CBUpdate", P::Pref, "PrefGroup", "", " Check for update at start", H::Preference},
    {"CBConfirmUndo", P::Pref, "PrefGroup", "", " Ask for undo confirmation", H::Preference},
    // Beside Start, where the main window puts it.
    {"LiveGlossel", P::Main, "", "", " Live glossel", H::Preference},
    {"FontBtn", P::Pref, "PrefGroup", "", "Print font examples", H::None, K::Button},
};

// The plain form of a group box, filled by position as name, panel and caption. Name and caption
// are both plain text, so exchanging them compiles but breaks the join with the control rows.
struct GroupRow
{
    // Must match the group text of the control rows letter for letter, including names that do not
    // look like a group's, such as Label16.
    const char* name;
    // Should be the same panel as that of the control rows naming this group, because both tables
    // state the panel on their own.
    PanelId panel;
    const char* caption;
};

// ControlGroups hands the groups out in this order. The groups of the P::Edu rows, such as
// EduFontGroup, are absent on purpose of the layout: EduMode creates those boxes with its own
// captions.
constexpr GroupRow kGroups[] = {
    {"GroupBox2", P::Main, "Words"},
    {"GroupBox5", P::Main, "Font"},
    {"GroupBox8", P::Main, "Layout"},
    {"CanvasGroup", P::Shape, "Canvas"},
    {"MaskGroup", P::Shape, "Mask"},
    {"PictMaskBox", P::Shape, "Picture as mask"},
    {"AccuracyGroup", P::Shape, "Accuracy"},
    {"GroupBox6", P::Color, "Color palettes"},
    {"GroupBox4", P::Color, "Color variations"},
    {"GroupBox7", P::Color, "Color schemes"},
    {"CustomGroup", P::Color, "Personal colors"},
    {"PictureGroup", P::Pict, "Picture"},
    {"GroupBox9", P::Pict, "Background"},
    {"ColorFXBox", P::Pict, "Color effect"},
    {"VideoSizeBox", P::Vid, "Video size"},
    {"VideoTimeGroup", P::Vid, "Lead in and out"},
    {"VideoDynamicsBox", P::Vid, "Dynamics"},
    {"VidPathGroup", P::Vid, "Path of the words"},
    {"TextGroup", P::Xtra, "Source"},
    {"CaseGroup", P::Xtra, "Letter case"},
    {"Label16", P::Xtra, "Special characters"},
    {"LanguageGroup", P::Xtra, "Counting by language"},
    {"ToolsGroup", P::Xtra, "Tools"},
    {"BendGroup", P::Bend, "Curve type"},
    {"BendSettings", P::Bend, "Curve settings"},
    {"SuperGroup", P::Super, "Supersize text files"},
    {"PrefGroup", P::Pref, "Preferences"},
};
// clang-format on

std::vector<ControlBinding> BuildBindings()
{
    std::vector<ControlBinding> rows;
    // Keeps the order of the table. Names, groups and labels are plain ASCII identifiers, so
    // Latin-1 is enough for them, while captions go through UTF-8 so that one with an accented
    // letter would come out right.
    for (const Row& row : kRows)
        rows.push_back({QString::fromLatin1(row.name), row.panel, QString::fromLatin1(row.group),
                        QString::fromLatin1(row.label), QString::fromUtf8(row.caption), row.handler, row.kind,
                        row.valueLabel});
    return rows;
}

} // namespace

// Hands out the one shared list, in table order. The caller gets a reference and must not expect a
// private copy.
const std::vector<ControlBinding>& ControlBindings()
{
    // A local static is filled on the first call, and the language guarantees that this happens
    // once even if two threads arrive together. It also avoids building Qt strings during the
    // program's static start-up.
    static const std::vector<ControlBinding> bindings = BuildBindings();
    return bindings;
}

// The group boxes in table order, shared in the same way as the list of ControlBindings.
const std::vector<ControlGroup>& ControlGroups()
{
    // The lambda is called on the spot to fill the constant list, so the list can be const
    // although it is built in a loop.
    static const std::vector<ControlGroup> groups = [] {
        std::vector<ControlGroup> list;
        for (const GroupRow& row : kGroups)
            list.push_back({QString::fromLatin1(row.name), row.panel, QString::fromUtf8(row.caption)});
        return list;
    }();
    return groups;
}

// Walks the list from the front and compares whole names with regard to case: "EduDensitybar" is
// found, "EduDensityBar" is not. The result points into the shared list, so the caller must not
// delete it. An empty name finds nothing, as no row has one.
const ControlBinding* FindBinding(const QString& name)
{
    for (const ControlBinding& binding : ControlBindings())
        if (binding.name == name)
            return &binding;
    // An unknown name is an ordinary outcome here, so callers test the pointer unless they ask for
    // a name that is known to be in the table.
    return nullptr;
}

// Maps a panel to its object name. The switch has no default branch, so a compiler that warns
// about unhandled enumerators points here when PanelId grows.
QString PanelName(PanelId panel)
{
    switch (panel) {
    case P::Main:
        return QStringLiteral("Panel6");
    case P::Shape:
        return QStringLiteral("DockShape");
    case P::Color:
        return QStringLiteral("DockColor");
    case P::Pict:
        return QStringLiteral("DockPict");
    case P::Vid:
        return QStringLiteral("DockVid");
    case P::Xtra:
        return QStringLiteral("DockXtra");
    case P::Bend:
        return QStringLiteral("DockBend");
    case P::Super:
        return QStringLiteral("DockSuper");
    case P::Pref:
        return QStringLiteral("PrefPanel");
    // This is the name of the hidden sheet on which EduMode parks its panels; the three panels on
    // it carry object names of their own.
    case P::Edu:
        return QStringLiteral("Educational");
    }
    // Reached only by a value that is none of the enumerators, for instance a number cast to
    // PanelId. The result is then an empty string.
    return {};
}

// The counterpart of PanelName for text that people read. The two differ for most panels: P::Main
// is named "Panel6" but captioned "Words". A new panel needs a case in both.
QString PanelCaption(PanelId panel)
{
    switch (panel) {
    case P::Main:
        return QStringLiteral("Words");
    case P::Shape:
        return QStringLiteral("Shape");
    case P::Color:
        return QStringLiteral("Colors");
    case P::Pict:
        return QStringLiteral("Picture");
    case P::Vid:
        return QStringLiteral("Video");
    case P::Xtra:
        return QStringLiteral("Extra");
    case P::Bend:
        return QStringLiteral("Bending");
    case P::Super:
        return QStringLiteral("Supersize text files");
    case P::Pref:
        return QStringLiteral("Preferences");
    case P::Edu:
        return QStringLiteral("Educational");
    }
    // As in PanelName, a value outside the enumeration gives an empty caption.
    return {};
}

// Lists by name the same four controls whose rows have the handler H::Preference, so a new row of
// that sort must be added here as well. The panel cannot decide it: LiveGlossel is a preference on
// P::Main, while CBEducat, CBAnimate and CBNoCols sit on P::Pref and run other handlers.
bool IsPreferenceControl(const QString& name)
{
    return name == QLatin1String("CBSysfonts") || name == QLatin1String("CBUpdate") ||
           name == QLatin1String("CBConfirmUndo") || name == QLatin1String("LiveGlossel");
}
