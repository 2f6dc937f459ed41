#include "Startup.h"

#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "engine/Canvas.h"
#include "engine/Masks.h"
#include "engine/Workspace.h"
#include "print/FontLists.h"
#include "shell/LanguageFile.h"
#include "shell/ProjectFile.h"
#include "shell/SettingsFile.h"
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

    // The recent text files are listed here (from ws.SettingsIni, before it is closed).
    ListLanguages(ws);
    ws.MaskFiles = ListMaskFiles(ws.Folders.Masks);
    ListPaletteFiles(ws);
    // The recent exclusion files are listed here.

    if (QFileInfo(ws.Folders.ProjectFile(QStringLiteral("Default.mpr"))).isFile()) {
        ReadProjectFile(ws, QStringLiteral("Default.mpr"));
        // No text is counted yet, so the amount bar has no range to hold the project's amount;
        // it keeps the amount, and counting the first text bounds it.
        for (const ProjectSlot& slot : ProjectSlots())
            if (slot.control == QLatin1String("AmountBar") && ws.Words.DistinctWords == 0 &&
                ws.ProjectValues[static_cast<size_t>(slot.number)] > 0) {
                ws.Settings.AmountBarMax = std::max(ws.Settings.AmountBarMax, 250);
                ws.Settings.AmountBar = std::min(ws.ProjectValues[static_cast<size_t>(slot.number)], ws.Settings.AmountBarMax);
            }
    }

    (void)GIFPalette(ws);
    (void)DefineColors(ws);
    (void)CreateColors(ws);
    // VidBarChange runs here.
    SizeShapeChange(ws);
    // The codec list is filled here.
    LoadFontLists(ws, ws.Preferences.CBSysfonts);

    ws.host.SetPanelText(QStringLiteral("StatusPanel"), QStringLiteral(" Ready"));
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
    // BendBarChange runs here, before SetFontSize; SelectVideoType and SelectVideoSize after it.
    SetFontSize(ws);
    // With CBEducat on, the educational mode is switched on here.
    ws.SaveDataEnabled = false;
    ws.FirstActivationDone = true;
}

void ShutDown(Workspace& ws)
{
    const WriteResult written = WriteSettingsFile(ws);
    if (!written.ok)
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, written.error);
    UnloadPrivateFonts(ws);
    const QString drawnMask = QDir(ws.Folders.Masks).filePath(QStringLiteral("m_OnTheFly.jpg"));
    if (QFileInfo::exists(drawnMask))
        QFile::remove(drawnMask);
}
