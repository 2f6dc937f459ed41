/*
 * Draws picture files as a row of thumbnails that scrolls sideways under a separate bar. SetFiles
 * fetches each picture from a ThumbnailCache and rebuilds the row, and Select marks one thumbnail
 * and moves the bar. The bar and the list's own hidden scroll bar drive each other, so one
 * direction blocks signals to end the loop. UpdateBarRange has to run whenever the count or the
 * width changes, because both scroll ranges are computed here.
 */
#include "EduStrip.h"

#include "engine/Educational.h"

#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCellMargin = 10; // room around a thumbnail for the selection frame

// A thumbnail of a file that cannot be read: a crossed box, so that the strip keeps its order.
QImage Unreadable(QSize box)
{
    QImage image(box, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    // The frame keeps 4 pixels clear on every side: in a 64 x 64 box its lines run at 4 and 59,
    // and the cross from 8 to 55.
    painter.drawRect(QRect(QPoint(0, 0), box).adjusted(4, 4, -5, -5));
    painter.drawLine(8, 8, box.width() - 9, box.height() - 9);
    painter.drawLine(box.width() - 9, 8, 8, box.height() - 9);
    return image;
}

} // namespace

// The key holds path and box size, so one file can have thumbnails in several sizes. A changed
// time or byte count misses, and the insert below then replaces the old entry. The crossed box is
// cached in the same way.
QPixmap ThumbnailCache::Thumbnail(const QString& path, QSize box)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath() + QStringLiteral("|%1x%2").arg(box.width()).arg(box.height());
    const auto found = entries.constFind(key);
    if (found != entries.constEnd() && found->modified == info.lastModified() && found->bytes == info.size())
        return found->picture;

    // The reader scales while decoding (a JPEG is decoded at a fraction of its size), so even a
    // large picture costs little.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // A very flat picture would round to no height: 10000 x 10 in a 64 x 64 box gives 64 x 0,
    // which is raised to 64 x 1. The size is taken before any rotation by setAutoTransform, so a
    // turned picture can still exceed a box that is not square; the check after reading catches
    // that.
    if (full.isValid())
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        image = Unreadable(box);
    else if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QPixmap picture(box);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(QPoint((box.width() - image.width()) / 2, (box.height() - image.height()) / 2), image);
    painter.end();
    entries.insert(key, {info.lastModified(), info.size(), picture});
    ++made;
    return picture;
}

EduStrip::EduStrip(const QString& stripName, const QString& barName, QSize thumbnailSize, QWidget* parent)
    : QWidget(parent), thumbnail(thumbnailSize)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    list = new QListWidget(this);
    list->setObjectName(stripName);
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setMovement(QListView::Static);
    list->setUniformItemSizes(true);
    list->setIconSize(thumbnail);
    list->setGridSize(thumbnail + QSize(kCellMargin, kCellMargin));
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFixedHeight(thumbnail.height() + kCellMargin + 2 * list->frameWidth() + 2);
    list->setCursor(Qt::PointingHandCursor);
    layout->addWidget(list);

    bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(barName);
    layout->addWidget(bar);

    connect(bar, &QScrollBar::valueChanged, this, [this] { EduScrollBarChange(); });
    // Keys and the wheel move the strip itself; the bar follows.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Unblocked, the bar would answer with EduScrollBarChange and scroll the strip again.
        const QSignalBlocker blocker(bar);
        bar->setValue(value);
    });
    // The callback is looked up at the click, so it may be set after construction. A double click
    // can report the same index more than once.
    const auto report = [this](QListWidgetItem* item) {
        if (clicked && item)
            clicked(list->row(item));
    };
    connect(list, &QListWidget::itemClicked, this, report);
    connect(list, &QListWidget::itemActivated, this, report);
}

void EduStrip::SetFiles(const QStringList& newFiles, ThumbnailCache& cache)
{
    QList<QDateTime> newStamps;
    for (const QString& file : newFiles)
        newStamps.append(QFileInfo(file).lastModified());
    if (newFiles == files && newStamps == stamps && list->count() == files.size())
        return;
    // The selection is kept by file, not by index, as files may have moved; if the file is gone,
    // indexOf gives -1 and nothing is selected.
    const int selected = Selected();
    const QString selectedFile = selected >= 0 ? files.value(selected) : QString();
    files = newFiles;
    stamps = newStamps;
    const QSignalBlocker blocker(list);
    list->clear();
    for (const QString& file : files) {
        auto* item = new QListWidgetItem(QIcon(cache.Thumbnail(file, thumbnail)), QString());
        item->setToolTip(QFileInfo(file).completeBaseName());
        item->setSizeHint(list->gridSize());
        list->addItem(item);
    }
    UpdateBarRange();
    Select(static_cast<int>(files.indexOf(selectedFile)));
}

void EduStrip::SetColours(const QColor& selection, const QColor& background)
{
    list->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; }"
                       "QListWidget::item { border: 2px solid transparent; }"
                       "QListWidget::item:selected { border: 2px solid %2; background: transparent; }")
            .arg(background.name(), selection.name()));
}

void EduStrip::Select(int index)
{
    selecting = true;
    {
        const QSignalBlocker blocker(list);
        if (index >= 0 && index < list->count())
            list->setCurrentRow(index);
        else
            list->clearSelection();
    }
    // This has to be cleared before the bar is set below, or EduScrollBarChange would return early
    // and the strip would not scroll.
    selecting = false;
    if (index < 0 || index >= list->count())
        return;
    UpdateBarRange();
    // At i / last x the bar's maximum, thumbnail i lies inside the strip's view.
    bar->setValue(StripBarPosition(index, list->count(), bar->maximum()));
}

// Asks for the selected items, not the current row, because clearSelection leaves the current row
// in place.
int EduStrip::Selected() const
{
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    return chosen.isEmpty() ? -1 : list->row(chosen.first());
}

void EduStrip::EduScrollBarChange()
{
    if (selecting)
        return;
    UpdateBarRange();
    list->horizontalScrollBar()->setValue(bar->value());
    bar->show();
}

// Twenty cells 74 wide in a view of 300 give a maximum of 1480 - 300 = 1180; if all fit, it is 0
// and the bar is disabled.
void EduStrip::UpdateBarRange()
{
    // The strip's largest scroll position: all thumbnails side by side, less what the view shows.
    const int content = list->count() * list->gridSize().width();
    const int view = std::max(1, list->viewport()->width());
    const QSignalBlocker blocker(bar);
    bar->setRange(0, std::max(0, content - view));
    bar->setPageStep(view);
    bar->setSingleStep(list->gridSize().width());
    // The hidden bar clamps values to its range, so it needs the same maximum to follow.
    list->horizontalScrollBar()->setRange(0, bar->maximum());
    bar->setEnabled(bar->maximum() > 0);
}

void EduStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateBarRange();
}

void EduStrip::showEvent(QShowEvent* event)
{
    // The view's width may have changed since the bar was last set, so the range is renewed before
    // the strip is moved to the bar.
    QWidget::showEvent(event);
    UpdateBarRange();
    list->horizontalScrollBar()->setValue(bar->value());
}
