#pragma once
// All program-wide state of the core in one object: the settings, the text lists, the word list,
// the work rasters, the placed words, the flags and the run report. It talks to the person only
// through its Host.

#include "base/Host.h"
#include "base/IniFile.h"
#include "base/Raster.h"
#include "base/StringTable.h"
#include "base/TextFile.h"
#include "model/GenerationSettings.h"
#include "model/PlacedWord.h"
#include "model/WordStyle.h"
#include "model/DataFolders.h"
#include "model/LanguageTexts.h"
#include "model/ProgramSettings.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <QPoint>

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// The distinct words of the source text and the words a run uses.
struct WordList
{
    QStringList WordEntries; // "%8.8d %s": count, blank, word; most frequent last
    int DistinctWords = 0;
    int Amount = 50;
    std::vector<int> WordCounts; // positions 1..Amount (+1), 1 the most frequent
    std::vector<QString> WordTexts;
    std::vector<int> EditedSizes;
    bool AnalysisOK = true;

    // Gives the three arrays n elements each.
    void SizeArrays(int n);
    // Grows the three arrays to at least n elements, keeping what they hold.
    void EnsureArrays(int n);
};

// One step the viewer can go back to: the picture before a selection was filled with a word,
// and the placed words and index map that went with it.
struct ViewerUndoStep
{
    QString caption; // the word that was filled in
    QImage picture;
    QImage indexMap;
    int placedCount = 0;
};

// The viewer's side of a glossel: the picture it shows (the canvas after a run or a redraw, with
// filled selections and recoloured words on top), its undo steps, the word under the mouse, the
// zoom and the panning. The desktop program reports the client size and the held keys.
struct ViewerState
{
    Raster Picture;
    std::deque<ViewerUndoStep> UndoSteps; // the last one is undone first
    int SelectedWord = 0;                 // the placed word under the mouse while the fact box shows
    bool EditMode = false;                // Ctrl held over the main window
    bool FactBoxShown = false;            // Alt held
    bool EditPanelVisible = false;        // EditPanel together with RedrawBtn
    int ClientWidth = 0;                  // the viewer's client area
    int ClientHeight = 0;
    double FitZoom = 1.0; // the factor at which the whole picture fits
    int Zoom = 20;        // per cent, as ZoomBar says
    bool Panning = false;
    QPoint PanScroll; // the scroll position and mouse point where panning began
    QPoint PanMouse;
};

struct Workspace
{
    explicit Workspace(Host& host);

    Host& host;
    LanguageTexts Texts = LanguageTexts::BuiltInEnglish();
    GenerationSettings Settings;

    // The language text [section] key.
    [[nodiscard]] QString Lang(const QString& section, int key) const { return Texts.Text(section, key); }

    QString ProgramTitle = QStringLiteral("Nembrisca");

    // The source text
    QStringList WorkingText;
    QStringList LoadedText;
    // The last count of the working text: the lines as it found them (when it removed no special
    // character) and as it left them, both sharing their data with the text of the time, so that
    // any change to the working text since shows as lines of their own; how it counted them; and
    // the entries it found. A run's Start counts again the text the load has just counted.
    struct CountMemo
    {
        QStringList found;
        QStringList left;
        QStringList entries;
        bool upper = false;
        bool lower = false;
        int minimumLength = 0;
        bool dataMode = false;
        int lineCount = 0;
    };
    CountMemo LastCount;
    int LineCount = 0;
    bool DataMode = false;
    QString CurrentTextFile;
    TextEncoding LoadedEncoding = TextEncoding::Utf8;
    bool RestoreTextPending = false;
    bool UrlDirty = true;
    bool FirstActivationDone = false;
    QStringList RecentTextFiles;
    bool ExclusionsActive = false;

    // The recent-file lists (the File menu's submenus show them; entries numbered from 1)
    int CurrentTextPosition = 0; // position of CurrentTextFile in RecentTextFiles
    int CheckedTextEntry = 0;    // the checked entry of the text submenu, 0 for none
    QString BuiltInTextFile;     // the built-in text written to the temporary folder
    QStringList RecentExclusionFiles;
    QString CurrentExclusionFile;
    int CurrentExclusionPosition = 0;
    int CheckedExclusionEntry = 0; // 0 when no exclusion entry is checked
    QStringList ExclusionWords;    // the lines of the current exclusion file

