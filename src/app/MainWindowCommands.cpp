// The main window's commands: start-up and closing, the run, the settings handlers and the
// commands of the menus.
#include "MainWindow.h"

#include "app/LiveGlossel.h"

#include "base/Answers.h"
#include "text/WebBackend.h"

#include "base/FileErrors.h"
#include "app/SmallWindows.h"
#include "app/TextTools.h"
#include "app/ControlBinder.h"
#include "app/MaskEditor.h"
#include "app/VideoPlayerPage.h"
#include "app/PrintOptionsWindow.h"
#include "app/EduMode.h"
#include "app/QtHost.h"
#include "app/SettingsPanels.h"
#include "app/Skins.h"
#include "app/ViewerPanel.h"
#include "app/WebUpdateWindow.h"
#include "base/ProgramFiles.h"
#include "base/Random.h"
#include "colour/ColourEffect.h"
#include "colour/ColourVariations.h"
#include "colour/Palettes.h"
#include "colour/PersonalColours.h"
#include "colour/PictureColours.h"
#include "engine/Canvas.h"
#include "engine/Redraw.h"
#include "engine/Run.h"
#include "engine/Video.h"
#include "engine/WordSizing.h"
#include "model/Workspace.h"
#include "print/FontLists.h"
#include "render/PictureExport.h"
#include "render/VectorExport.h"
#include "render/WebPage.h"
#include "shell/LayoutData.h"
#include "shell/ProjectFile.h"
#include "shell/RawDataFile.h"
#include "shell/Startup.h"
#include "text/TextSources.h"
#include "text/WordCounter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// Carries the window's events to the program core: setting changes, button clicks, menu entries
// and start-up work end in calls on the shared workspace ws, mostly followed by SyncFromCore so
// that the controls show what the core now holds. FormCreate has to come before FormActivate,
// because it reads the web addresses that the probe and the update check use. A run goes through
// Starting, which locks the settings, calls the core's function of the same name and then picks
// the page to show. The flag settingsChanged follows whether the project has unsaved settings, and
// RunInProgress keeps runs and redraws apart.
void MainWindow::FormCreate()
{
    // What follows reads ws, so the core starts first. When it asks for termination the method
    // leaves at once, before the skin, the docks and dateTimer are touched.
    StartUp(ws);
    if (ws.TerminateRequested)
        return;
    qApp->setStyleSheet(SkinStyleSheet(ws.Preferences.Skin));
    RebuildSkinMenu();
    ApplyLanguage();
    WriteValueLabels();
    RestoreDocks();
    if (!ws.Preferences.ShowAdmin)
        ShowStartupNotice();
    pageControl2->setCurrentWidget(viewer);
    LayOut();
    // Each start begins with a random palette (the last entry is never drawn).
    if (ws.PaletteNames.size() > 1) {
        SeedFromClock();
        // With 5 palette names the call is Random(4), which draws an index from 0 to 3. The size
        // check above keeps the argument at 1 or more; a list of one name or none leaves
        // GifColorBox as it was.
        ws.Settings.GifColorBox = Random(static_cast<int>(ws.PaletteNames.size()) - 1);
        RedrawFollowsAnyway(GIFPalette(ws));
    }
    IniFile settings;
    if (settings.Load(ws.Folders.SettingsFile()))
        web = ReadWebAddresses(settings);
    // The commands that need an address of the web wait, with a hint, until the settings name one.
    const std::pair<const char*, const QString*> webCommands[] = {{"Contactus1", &web.support},
                                                                  {"Webupdate1", &web.update}};
    // The table holds pointers into web, which are read only in this loop, so the loop must stay
    // behind the reading of the settings file; earlier, it would judge addresses not yet filled
    // in. An entry for which Action finds nothing is passed over.
    for (const auto& [name, address] : webCommands)
        if (QAction* action = Action(QString::fromLatin1(name)); action && address->isEmpty()) {
            action->setEnabled(false);
            const QString hint = ws.Lang(SectionInterface(), 344).trimmed();
            action->setToolTip(
                hint.isEmpty() ? QStringLiteral("No address is set for this in the settings file.") : hint);
            action->setStatusTip(action->toolTip());
        }
    SetPanelText(QStringLiteral("ExclPanel"), ws.Lang(SectionInterface(), 144));
    textTools->RebuildRecentMenus();
    dateTimer.start();
    // Called once by hand so that the date and memory panels have their text as soon as the window
    // is set up.
    ShowDate();
    SyncFromCore();
}

