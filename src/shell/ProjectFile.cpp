#include "ProjectFile.h"

#include "base/Answers.h"
#include "base/FileNames.h"
#include "base/ScopedFlag.h"
#include "colour/ColourEffect.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "engine/Canvas.h"
#include "engine/Occupancy.h"
#include "engine/Run.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "base/FileErrors.h"
#include "shell/IniValues.h"
#include "shell/RawDataFile.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using S = GenerationSettings;

const QString kProject = QStringLiteral("Project");
// Settings of our own that the numbered slots do not hold, each under its control's name. Readers
// of the slots alone skip this section; a project without it reads with these settings off.
const QString kOwnSection = QStringLiteral("Nembrisca");
const char* const kOwnSettings[] = {"FillCanvas",      "ShrinkToFit",      "StopwordBox",   "CountLanguage",
                                    "StemBox",         "PhraseBox",        "PhraseBar",     "SegmentBox",
                                    "KeynessBox",      "KeynessMethodBox", "ReferenceFile", "SvgOutlines",
                                    "ReadableColours", "WebLinkPattern"};

// The special-character sets a project without "Chars1" .. "Chars4" gets.
const char* const kDefaultCharacterSets[4] = {"@#$%&!?", "*_-+=^<>", "(){[}]|\\/", ":;\",.'"};

QString SlotKey(int n)
{
    return QStringLiteral("Var%1").arg(n);
}

QString CharsKey(int n)
{
    return QStringLiteral("Chars%1").arg(n);
}

QString* CharacterSet(S& s, int n)
{
    switch (n) {
    case 1:
        return &s.Except1;
    case 2:
        return &s.Except2;
    case 3:
        return &s.Except3;
    default:
        return &s.Except4;
    }
}

std::vector<ProjectSlot> BuildSlots()
{
    struct Entry
    {
        int number;
        const char* control;
        SlotKind kind;
    };
    constexpr SlotKind F = SlotKind::Flag;
    constexpr SlotKind P = SlotKind::Position;
    constexpr SlotKind I = SlotKind::ItemIndex;
    constexpr SlotKind C = SlotKind::Colour;
    constexpr SlotKind V = SlotKind::SpinValue;
    // clang-format off
    static const Entry kEntries[] = {
        {1, "IncreaseAmount", F},   {2, "CustomBox", F},        {4, "FontSizeBox", I},
        {5, "CBRotate", F},         {6, "BackShape", C},        {7, "FontsBox", I},
        {8, "MaskBox", I},          {9, "SizeEngineBox", I},    {10, "AmountBar", P},
        {11, "GifColorBox", I},     {12, "ColorBox", F},        {13, "CanvasSizeBar", P},
        {14, "ColorDistanceBar", P}, {15, "ColorsBar", P},      {16, "RandomFontBox", F},
        {17, "FontSizeBar", P},     {18, "DensityBar", P},      {19, "PenThickBar", P},
        {20, "ProbabilityBar", P},  {21, "RandomBar", P},       {22, "WordCutBar", P},
        {23, "ZoomBar", P},         {24, "HSVBox", C},          {25, "SizeRangeBar", P},
        {26, "SchemeBox", F},       {27, "SchemeHSVBox", SlotKind::Hue}, {28, "ColorShiftBar", P},
        {29, "ColorSchemeBox", I},  {30, "RandomAngleBox", F},  {31, "WordAngleBar", P},
        {40, "EduAmountBar", P},    {41, "EduFontSizeBar", P},  {42, "EduSizeRangeBar", P},
        {43, "EduDensitybar", P},   {44, "EduWordAngleBar", P}, {45, "GifColorEduBox", I},
        {46, "BackColorEduBar", P}, {47, "RadioBtn1", F},       {48, "RadioBtn2", F},
        {49, "RadioBtn3", F},       {50, "PictureBox", F},      {51, "RadioBlack", F},
        {52, "RadioWhite", F},      {53, "ItalicBtn", F},       {54, "BoldBtn", F},
        {55, "AliasBtn", F},        {56, "RBCirc", F},          {57, "RBWave", F},
        {58, "RBPara", F},          {59, "RBCros", F},          {60, "BendBar1", P},
        {61, "BendBar2", P},        {62, "BendBar3", P},        {63, "BendBox", F},
        {64, "BackColorBar", P},    {65, "CBShuffle", F},       {66, "CBTest", F},
        {67, "CB24", F},            {68, "CB25", F},            {69, "CB30", F},
        {70, "CBLeadOut", F},       {71, "CBLeadIn", F},        {72, "InLen", V},
        {73, "OutLen", V},          {74, "VidExplBar", P},      {75, "VideoTypeBox", I},
        {76, "VideoSizesBox", I},   {77, "CodecBox", I},        {78, "CBImplode", F},
        {79, "CBSyncSize", F},      {80, "CBVidCol", F},        {81, "CBVidRot", F},
        {82, "CBVidSize", F},       {83, "CycleEdit", V},       {84, "RotVarBar", P},
        {85, "SizeVarBar", P},      {86, "RBPath1", F},         {87, "RBPath2", F},
        {88, "RBPath3", F},         {89, "RBPath4", F},         {90, "CBColorFX", F},
        {91, "CBLumOnly", F},       {92, "BaseColor", C},       {93, "FillColor", C},
        {94, "CBRandAngle", F},     {95, "CBRandColor", F},     {97, "QualityBox", I},
        {98, "OptimBox", I},        {101, "CBEx1", F},          {102, "CBEx2", F},
        {103, "CBEx3", F},          {104, "CBEx4", F},          {105, "CBAsMask", F},
        {106, "CBBlackOutline", F}, {107, "GrayPointBar", P},
    };
    // clang-format on
    std::vector<ProjectSlot> slots(kProjectSlotCount);
    for (int n = 1; n <= kProjectSlotCount; ++n)
        slots[static_cast<size_t>(n - 1)].number = n;
    for (const Entry& entry : kEntries) {
        ProjectSlot& slot = slots[static_cast<size_t>(entry.number - 1)];
        slot.control = QString::fromLatin1(entry.control);
        slot.kind = entry.kind;
    }
    return slots;
}

