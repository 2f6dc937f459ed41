// Fuzz target: any bytes as a project file. Applying it must leave every control inside its range
// and the guard flag clear; writing the result and reading that back must give the same slots,
// character sets and font.
#include "base/Host.h"
#include "base/IniFile.h"
#include "model/Workspace.h"
#include "shell/ProjectFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using S = GenerationSettings;

// Aborts rather than asserts, so a broken rule ends the process even in a build where assert
// compiles to nothing, and the fuzzer records the input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Answers every question with Yes and shows nothing, so no input can leave the run waiting for a
// person.
class SilentHost : public HeadlessHost
{
public:
    MessageAnswer ShowMessage(MessageKind, MessageButtons, const QString&) override
    {
        return MessageAnswer::Yes;
    }
    void ShowSettingCaption(const QString&, const QString&) override {}
    void Show(Shown, const QString&) override {}
};

// Gives both workspaces the same lists before a project is applied. The font and mask boxes are
// positions in these lists, so the two results could not be compared if the lists differed.
void Prepare(Workspace& ws)
{
    ws.FontList = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    ws.MaskFiles = {QStringLiteral("m_one")};
    ws.Words.DistinctWords = 120;
}

// Walks the project's slot table, finds the setting behind each control and reads it through the
// member pointer stored with it. A slot whose control has no setting fails too, unless it is only
// carried through.
void CheckRanges(const Workspace& ws)
{
    const S& s = ws.Settings;
    Check(!ws.RedrawBusy);
    for (const ProjectSlot& slot : ProjectSlots()) {
        if (slot.kind == SlotKind::CarriedThrough)
            continue;
        const SettingInfo* info = FindSetting(slot.control);
        Check(info != nullptr);
        switch (info->kind) {
        case SettingKind::Integer: {
            const int value = s.*std::get<int S::*>(info->field);
            // The upper limit can depend on other settings and may fall below the minimum; then
            // the minimum is the only value accepted. With a minimum of 1 and a computed maximum
            // of 0, only 1 passes.
            Check(value >= info->minimum && value <= std::max(info->minimum, SettingMaximum(s, *info)));
            break;
        }
        case SettingKind::Choice: {
            const int value = s.*std::get<int S::*>(info->field);
            Check(value >= 0 && value <= info->maximum);
            break;
        }
        case SettingKind::Color:
            Check(s.*std::get<PackedColor S::*>(info->field) <= 0xFFFFFFu);
            break;
        default:
            break;
        }
    }
    Check(s.FontsBox < ws.FontList.size());
    // One more than the number of mask files is allowed: with the single file from Prepare, 2 is
    // the highest value.
    Check(s.MaskBox <= ws.MaskFiles.size() + 1);
    Check(ws.BaseSize >= 12 && ws.BaseSize <= 1000);
    Check(ws.CellSize >= 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SilentHost host;
    Workspace first(host);
    Prepare(first);
    ApplyProject(first, IniFile::FromBytes(bytes), QStringLiteral("fuzz"));
    CheckRanges(first);

    IniFile written;
    if (!WriteProjectValues(first, written))
        return 0;
    Workspace second(host);
    Prepare(second);
    // The second reading goes through the written text, not the IniFile object, so writing out and
    // parsing are tested as well.
    ApplyProject(second, IniFile::FromText(written.ToText()), QStringLiteral("fuzz"));
    CheckRanges(second);
    Workspace& a = first;
    Workspace& b = second;
    FillProjectValues(a);
    FillProjectValues(b);
    Check(a.ProjectValues == b.ProjectValues);
    Check(a.Settings.Except1 == b.Settings.Except1 && a.Settings.Except2 == b.Settings.Except2 &&
          a.Settings.Except3 == b.Settings.Except3 && a.Settings.Except4 == b.Settings.Except4);
    Check(a.Settings.FontsBox == b.Settings.FontsBox);
    return 0;
}