// A window can be activated many times, but this work belongs to the first time only. The flag
// tested here is read and not set in this method, so it depends on the core to keep it.
void MainWindow::FormActivate()
{
    if (ws.FirstActivationDone)
        return;
    FirstActivation(ws);
    // The mode kept in the settings comes back at the start.
    if (ws.Settings.CBEducat)
        edu->SetInstallationType();
    WriteValueLabels();
    // ws.Animate is a second copy of the setting CBAnimate. It is filled here once and then kept
    // in step by the Animation case of OnSettingChanged.
    ws.Animate = ws.Settings.CBAnimate;
    updateTimer.start();
    // The probe only sends its request here. The answer comes later through a callback, so
    // internetAvailable may not yet be settled when this method returns.
    StartProbe();
    SyncFromCore();
    if (afterFirstActivation) {
        // The callback is taken out and the member cleared before the call. That way it cannot run
        // a second time if it leads back here, and a new callback that it stores in the member is
        // not wiped afterwards. A moved-from std::function has no defined content, hence the
        // explicit nullptr.
        auto next = std::move(afterFirstActivation);
        afterFirstActivation = nullptr;
        next();
    }
}

void MainWindow::FormClose()
{
    if (closing)
        return;
    // The flag is set before the shutting down begins, so a second call, even one made from within
    // ShutDown, returns at the top. The timers stop first so that they do not tick while the core
    // is being closed.
    closing = true;
    dateTimer.stop();
    updateTimer.stop();
    ShutDown(ws);
}

void MainWindow::ShowStartupNotice()
{
    const QString first = ws.Lang(SectionMessages(), 29);
    // The folder the data is really kept in; a language file of old names a fixed place.
    QString second = ws.Lang(SectionMessages(), 30);
    // The folder goes in only where the text has a place for it. On a text without %1,
    // QString::arg would insert nothing and print a warning.
    if (second.contains(QLatin1String("%1")))
        second = second.arg(QDir::toNativeSeparators(ws.Folders.Root));
    // With nobody there to close the window, the two texts go to the error stream instead and no
    // notice is made.
    if (unattended) {
        std::fprintf(stderr, "nembrisca: the start-up notice was not shown (nobody to read it): %s %s\n",
                     first.toUtf8().constData(), second.toUtf8().constData());
        return;
    }
    QList<StartupNotice::Example> examples;
    for (const QString& project : ExampleProjectFiles()) {
        // Only the last extension is dropped to find the picture: a project named a.b.x looks for
        // a.b.png in its own folder first, then in the shipped Projects folder.
        const QFileInfo file(project);
        // A data folder laid out before the pictures shipped takes them from the program's own data.
        QString picture = file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".png");
        if (!QFileInfo(picture).isFile())
            picture = QDir(ShippedDataFolder(QStringLiteral("Projects")))
                          .filePath(file.completeBaseName() + QStringLiteral(".png"));
        examples.append({file.completeBaseName(), project, picture});
    }
    const QString examplesCaption = ws.Lang(SectionInterface(), 348).trimmed();
    auto* notice = new StartupNotice(
        first, second, ws.Lang(SectionMessages(), 31), ws.Lang(SectionTemporary(), 9),
        examplesCaption.isEmpty() ? QStringLiteral("Begin with an example:") : examplesCaption, examples,
        this);
    // The notice is shown without waiting for it, so these two callbacks run after this method has
    // returned. They capture only the main window and use none of the local variables.
    notice->showAdminChanged = [this](bool on) { ws.Preferences.ShowAdmin = on; };
    notice->exampleChosen = [this](const QString& project) {
        // The order matters: the run works from the settings in ws, so the project has to be in
        // them before Starting is called.
        ApplyProjectFile(project);
        SyncFromCore();
        Starting();
    };
    notice->show();
}

