/*
 * Supplies the masks that tell a run where words may go, as opaque 32-bit pictures, white where
 * free and black where closed. A mask comes from a file of the masks folder, from the pen of the
 * mask editor or from an opened picture. One index runs through the code: 0 is no mask, then the
 * listed files from 1 on, and last the drawn mask; LoadMaskOfEntry turns it into a picture and
 * SelectMask makes that the current mask. Editor actions put the old drawing on the undo stack
 * before they change it, and most write the new one to its store file. A stroke has to run through
 * BeginMaskStroke, ContinueMaskStroke and EndMaskStroke in that order.
 */
#include "Masks.h"

#include "base/FileErrors.h"
#include "base/Numbers.h"
#include "model/Workspace.h"
#include "base/PictureOps.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Sets the alpha of every pixel to 255 and keeps its colour, so 0x00123456 becomes 0xFF123456. The
// picture must have 32 bits per pixel, because its lines are walked as whole colour words.
void MakeOpaque(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<ArgbColor*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] |= 0xFF000000u;
    }
}

// A picture framed to the canvas proportions can be far larger than the picture itself (a thin
// strip framed to a sheet is mostly black band). The mask is only ever used at the grid's size,
// so a picture whose frame would pass this many pixels is first scaled down, nearest pixel, until
// its frame does not.
constexpr double kLargestFramedMask = 64.0 * 1024 * 1024;

// The framed sizes are those of the frame the caller is about to build, not of the picture. Both
// sides shrink by the square root of the excess: a frame of 16384 x 16384 has four times the
// permitted pixels, so the factor is 0.5. Callers must read the picture's size again afterwards.
void ShrinkForFrame(QImage& picture, double framedWidth, double framedHeight)
{
    const double pixels = framedWidth * framedHeight;
    if (pixels <= kLargestFramedMask)
        return;
    const double factor = std::sqrt(kLargestFramedMask / pixels);
    // A strip one pixel high would be cut down to 0 by any factor below 1, and scaling to a zero
    // side gives a null picture.
    const int width = std::max(1, static_cast<int>(picture.width() * factor));
    const int height = std::max(1, static_cast<int>(picture.height() * factor));
    picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// Stretches to exactly the given size without keeping the proportions. Nearest-pixel scaling
// invents no in-between greys at the edges of a shape. An empty raster becomes a black one of that
// size, and sizes below 1 are raised to 1.
void ResampleBitmap32(Raster& bitmap, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (bitmap.IsEmpty()) {
        bitmap.SetSize(width, height);
        bitmap.Clear(0xFF000000u);
        return;
    }
    // As 24-bit colour: the alpha is dropped before scaling, so it cannot darken the colours.
    QImage opaque = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    MakeOpaque(opaque);
    QImage scaled = opaque.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled = scaled.convertToFormat(QImage::Format_ARGB32);
    bitmap.Image() = scaled;
}

// Adds black bands until the mask has the canvas proportions; nothing is stretched. A 400 x 200
// mask for a square canvas is the wider one, so its frame becomes 400 x 400 with the picture 100
// pixels down; a 200 x 400 mask gets its bands left and right instead. An empty mask or a canvas
// side of 0 or less changes nothing.
void FitMaskToFrame(Raster& mask, int canvasWidth, int canvasHeight)
{
    if (mask.IsEmpty() || canvasWidth <= 0 || canvasHeight <= 0)
        return;
    const bool wider =
        static_cast<double>(mask.Width()) / mask.Height() >= static_cast<double>(canvasWidth) / canvasHeight;
    QImage picture = mask.Image();
    if (wider)
        ShrinkForFrame(picture, picture.width(),
                       static_cast<double>(picture.width()) * canvasHeight / canvasWidth);
    else
        ShrinkForFrame(picture, static_cast<double>(picture.height()) * canvasWidth / canvasHeight,
                       picture.height());
    // Read after the shrinking, so that frame and offset fit the picture that is really drawn.
    const int w = picture.width();
    const int h = picture.height();
    QImage framed;
    QPoint at;
    if (wider) {
        const int newHeight = RoundHalfEven(static_cast<double>(w) * canvasHeight / canvasWidth);
        framed = QImage(w, std::max(1, newHeight), QImage::Format_ARGB32);
        at = QPoint(0, RoundHalfEven((newHeight - h) / 2.0));
    } else {
        const int newWidth = RoundHalfEven(static_cast<double>(h) * canvasWidth / canvasHeight);
        framed = QImage(std::max(1, newWidth), h, QImage::Format_ARGB32);
        at = QPoint(RoundHalfEven((newWidth - w) / 2.0), 0);
    }
    framed.fill(0xFF000000u);
    QPainter painter(&framed);
    // Source mode copies the pixels with their alpha instead of blending them with the black
    // ground.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, picture);
    painter.end();
    mask.Image() = framed;
}

// Turns the mask by 90 degrees clockwise but keeps the frame's width and height, so whatever then
// sticks out is cut off. A 400 x 300 mask turns into 300 x 400 and is drawn at (50, -50): 50 rows
// are lost at the top and at the bottom.
void RotateMask(Raster& mask)
{
    if (mask.IsEmpty())
        return;
    const int w = mask.Width();
    const int h = mask.Height();
    const QImage turned = mask.Image().transformed(QTransform().rotate(90), Qt::FastTransformation);
    QImage frame(w, h, QImage::Format_ARGB32);
    frame.fill(0xFF000000u);
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(
        QPoint(RoundHalfEven((w - turned.width()) / 2.0), RoundHalfEven((h - turned.height()) / 2.0)),
        turned);
    painter.setBrush(QColor(0, 0, 0));
    painter.setPen(Qt::NoPen);
    // The turned picture is h wide and covers the columns from left to right, here 50 to 350 of
    // 400; the strips beside it are made black. For an upright mask left is negative and right
    // lies beyond w, so neither rectangle is drawn.
    const int left = RoundHalfEven((w - h) / 2.0);
    const int right = RoundHalfEven((h + w) / 2.0);
    if (left > 0)
        painter.drawRect(0, 0, left, h);
    if (right < w)
        painter.drawRect(right, 0, w - right, h);
    painter.end();
    mask.Image() = frame;
    MakeOpaque(mask.Image());
}

bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file)
{
    return LoadMaskPicture(ws, bitmap, file, ws.CanvasWidth, ws.CanvasHeight);
}

