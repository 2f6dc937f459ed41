// The mask editor on the "Mask" tab, the bend panel's preview, the vector and video saves and the
// video player, driven offscreen through the main window.
#include "AppFixture.h"

#include "app/BendPanel.h"
#include "app/ControlBinder.h"
#include "app/MaskEditor.h"
#include "app/VideoPlayerPage.h"
#include "engine/Masks.h"
#include "engine/Video.h"
#include "render/VideoWriter.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

// The red channel of the drawn mask at an image point.
int MaskRedAt(const Workspace& ws, QPoint at)
{
    // One channel is enough because the mask's colours are greys: white reads 255, the 0x808080 of
    // "Mask 2" reads 128 and black reads 0.
    return qRed(ws.DrawnMask.Image().pixel(at));
}

// A stroke on the editor from one image point to another (view coordinates found by the view).
void Stroke(MaskView& view, QPoint fromImage, QPoint toImage, Qt::KeyboardModifiers modifiers = {})
{
    // The view is zoomed and offset, so an image point is scaled first and then shifted by the
    // image's origin. With a zoom of 50 percent and an origin of (10, 20), the image point (200,
    // 250) lands on the view point (110, 145).
    const double zoom = view.ZoomPercent() / 100.0;
    const QPointF origin = view.ImageOrigin();
    const auto toView = [&](QPoint p) {
        return QPoint(qRound(origin.x() + p.x() * zoom), qRound(origin.y() + p.y() * zoom));
    };
    // The single move jumps straight to the end point, so pixels in between are painted only if
    // the editor joins the points it receives. QTest::mouseMove takes no modifiers here, so a held
    // Shift reaches the editor through the press and the release.
    QTest::mousePress(&view, Qt::LeftButton, modifiers, toView(fromImage));
    QTest::mouseMove(&view, toView(toImage));
    QTest::mouseRelease(&view, Qt::LeftButton, modifiers, toView(toImage));
}

// Returns at most the given number of bytes. A file that can't be opened gives an empty array and
// a short file a shorter one, so a comparison with an expected signature fails without a crash.
QByteArray Head(const QString& path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

// Adds two shared steps to AppTest. Both use window and the second also ws, so a test has to call
// Start() before either of them.
class MaskBendVideoTest : public AppTest
{
protected:
    // Brings the mask page to the front and then handles the pending events, so that the layout
    // has settled before a test reads the view's zoom and origin to compute mouse positions.
    void ShowMaskTab()
    {
        window->Pages().setCurrentWidget(
            qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("TabMask"))));
        QCoreApplication::processEvents();
    }
    // Opens a text of the given number of words and runs the program on it. An ASSERT in a helper
    // leaves the helper alone, not the calling test, so callers check the state they depend on
    // themselves.
    void MakeGlossel(int words = 30)
    {
        ASSERT_TRUE(window->OpenTextFile(WriteText(QStringLiteral("wörter.txt"), WordText(words))));
        // The amount is written to the settings directly, past the slider. SyncFromCore() then
        // brings the controls into line before Starting() runs, so settings and controls agree on
        // the number of words.
        ws->Settings.AmountBar = words;
        window->SyncFromCore();
        window->Starting();
        ASSERT_TRUE(ws->GlosselReady);
    }
};