void MainWindow::Starting()
{
    // A start that arrives while a run is under way is dropped, not queued.
    if (ws.RunInProgress)
        return;
    live->Invalidate();
    // While words are placed the settings stay as the run read them: the panels and the menus
    // wait, the viewer and the progress window's button do not.
    const auto setSettingsEnabled = [this](bool on) {
        // The same list serves for locking and unlocking, so a control added here is both held
        // during the run and given back after it.
        startButton->setEnabled(on);
        mainColumn->setEnabled(on);
        menuBar()->setEnabled(on);
        for (const auto& [id, panel] : panels)
            panel->setEnabled(on);
        edu->SetEnabled(on);
    };
    setSettingsEnabled(false);
    // The setting is read once before the run, so the steps before and after it agree on whether
    // this was a video run.
    const bool videoRun = ws.Settings.CBShuffle;
    if (videoRun) {
        // The player lets go of the earlier video before a new one is made. VideoReady is cleared
        // so that, if it is true after the run, this run has set it and not an earlier one.
        videoPlayer->Disconnect();
        ws.VideoReady = false;
    }
    ::Starting(ws);
    setSettingsEnabled(true);
    // The progress window had the keys; they come back to the main window.
    if (!QApplication::activeWindow() && isVisible())
        activateWindow();
    // The viewer comes first. A video run then replaces it with the player, but only if the video
    // is ready and LoadVideo succeeds; otherwise the viewer stays in front.
    if (ws.GlosselReady) {
        pageControl2->setCurrentWidget(viewer);
        viewer->SetZoom();
    }
    // A run with " Activate Video" ends on the player, paused at the video's first frame.
    if (videoRun && ws.VideoReady && videoPlayer->LoadVideo())
        pageControl2->setCurrentWidget(videoPlayer);
    SyncFromCore();
    // A close that was put off is carried out as the very last step, when the core's run has
    // returned and the controls are in step again.
    if (closePending)
        close();
}

void MainWindow::RedrawGlossel()
{
    // Callers need not check for themselves: without a finished glossel there is nothing to
    // redraw, and during a run the request is dropped.
    if (!ws.GlosselReady || ws.RunInProgress)
        return;
    ::RedrawGlossel(ws);
}

bool MainWindow::OpenTextFile(const QString& path)
{
    const bool read = ReadText(ws, path);
    // The controls are synced whether or not the text could be read; the caller learns the outcome
    // from the return value.
    SyncFromCore();
    return read;
}

void MainWindow::ReceiveArguments(const QStringList& arguments)
{
    // Only the minimised bit is cleared and the active bit added, so a maximised window comes back
    // maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    // The first argument that names an existing file and does not begin with two hyphens is
    // opened, and the rest are ignored. From "--x", "a.txt" and "b.txt", with both files present,
    // only a.txt is opened.
    for (const QString& argument : arguments)
        if (!argument.startsWith(QLatin1String("--")) && QFileInfo(argument).isFile()) {
            OpenTextFile(argument);
            break;
        }
}

// An empty result means that no colour was chosen, either because nobody is there to ask or
// because the dialog was cancelled. It is not the same as black, which is a valid choice.
std::optional<PackedColor> MainWindow::AskColour(PackedColor start)
{
    if (unattended)
        return std::nullopt;
    const QColor chosen =
        QColorDialog::getColor(QColor(PackedRed(start), PackedGreen(start), PackedBlue(start)), this);
    // QColorDialog::getColor reports a cancelled dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return PackRgb(chosen.red(), chosen.green(), chosen.blue());
}

bool MainWindow::ModifyColorsAt(int x, int width)
{
    // The core receives the question as a callback, so it can ask for a colour in the middle of
    // its work without knowing about the dialog.
    const bool changed = ModifyColors(ws, x, width, [this](PackedColor start) { return AskColour(start); });
    SyncFromCore();
    return changed;
}