// Returns false and leaves the bitmap alone when the file cannot be read. In a continued run with
// CBMetric at 1 the picture keeps its width and only the height follows the canvas: 800 x 600 on a
// 1000 x 500 canvas becomes 800 x 400, drawn 100 pixels up, so the top and bottom are cut.
// FitMaskToFrame would widen the frame instead.
bool LoadMaskPicture(const Workspace& ws, Raster& bitmap, const QString& file, int canvasWidth,
                     int canvasHeight)
{
    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    // The step through RGB32 drops any alpha, so the drawing below copies plain colours and blends
    // nothing.
    picture = picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    if (ws.ContinueRun && ws.Settings.CBMetric == 1 && canvasWidth > 0 && canvasHeight > 0) {
        ShrinkForFrame(picture, picture.width(),
                       static_cast<double>(picture.width()) * canvasHeight / canvasWidth);
        const int width = picture.width();
        const int height =
            std::max(1, RoundHalfEven(static_cast<double>(width) * canvasHeight / canvasWidth));
        QImage framed(width, height, QImage::Format_ARGB32);
        framed.fill(0xFF000000u);
        QPainter painter(&framed);
        painter.drawImage(QPoint(0, RoundHalfEven((height - picture.height()) / 2.0)), picture);
        painter.end();
        picture = framed;
    }
    MakeOpaque(picture);
    bitmap.Image() = picture;
    return true;
}

// ---- The mask list