// The steps build on one another: what a Ctrl+Z must bring back depends on the strokes made before
// it, so moving or adding a step changes the later expectations.
TEST_F(MaskBendVideoTest, PenStrokesDrawWhiteGreyAndBlackAndCtrlZTakesThemBack)
{
    Start();
    ShowMaskTab();
    MaskView& view = window->Masks().View();
    // Guards the coordinates used below. With a zoom near zero the two ends of a stroke would fall
    // on the same view pixel; above 10 percent the 300 image pixels from a to b cover more than 30
    // view pixels.
    ASSERT_GT(view.ZoomPercent(), 10.0);
    const QPoint a(200, 250);
    const QPoint b(500, 250);
    const QPoint middle(350, 250);

    // " Draw" with "Mask 1": white; the drawn mask is selected and stored.
    Stroke(view, a, b);
    // Fatal on failure, because the pixel reads that follow need an image.
    ASSERT_FALSE(ws->DrawnMask.IsEmpty());
    EXPECT_EQ(MaskRedAt(*ws, middle), 255);
    EXPECT_EQ(MaskRedAt(*ws, QPoint(350, 20)), 0) << "far from the stroke the mask stays black";
    // Drawing has to select the drawn mask in the settings and in the combo box alike, so both are
    // compared with the same index.
    EXPECT_EQ(ws->Settings.MaskBox, DrawnMaskIndex(*ws));
    EXPECT_EQ(qobject_cast<QComboBox*>(window->FindNamed(QStringLiteral("MaskBox")))->currentIndex(),
              DrawnMaskIndex(*ws));
    EXPECT_TRUE(QFileInfo::exists(DrawnMaskFile(*ws)));
    // QImage shares its data until one side writes to it, so this copy keeps the picture of this
    // moment while later strokes change the mask.
    const QImage afterWhite = ws->DrawnMask.Image();

    // Shift erases.
    Stroke(view, a, b, Qt::ShiftModifier);
    EXPECT_EQ(MaskRedAt(*ws, middle), 0);

    // Ctrl+Z on the Mask tab brings the white stroke back.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MaskRedAt(*ws, middle), 255);
    // Comparing whole images shows that the undo restored the stroke's edges too, not just the one
    // sampled point.
    EXPECT_EQ(ws->DrawnMask.Image(), afterWhite);

    // "Mask 2" draws grey 808080, which only a "Mask 2" run fills.
    qobject_cast<QRadioButton*>(window->FindNamed(QStringLiteral("RBMask2")))->click();
    ASSERT_TRUE(ws->Settings.RBMask2);
    // This stroke runs down through the white one and crosses it at (350, 250). The pixel checked
    // is its start, 150 rows above the white line, where grey was drawn on black.
    Stroke(view, QPoint(350, 100), QPoint(350, 400));
    // A QRgb holds alpha in its top byte; masking with 0xFFFFFF leaves red, green and blue, so the
    // comparison doesn't depend on the alpha value.
    EXPECT_EQ(ws->DrawnMask.Image().pixel(350, 100) & 0xFFFFFFu, 0x808080u);

    // " Erase" chosen on the page erases without Shift.
    qobject_cast<QRadioButton*>(window->FindNamed(QStringLiteral("CBErase")))->click();
    // Sent without modifiers, so the black can come only from the chosen radio button. The stroke
    // also wipes the crossing at (350, 250), which is why the next checks look at another point.
    Stroke(view, QPoint(350, 100), QPoint(350, 400));
    EXPECT_EQ(ws->DrawnMask.Image().pixel(350, 100) & 0xFFFFFFu, 0u);

    // "Reset mask" blacks everything; Ctrl+Z undoes it.
    window->Action(QStringLiteral("Resetmask1"))->trigger();
    // The point (250, 250) lies on the white stroke, which runs from x = 200 to 500, and 100
    // columns away from the erased vertical line. It was therefore white until the reset and must
    // be white again after the undo.
    EXPECT_EQ(MaskRedAt(*ws, QPoint(250, 250)), 0);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(MaskRedAt(*ws, QPoint(250, 250)), 255);

    // The drawn mask's store is removed when the program ends.
    const QString store = DrawnMaskFile(*ws);
    // The path is fetched while the workspace is still in use. Stop() ends the program, and the
    // last check then needs nothing but this string.
    EXPECT_TRUE(QFileInfo::exists(store));
    Stop();
    EXPECT_FALSE(QFileInfo::exists(store));
}