// Takes a changed setting to the code that acts on it. The mask editor and the panels are offered
// it by name first; if none of them takes it, the handler named in the binding decides. Some
// handlers answer whether the picture must be redrawn, and that answer is gathered in redraw and
// acted on once, after the switch.
void MainWindow::OnSettingChanged(const ControlBinding& binding)
{
    // A setting of the glossel that the person changed waits to be saved in a project (the
    // preferences go into the settings file by themselves).
    if (binding.handler != ChangeHandler::Preference)
        settingsChanged = true;
    bool redraw = false;
    bool handled = maskEditor->SettingChanged(binding.name);
    // The call stands to the left of the || so that it is made for each panel. The other way
    // round, the first panel to take the setting would keep the later ones from hearing of it.
    for (const auto& [id, panel] : panels)
        handled = panel->SettingChanged(binding.name) || handled;
    // A setting taken by the mask editor or a panel skips the switch, but the live layout is still
    // told, since it may depend on the setting too.
    if (handled) {
        live->SettingChanged(binding.name);
        SyncFromCore();
        return;
    }
    switch (binding.handler) {
    case ChangeHandler::None:
    case ChangeHandler::Preference:
        break;
    case ChangeHandler::SizeShapeChange:
        SizeShapeChange(ws);
        break;
    case ChangeHandler::SetFontSize:
        SetFontSize(ws);
        break;
    case ChangeHandler::DefineColors:
        redraw = DefineColors(ws);
        break;
    case ChangeHandler::CreateColors:
        redraw = CreateColors(ws);
        break;
    case ChangeHandler::GIFPalette:
        redraw = GIFPalette(ws);
        break;
    case ChangeHandler::BackColorBar:
        redraw = BackColorBarChange(ws, ws.Settings.BackColorBar, true);
        break;
    case ChangeHandler::CustomColors:
        redraw = CreateCustomColors(ws);
        break;
    case ChangeHandler::ColorSet: {
        // The sender tells the core which of the boxes was used. A binding with neither of the two
        // names tested counts as CustomBox2, so a further box with this handler needs its own
        // test.
        const ColourSetSender sender = binding.name == QLatin1String("ColorBox") ? ColourSetSender::ColorBox
                                       : binding.name == QLatin1String("SchemeBox")
                                           ? ColourSetSender::SchemeBox
                                           : ColourSetSender::CustomBox2;
        redraw = SelectColorSet(ws, sender);
        break;
    }
    case ChangeHandler::ColourEffect: {
        const EffectSender sender =
            binding.name == QLatin1String("CBColorFX") ? EffectSender::CBColorFX : EffectSender::CBLumOnly;
        redraw = SetFXColors(ws, sender, [this](PackedColor start) { return AskColour(start); });
        break;
    }
    case ChangeHandler::UrlChange:
        // The change is only noted here; nothing is fetched while the address is being edited.
        ws.UrlDirty = true;
        break;
    case ChangeHandler::SpecialChars:
        EditExclusionsCharacters(ws);
        break;
    case ChangeHandler::Animation:
        ws.Animate = ws.Settings.CBAnimate;
        break;
    case ChangeHandler::OverrideAmount:
        OverrideAmount(ws);
        break;
    case ChangeHandler::Redraw:
        redraw = true;
        break;
    case ChangeHandler::Educational:
        edu->SettingChanged(binding);
        break;
    }
    // A setting the layout reads lays the glossel out again while " Live glossel" is on; a colour
    // only redraws (and again once a layout that ran on the colours before it is in).
    const bool laidOut = live->SettingChanged(binding.name);
    if (redraw && !laidOut) {
        RedrawGlossel();
        if (live->Busy())
            live->RedrawWhenDone();
    }
    SyncFromCore();
}

void MainWindow::OnColourClicked(const ControlBinding& binding)
{
    // The value is compared as text before and after the click, so cancelling the dialog or
    // picking the same colour again does not mark the project as changed. For a name that
    // FindSetting does not know, there is no comparison and the flag stays as it is.
    const SettingInfo* info = FindSetting(binding.name);
    const QString before = info ? SettingValueText(ws.Settings, *info) : QString();
    bool redraw = false;
    if (binding.name == QLatin1String("HSVBox")) {
        // A cancelled dialog leaves both the colour and redraw alone, so DefineColors does not
        // run.
        if (const auto colour = AskColour(ws.Settings.HSVBox)) {
            ws.Settings.HSVBox = *colour;
            redraw = DefineColors(ws);
        }
    } else {
        // Any name other than HSVBox, BaseColor and Panel11 is treated as FillColor.
        const EffectSender sender = binding.name == QLatin1String("BaseColor") ? EffectSender::BaseColor
                                    : binding.name == QLatin1String("Panel11") ? EffectSender::Panel11
                                                                               : EffectSender::FillColor;
        redraw = SetFXColors(ws, sender, [this](PackedColor start) { return AskColour(start); });
    }
    if (info && SettingValueText(ws.Settings, *info) != before)
        settingsChanged = true;
    if (redraw)
        RedrawGlossel();
    SyncFromCore();
}

