#include "Educational.h"

#include "base/Answers.h"
#include "base/Numbers.h"
#include "base/TextFile.h"
#include "colour/Palettes.h"
#include "colour/PictureColours.h"
#include "engine/Masks.h"
#include "engine/OverviewGrid.h"
#include "model/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

QString Edu(const Workspace& ws, int key)
{
    return ws.Lang(QStringLiteral("educational"), key);
}

constexpr PackedColor kWhite = PackRgb(255, 255, 255);

// The name of the mask list entry that is selected, so that it can be found again in a longer
// list; empty for "no mask", "*" for the drawn mask.
QString SelectedMaskName(const Workspace& ws)
{
    const int index = ws.Settings.MaskBox;
    if (index <= 0)
        return {};
    if (index >= DrawnMaskIndex(ws))
        return QStringLiteral("*");
    return ws.MaskFiles.value(index - 1);
}

void SelectMaskByName(Workspace& ws, const QString& name)
{
    if (name.isEmpty()) {
        ws.Settings.MaskBox = 0;
        return;
    }
    if (name == QLatin1String("*")) {
        ws.Settings.MaskBox = DrawnMaskIndex(ws);
        return;
    }
    const qsizetype at = ws.MaskFiles.indexOf(name);
    ws.Settings.MaskBox = at >= 0 ? static_cast<int>(at) + 1 : 0;
}

} // namespace

// ---- Own words

std::vector<OwnWordRow> OwnWordRows(const Workspace& ws)
{
    std::vector<OwnWordRow> rows;
    const int last = std::min(kOwnWordRows, ws.EduStringGrid.RowCount() - 1);
    for (int r = 1; r <= last; ++r) {
        const QString word = ws.EduStringGrid.Cell(1, r).trimmed();
        const std::optional<int> weight = WholeNumberCell(ws.EduStringGrid.Cell(2, r));
        if (!word.isEmpty() && weight)
            rows.push_back({word, *weight});
    }
    return rows;
}

std::vector<int> OwnWordSizesFor(const std::vector<OwnWordRow>& rows, int a)
{
    const int i = static_cast<int>(rows.size());
    int c = 0;     // the largest weight
    int b = 10000; // the smallest weight
    for (const OwnWordRow& row : rows) {
        c = std::max(c, row.weight);
        b = std::min(b, row.weight);
    }
    // Sizes are shares of the largest weight: without a weight above 0 there is nothing to share.
    if (i == 0 || c <= 0)
        return {};
    std::vector<int> sizes(static_cast<size_t>(kOwnWordPositions) + 1, 0);
    for (int p = 1; p <= kOwnWordPositions; ++p) {
        const int j = (p - 1) % i; // the row, cycling through the pupil's words
        const int q = (p - 1) / i; // how many times the cycle went back to the first row
        // In 64 bits: weights may lie far apart, and their difference does not fit an int.
        const std::int64_t v = rows[static_cast<size_t>(j)].weight;
        const std::int64_t reduction =
            RoundHalfEven64(static_cast<double>(q) * i / kOwnWordPositions * static_cast<double>(v - b));
        // A share of the largest weight is at most 1; below 0 the word has no size.
        const double share = std::max(0.0, static_cast<double>(v - reduction) / c);
        sizes[static_cast<size_t>(p)] = 5 * RoundHalfEven(share * a);
    }
    return sizes;
}

bool LoadOwnWords(Workspace& ws)
{
    const std::vector<OwnWordRow> rows = OwnWordRows(ws);
    std::vector<int> sizes = OwnWordSizesFor(rows, ws.Settings.EduFontSizeBar);
    if (sizes.empty()) {
        const QString reason = rows.empty() ? ws.Lang(SectionMessages(), 87) : ws.Lang(SectionMessages(), 88);
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            ws.Lang(SectionMessages(), 86) + QLatin1Char('\n') + reason);
        return false;
    }
    WordList& words = ws.Words;
    words.Amount = std::clamp(ws.Settings.EduAmountBar, 1, kOwnWordPositions);
    words.DistinctWords = kOwnWordPositions;
    const auto n = static_cast<size_t>(kOwnWordPositions) + 2;
    words.WordTexts.assign(n, QString());
    // The weight stands where a count would, so the overview and the placed words show it.
    words.WordCounts.assign(n, 0);
    words.EditedSizes.resize(n, ws.BaseSize);
    ws.OwnWordSizes = std::move(sizes);
    ws.StringGrid.Resize(5, kOwnWordPositions + 1);
    const int i = static_cast<int>(rows.size());
    for (int p = 1; p <= kOwnWordPositions; ++p) {
        const OwnWordRow& row = rows[static_cast<size_t>((p - 1) % i)];
        words.WordTexts[static_cast<size_t>(p)] = row.word;
        words.WordCounts[static_cast<size_t>(p)] = row.weight;
        ws.StringGrid.SetRow(p, {QString::number(p), row.word, QString::number(row.weight),
                                 QString::number(ws.OwnWordSizes[static_cast<size_t>(p)]), QString()});
    }
    return true;
}