TEST_F(MaskBendVideoTest, SaveMaskWritesTheMaskAndSelectsItAndRefusesOtherFolders)
{
    Start();
    ShowMaskTab();
    // The diagonal has its midpoint at ((100 + 600) / 2, (100 + 400) / 2) = (350, 250), the pixel
    // that is read further down after the saved mask has been loaded again.
    Stroke(window->Masks().View(), QPoint(100, 100), QPoint(600, 400));

    const QString masks = ws->Folders.Masks;
    // The answer for the file dialog is queued before the action is triggered, because trigger()
    // runs the whole save before it returns.
    host->fileAnswers.push_back(QDir(masks).filePath(QStringLiteral("m_Wolke.jpg")));
    window->Action(QStringLiteral("Savemask1"))->trigger();
    const QString saved = QDir(masks).filePath(QStringLiteral("m_Wolke.jpg"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    const qsizetype at = ws->MaskFiles.indexOf(QStringLiteral("m_Wolke"));
    // indexOf() gives -1 for a missing name, and -1 + 1 would be 0, the entry for "no mask".
    // Without this stop the next comparison could match by accident.
    ASSERT_GE(at, 0);
    // The box has one entry more than the file list, "no mask" in front, so the file at index 4 is
    // entry 5.
    EXPECT_EQ(ws->Settings.MaskBox, at + 1);
    auto* box = qobject_cast<QComboBox*>(window->FindNamed(QStringLiteral("MaskBox")));
    EXPECT_EQ(box->currentText(), QStringLiteral("Wolke")); // shown by its readable name
    EXPECT_FALSE(ws->MaskPreview.IsEmpty());

    // Choosing another entry of the list loads it; entry 0 is "no mask".
    box->setCurrentIndex(0);
    EXPECT_EQ(ws->Settings.MaskBox, 0);
    EXPECT_TRUE(ws->MaskPreview.IsEmpty());
    box->setCurrentIndex(static_cast<int>(at) + 1);
    EXPECT_FALSE(ws->Mask.IsEmpty());
    EXPECT_EQ(qRed(ws->Mask.Image().pixel(350, 250)), 255);

    // A name in another folder is refused with a message and writes nothing.
    const int shown = static_cast<int>(host->shownMessages.size());
    const QString elsewhere = temp.File(QStringLiteral("m_Anderswo.jpg"));
    host->fileAnswers.push_back(elsewhere);
    host->answers.push_back(MessageAnswer::Ok);
    window->Action(QStringLiteral("Savemask1"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    // The name must not be redirected into the masks folder either, so both possible places are
    // checked.
    EXPECT_FALSE(QFileInfo::exists(QDir(masks).filePath(QStringLiteral("m_Anderswo.jpg"))));
    EXPECT_GT(host->shownMessages.size(), shown);
}

TEST_F(MaskBendVideoTest, LoadMaskAndThePreviewsDoubleClickFillTheEditor)
{
    Start();
    QImage square(600, 600, QImage::Format_RGB32);
    square.fill(Qt::white);
    const QString file = temp.File(QStringLiteral("quadrat.png"));
    ASSERT_TRUE(square.save(file));
    host->fileAnswers.push_back(file);
    window->Action(QStringLiteral("Loadmask1"))->trigger();
    // The editor's picture keeps its 725 x 513 size whatever is loaded. A square fitted whole into
    // it is 513 wide, which leaves (725 - 513) / 2 = 106 black columns on either side, so x = 50
    // lies in a band and x = 362 in the middle.
    ASSERT_EQ(ws->DrawnMask.Image().size(), QSize(725, 513));
    EXPECT_EQ(MaskRedAt(*ws, QPoint(362, 256)), 255);
    EXPECT_EQ(MaskRedAt(*ws, QPoint(50, 256)), 0) << "the square is centred with black bands";
    EXPECT_EQ(ws->Settings.MaskBox, DrawnMaskIndex(*ws));
    // The test didn't open the Mask tab itself, so the load must have switched to it.
    EXPECT_EQ(window->Pages().currentWidget()->objectName(), QStringLiteral("TabMask"));

    // A mask of the list, double-clicked in the preview, becomes the editor's picture.
    auto* box = qobject_cast<QComboBox*>(window->FindNamed(QStringLiteral("MaskBox")));
    // Entry 1 is the first file of the list, so the list must hold at least one name before that
    // entry is chosen.
    ASSERT_GT(ws->MaskFiles.size(), 0);
    box->setCurrentIndex(1);
    ASSERT_FALSE(ws->MaskPreview.IsEmpty());
    // Without a position QTest clicks the centre of the widget.
    QTest::mouseDClick(&window->Masks().Preview(), Qt::LeftButton);
    Raster listed;
    // Loads the same entry a second time, independently of the editor, to have something to
    // compare the editor's picture with.
    ASSERT_TRUE(LoadMaskOfEntry(*ws, 1, listed).Ok());
    EXPECT_EQ(ws->DrawnMask.Image().size(), QSize(725, 513));
    // The two images may differ in size, so the drawn mask is scaled to the listed one and their
    // centres are compared. The mask 0x808080 keeps the top bit of each channel: 250 and 255 count
    // as equal, 100 and 200 do not. Small changes from scaling therefore don't matter.
    EXPECT_EQ(ws->DrawnMask.Image()
                      .scaled(listed.Image().size())
                      .pixel(listed.Image().width() / 2, listed.Image().height() / 2) &
                  0x808080u,
              listed.Image().pixel(listed.Image().width() / 2, listed.Image().height() / 2) & 0x808080u);
}

// Without a video the player offers nothing to press; the supersize panel's file box holds no
// made-up name, only a placeholder.
TEST_F(MaskBendVideoTest, NothingToPlayOrNameBeforeThereIsAVideoOrAFile)
{
    Start();
    for (const char* name : {"PlayBtn", "PauseBtn", "StopBtn", "RepeatBtn", "VideoBar"}) {
        auto* control = qobject_cast<QWidget*>(window->FindNamed(QString::fromLatin1(name)));
        // A wrong name, or an object that is no widget, gives null; the test stops here with the
        // name in its message and doesn't go on to use the pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->isEnabled()) << name;
    }
    auto* edit = qobject_cast<QLineEdit*>(window->FindNamed(QStringLiteral("SuperEdit")));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->text().isEmpty());
    // The expected text is fetched through the program's own language table and not spelled out,
    // so the check follows the wording in use.
    EXPECT_EQ(edit->placeholderText(), ws->Lang(SectionInterface(), 318).trimmed());
}

// A video has one frame rate: ticking 25 fps clears 24, and 30 clears 25.
TEST_F(MaskBendVideoTest, OneFrameRateAtATime)
{
    Start();
    window->ChangeTab(PanelId::Vid);
    const auto box = [this](const char* name) {
        return qobject_cast<QAbstractButton*>(window->FindNamed(QString::fromLatin1(name)));
    };
    // One stop for three lookups: a name that is missing or isn't a button gives null, and the
    // clicks below would use it.
    ASSERT_TRUE(box("CB24") && box("CB25") && box("CB30"));
    // The test starts from 24 being ticked; otherwise finding it cleared later would prove nothing
    // about the click on 25.
    ASSERT_TRUE(ws->Settings.CB24);
    box("CB25")->click();
    EXPECT_TRUE(ws->Settings.CB25);
    EXPECT_FALSE(ws->Settings.CB24);
    EXPECT_FALSE(box("CB24")->isChecked());
    box("CB30")->click();
    EXPECT_TRUE(ws->Settings.CB30);
    EXPECT_FALSE(ws->Settings.CB25);
    // Clicking the ticked one again leaves one rate ticked.
    box("CB30")->click();
    // A plain check box would be switched off by a second click, which would leave the video
    // without a frame rate.
    EXPECT_TRUE(ws->Settings.CB30);
}

TEST_F(MaskBendVideoTest, TheBendPreviewFollowsTheSliderAndTheCurveSetsTheRanges)
{
    Start();
    window->ChangeTab(PanelId::Bend);
    QCoreApplication::processEvents();
    auto* panel = dynamic_cast<BendPanel*>(window->Panel(PanelId::Bend));
    ASSERT_NE(panel, nullptr);
    auto* bar1 = qobject_cast<QSlider*>(window->FindNamed(QStringLiteral("BendBar1")));
    ASSERT_NE(bar1, nullptr);
    // Gives the slider a known position first. QSlider reports a change just when the value
    // differs, so the step from 120 to 260 is sure to be one.
    bar1->setValue(120);
    const QImage before = panel->PreviewPicture().Image();
    ASSERT_FALSE(before.isNull());
    bar1->setValue(260);
    EXPECT_EQ(ws->Settings.BendBar1, 260);
    EXPECT_NE(panel->PreviewPicture().Image(), before);
    EXPECT_EQ(qobject_cast<QLabel*>(window->FindNamed(QStringLiteral("BendLbl1")))->text(),
              QStringLiteral("Curvature: 260"));
    // The label isn't always the raw slider value: 260 is shown as 260, but 60 is shown as 60 -
    // 200 = -140, a bend the other way.
    bar1->setValue(60);
    EXPECT_EQ(qobject_cast<QLabel*>(window->FindNamed(QStringLiteral("BendLbl1")))->text(),
              QStringLiteral("Curvature: -140"));

    // Each curve gives the sliders its own ranges and turns the word angle off but for the circle.
    const struct
    {
        const char* radio;
        // The numbered fields belong to the slider with the same number: min1 and max1 are the
        // range of BendBar1, min3 and max3 that of BendBar3, while bar2 and wordAngle say whether
        // those controls are enabled.
        int min1, max1;
        bool bar2;
        int min3, max3;
        bool wordAngle;
    } curves[] = {
        {"RBWave", -100, 100, false, -100, 50, false},
        {"RBPara", 0, 200, true, -100, 50, false},
        {"RBCros", 30, 320, false, -100, 150, false},
        {"RBCirc", 30, 320, true, 50, 200, true},
    };
    auto* bar2 = qobject_cast<QSlider*>(window->FindNamed(QStringLiteral("BendBar2")));
    auto* bar3 = qobject_cast<QSlider*>(window->FindNamed(QStringLiteral("BendBar3")));
    auto* wordAngle = qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("WordAngleBar")));
    // Holds the preview of the curve before. A row must pick a curve other than the one already
    // shown, or the picture would stay the same and the comparison in the loop would fail; keep
    // this in mind when reordering the table.
    QImage last = panel->PreviewPicture().Image();
    for (const auto& c : curves) {
        qobject_cast<QRadioButton*>(window->FindNamed(QString::fromLatin1(c.radio)))->click();
        EXPECT_EQ(bar1->minimum(), c.min1) << c.radio;
        EXPECT_EQ(bar1->maximum(), c.max1) << c.radio;
        EXPECT_EQ(bar2->isEnabled(), c.bar2) << c.radio;
        EXPECT_EQ(bar3->minimum(), c.min3) << c.radio;
        EXPECT_EQ(bar3->maximum(), c.max3) << c.radio;
        EXPECT_EQ(wordAngle->isEnabled(), c.wordAngle) << c.radio;
        EXPECT_NE(panel->PreviewPicture().Image(), last) << c.radio;
        last = panel->PreviewPicture().Image();
        // A refresh of every control keeps the curve's ranges.
        window->SyncFromCore();
        EXPECT_EQ(bar1->maximum(), c.max1) << c.radio;
    }
}

TEST_F(MaskBendVideoTest, EachVectorSaveWritesAFileOfItsType)
{
    Start();
    MakeGlossel();
    const struct
    {
        const char* action;
        const char* extension;
        // Where the signature starts in the file. An EMF header begins with type and size (4 + 4
        // bytes) and two rectangles (16 + 16 bytes), so its " EMF" stands at byte 40; the other
        // three formats start with theirs.
        int offset;
        QByteArray magic;
    } saves[] = {
        {"Saveasmetafile1", ".emf", 40, QByteArray(" EMF")},
        {"SaveasPDF1", ".pdf", 0, QByteArray("%PDF-")},
        {"SaveasSVG1", ".svg", 0, QByteArray("<?xml")},
        {"SaveasWeb1", ".html", 0, QByteArray("<!DOCTYPE html>")},
    };
    for (const auto& save : saves) {
        QAction* action = window->Action(QString::fromLatin1(save.action));
        ASSERT_NE(action, nullptr) << save.action;
        // Triggering a disabled action does nothing, so without this check the failure would show
        // up later as a missing file.
        ASSERT_TRUE(action->isEnabled()) << save.action;
        // A name typed without extension gets the format's own.
        const QString chosen = temp.File(QStringLiteral("glossel_%1").arg(QString::fromLatin1(save.action)));
        host->fileAnswers.push_back(chosen);
        // After a metafile the program may offer to install the glossel's font when it is one of
        // its own: the test declines.
        if (QLatin1String(save.extension) == QLatin1String(".emf"))
            host->answers.push_back(MessageAnswer::No);
        action->trigger();
        // The metafile's answer is used up only if the offer comes. A leftover "No" would
        // otherwise answer a message of the next save.
        host->answers.clear();
        const QString written = chosen + QString::fromLatin1(save.extension);
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        // For the metafile this reads 40 + 4 = 44 bytes and drops the first 40, which leaves the
        // four of " EMF".
        EXPECT_EQ(Head(written, save.offset + save.magic.size()).mid(save.offset), save.magic) << save.action;
    }
    // Text elements in the SVG show that words were written as text and not purely as outlines.
    EXPECT_TRUE(ReadAll(temp.File(QStringLiteral("glossel_SaveasSVG1.svg"))).contains("<text"));
}

TEST_F(MaskBendVideoTest, ThePlayerShowsTheFramesOfAVideoAtTheirPositions)
{
    Start();
    // A small video of ten frames, each a flat colour of its own.
    const QString file = temp.File(QStringLiteral("farben.avi"));
    {
        // The inner block ends the writer's life before the player opens the same file.
        VideoWriter writer;
        VideoWriterOptions options;
        options.width = 64;
        options.height = 48;
        options.framesPerSecond = 10;
        options.codecIndex = static_cast<int>(ListVideoCodecs().size()) - 1; // uncompressed: exact colours
        const Result<void> opened = writer.Open(file, options);
        ASSERT_TRUE(opened) << opened.Text().toStdString();
        for (int n = 0; n < 10; ++n) {
            QImage frame(64, 48, QImage::Format_RGB32);
            // The colour tells the frame number: frame 0 is (0, 255, 40), frame 6 is (150, 105,
            // 40) and frame 9 is (225, 30, 40). Steps of 25 keep ten frames inside 0 to 255; from
            // the twelfth on, red would pass 255.
            frame.fill(QColor(n * 25, 255 - n * 25, 40));
            ASSERT_TRUE(writer.Append(frame));
        }
        // Closing finishes the file and can fail like a write, so its result is checked before the
        // file is played.
        const Result<void> closed = writer.Close();
        ASSERT_TRUE(closed) << closed.Text().toStdString();
    }
    // Sets by hand the state that the player reads, without a video run: the file, that it is
    // ready, and that it isn't the numbered pictures of test mode.
    ws->VideoFile = file;
    ws->VideoReady = true;
    ws->VideoTestFrames = false;
    VideoPlayerPage& player = window->Player();
    window->Pages().setCurrentWidget(&player);
    ASSERT_TRUE(player.LoadVideo());
    EXPECT_EQ(qRed(player.CurrentFrame().pixel(10, 10)), 0);
    EXPECT_EQ(qGreen(player.CurrentFrame().pixel(10, 10)), 255);

    // The bar released at 6 shows frame 6 and its time.
    auto* bar = qobject_cast<QSlider*>(window->FindNamed(QStringLiteral("VideoBar")));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 9);
    // Moving the bar by code is no mouse release, so the release handler is called explicitly
    // afterwards.
    bar->setValue(6);
    player.VideoBarMouseUp();
    EXPECT_EQ(player.Position(), 6);
    // Frame 6 has red 6 * 25 = 150; two steps of tolerance allow for rounding in the colour
    // conversion.
    EXPECT_NEAR(qRed(player.CurrentFrame().pixel(10, 10)), 150, 2);
    // Frame 6 at 10 frames a second starts at 0.6 seconds, shown as 60 hundredths.
    EXPECT_EQ(qobject_cast<QLabel*>(window->FindNamed(QStringLiteral("Label2")))->text(),
              QStringLiteral("Time: 00.00,60"));

    // Play runs on to the end and stops there; stop goes back to the start.
    player.PlayVideo();
    EXPECT_TRUE(player.Playing());
    // The macro keeps the event loop running while it waits, which playback needs to advance. The
    // whole video lasts one second, so five leave ample room on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 5000);
    // Positions count from 0, so the last of ten frames is 9.
    EXPECT_EQ(player.Position(), 9);
    EXPECT_EQ(bar->value(), 9);
    player.StopVideo();
    EXPECT_EQ(player.Position(), 0);
    EXPECT_EQ(qRed(player.CurrentFrame().pixel(10, 10)), 0);
}