void MainWindow::OnButtonClicked(const ControlBinding& binding)
{
    if (binding.name == QLatin1String("ReferenceBtn")) {
        if (ChooseReferenceFile(ws))
            settingsChanged = true;
        SyncFromCore();
    } else if (binding.name == QLatin1String("OpenPictureBtn")) {
        OpenPictureCommand();
    } else if (binding.name == QLatin1String("CustomSaveBtn")) {
        const NameQuestion question = SaveCustomPaletteQuestion(ws);
        // The name stays unset when the question is cancelled or cannot be asked. A confirmed but
        // empty entry is a different case: it is passed on as a name that is set and empty.
        std::optional<QString> name;
        bool ok = false;
        const QString typed =
            unattended ? QString()
                       : QInputDialog::getText(QtHost::FrontWindow(this), question.caption, question.prompt,
                                               QLineEdit::Normal, question.proposal, &ok);
        if (ok)
            name = typed;
        SaveCustomPalette(ws, name);
        SyncFromCore();
    }
}

// Builds the table that leads from a command's name to the code it runs. The entries are kept and
// called later, so they capture the window itself and no local variables by reference. A name
// added twice would keep only its last entry, because QHash::insert replaces.
QHash<QString, std::function<void()>> MainWindow::Commands()
{
    QHash<QString, std::function<void()>> commands;
    const auto add = [&commands](const char* name, std::function<void()> run) {
        commands.insert(QString::fromLatin1(name), std::move(run));
    };
    add("Opentextfile1", [this] { OpenTextCommand(); });
    add("Start1", [this] { Starting(); });
    add("Newtextfile1", [this] { textTools->NewTextFileCommand(); });
    // Open... (Ctrl+O): the file dialog, the chosen file joining the recent list.
    add("OpenText", [this] { textTools->NewTextFileCommand(); });
    add("Edittextfile1", [this] { textTools->EditTextFileCommand(); });
    add("Savefrequencydata1", [this] { textTools->SaveFrequencyDataCommand(); });
    add("Newexclusionlist1", [this] { textTools->NewExclusionCommand(); });
    add("Discardexclusionlist1", [this] { textTools->DiscardExclusionCommand(); });
    add("Openpicture1", [this] { OpenPictureCommand(); });
    add("Savepicture1", [this] { SavePictureCommand(); });
    add("SaveTransparent1", [this] { SavePictureCommand(true); });
    add("Printpicture1", [this] {
        // PrintPicture: the print options for a copy of the viewer's picture.
        const Raster& shown = ws.Viewer.Picture.IsEmpty() ? ws.Canvas : ws.Viewer.Picture;
        // The viewer's picture is preferred and the canvas stands in when it is empty, so the
        // message appears only if both are empty.
        if (shown.IsEmpty()) {
            host.ShowMessage(MessageKind::Information, MessageButtons::Ok, ws.Lang(SectionMessages(), 97));
            return;
        }
        printWindow->ApplyLanguage();
        // The print window gets its own copy of the pixels, so a redraw or a new run while it is
        // open does not change what it was given.
        printWindow->FormInitiate(shown.Image().copy());
        printWindow->show();
        printWindow->raise();
    });
    add("Exit1", [this] { close(); });
    add("Loadmask1", [this] {
        maskEditor->LoadMaskCommand();
        // The mask page comes to the front whatever came of the loading.
        pageControl2->setCurrentWidget(maskPage);
    });
    add("Savemask1", [this] { maskEditor->SaveMaskCommand(); });
    add("Resetmask1", [this] { maskEditor->ResetMaskCommand(); });
    add("Saveasmetafile1", [this] { SaveVectorCommand(VectorFormat::Emf); });
    add("SaveasPDF1", [this] { SaveVectorCommand(VectorFormat::Pdf); });
    add("SaveasSVG1", [this] { SaveVectorCommand(VectorFormat::Svg); });
    add("SaveasWeb1", [this] { SaveWebPage(ws); });
    add("Savevideo1", [this] { SaveVideoFile(ws); });
    add("Loadproject1", [this] { LoadProjectCommand(); });
    add("Saveproject1", [this] { SaveProjectCommand(); });
    add("SaveData", [this] { SaveRawDataCommand(); });
    add("SaveLayout1", [this] { SaveLayoutAsData(ws); });
    add("IncreaseAmount", [this] { OverrideAmountCommand(); });
    add("SuperBtn", [this] { ChangeTab(PanelId::Super); });
    add("PrefsBtn", [this] { ChangeData(); });
    for (const char* folder : {"Openmaskfolder1", "Opensavefolder1", "Opentextfolder1", "Openpicturefolder1",
                               "Openprojectfolder1"}) {
        // The name is captured by value, because the command runs long after this loop and its
        // variables are gone.
        const QString entry = QString::fromLatin1(folder);
        add(folder, [this, entry] { OpenWinFolders(entry); });
    }
    add("Help2", [this] { ShowHelp(); });
    add("Aboutus1", [this] { ShowAboutUs(); });
    add("Contactus1", [this] { ContactUs(); });
    add("Webupdate1", [this] { ShowWebUpdate(true); });
    return commands;
}

