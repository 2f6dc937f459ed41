#pragma once
// A strip of picture thumbnails with a scroll bar of its own, as the educational mode shows the
// shapes (MultiMask with EduShapeScrollBar) and the pictures (MultiPict with EduPictScrollbar).
// Thumbnails are made once per file content and kept small, so a strip of a hundred shapes opens
// at once.

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QScrollBar;

// Thumbnails by file, path and size and modification time together: a file written again gets
// a new thumbnail, the others are not read again.
class ThumbnailCache
{
public:
    [[nodiscard]] QPixmap Thumbnail(const QString& path, QSize box);
    [[nodiscard]] int Made() const { return made; }

private:
    struct Entry
    {
        QDateTime modified;
        qint64 bytes = 0;
        QPixmap picture;
    };
    QHash<QString, Entry> entries;
    int made = 0;
};

class EduStrip : public QWidget
{
public:
    EduStrip(const QString& stripName, const QString& barName, QSize thumbnail, QWidget* parent = nullptr);

    // Shows the files; nothing is read again when the list and the files are as they were.
    void SetFiles(const QStringList& files, ThumbnailCache& cache);
    [[nodiscard]] const QStringList& Files() const { return files; }
    // The frame of the selected thumbnail and the strip's background.
    void SetColours(const QColor& selection, const QColor& background);
    // Selects a thumbnail without reporting it (-1: none) and puts the bar where it belongs.
    void Select(int index);
    [[nodiscard]] int Selected() const;
    // EduScrollBarChange: the strip scrolls to the bar's position; the bar's range follows the strip.
    void EduScrollBarChange();

    [[nodiscard]] QListWidget* List() const { return list; }
    [[nodiscard]] QScrollBar* Bar() const { return bar; }

    // A thumbnail clicked (its index).
    std::function<void(int)> clicked;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateBarRange();

    QListWidget* list;
    QScrollBar* bar;
    QSize thumbnail;
    QStringList files;
    QList<QDateTime> stamps;
    bool selecting = false;
};