QStringList ListMaskFiles(const QString& masksFolder)
{
    const QDir dir(masksFolder);
    QStringList names;
    // The supplied masks first, then the ones saved from the educational mode; the drawn mask's
    // store is the last entry of the list already and is not listed twice.
    for (const QString& pattern : {QStringLiteral("m_*.jpg"), QStringLiteral("o_*.jpg")}) {
        const QStringList files = dir.entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QString& file : files) {
            // Both patterns end in a four-character extension, so "m_Tree.jpg" is listed as
            // "m_Tree"; MaskFileOf puts the extension back.
            const QString name = file.left(file.size() - 4);
            if (name.compare(QLatin1String("m_OnTheFly"), Qt::CaseInsensitive) != 0)
                names.append(name);
        }
    }
    return names;
}

// The selection goes back to 0 because an old index may point to another file in the new list. A
// caller that wants a certain mask afterwards has to find it by name, as SaveMask does.
void ListMasks(Workspace& ws)
{
    ws.MaskFiles = ListMaskFiles(ws.Folders.Masks);
    ws.Settings.MaskBox = 0;
}

// With 12 files listed the drawn mask is entry 13. The number moves whenever the list changes its
// length, so it is worked out each time rather than kept.
int DrawnMaskIndex(const Workspace& ws)
{
    return static_cast<int>(ws.MaskFiles.size()) + 1;
}

// "m_LightBulb2" loses its prefix, is parted before the B and the 2, and is shown as "Light bulb
// 2". A name that comes out blank, such as one of underscores only, is shown as its file name.
QString MaskDisplayName(const QString& fileName)
{
    QString name = fileName;
    if (name.size() > 2 && (name.startsWith(QLatin1String("m_"), Qt::CaseInsensitive) ||
                            name.startsWith(QLatin1String("o_"), Qt::CaseInsensitive)))
        name.remove(0, 2);
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Words written together with capitals ("LightBulb") are parted, and all but the first are
    // written small; a run of capitals ("UFO") stays as it is.
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool wordStart = i > 0 && c.isUpper() && name[i - 1].isLower();
        const bool numberStart = i > 0 && c.isDigit() && name[i - 1].isLetter();
        if ((wordStart || numberStart) && !shown.endsWith(QLatin1Char(' ')))
            shown += QLatin1Char(' ');
        // A capital counts as alone when neither neighbour is one. In "MyUFO" the U starts a word
        // but is followed by F, so the result is "My UFO". A capital after an underscore is no
        // word start here and stays large.
        const bool alone = c.isUpper() && (i + 1 >= name.size() || !name[i + 1].isUpper()) &&
                           (i == 0 || !name[i - 1].isUpper());
        shown += wordStart && alone ? c.toLower() : c;
    }
    shown = shown.simplified();
    return shown.isEmpty() ? fileName : shown;
}

// The order must match the mask index: the entry for no mask at 0, the files from 1 on, the drawn
// mask last.
QStringList MaskBoxItems(const Workspace& ws)
{
    QStringList items;
    items.append(ws.Lang(SectionInterface(), 62));
    items.append(ws.MaskFiles);
    items.append(ws.Lang(SectionInterface(), 63));
    return items;
}

// ListMaskFiles leaves this name out and MaskFileNameFor refuses it, so a change of the name has
// to be made in all three places.
QString DrawnMaskFile(const Workspace& ws)
{
    return QDir(ws.Folders.Masks).filePath(QStringLiteral("m_OnTheFly.jpg"));
}

// The index counts from 1; 0 and the drawn mask's index give an empty path. When no file matches,
// the expected path is still returned, so the reading fails later and the message can name the
// file.
QString MaskFileOf(const Workspace& ws, int index)
{
    if (index < 1 || index > ws.MaskFiles.size())
        return {};
    const QDir dir(ws.Folders.Masks);
    const QString wanted = ws.MaskFiles[index - 1] + QStringLiteral(".jpg");
    if (QFileInfo::exists(dir.filePath(wanted)))
        return dir.filePath(wanted);
    // The list takes "m_Up.JPG" as well as "m_Up.jpg": the file is found in whatever case its
    // extension is written.
    const QStringList candidates = dir.entryList({wanted}, QDir::Files);
    // The directory listing reads the name as a wildcard pattern, in which brackets have a
    // meaning, so the full name is compared again before a file is accepted.
    for (const QString& file : candidates)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return dir.filePath(wanted);
}