void MainWindow::OpenTextCommand()
{
    const auto request = FileDialogRequest::Open(
        QStringLiteral("OpenTxtDialog"), ws.Lang(SectionInterface(), 44).trimmed(),
        QStringLiteral("Text files (*.txt)|*.txt|All files (*)|*"), ws.Folders.Sources);
    const QString chosen = host.AskFileName(request);
    // An empty path means that the dialog was cancelled.
    if (!chosen.isEmpty())
        OpenTextFile(chosen);
}

void MainWindow::OpenPictureCommand()
{
    // The pictures that ship with the program are where the dialog starts.
    const auto request = FileDialogRequest::Open(QStringLiteral("OpenPictureDialog"),
                                                 ws.Lang(SectionInterface(), 43).trimmed(),
                                                 PictureDialogFilter(), ws.Folders.Pictures);
    const QString chosen = host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // The mask editor hears of the new picture only when it has been opened; a failure shows its
    // reason instead.
    const Result<void> loaded = OpenPicture(ws, chosen);
    if (!loaded.Ok())
        host.ShowMessage(MessageKind::Error, MessageButtons::Ok, loaded.Text());
    else
        maskEditor->PictureOpened();
    SyncFromCore();
}

void MainWindow::SavePictureCommand(bool transparent)
{
    // Without a finished glossel the command ends before any dialog is shown.
    if (!ws.GlosselReady)
        return;
    // The see-through picture is a PNG whose background lets through what lies beneath.
    const auto request = FileDialogRequest::Save(
        QStringLiteral("SavePictureDialog"), ws.Lang(SectionInterface(), transparent ? 349 : 49).trimmed(),
        transparent
            ? QStringLiteral("PNG picture (*.png)|*.png")
            : QStringLiteral("PNG picture (*.png)|*.png|JPEG picture (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp"),
        ws.Folders.UserPictures.isEmpty() ? ws.Folders.UserDocuments : ws.Folders.UserPictures,
        QStringLiteral("glossel.png"));
    QString chosen = host.AskFileName(request);
    if (chosen.isEmpty())
        return;
    // The transparent picture keeps its format whatever name is typed. Otherwise the format
    // follows from the chosen path.
    const PictureFormat format = transparent ? PictureFormat::TransparentPng : FormatForPath(chosen);
    // A failure is reported with the path as it reads with the format's extension, which can
    // differ from the name that was typed.
    if (const Result<QString> saved = SavePicture(ws, chosen, format); !saved)
        ShowWriteError(host, PathWithFormatExtension(chosen, format), saved.Text());
}

void MainWindow::SaveVectorCommand(VectorFormat format)
{
    const QString written = SaveVectorFile(ws, format);
    // A metafile names its font rather than carrying it: when the glossel's font is one of the
    // program's own, a reader elsewhere needs it installed, so the program offers to (once the
    // metafile is there).
    if (format == VectorFormat::Emf && !written.isEmpty())
        OfferFontInstall(ws);
}

void MainWindow::LoadProjectCommand()
{
    // The mark for unsaved settings is cleared only when a project was really loaded. The steps
    // below run in either case and go by what ws holds at that point.
    if (ReOpenProject(ws))
        settingsChanged = false;
    SelectVideoType(ws, false);
    (void)maskEditor->SettingChanged(QStringLiteral("MaskBox")); // the preview shows the project's mask
    if (ws.GlosselReady) {
        pageControl2->setCurrentWidget(viewer);
        viewer->SetZoom();
    }
    SyncFromCore();
}

void MainWindow::SaveProjectCommand()
{
    // A save that does not succeed leaves the settings marked as unsaved.
    if (SaveProjectFile(ws))
        settingsChanged = false;
    SyncFromCore();
}

void MainWindow::SaveRawDataCommand()
{
    SaveAsRaw(ws);
    SyncFromCore();
}