const SettingInfo& InfoFor(const ProjectSlot& slot)
{
    // Every control of the slot table is a setting; the table's test holds them together.
    const SettingInfo* info = FindSetting(slot.control);
    Q_ASSERT(info);
    return *info;
}

std::int32_t SlotValueOf(const S& s, const SettingInfo& info)
{
    switch (info.kind) {
    case SettingKind::Integer:
    case SettingKind::Choice:
        return s.*std::get<int S::*>(info.field);
    case SettingKind::Flag:
        return (s.*std::get<bool S::*>(info.field)) ? 1 : 0;
    case SettingKind::Color:
        return static_cast<std::int32_t>(s.*std::get<PackedColor S::*>(info.field));
    case SettingKind::Text:
    case SettingKind::IndexList:
        break;
    }
    return 0;
}

// The largest index a drop-down list takes: its last entry. The font, mask and palette lists are
// filled at run time (a palette index is kept as it is while no palette is listed); the video
// sizes and codecs are bounded where their entries are known.
int LastItemIndex(const Workspace& ws, const SettingInfo& info)
{
    if (info.name == QLatin1String("FontsBox"))
        return std::max(0, static_cast<int>(ws.FontList.size()) - 1);
    if (info.name == QLatin1String("MaskBox"))
        return static_cast<int>(ws.MaskFiles.size()) + 1;
    if ((info.name == QLatin1String("GifColorBox") || info.name == QLatin1String("GifColorEduBox")) &&
        !ws.PaletteNames.isEmpty())
        return static_cast<int>(ws.PaletteNames.size()) - 1;
    return info.maximum;
}