// ---- Loading the selected mask

namespace {

QString UnreadableMaskMessage(const Workspace& ws, const QString& file)
{
    return ws.Lang(SectionMessages(), 53) + QLatin1Char('\n') + QDir::toNativeSeparators(file);
}

void ShowError(Workspace& ws, const QString& text)
{
    ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, text);
}

} // namespace

// There are three results: no mask, a filled target, or an error; the target is written only in
// the second case. No message is shown and the workspace is not changed, which leaves both to the
// caller. A drawing held in memory is handed over at its own size, without regard to the canvas
// size given.
Result<MaskLoaded> LoadMaskOfEntry(const Workspace& ws, int index, Raster& target, int canvasWidth,
                                   int canvasHeight)
{
    MaskLoaded result;
    const int last = DrawnMaskIndex(ws);
    if (index <= 0 || index > last) {
        result.none = true;
        return result;
    }
    if (index == last) {
        // The editor's picture is what its store was written from; a drawn mask with nothing drawn
        // (no picture, no store) is no mask at all rather than a blocked canvas.
        if (!ws.DrawnMask.IsEmpty()) {
            target = ws.DrawnMask;
            MakeOpaque(target.Image());
            return result;
        }
        const QString store = DrawnMaskFile(ws);
        if (!QFileInfo::exists(store)) {
            result.none = true;
            return result;
        }
        result.file = store;
    } else {
        result.file = MaskFileOf(ws, index);
    }
    Raster loaded;
    // The error kind tells a file that has gone from one that is there but cannot be decoded.
    if (!LoadMaskPicture(ws, loaded, result.file, canvasWidth, canvasHeight))
        return Error{QFileInfo::exists(result.file) ? ErrorKind::BadData : ErrorKind::NotFound,
                     UnreadableMaskMessage(ws, result.file)};
    target = loaded;
    return result;
}

// An index out of range is clamped: -3 selects no mask, and one past the end selects the drawn
// mask. If loading fails, the message is shown here, the selection stays on the entry, and the
// mask and its preview keep their earlier pictures.
Result<MaskLoaded> SelectMask(Workspace& ws, int index)
{
    ws.Settings.MaskBox = std::clamp(index, 0, DrawnMaskIndex(ws));
    ws.host.Show(Shown::MaskNote, ws.Settings.MaskBox == 0 ? ws.Lang(SectionInterface(), 62) : QString());
    if (ws.Settings.MaskBox == 0) {
        ws.MaskPreview = Raster();
        MaskLoaded none;
        none.none = true;
        return none;
    }
    Result<MaskLoaded> loaded = LoadMaskOfEntry(ws, ws.Settings.MaskBox, ws.Mask);
    if (!loaded) {
        ShowError(ws, loaded.Text());
        return loaded;
    }
    // The drawn mask was chosen but nothing is drawn, so the mask of the earlier selection must
    // not stay in force.
    if (loaded.Value().none)
        ws.Mask = Raster();
    ws.MaskPreview = ws.Mask;
    return loaded;
}

// ---- The mask editor