TEST_F(MaskBendVideoTest, AVideoRunEndsOnThePlayerAndSaveVideoWritesEachFormat)
{
    Start();
    // These settings are written before MakeGlossel(), since its Starting() call is the run that
    // has to use them.
    ws->Settings.CBShuffle = true;
    ws->Settings.VideoTypeBox = 0;  // "4:3"
    ws->Settings.VideoSizesBox = 0; // 272 x 204
    ws->Settings.VidBar = 3;
    ws->Settings.CodecBox = 0;
    (void)SelectVideoType(*ws, false);
    MakeGlossel(20);
    ASSERT_TRUE(ws->VideoReady);
    // The test opens no page itself; the run has to bring the player to the front.
    EXPECT_EQ(window->Pages().currentWidget(), &window->Player());
    EXPECT_EQ(window->Player().CurrentFrame().size(), QSize(272, 204));

    const struct
    {
        const char* extension;
        // An AVI file has "RIFF" and a 4-byte size before "AVI ", hence 8. An MP4 file starts with
        // a 4-byte box length before "ftyp", hence 4. "GIF8" is common to both GIF versions, 87a
        // and 89a.
        int offset;
        QByteArray magic;
    } formats[] = {
        {".avi", 8, QByteArray("AVI ")},
        {".mp4", 4, QByteArray("ftyp")},
        {".gif", 0, QByteArray("GIF8")},
    };
    for (const auto& format : formats) {
        // The same action serves the three formats; just the extension of the chosen name differs.
        const QString chosen = temp.File(QStringLiteral("flug") + QString::fromLatin1(format.extension));
        host->fileAnswers.push_back(chosen);
        window->Action(QStringLiteral("Savevideo1"))->trigger();
        ASSERT_TRUE(QFileInfo::exists(chosen)) << format.extension;
        EXPECT_EQ(Head(chosen, format.offset + format.magic.size()).mid(format.offset), format.magic)
            << format.extension;
    }

    // Test mode: numbered pictures at 4 a second, stepped through with the bar; no play buttons.
    qobject_cast<QAbstractButton*>(window->FindNamed(QStringLiteral("CBTest")))->click();
    ASSERT_TRUE(ws->Settings.CBTest);
    window->Starting();
    ASSERT_TRUE(ws->VideoReady);
    // VideoReady was already true from the first run, so this flag is what shows that the new run
    // made test pictures.
    ASSERT_TRUE(ws->VideoTestFrames);
    EXPECT_EQ(window->Pages().currentWidget(), &window->Player());
    // isVisibleTo() asks whether the button would show if the page did, so a hidden parent window
    // can't make this check pass.
    EXPECT_FALSE(
        qobject_cast<QWidget*>(window->FindNamed(QStringLiteral("PlayBtn")))->isVisibleTo(&window->Player()));
    auto* bar = qobject_cast<QSlider*>(window->FindNamed(QStringLiteral("VideoBar")));
    // A length of 3 seconds at 4 pictures a second gives 12.
    EXPECT_EQ(bar->maximum(), 12);
    // Here moving the bar is enough to change the picture; no release handler is called, unlike
    // with a video file.
    bar->setValue(5);
    EXPECT_EQ(window->Player().Position(), 5);
    EXPECT_EQ(window->Player().CurrentFrame().size(), QSize(272, 204));
    EXPECT_EQ(qobject_cast<QLabel*>(window->FindNamed(QStringLiteral("Label2")))->text(),
              QStringLiteral("Time: 5 / 12"));
}