    // The supersize tool
    QString SuperFile;         // the chosen source file
    bool SuperRunning = false; // clearing it asks a running analysis to stop
    QStringList SuperLog;      // the lines of SuperListBox
    bool OpenFreqFile = false; // " Open frequency file": open the result when done

    // Counting
    WordList Words;
    std::vector<int> SourceNumbers;
    QString PuncEdit;                 // the special characters a run removes
    QString BendText;                 // the longest word, offered for bending
    QString UsedChars;                // "Analyse each character"
    StringTable StringGrid{5, 1};     // the overview of placed words
    StringTable FreqGrid{4, 1};       // the frequency grid
    StringTable EduStringGrid{3, 51}; // the pupils' own words: "no.", the word, its weight
    std::vector<int> OwnWordSizes;    // points of own-word positions 1..250, element 0 unused

    // The run
    bool RunInProgress = false;
    bool ContinueRun = false;
    int PlacementStage = 1;
    int FirstStagePlaced = 0; // the words a picture-as-mask run's first stage placed
    bool MaskOneRunDone = false;
    bool GlosselReady = false;
    // Why the last run's protected block ended early: NoMemory for its canvas, or Failed with the
    // reason of another failure there (none when it ended as it should).
    int RunFont = 0; // the font index the last placement placed its words in
    std::optional<Error> RunFailure;
    bool Animate = false;
    bool KeepPlacement = false;
    bool RedrawBusy = false;
    bool StartupDone = false;
    bool BendRecording = false;
    bool SaveDataEnabled = false;
    bool StyleBold = false;
    bool StyleItalic = false;
    bool AntialiasText = true;
    int BaseSize = 56;
    float FontSizeFactor = 0.5f;
    int PaletteCursor = 1;
    QStringList RunReport;
    // How truly the last run's sizes tell the counts: the words drawn below their curve size, by
    // how much (shares of the curve size, in per cent), and the words left out.
    struct SizeFidelity
    {
        int placed = 0;
        int belowCurve = 0;
        int medianShrinkPercent = 0;
        int largestShrinkPercent = 0;
        int leftOut = 0;
    } LastSizeFidelity;
    QElapsedTimer PlacementStart; // started when placement has made its preparations

    // Canvas geometry of the last run
    int CanvasWidth = 0;
    int CanvasHeight = 0;
    int GridX = 1;
    int GridY = 1;
    PackedColor Background = PackRgb(255, 255, 255);
    // The words whose colour " Readable colours" moved in the last run.
    int ReadableMoved = 0;

    // Colour: the palette table (0 the button face, 1..N the palette, N + 1 white, N + 2 black),
    // the personal colours, the variation and scheme tables, and the picture opened last.
    QStringList PaletteNames; // the entries of GifColorBox
    std::array<PackedColor, 27> PaletteTable{PackRgb(240, 240, 240), PackRgb(255, 255, 255),
                                             PackRgb(0, 0, 0)};
    int PaletteCount = 0; // N, at most 24
    std::array<PackedColor, 8> PersonalColors{};
    std::array<int, 10> VariationHues{};
    std::array<PackedColor, 21> SchemeShades{}; // entries 1..20; hue j owns 5j + 1 .. 5j + 5
    int SchemeHueCount = 1;
    Raster Picture;
    QString PictureFile;
    bool PictureHasAlpha = false; // its alpha channel can serve as a mask

    // Work rasters
    Raster Canvas;
    // The glossel of the last run on the first mask, kept for a run that fills the grey band: it
    // goes on from this picture.
    QImage EarlierCanvas;
    Raster Mask;
    Raster Occupancy;
    Raster IndexMap;
    Raster Probe;

    // Placed words
    PlacedList PlacedWords;
    PlacedList BendCharacters;
    ViewerState Viewer;

