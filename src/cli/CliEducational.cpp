/*
 * Turns the educational options into workspace settings and the own-words grid. PrepareEducational
 * fills the grid from the given file, or prepares it without one, then makes the mode's changes in
 * sequence while CBEducat is on. Those changes write to the same ws.Settings that the command line
 * has already set, so ApplyAgain puts the given values back and Given decides which follow-up
 * changes to leave out.
 */
#include "CliEducational.h"

#include "base/Answers.h"
#include "base/TextFile.h"
#include "colour/Palettes.h"
#include "engine/Educational.h"
#include "model/GenerationSettings.h"
#include "model/Workspace.h"

#include <QFileInfo>

namespace {

// Compares the name FindSetting resolves to, not the typed one; names it does not find are passed
// over.
bool Given(const QList<std::pair<QString, QString>>& sets, const char* name)
{
    for (const auto& assignment : sets) {
        const SettingInfo* info = FindSetting(assignment.first);
        if (info && info->name == QLatin1String(name))
            return true;
    }
    return false;
}

QString ApplyAgain(Workspace& ws, const QList<std::pair<QString, QString>>& sets)
{
    for (const auto& [name, value] : sets) {
        const Result<void> result = SetSettingByName(ws.Settings, name, value);
        if (!result.Ok())
            return result.Text();
    }
    return {};
}

} // namespace

Result<QString> PrepareEducational(Workspace& ws, const QString& ownWordsFile,
                                   const QList<std::pair<QString, QString>>& sets)
{
    GenerationSettings& s = ws.Settings;
    QString warning;
    if (!ownWordsFile.isEmpty()) {
        const Result<TextFileContents> read = ReadTextFile(ownWordsFile);
        if (!read.Ok())
            return Error{read.Kind(),
                         QStringLiteral("cannot read \"%1\": %2").arg(ownWordsFile, read.Text())};
        // Blank lines do not count towards the warning, though FillEduGrid gets the list with
        // them.
        qsizetype lines = 0;
        for (const QString& line : read.Value().lines)
            if (!line.trimmed().isEmpty())
                ++lines;
        (void)FillEduGrid(ws, read.Value().lines);
        if (lines > kOwnWordRows)
            warning = QStringLiteral("\"%1\" holds %2 words; the own-words grid takes the first %3")
                          .arg(ownWordsFile)
                          .arg(lines)
                          .arg(kOwnWordRows);
        s.CBUseEduText = true;
    } else {
        PrepareEduGrid(ws);
    }

    if (s.CBEducat) {
        EnterEducationalSettings(ws);
        // Must come after EnterEducationalSettings, which would otherwise override the given
        // values, and before EduBarChange, so that it works from them.
        if (const QString error = ApplyAgain(ws, sets); !error.isEmpty())
            return Error{ErrorKind::BadData, error};
        EduBarChange(ws);
        // The palette box takes the palette in use unless one was chosen for it; as in the window,
        // the background is then white or black as BackEduPanel says, unless one was given.
        if (!Given(sets, "GifColorEduBox"))
            s.GifColorEduBox = s.GifColorBox;
        if (Given(sets, "BackColorEduBar"))
            RedrawFollowsAnyway(BackColorEduBarChange(ws, false));
        else if (Given(sets, "BackColorBar") || Given(sets, "BackPanel"))
            s.BackEduPanel = s.BackPanel;
        else
            RedrawFollowsAnyway(GIFPEduPalette(ws));
    }
    // Outside the CBEducat block because CBUseEduText can be on without that mode, for instance
    // through the file above.
    if (s.CBUseEduText && !Given(sets, "WordCutBar"))
        SetUseEduText(ws);
    return warning;
}