TEST_F(MaskBendVideoTest, AnOpenedPictureBecomesTheDrawnMaskThroughAsMaskAndItsAlpha)
{
    Start();
    // A grey picture with a dark square in its middle.
    QImage picture(400, 283, QImage::Format_RGB32);
    // The picture has nearly the editor's proportions: 725 / 400 = 1.8125 and 283 * 1.8125 is
    // about 513. The mask point (362, 256) thus comes from about (200, 141), inside the dark
    // square, and (60, 60) from about (33, 33), outside it.
    picture.fill(QColor(230, 230, 230));
    for (int y = 90; y < 190; ++y)
        for (int x = 150; x < 250; ++x)
            picture.setPixel(x, y, qRgb(20, 20, 20));
    const QString file = temp.File(QStringLiteral("quadrat.png"));
    ASSERT_TRUE(picture.save(file));
    host->fileAnswers.push_back(file);
    window->Action(QStringLiteral("Openpicture1"))->trigger();
    // The masks made from the picture must exist before the check box is clicked, because the
    // drawn mask is taken from them.
    ASSERT_TRUE(PictureMasksReady(*ws));

    auto* asMask = qobject_cast<QAbstractButton*>(window->FindNamed(QStringLiteral("CBAsMask")));
    ASSERT_NE(asMask, nullptr);
    asMask->click();
    ASSERT_TRUE(ws->Settings.CBAsMask);
    EXPECT_EQ(ws->Settings.MaskBox, DrawnMaskIndex(*ws));
    EXPECT_EQ(ws->DrawnMask.Image(), ws->PictureMaskPreview.Image());
    EXPECT_EQ(MaskRedAt(*ws, QPoint(362, 256)), 255) << "the dark middle is free";
    EXPECT_EQ(MaskRedAt(*ws, QPoint(60, 60)), 0) << "the light rest is blocked";
    EXPECT_TRUE(QFileInfo::exists(DrawnMaskFile(*ws)));

    // A picture with transparency gives the drawn mask from its alpha channel at once.
    QImage cutout(400, 283, QImage::Format_ARGB32);
    // The format carries alpha and the image starts fully transparent; the loops then make x 100
    // to 299 and y 40 to 239 opaque. At the scale of 1.8125, mask point (362, 256) falls into that
    // block and (20, 256), about x = 11 in the picture, to its left.
    cutout.fill(Qt::transparent);
    for (int y = 40; y < 240; ++y)
        for (int x = 100; x < 300; ++x)
            cutout.setPixel(x, y, qRgba(200, 30, 30, 255));
    const QString png = temp.File(QStringLiteral("ausschnitt.png"));
    ASSERT_TRUE(cutout.save(png));
    host->fileAnswers.push_back(png);
    window->Action(QStringLiteral("Openpicture1"))->trigger();
    EXPECT_EQ(ws->Settings.MaskBox, DrawnMaskIndex(*ws));
    EXPECT_EQ(MaskRedAt(*ws, QPoint(362, 256)), 255);
    EXPECT_EQ(MaskRedAt(*ws, QPoint(20, 256)), 0);
}