namespace {

constexpr size_t kMaskUndoSteps = 20;

// Must be called before the drawing is changed, and each caller first makes sure there is a
// picture, so no empty step is kept. The 21st step pushes out the oldest. A QImage shares its
// pixels until one copy is written to, so keeping a step costs little by itself.
void KeepUndoStep(Workspace& ws)
{
    ws.MaskUndo.push_back(ws.DrawnMask.Image());
    if (ws.MaskUndo.size() > kMaskUndoSteps)
        ws.MaskUndo.erase(ws.MaskUndo.begin());
}

QImage BlackNormalForm()
{
    QImage black(kMaskNormalWidth, kMaskNormalHeight, QImage::Format_ARGB32);
    black.fill(0xFF000000u);
    return black;
}

// Draws from the last pen position to the new one and moves the pen there, so that the next piece
// joins on without a gap. Width, colour and starting point must have been set by BeginMaskStroke.
void DrawPenTo(Workspace& ws, QPoint to)
{
    QImage& picture = ws.DrawnMask.Image();
    QPainter painter(&picture);
    // No antialiasing: a stroke keeps exactly the pen's colour, so its rim never turns into a band
    // of greys that "Mask 2" would count as free.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPen pen{QColor::fromRgba(ws.MaskPenColor)};
    pen.setWidth(ws.MaskPenWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // BeginMaskStroke passes the pen's own position, so a click without movement ends up here and
    // leaves one round dot.
    if (to == ws.MaskPenAt)
        painter.drawPoint(to);
    else
        painter.drawLine(ws.MaskPenAt, to);
    painter.end();
    ws.MaskPenAt = to;
}

// Changes the selection, the note and the preview; ws.Mask stays as it is.
void ShowDrawnMaskSelected(Workspace& ws)
{
    ws.Settings.MaskBox = DrawnMaskIndex(ws);
    ws.host.Show(Shown::MaskNote, QString());
    ws.MaskPreview = ws.DrawnMask;
}

} // namespace

// Erasing comes first and paints the black of an empty drawing, whichever mask the pen is set to.
ArgbColor MaskPenColour(bool erase, bool maskTwo)
{
    if (erase)
        return 0xFF000000u;
    return maskTwo ? 0xFF808080u : 0xFFFFFFFFu;
}

// Turns a window position into a picture position: mouse x 250 with the picture starting at 50 and
// a zoom of 200 % gives 100. A zoom of 0 or less is taken as 100 %, which also avoids a division
// by zero. The point may lie outside the picture; the painter clips what is drawn there.
QPoint MaskImagePoint(QPointF mouse, QPointF imageOrigin, double zoomPercent)
{
    const double zoom = zoomPercent > 0.0 ? zoomPercent : 100.0;
    return {RoundHalfEven((mouse.x() - imageOrigin.x()) / zoom * 100.0),
            RoundHalfEven((mouse.y() - imageOrigin.y()) / zoom * 100.0)};
}

// An empty editor gets its black picture before the undo step is kept, so undoing the first stroke
// leads back to black and not to a null picture. Pen width and colour are fixed here for the whole
// stroke, and nothing is written to disk until EndMaskStroke.
void BeginMaskStroke(Workspace& ws, QPoint imagePoint, bool erase)
{
    ws.Settings.MaskBox = DrawnMaskIndex(ws);
    if (ws.DrawnMask.IsEmpty())
        ws.DrawnMask.Image() = BlackNormalForm();
    KeepUndoStep(ws);
    ws.MaskStroke = true;
    ws.MaskPenWidth = std::clamp(ws.Settings.PenThickBar, 10, 100);
    ws.MaskPenColor = MaskPenColour(erase, ws.Settings.RBMask2);
    ws.MaskPenAt = imagePoint;
    DrawPenTo(ws, imagePoint);
}

// Movements without an open stroke are ignored, for instance after UndoMask has ended the stroke
// while the button was still down.
void ContinueMaskStroke(Workspace& ws, QPoint imagePoint)
{
    if (!ws.MaskStroke || ws.DrawnMask.IsEmpty())
        return;
    DrawPenTo(ws, imagePoint);
}

// Storing here writes the file once for a stroke instead of once for each movement. A second call
// finds the flag cleared and does nothing.
void EndMaskStroke(Workspace& ws)
{
    if (!ws.MaskStroke)
        return;
    ws.MaskStroke = false;
    KeepDrawnMask(ws);
    ShowDrawnMaskSelected(ws);
}

// Also makes the black picture the current mask, but leaves the selected entry alone. With no
// earlier drawing there is nothing to keep for undo.
void ResetMask(Workspace& ws)
{
    if (!ws.DrawnMask.IsEmpty())
        KeepUndoStep(ws);
    ws.DrawnMask.Image() = BlackNormalForm();
    KeepDrawnMask(ws);
    ws.Mask = ws.DrawnMask;
    ws.MaskPreview = ws.Mask;
}

// The file is read before anything is changed, so an unreadable one leaves the drawing and its
// undo steps as they were.
bool LoadMaskFile(Workspace& ws, const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored with a photo, so that one taken upright does not come in
    // lying on its side.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        ShowError(ws, UnreadableMaskMessage(ws, path));
        return false;
    }
    if (!ws.DrawnMask.IsEmpty())
        KeepUndoStep(ws);
    QImage normal = NormaliseMaskPicture(picture.convertToFormat(QImage::Format_ARGB32), 0xFF000000u);
    MakeOpaque(normal);
    ws.DrawnMask.Image() = normal;
    KeepDrawnMask(ws);
    ShowDrawnMaskSelected(ws);
    return true;
}