// Applies slot n to its control as setting the control's value would: a scroll bar or list takes
// only values within its range, and a radio box switched on switches the others of its group off.
void ApplySlot(Workspace& ws, int n)
{
    const ProjectSlot& slot = ProjectSlots()[static_cast<size_t>(n - 1)];
    if (slot.kind == SlotKind::CarriedThrough)
        return;
    const SettingInfo& info = InfoFor(slot);
    S& s = ws.Settings;
    const std::int32_t value = ws.ProjectValues[static_cast<size_t>(n)];
    switch (info.kind) {
    case SettingKind::Flag: {
        const bool on = SlotFlag(value);
        s.*std::get<bool S::*>(info.field) = on;
        if (on) {
            for (const QString& other : info.radioGroup) {
                if (other == info.name)
                    continue;
                if (const SettingInfo* sibling = FindSetting(other))
                    s.*std::get<bool S::*>(sibling->field) = false;
            }
        }
        break;
    }
    case SettingKind::Integer:
        s.*std::get<int S::*>(info.field) =
            std::clamp(value, info.minimum, std::max(info.minimum, SettingMaximum(s, info)));
        break;
    case SettingKind::Choice:
        s.*std::get<int S::*>(info.field) = std::clamp(value, 0, std::max(0, LastItemIndex(ws, info)));
        break;
    case SettingKind::Color:
        // Only red, green and blue are a colour here; the top byte names no system colour.
        s.*std::get<PackedColor S::*>(info.field) = static_cast<PackedColor>(value) & 0xFFFFFFu;
        break;
    case SettingKind::Text:
    case SettingKind::IndexList:
        break;
    }
}

QString ProjectPath(const Workspace& ws, const QString& fileName)
{
    return QDir(ws.Folders.Projects).filePath(fileName);
}

// The folder a save dialog's answer names; a bare name is one of the Projects folder.
QString ChosenFolder(const Workspace& ws, const QString& chosen)
{
    return QFileInfo(ProjectPath(ws, chosen)).absolutePath();
}

bool SaveInto(Workspace& ws, const QString& folder, int firstQuestion, bool withRawData)
{
    const QString base = QDir(folder).filePath(ws.ProjectName);
    const QString path = base + QStringLiteral(".mpr");
    if (QFileInfo::exists(path)) {
        const MessageAnswer answer =
            ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                                ws.Lang(SectionMessages(), firstQuestion) + QLatin1Char('\n') +
                                    ws.Lang(SectionMessages(), firstQuestion + 1));
        if (answer != MessageAnswer::Yes)
            return false;
    }
    const Result<void> written = WriteProjectFile(ws, base);
    if (!written.Ok()) {
        ShowWriteError(ws.host, path, written.Text());
        return false;
    }
    if (withRawData && ws.GlosselReady) {
        ws.RawDataPath = base + QStringLiteral(".dat");
        const Result<void> raw = WriteRawDataFile(ws);
        if (!raw.Ok()) {
            ShowWriteError(ws.host, ws.RawDataPath, raw.Text());
            return false;
        }
    }
    return true;
}

} // namespace

const std::vector<ProjectSlot>& ProjectSlots()
{
    static const std::vector<ProjectSlot> slots = BuildSlots();
    return slots;
}

bool SlotFlag(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) & 0xFFu) == 1u;
}

void FillProjectValues(Workspace& ws)
{
    for (const ProjectSlot& slot : ProjectSlots()) {
        if (slot.kind == SlotKind::CarriedThrough)
            continue;
        ws.ProjectValues[static_cast<size_t>(slot.number)] = SlotValueOf(ws.Settings, InfoFor(slot));
    }
}

Result<void> WriteProjectFile(Workspace& ws, const QString& pathWithoutExtension)
{
    return WriteProjectFileTo(ws, pathWithoutExtension + QStringLiteral(".mpr"));
}

Result<void> WriteProjectFileTo(Workspace& ws, const QString& path)
{
    IniFile ini;
    // Keys of an existing file stay; one that cannot be read is not replaced by ours alone.
    if (const Result<void> loaded = ini.Load(path); !loaded)
        return loaded;
    if (const Result<void> filled = WriteProjectValues(ws, ini); !filled)
        return filled;
    return ini.Save();
}