void MainWindow::OverrideAmountCommand()
{
    OverrideAmount(ws);
    SyncFromCore();
}

void MainWindow::OpenWinFolders(const QString& entry)
{
    QString folder;
    if (entry == QLatin1String("Openmaskfolder1"))
        folder = ws.Folders.Masks;
    else if (entry == QLatin1String("Opensavefolder1"))
        folder = ws.Folders.UserPictures.isEmpty() ? ws.Folders.UserDocuments : ws.Folders.UserPictures;
    else if (entry == QLatin1String("Opentextfolder1"))
        folder = ws.Folders.Sources;
    else if (entry == QLatin1String("Openpicturefolder1"))
        folder = ws.Folders.Pictures;
    else
        folder = ws.Folders.Projects;
    // A folder that does not exist is handed over all the same; the file manager says so.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::ShowHelp()
{
    // The help that ships with the program, in the language where it exists, else in English; from
    // the data folder, else from the data the program was built with (a data folder laid out
    // before the help shipped has none).
    QString file;
    // The first file found wins, and the folder counts before the language. The order is the data
    // folder in the chosen language, the data folder in English, then the shipped data in the
    // chosen language and in English.
    for (const QString& root : {ws.Folders.Root, ShippedDataRoot()}) {
        const QDir help(QDir(root).filePath(QStringLiteral("Help")));
        for (const QString& name : {ws.Texts.LanguageName(), QStringLiteral("English")})
            if (file.isEmpty() && QFileInfo(help.filePath(name + QStringLiteral(".md"))).isFile())
                file = help.filePath(name + QStringLiteral(".md"));
    }
    if (QFileInfo(file).isFile()) {
        // The window is made once and found again by its object name. Its text and title are set
        // at each opening, so a change of language shows the next time.
        auto* window = findChild<QDialog*>(QStringLiteral("HelpWindow"));
        if (!window) {
            window = new QDialog(this);
            window->setObjectName(QStringLiteral("HelpWindow"));
            auto* layout = new QVBoxLayout(window);
            auto* browser = new QTextBrowser(window);
            browser->setObjectName(QStringLiteral("HelpText"));
            browser->setOpenExternalLinks(true);
            layout->addWidget(browser);
            window->resize(760, 640);
        }
        QFile source(file);
        if (source.open(QIODevice::ReadOnly)) {
            window->findChild<QTextBrowser*>(QStringLiteral("HelpText"))
                ->setMarkdown(QString::fromUtf8(source.readAll()));
            const QString title = ws.Lang(SectionInterface(), 330).trimmed();
            window->setWindowTitle(QStringLiteral("Nembrisca - ") +
                                   (title.isEmpty() ? QStringLiteral("Help") : title));
            window->show();
            window->raise();
            return;
        }
    }
    // Reached when no help file was found or the one found could not be opened; the help page on
    // the web is then the last resort.
    if (web.help.isEmpty()) {
        host.ShowMessage(MessageKind::Information, MessageButtons::Ok,
                         QStringLiteral("No address is set for the help page (HelpPage in section [Web] of "
                                        "Nembrisca.ini)."));
        return;
    }
    QDesktopServices::openUrl(QUrl(web.help));
}

void MainWindow::ShowAboutUs()
{
    auto* about =
        new AboutWindow(ws.Lang(SectionMessages(), 3).trimmed(), AboutVersionText(ProgramVersion()), this);
    about->show();
}

void MainWindow::ContactUs()
{
    const MessageAnswer answer =
        host.ShowMessage(MessageKind::Information, MessageButtons::OkCancel,
                         ws.Lang(SectionMessages(), 9) + QLatin1Char('\n') + ws.Lang(SectionMessages(), 8));
    if (answer == MessageAnswer::Cancel)
        return;
    // FormCreate switches the menu entry off when this address is empty; the check here covers a
    // call that comes another way.
    if (web.support.isEmpty()) {
        host.ShowMessage(MessageKind::Information, MessageButtons::Ok,
                         QStringLiteral("No support address is set (SupportMail in section [Web] of "
                                        "Nembrisca.ini)."));
        return;
    }
    QDesktopServices::openUrl(
        QUrl(ContactMailUrl(web.support, ws.Lang(SectionMessages(), 2), ws.Lang(SectionMessages(), 1))));
}

void MainWindow::ShowDate()
{
    SetPanelText(QStringLiteral("DatePanel"),
                 DatePanelText(QDateTime::currentDateTime(), LanguageLocale(ws.Texts.LanguageName())));
    SetPanelText(QStringLiteral("RAMPanel"), MemoryPanelText(ProcessWorkingSet(), FreePhysicalMemory()));
    // While words are placed the status bar says how long the run has taken: a guess of the time
    // left could not be kept (a pass with smaller words may follow, and late words go faster).
    if (host.ProgressOpen() && ws.PlacementStart.isValid()) {
        const QString text = ws.Lang(SectionInterface(), 346).trimmed();
        // Whole seconds, rounded down: 12900 ms gives 12, shown as "12 s so far" when the language
        // file has no text of its own.
        const qint64 seconds = ws.PlacementStart.elapsed() / 1000;
        SetPanelText(QStringLiteral("StatusPanel"),
                     QLatin1Char(' ') + (text.isEmpty() ? QStringLiteral("%1 s so far") : text).arg(seconds));
    }
}

void MainWindow::StartProbe()
{
    // Without a probe address internetAvailable keeps the value it had.
    if (web.probe.isEmpty())
        return;
    WebRequest request;
    request.done = [this](const WebPage& page) {
        // The connection counts as there only if the request succeeded, the status is 200 and the
        // page has content; a reply with another status or an empty body counts as no connection.
        internetAvailable = !page.failed && page.status == 200 && !page.body.isEmpty();
    };
    // A probe that cannot start leaves the internet taken as not there, which is all it tells.
    if (!StartWebRequest(QUrl(web.probe), this, std::move(request)))
        internetAvailable = false;
}

void MainWindow::CheckForCS()
{
    // Within the first four seconds after the start, or while StartTime is not set, the method
    // returns with updateTimer still running, so a later call can try again. Once past this point
    // the timer is stopped and the check is not repeated.
    if (!ws.StartTime.isValid() || ws.StartTime.elapsed() < 4000)
        return;
    if (ws.Preferences.CBUpdate && !webUpdateShown && !web.update.isEmpty())
        ShowWebUpdate(false);
    updateTimer.stop();
}

void MainWindow::ShowWebUpdate(bool fromMenu)
{
    if (web.update.isEmpty()) {
        host.ShowMessage(MessageKind::Information, MessageButtons::Ok,
                         QStringLiteral("No address is set for the update information (UpdateInformation in "
                                        "section [Web] of Nembrisca.ini)."));
        return;
    }
    if (!internetAvailable) {
        // The person may try again once the probe has found the connection.
        StartProbe();
        return;
    }
    webUpdateShown = true;
    // A window that already exists is used again together with its callbacks; they are set only
    // when it is made.
    auto* window = findChild<WebUpdateWindow*>(QStringLiteral("WebUpdateWindow"));
    if (!window) {
        window = new WebUpdateWindow([this](int key) { return ws.Lang(SectionTemporary(), key); },
                                     ProgramVersion(), this);
        window->askSavePath = [this](const QString& proposed) {
            const auto request =
                FileDialogRequest::Save(QStringLiteral("SaveUpdateDialog"), ws.Lang(SectionTemporary(), 16),
                                        {}, ws.Folders.UserDocuments, proposed);
            return host.AskFileName(request);
        };
        window->failed = [this](const QString& reason) {
            host.ShowMessage(MessageKind::Warning, MessageButtons::Ok, reason);
        };
    }
    // The automatic check at start stays hidden unless a newer version is offered.
    if (fromMenu || !ws.Preferences.CBUpdate)
        window->show();
    // The fetch comes last, because it may lead to the callbacks above, which must be in place by
    // then.
    window->FetchInformation(web.update);
}

void MainWindow::ApplyProjectFile(const QString& path)
{
    ReadProjectFile(ws, path);
    // The settings now come from the project file, so nothing is waiting to be saved.
    settingsChanged = false;
    SelectVideoType(ws, false);
    (void)maskEditor->SettingChanged(QStringLiteral("MaskBox")); // the preview shows the project's mask
    // These are the handlers that OnSettingChanged runs for a single control. Here they run one
    // after another, once the whole project is read, so that sizes and colours are worked out from
    // the project's settings and not from those before it.
    SizeShapeChange(ws);
    RedrawFollowsAnyway(GIFPalette(ws));
    RedrawFollowsAnyway(DefineColors(ws));
    RedrawFollowsAnyway(CreateColors(ws));
    SyncFromCore();
}