// Puts a copy of the selected mask into the editor, or a black picture when there is no mask or it
// cannot be read; no message is shown. Neither the store file nor the selection changes until a
// later action such as the end of a stroke.
void EditSelectedMask(Workspace& ws)
{
    const int index = ws.Settings.MaskBox;
    Raster chosen;
    QImage picture;
    if (index > 0 && LoadMaskOfEntry(ws, index, chosen).Ok() && !chosen.IsEmpty())
        picture = chosen.Image();
    else
        picture = BlackNormalForm();
    if (!ws.DrawnMask.IsEmpty())
        KeepUndoStep(ws);
    QImage normal = NormaliseMaskPicture(picture, 0xFF000000u);
    MakeOpaque(normal);
    ws.DrawnMask.Image() = normal;
}

// The picture that is undone is dropped, so there is no way forward again. An open stroke ends
// here, and the restored picture is written to the store as well, so that file and editor agree.
bool UndoMask(Workspace& ws)
{
    if (ws.MaskUndo.empty())
        return false;
    ws.DrawnMask.Image() = ws.MaskUndo.back();
    ws.MaskUndo.pop_back();
    ws.MaskStroke = false;
    KeepDrawnMask(ws);
    ws.MaskPreview = ws.DrawnMask;
    return true;
}

namespace {

// JPEG has no alpha channel, hence the RGB32 copy. A failed encoding comes back with the writer's
// own text, which the callers put into their messages.
Result<void> WriteJpeg(const QImage& picture, const QString& path)
{
    return WriteThroughTemporaryFile(path, [&picture](QIODevice& device) -> Result<void> {
        QImageWriter writer(&device, "jpeg");
        if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
            return Error{ErrorKind::Unwritable, writer.errorString()};
        return {};
    });
}

} // namespace

// With nothing drawn this counts as a success, and a store file that already exists is left as it
// is.
Result<void> StoreDrawnMask(Workspace& ws)
{
    if (ws.DrawnMask.IsEmpty())
        return {};
    return WriteJpeg(ws.DrawnMask.Image(), DrawnMaskFile(ws));
}

// A failed write is only reported. The drawing in memory stays usable, because LoadMaskOfEntry
// prefers it to the file.
void KeepDrawnMask(Workspace& ws)
{
    if (const Result<void> stored = StoreDrawnMask(ws); !stored)
        ShowWriteError(ws.host, DrawnMaskFile(ws), stored.Text());
}