int OwnWordSize(const Workspace& ws, int i)
{
    if (i < 1 || i >= static_cast<int>(ws.OwnWordSizes.size()))
        return 0;
    return ws.OwnWordSizes[static_cast<size_t>(i)];
}

void PrepareEduGrid(Workspace& ws)
{
    StringTable& grid = ws.EduStringGrid;
    if (grid.ColumnCount() < kEduGridColumns || grid.RowCount() < kOwnWordRows + 1)
        grid.Resize(kEduGridColumns, kOwnWordRows + 1);
    grid.SetRow(0, {QStringLiteral("no."), Edu(ws, 6), Edu(ws, 4)});
    for (int r = 1; r <= kOwnWordRows; ++r)
        grid.SetCell(0, r, QString::number(r));
}

int FillEduGrid(Workspace& ws, const QStringList& lines)
{
    PrepareEduGrid(ws);
    for (int r = 1; r <= kOwnWordRows; ++r) {
        ws.EduStringGrid.SetCell(1, r, QString());
        ws.EduStringGrid.SetCell(2, r, QString());
    }
    int row = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        if (row == kOwnWordRows)
            break;
        ++row;
        // The weight follows the last separator, so a word may hold a colon of its own.
        qsizetype at = line.lastIndexOf(QLatin1Char('\t'));
        if (at < 0)
            at = line.lastIndexOf(QLatin1Char(':'));
        const QString word = at < 0 ? line : line.left(at);
        const QString weight = at < 0 ? QString() : line.mid(at + 1);
        // As in frequency data, a tilde stands for the blank inside a word of several parts.
        ws.EduStringGrid.SetCell(1, row, word.trimmed().replace(QLatin1Char('~'), QLatin1Char(' ')));
        ws.EduStringGrid.SetCell(2, row, weight.trimmed());
    }
    return row;
}

// ---- Entering and leaving the mode

void EnterEducationalSettings(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    s.SizeEngineBox = SizeMethod::SteepestRank;
    s.CanvasSizeBar = 2;
    s.EduFontSizeBar = 20;
    s.FontSizeBox = 20;
    s.EduAmountBarMax = kOwnWordPositions;
    // The switches of tools that the simplified face does not show.
    for (bool GenerationSettings::*off :
         {&GenerationSettings::RandomFontBox, &GenerationSettings::CustomBox, &GenerationSettings::URLBox,
          &GenerationSettings::ColorBox, &GenerationSettings::SchemeBox, &GenerationSettings::CBRandColor,
          &GenerationSettings::CBRandAngle, &GenerationSettings::CBColorFX, &GenerationSettings::BendBox,
          &GenerationSettings::CBShuffle, &GenerationSettings::PictureBox, &GenerationSettings::CBAsMask})
        s.*off = false;
    if (!s.RadioBtn2) {
        // The letter case changes what counting makes of the text: it starts again from the text.
        ws.RestoreTextPending = true;
        s.RadioBtn1 = false;
        s.RadioBtn2 = true;
        s.RadioBtn3 = false;
    }
    EduBarChange(ws);
}

void LeaveEducationalSettings(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    // The pupils' words stay in the classroom: the normal window's next Start draws its text, with
    // the minimum word length that goes with it.
    if (s.CBUseEduText) {
        s.CBUseEduText = false;
        SetUseEduText(ws);
    }
    s.ColorBox = false;
    s.SizeEngineBox = SizeMethod::SteepestRank;
    s.CanvasSizeBar = 2;
    s.EduFontSizeBar = 20;
    s.FontSizeBox = 20;
}

void EduBarChange(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    s.WordAngleBar = s.EduWordAngleBar;
    s.DensityBar = s.EduDensitybar;
    s.SizeRangeBar = s.EduSizeRangeBar;
    s.FontSizeBox = std::clamp(s.EduFontSizeBar, 0, static_cast<int>(FontSizeItems().size()) - 1);
    s.AmountBar = std::clamp(s.EduAmountBar, 1, std::max(1, s.AmountBarMax));
}

void SetUseEduText(Workspace& ws)
{
    ws.Settings.WordCutBar = ws.Settings.CBUseEduText ? 1 : 3;
}

// ---- The strips

QStringList EduMaskFiles(const Workspace& ws)
{
    QStringList files;
    for (int i = 1; i <= ws.MaskFiles.size(); ++i)
        files.append(MaskFileOf(ws, i));
    return files;
}

QStringList EduPictureFiles(const Workspace& ws)
{
    if (ws.Folders.Pictures.isEmpty())
        return {};
    const QDir dir(ws.Folders.Pictures);
    const QStringList names =
        dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                       QStringLiteral("*.bmp"), QStringLiteral("*.gif")},
                      QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QString& name : names)
        files.append(dir.filePath(name));
    return files;
}