Result<void> WriteProjectValues(Workspace& ws, IniFile& ini)
{
    const auto fail = [](const QString& reason) { return Result<void>(Error{ErrorKind::BadData, reason}); };
    FillProjectValues(ws);
    S& s = ws.Settings;
    for (int n = 1; n <= 4; ++n) {
        if (!ini.WriteString(kProject, CharsKey(n), *CharacterSet(s, n)))
            return fail(
                QStringLiteral("The special characters of set %1 cannot stand in a project file").arg(n));
    }
    for (int n = 1; n <= kProjectSlotCount; ++n)
        (void)ini.WriteInteger(kProject, SlotKey(n), ws.ProjectValues[static_cast<size_t>(n)]);
    const QString font =
        s.FontsBox >= 0 && s.FontsBox < ws.FontList.size() ? ws.FontList[s.FontsBox] : QString();
    if (!ini.WriteString(kProject, QStringLiteral("Font"), font))
        return fail(QStringLiteral("The font's name cannot stand in a project file"));
    for (const char* own : kOwnSettings) {
        const SettingInfo* info = FindSetting(QString::fromLatin1(own));
        Q_ASSERT(info);
        if (info->kind == SettingKind::Text) {
            if (!ini.WriteString(kOwnSection, info->name, s.*std::get<QString S::*>(info->field)))
                return fail(QStringLiteral("The setting %1 cannot stand in a project file").arg(info->name));
        } else {
            (void)ini.WriteInteger(kOwnSection, info->name, SlotValueOf(s, *info));
        }
    }
    return {};
}

bool IsProjectIni(const IniFile& ini)
{
    const QStringList keys = ini.Keys(kProject);
    return std::any_of(keys.begin(), keys.end(), [](const QString& key) {
        if (!key.startsWith(QLatin1String("Var"), Qt::CaseInsensitive))
            return false;
        bool number = false;
        const int n = key.mid(3).toInt(&number);
        return number && n >= 1 && n <= kProjectSlotCount;
    });
}

bool ReadProjectFile(Workspace& ws, const QString& fileName)
{
    const QString path = ProjectPath(ws, fileName);
    IniFile ini;
    const Result<void> loaded = ini.Load(path);
    // A text, an empty file or garbage would otherwise set every slot to 0: nothing is applied
    // unless the file holds at least one slot of a project. A real project missing a few keys
    // still reads them as 0.
    if (!loaded || !IsProjectIni(ini)) {
        QString text = ws.Lang(SectionMessages(), 52) + QLatin1Char('\n') + QDir::toNativeSeparators(path);
        if (!loaded && !loaded.Text().isEmpty())
            text += QStringLiteral(" (") + loaded.Text() + QLatin1Char(')');
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, text);
        return false;
    }
    ApplyProject(ws, ini, FileNameWithoutExt(QFileInfo(path).fileName()));
    return true;
}

void ApplyProject(Workspace& ws, const IniFile& ini, const QString& name)
{
    const ScopedFlag busy(ws.RedrawBusy);
    S& s = ws.Settings;

    for (int n = 1; n <= kProjectSlotCount; ++n)
        ws.ProjectValues[static_cast<size_t>(n)] = ReadDecimalInteger(ini, kProject, SlotKey(n), 0);

    // "Override amount" and the amount bar's range, as the menu command sets them.
    s.IncreaseAmount = SlotFlag(ws.ProjectValues[1]);
    const long long distinct = ws.Words.DistinctWords;
    const long long maximum = s.IncreaseAmount ? distinct * 100 : distinct;
    s.AmountBarMax = static_cast<int>(std::clamp<long long>(maximum, 1, 1000000000LL));
    s.AmountBar = std::clamp(s.AmountBar, 1, s.AmountBarMax);

    // Slot 4 (the base font size) and the background sliders, slots 46 and 64, come later.
    for (int n = 2; n <= 98; ++n) {
        if (n != 4 && n != 46 && n != 64)
            ApplySlot(ws, n);
    }

    const QString fontName = ini.ReadString(kProject, QStringLiteral("Font"));
    for (int n = 1; n <= 4; ++n) {
        *CharacterSet(s, n) = ini.HasKey(kProject, CharsKey(n))
                                  ? ini.ReadString(kProject, CharsKey(n))
                                  : QString::fromUtf8(kDefaultCharacterSets[n - 1]);
    }
    for (int n = 101; n <= kProjectSlotCount; ++n)
        ApplySlot(ws, n);
    ws.StyleItalic = s.ItalicBtn;
    ws.StyleBold = s.BoldBtn;
    // A project without one of these keys reads it as the setting's default.
    const S defaults;
    for (const char* own : kOwnSettings) {
        const SettingInfo* info = FindSetting(QString::fromLatin1(own));
        Q_ASSERT(info);
        if (const auto* flag = std::get_if<bool S::*>(&info->field))
            s.** flag = ReadDecimalFlag(ini, kOwnSection, info->name, defaults.**flag);
        else if (const auto* number = std::get_if<int S::*>(&info->field))
            s.** number = std::clamp(ReadDecimalInteger(ini, kOwnSection, info->name, defaults.**number),
                                     info->minimum, info->maximum);
        else if (const auto* text = std::get_if<QString S::*>(&info->field))
            s.** text = ini.HasKey(kOwnSection, info->name) ? ini.ReadString(kOwnSection, info->name)
                                                            : defaults.**text;
    }

    SizeShapeChange(ws);
    RedrawFollowsAnyway(DefineColors(ws));
    RedrawFollowsAnyway(CreateColors(ws));
    // The palette sets the background sliders' range, so slots 46 and 64 come after it (a
    // background beyond a smaller palette's end is kept at its end); the slider's change handler
    // then gives the background its colour.
    RedrawFollowsAnyway(GIFPalette(ws));
    // With RedrawBusy set, the colour effect keeps the stored fill colour and asks for none.
    RedrawFollowsAnyway(SetFXColors(ws, EffectSender::FillColor, {}));
    ApplySlot(ws, 46);
    ApplySlot(ws, 64);
    RedrawFollowsAnyway(BackColorBarChange(ws, s.BackColorBar, false));

    ws.PuncEdit = CollectSpecialCharacters(ws);
    ws.host.Show(Shown::ProjectName, name);

    if (!fontName.isEmpty()) {
        const int index = FindFont(ws, fontName);
        if (index >= 0)
            s.FontsBox = index;
    }

    // What FontSizeBox shows for an index beyond its entries: the nearest end of the list.
    s.FontSizeBox = std::clamp(ws.ProjectValues[4], 0, static_cast<int>(FontSizeItems().size()) - 1);
    SetFontSize(ws);
    ws.CellSize = CellSizeFor(s.QualityBox, ws.BaseSize);
}