// Turns a typed name into a file name for the masks folder: "Tree.JPG" becomes "m_Tree.jpg", while
// "o_star" keeps its prefix. The result is joined to the folder's path, so anything that could
// lead out of the folder is refused first.
Result<QString> MaskFileNameFor(const QString& name)
{
    const QString trimmed = name.trimmed();
    const auto refuse = [](const QString& why) -> Result<QString> { return Error{ErrorKind::BadData, why}; };
    if (trimmed.isEmpty())
        return refuse(QStringLiteral("the name is empty"));
    if (trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')))
        return refuse(QStringLiteral("a mask name may not hold a folder separator"));
    if (trimmed.contains(QLatin1String("..")))
        return refuse(QStringLiteral("a mask name may not hold \"..\""));
    if (trimmed.contains(QLatin1Char(':')) || trimmed.contains(QChar(0)))
        return refuse(QStringLiteral("a mask name may not hold \":\""));
    QString base = trimmed;
    // Only one extension is taken off: "a.jpg.jpeg" leaves "a.jpg" and is saved as "m_a.jpg.jpg".
    for (const QLatin1String extension : {QLatin1String(".jpg"), QLatin1String(".jpeg")}) {
        if (base.endsWith(extension, Qt::CaseInsensitive)) {
            base.chop(extension.size());
            break;
        }
    }
    // A name such as ".jpg" passes the first test and is empty only now.
    if (base.isEmpty() || base == QLatin1String("."))
        return refuse(QStringLiteral("the name is empty"));
    if (!base.startsWith(QLatin1String("m_"), Qt::CaseInsensitive) &&
        !base.startsWith(QLatin1String("o_"), Qt::CaseInsensitive))
        base.prepend(QStringLiteral("m_"));
    // Compared after the prefix is added, so a typed "OnTheFly" is refused too.
    if (base.compare(QLatin1String("m_OnTheFly"), Qt::CaseInsensitive) == 0)
        return refuse(QStringLiteral("\"m_OnTheFly\" is the drawn mask's own store"));
    return Result<QString>(base + QStringLiteral(".jpg"));
}

// A refused name, an empty editor or a failed write shows a message and returns before the list
// and the selection are touched.
Result<QString> SaveMask(Workspace& ws, const QString& name)
{
    const Result<QString> named = MaskFileNameFor(name);
    if (!named) {
        ShowError(ws, ws.Lang(SectionMessages(), 54) + QLatin1Char('\n') + name + QStringLiteral(" (") +
                          named.Text() + QLatin1Char(')'));
        return named;
    }
    const QString& fileName = named.Value();
    if (ws.DrawnMask.IsEmpty()) {
        const Error nothing{ErrorKind::NotFound, QStringLiteral("there is no drawn mask to save")};
        ShowError(ws, ws.Lang(SectionMessages(), 55) + QLatin1Char('\n') + nothing.text);
        return nothing;
    }
    const QString path = QDir(ws.Folders.Masks).filePath(fileName);
    const Result<void> written = WriteJpeg(ws.DrawnMask.Image(), path);
    if (!written.Ok()) {
        ShowError(ws, ws.Lang(SectionMessages(), 55) + QLatin1Char('\n') + QDir::toNativeSeparators(path) +
                          QStringLiteral(": ") + written.Text());
        return FailedAs<QString>(written);
    }
    // Listing anew resets the selection and can shift the entries, so the saved mask is looked up
    // by name afterwards. Position 4 of the list is entry 5, because entry 0 stands for no mask.
    ListMasks(ws);
    const QString saved = fileName.left(fileName.size() - 4);
    const qsizetype at = ws.MaskFiles.indexOf(saved);
    (void)SelectMask(ws, at >= 0 ? static_cast<int>(at) + 1 : 0);
    return path;
}

// ---- Masks from a picture

void MaskFromAlpha(Raster& target, const QImage& image)
{
    QImage mask = NormaliseMaskPicture(AlphaAsGrey(image), 0xFF000000u);
    MakeOpaque(mask);
    target.Image() = mask;
}

// Makes two masks from the picture file, one of its edges and one of its dark parts, and a preview
// for the editor. They are assigned only at the end, so a return of false leaves the earlier ones
// in place.
bool MakePictureMasks(Workspace& ws)
{
    if (ws.PictureFile.isEmpty())
        return false;
    QImageReader reader(ws.PictureFile);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return false;
    // A transparent picture is seen as it shows on white.
    if (picture.hasAlphaChannel()) {
        QImage onWhite(picture.size(), QImage::Format_ARGB32);
        onWhite.fill(0xFFFFFFFFu);
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = onWhite;
    } else {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    }
    constexpr ArgbColor kWhite = 0xFFFFFFFFu;

    // The edges, black on white.
    const QImage edges = NormaliseMaskPicture(BlackAndWhite(Negative(SobelEdges(picture)), 220), kWhite);
    // A smaller side of 600 pixels gives a radius of 8; below 300 pixels the minimum of 4 applies.
    const int radius = std::max(4, RoundHalfEven(std::min(edges.width(), edges.height()) / 75.0));
    QImage thick = ThickenDark(edges, radius);

    // The dark parts, black on white; where the thick edges run they are left white.
    QImage tones =
        NormaliseMaskPicture(BlackAndWhite(picture, std::clamp(ws.Settings.GrayPointBar, 50, 200)), kWhite);
    // Keeps the dark parts whole, before the edges are cut out of them below; the first write to
    // tones separates the two pictures.
    const QImage preview = tones;
    // Both pictures are read at the same x and y, so they must have the same size. A pixel on a
    // thick edge turns white here and black in the final inversion, which closes the second mask
    // where the first is free, so the two never share a place.
    for (int y = 0; y < tones.height(); ++y) {
        auto* line = reinterpret_cast<ArgbColor*>(tones.scanLine(y));
        const auto* edge = reinterpret_cast<const ArgbColor*>(thick.constScanLine(y));
        for (int x = 0; x < tones.width(); ++x)
            if ((edge[x] & 0x00FFFFFFu) == 0)
                line[x] = kWhite;
    }

    // Turned over: the free parts white.
    ws.PictureMask1.Image() = Negative(thick);
    ws.PictureMask2.Image() = Negative(tones);
    ws.PictureMaskPreview.Image() = Negative(preview);
    return true;
}

bool PictureMasksReady(const Workspace& ws)
{
    return !ws.PictureMask1.IsEmpty() && !ws.PictureMask2.IsEmpty();
}

// A picture with transparency replaces the drawn mask at once and is selected, with the old
// drawing kept for undo; any other picture leaves the drawing alone.
void PictureOpenedForMasks(Workspace& ws)
{
    if (ws.PictureHasAlpha && !ws.Picture.IsEmpty()) {
        if (!ws.DrawnMask.IsEmpty())
            KeepUndoStep(ws);
        MaskFromAlpha(ws.DrawnMask, ws.Picture.Image());
        ShowDrawnMaskSelected(ws);
    }
    // When the masks cannot be made, those of the previous picture are emptied, so that
    // PictureMasksReady does not report them for the new one.
    if (!MakePictureMasks(ws)) {
        ws.PictureMask1 = Raster();
        ws.PictureMask2 = Raster();
        ws.PictureMaskPreview = Raster();
    }
    KeepDrawnMask(ws);
    if (!ws.DrawnMask.IsEmpty() && ws.Settings.MaskBox == DrawnMaskIndex(ws))
        ws.MaskPreview = ws.DrawnMask;
}

// Takes the preview, in which the dark parts are still whole, and not the second mask with its
// edges cut out.
bool TakePictureMaskAsDrawn(Workspace& ws)
{
    if (!PictureMasksReady(ws) || ws.PictureMaskPreview.IsEmpty())
        return false;
    if (!ws.DrawnMask.IsEmpty())
        KeepUndoStep(ws);
    ws.DrawnMask = ws.PictureMaskPreview;
    KeepDrawnMask(ws);
    ShowDrawnMaskSelected(ws);
    return true;
}

// Everything is made again from the file, and the result replaces the current drawing, pen strokes
// included. Each successful call can use up an undo step, so twenty in a row can push out all
// older ones. If the file can no longer be read, the drawing stays.
void RemakePictureMasksAtGrayPoint(Workspace& ws)
{
    if (ws.PictureFile.isEmpty())
        return;
    if (MakePictureMasks(ws))
        (void)TakePictureMaskAsDrawn(ws);
}