    // Placement state
    int CellSize = 2;
    std::vector<int> PlacementOrderList;   // positions 1..Amount in the order they are tried
    std::vector<long long> PlacementAreas; // text areas by position at the base size of the order
    struct ProbePoint
    {
        int column;
        int row;
    };
    std::vector<ProbePoint> ProbePoints;
    std::vector<std::uint8_t> ProbeInk; // the probe's ink after the blur, one byte per pixel
    // The probe's pixels: one buffer that only grows, so that drawing the next word does not map
    // fresh memory and touch it in page by page.
    std::vector<std::uint32_t> ProbePixels;
    // The footprint again as runs of ink cells along its rows and along its columns, for the fit
    // test, and the grid's blocked cells as bits, 64 to a word, by rows and again by columns, kept
    // in step with the grid (the grid picture's cache key tells when something else changed it).
    // A test over runs and words reads a row or column of cells at once instead of cell by cell,
    // and a blocked cell it meets tells how far along that row or column the footprint cannot lie.
    struct ProbeRun
    {
        int row;  // the row (of a column run: the column)
        int from; // first column (of a column run: first row)
        int to;   // one past the last
    };
    std::vector<ProbeRun> ProbeRuns;
    std::vector<ProbeRun> ProbeColumnRuns;
    struct BlockedBits
    {
        std::vector<std::uint64_t> bits;
        std::vector<std::uint64_t> columns;   // the same bits by columns
        int width = 0, height = 0, words = 0; // cells across, down, and words per row
        int columnWords = 0;                  // words per column
        qint64 key = -1;                      // the grid picture's cache key the bits match
    };
    BlockedBits OccupancyBits;
    int LastFitX = 0; // grid cell of the probe's top-left at the last fit
    int LastFitY = 0;
    int BendOffsetX = 0;
    int BendOffsetY = 0;
    int BendCharactersTotal = 0;

    // Masks
    QStringList MaskFiles; // MaskBox entries 1..M-1
    Raster DrawnMask;      // MaskBox entry M: the mask editor's picture (MaskImgView)
    Raster PictureMask1;
    Raster PictureMask2;
    Raster PictureMaskPreview;
    Raster MaskPreview;           // MaskImg32 beside the mask list; empty shows the button face
    std::vector<QImage> MaskUndo; // the editor's undo steps, the latest last
    bool MaskStroke = false;      // a pen stroke is on
    QPoint MaskPenAt;
    ArgbColor MaskPenColor = 0xFFFFFFFFu;
    int MaskPenWidth = 50;
    int VideoFrameWidth = 1600; // the selected video frame size (16:9, 1600 x 900)
    int VideoFrameHeight = 900;
    int PictureWidth = 0;
    int PictureHeight = 0;

    // Fonts
    QStringList FontList; // the entries of FontsBox
    QStringList SystemFontNames;
    QStringList PrivateFontFiles;
    QList<int> PrivateFontIds;
    // The font at index, the first font when the index is out of range.
    [[nodiscard]] QString FontName(int index) const;
    [[nodiscard]] WordStyle CurrentWordStyle() const { return {StyleBold, StyleItalic, AntialiasText}; }

    // The program's folders; the temporary work folder is created on demand.
    DataFolders Folders = DataFolders::ForRoot(DataFolders::DefaultRoot());
    QString TempFolder;
    [[nodiscard]] QString TempFile(const QString& name) const;

    // The settings file: the preferences it keeps, and the file itself while start-up reads it.
    ProgramSettings Preferences;
    IniFile SettingsIni;
    bool SettingsIniOpen = false;
    bool TerminateRequested = false; // start-up found no settings file: the program ends
    QElapsedTimer StartTime;         // started at the end of start-up

    // Projects and raw data: the 107 slots of a project (element 0 unused), the current
    // project's name, and the raw data file to write or read next.
    std::array<std::int32_t, 108> ProjectValues{};
    QString ProjectName;
    QString RawDataPath;

    // The video of the last run: the video word list (start places and phases; the final places
    // are those of PlacedWords), the spread of the start places, the frame being drawn, the
    // compressor list, and what the player opens when the video is done.
    PlacedList VideoWords;
    int VideoSpreadX = 0;
    int VideoSpreadY = 0;
    Raster VideoFrame;
    QStringList VideoCodecNames;  // the entries of CodecBox, "Uncompressed" last
    QStringList VideoCodecCodes;  // their four-character codes, empty for "Uncompressed"
    bool VideoReady = false;      // a video (or the test bitmaps) was finished
    bool VideoCancelled = false;  // ... and it was stopped early, so it is shorter
    bool VideoTestFrames = false; // the test mode's bitmaps rather than a video file
    QString VideoFile;            // the temporary video, or the test mode's first bitmap
    int VideoBarMaximum = 0;      // the player bar's maximum

    // Opens the progress window; its button clears ContinueRun.
    void OpenProgressWindow(const QString& title, int maximum);
    void SetProgressStatus(const QString& text) { host.SetProgressStatus(text); }
    void CloseProgressWindow() { host.CloseProgress(); }
    void SetStatus(const QString& text) { host.Show(Shown::Status, text); }
    // The status text "[temporary] 3: n %".
    void ShowPercent(int percent);
};