bool ReOpenProject(Workspace& ws)
{
    const auto request = FileDialogRequest::Open(
        QStringLiteral("OpenProjectDlg"), QStringLiteral("Open Nembrisca project file"),
        QStringLiteral("Nembrisca project file (*.mpr)|*.mpr"), ws.Folders.Projects);
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return false;

    // The project is read where the person found it, and its raw data beside it.
    const QString projectPath = ProjectPath(ws, ChangeFileExt(chosen, QStringLiteral(".mpr")));
    ws.ProjectName = QFileInfo(projectPath).fileName();
    ws.RawDataPath = ChangeFileExt(projectPath, QStringLiteral(".dat"));
    ReadProjectFile(ws, projectPath);

    ws.KeepPlacement = true;
    try {
        Starting(ws);
    } catch (...) {
        ws.KeepPlacement = false;
        throw;
    }
    ws.KeepPlacement = false;

    if (QFileInfo(ws.RawDataPath).isFile())
        (void)ReadRawDataFile(ws);
    return true;
}

bool SaveProjectFile(Workspace& ws)
{
    auto request = FileDialogRequest::Save(
        QStringLiteral("SaveProjectDlg"), QStringLiteral("Save as Nembrisca project file"),
        QStringLiteral("Nembrisca project files (*.mpr)|*.mpr"), ws.Folders.Projects);
    request.saverAsksToReplace = true;
    const QString chosen = ws.host.AskFileName(request);
    if (chosen.isEmpty())
        return false;

    ws.ProjectName = FileNameWithoutExt(QFileInfo(chosen).fileName());
    const QString folder = ChosenFolder(ws, chosen);
    // Only the default project of the Projects folder is the one start-up reads; a project named
    // "Default" elsewhere is an ordinary project.
    const bool inProjects = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) ==
                            QDir::cleanPath(QFileInfo(ws.Folders.Projects).absoluteFilePath());
    if (ws.ProjectName.toLower() == QLatin1String("default") && inProjects)
        return ActuallyReplaceDefaultFile(ws, folder);
    return ActuallySaveProjectFile(ws, folder);
}

bool ActuallySaveProjectFile(Workspace& ws, const QString& folder)
{
    return SaveInto(ws, folder, 15, true);
}

bool ActuallyReplaceDefaultFile(Workspace& ws, const QString& folder)
{
    return SaveInto(ws, folder, 36, false);
}