void NoEduShape(Workspace& ws, bool noShape, int selectedThumbnail)
{
    const int index = noShape || selectedThumbnail < 0 ? 0 : selectedThumbnail + 1;
    (void)SelectMask(ws, std::min(index, static_cast<int>(ws.MaskFiles.size())));
}

void MultiMaskImageSelect(Workspace& ws, int index, bool noShape)
{
    const QString file = MaskFileOf(ws, index + 1);
    if (file.isEmpty())
        return;
    // A shape picked from the strip is the mask: the picture no longer stands in for one.
    ws.Settings.CBAsMask = false;
    // The shape goes into the mask editor, where a pupil may draw on and save it as a shape of
    // their own; the run takes the shape from the mask list.
    if (LoadMaskFile(ws, file))
        (void)SelectMask(ws, noShape ? 0 : index + 1);
    ws.Settings.PictureBox = false;
}

bool SelectEducationalPicture(Workspace& ws, int index)
{
    const QStringList files = EduPictureFiles(ws);
    if (index < 0 || index >= files.size())
        return false;
    const Result<void> loaded = OpenPicture(ws, files[index]);
    if (!loaded.Ok()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok, loaded.Text());
        return false;
    }
    ws.Settings.PictureBox = true;
    return true;
}

int StripBarPosition(int index, int count, int barMaximum)
{
    const int last = count - 1;
    if (last <= 0)
        return 0;
    return RoundHalfEven(static_cast<double>(index) / last * barMaximum);
}

// ---- Colours

bool GIFPEduPalette(Workspace& ws)
{
    GenerationSettings& s = ws.Settings;
    s.PictureBox = false;
    const bool wasWhite = s.BackEduPanel == kWhite;
    if (!ws.PaletteNames.isEmpty())
        s.GifColorBox = std::clamp(s.GifColorEduBox, 0, static_cast<int>(ws.PaletteNames.size()) - 1);
    RedrawFollowsAnyway(GIFPalette(ws));
    s.BackEduPanel = s.BackPanel;
    const int maximum = std::max(2, s.BackColorBarMax);
    s.BackColorEduBar = wasWhite ? maximum - 1 : maximum;
    RedrawFollowsAnyway(BackColorEduBarChange(ws, true));
    return true;
}

bool BackColorEduBarChange(Workspace& ws, bool byEduBar)
{
    GenerationSettings& s = ws.Settings;
    s.PictureBox = false;
    RedrawFollowsAnyway(BackColorBarChange(ws, s.BackColorEduBar, false));
    s.BackColorEduBar = s.BackColorBar;
    s.BackEduPanel = s.BackPanel;
    return byEduBar;
}

// ---- The pupil's own shapes

Result<QString> EduMaskFileFor(const Workspace& ws, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Error{ErrorKind::BadData, QStringLiteral("the name is empty")};
    const Result<QString> fileName = MaskFileNameFor(QStringLiteral("o_") + trimmed);
    if (!fileName)
        return fileName;
    return QDir(ws.Folders.Masks).filePath(fileName.Value());
}

Result<QString> SaveEduMask(Workspace& ws, const QString& name)
{
    const Result<QString> named = EduMaskFileFor(ws, name);
    if (!named) {
        ws.host.ShowMessage(MessageKind::Warning, MessageButtons::Ok,
                            Edu(ws, 35) + QLatin1Char('\n') + name.trimmed() + QStringLiteral(" (") +
                                named.Text() + QLatin1Char(')'));
        return named;
    }
    const QString& path = named.Value();
    if (ws.DrawnMask.IsEmpty()) {
        ws.host.ShowMessage(MessageKind::Information, MessageButtons::Ok, Edu(ws, 38));
        return Error{ErrorKind::NotFound, {}};
    }
    if (QFileInfo::exists(path) &&
        ws.host.ShowMessage(MessageKind::Confirmation, MessageButtons::YesNo,
                            Edu(ws, 33) + QLatin1Char('\n') + Edu(ws, 34)) != MessageAnswer::Yes)
        return Error{ErrorKind::Cancelled, {}};
    const QImage picture = ws.DrawnMask.Image().convertToFormat(QImage::Format_RGB32);
    const Result<void> written =
        WriteThroughTemporaryFile(path, [&picture](QIODevice& device) -> Result<void> {
            QImageWriter writer(&device, "jpeg");
            if (!writer.write(picture))
                return Error{ErrorKind::Unwritable, writer.errorString()};
            return {};
        });
    if (!written.Ok()) {
        ws.host.ShowMessage(MessageKind::Error, MessageButtons::Ok,
                            Edu(ws, 37) + QLatin1Char('\n') + QDir::toNativeSeparators(path) +
                                QStringLiteral(": ") + written.Text());
        return FailedAs<QString>(written);
    }
    // The strip shows thumbnail i as mask list entry i + 1, so the list takes the new shape too.
    const QString selected = SelectedMaskName(ws);
    ws.MaskFiles = ListMaskFiles(ws.Folders.Masks);
    SelectMaskByName(ws, selected);
    return path;
}
