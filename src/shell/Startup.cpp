#include "Startup.h"

#include "base/Answers.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "engine/Canvas.h"
#include "engine/Masks.h"
#include "model/Workspace.h"
#include "engine/OverviewGrid.h"
#include "render/BendedText.h"
#include "engine/Video.h"
#include "print/FontLists.h"
#include "shell/LanguageFile.h"
#include "shell/ProjectFile.h"
#include "shell/SettingsFile.h"
#include "text/RecentFiles.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

void StartUp(Workspace& ws)
{
    ws.StartupDone = false;
    ws.FirstActivationDone = false;
    ws.GlosselReady = false;
    ws.KeepPlacement = false;
    ws.TerminateRequested = false;
    ws.Settings.FillColor = 0;

    ws.Folders = DataFolders::AtStartup();
    ws.TempFolder = ws.Folders.Temp;

    ReadSettingsFile(ws);
    ReadLanguageFile(ws);
    // The lists whose entries the language file names start at their usual entries.
    ws.Settings.QualityBox = 4;
    ws.Settings.OptimBox = 1;
    ws.Settings.SizeEngineBox = SizeMethod::SteepRank;
    SetOverviewGridHeader(ws);

    // The recent lists are read from ws.SettingsIni before it is closed.
    LoadRecentTextFiles(ws, ws.SettingsIni);
    ListLanguages(ws);
    ListMasks(ws);
    ListPaletteFiles(ws);
    LoadRecentExclusionFiles(ws, ws.SettingsIni);

    if (QFileInfo(ws.Folders.ProjectFile(QStringLiteral("Default.mpr"))).isFile()) {
        ReadProjectFile(ws, QStringLiteral("Default.mpr"));
        // No text is counted yet, so the amount bar has no range to hold the project's amount;
        // it keeps the amount, and counting the first text bounds it.
        for (const ProjectSlot& slot : ProjectSlots())
            if (slot.control == QLatin1String("AmountBar") && ws.Words.DistinctWords == 0 &&
                ws.ProjectValues[static_cast<size_t>(slot.number)] > 0) {
                ws.Settings.AmountBarMax = std::max(ws.Settings.AmountBarMax, 250);
                ws.Settings.AmountBar =
                    std::min(ws.ProjectValues[static_cast<size_t>(slot.number)], ws.Settings.AmountBarMax);
            }
    }

    RedrawFollowsAnyway(GIFPalette(ws));
    RedrawFollowsAnyway(DefineColors(ws));
    RedrawFollowsAnyway(CreateColors(ws));
    (void)VidBarChange(ws);
    SizeShapeChange(ws);
    (void)ListCodecs(ws);
    LoadFontLists(ws, ws.Preferences.CBSysfonts);

    ws.host.Show(Shown::Status, QStringLiteral(" Ready"));
    ws.StartupDone = true;
    // An index beyond the font list selects nothing, and the font chosen so far stays.
    if (ws.Preferences.ActualFont < ws.FontList.size())
        ws.Settings.FontsBox = ws.Preferences.ActualFont;
    (void)CreateCustomColors(ws);
    CloseSettingsFile(ws);
    ws.host.ProcessEvents();
    ws.StartTime.start();
}

void FirstActivation(Workspace& ws)
{
    if (ws.FirstActivationDone)
        return;
    if (!ws.CurrentTextFile.isEmpty()) {
        (void)ReadText(ws, ws.CurrentTextFile);
    } else {
        // No text file yet: the built-in text that start-up made the working text is the source.
        DetectDataFile(ws);
        ws.LoadedText = ws.WorkingText;
        ws.LineCount = static_cast<int>(ws.WorkingText.size());
        CountWords(ws);
    }
    (void)BendBarChange(ws);
    // SelectVideoType (with SelectVideoSize) runs after SetFontSize.
    SetFontSize(ws);
    (void)SelectVideoType(ws, false);
    // With CBEducat on, the educational mode is switched on here.
    ws.SaveDataEnabled = false;
    ws.FirstActivationDone = true;
}

void ShutDown(Workspace& ws)
{
    const Result<void> written = WriteSettingsFile(ws);
    if (!written.Ok())
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, written.Text());
    UnloadPrivateFonts(ws);
    const QString drawnMask = QDir(ws.Folders.Masks).filePath(QStringLiteral("m_OnTheFly.jpg"));
    if (QFileInfo::exists(drawnMask))
        QFile::remove(drawnMask);
}
