/*
 * Forwards reading calls to a reader object that the separately loaded video library makes. The
 * constructor loads the library and keeps either that object or the reason there is none, so
 * constructing never reports a failure itself. Without the object, Open returns the kept reason
 * and the other calls answer with false, zero or empty values. The two label functions at the end
 * use no reader state.
 */
#include "VideoReader.h"

#include "render/VideoBackend.h"

#include <QFileInfo>

#include <algorithm>

struct VideoReader::Private
{
    // Set only in the constructor, so a reader whose library failed to load stays without one for
    // its whole life.
    std::unique_ptr<VideoReaderBackend> backend;
    QString error; // why there is no backend
};

VideoReader::VideoReader() : d(std::make_unique<Private>())
{
    if (const Result<const VideoBackend*> backend = LoadVideoBackend())
        d->backend.reset(backend.Value()->newReader());
    else
        d->error = backend.Text();
}

VideoReader::~VideoReader() = default;

Result<void> VideoReader::Open(const QString& path)
{
    if (!d->backend)
        return ::Error{ErrorKind::Unsupported, d->error};
    if (d->backend->Open(path))
        return {};
    // The file is looked up only after opening has failed, to tell a missing file from one that
    // exists but cannot be read.
    return ::Error{QFileInfo::exists(path) ? ErrorKind::BadData : ErrorKind::NotFound, d->backend->Error()};
}

void VideoReader::Close()
{
    if (d->backend)
        d->backend->Close();
}

bool VideoReader::IsOpen() const
{
    return d->backend && d->backend->IsOpen();
}

QString VideoReader::Error() const
{
    return d->backend ? d->backend->Error() : d->error;
}

QSize VideoReader::FrameSize() const
{
    return d->backend ? d->backend->FrameSize() : QSize();
}

double VideoReader::FramesPerSecond() const
{
    return d->backend ? d->backend->FramesPerSecond() : 0.0;
}

int VideoReader::FrameCount() const
{
    return d->backend ? d->backend->FrameCount() : 0;
}

std::int64_t VideoReader::Duration() const
{
    return d->backend ? d->backend->Duration() : 0;
}

std::int64_t VideoReader::TimePerFrame() const
{
    return d->backend ? d->backend->TimePerFrame() : 0;
}

QString VideoReader::CodecName() const
{
    return d->backend ? d->backend->CodecName() : QString();
}

QString VideoReader::FourCC() const
{
    return d->backend ? d->backend->FourCC() : QString();
}

bool VideoReader::NextFrame(QImage& frame)
{
    return d->backend && d->backend->NextFrame(frame);
}

bool VideoReader::FrameAt(int index, QImage& frame)
{
    return d->backend && d->backend->FrameAt(index, frame);
}

int VideoReader::Position() const
{
    // -1 is also the answer before the first frame, so callers need no separate case for a missing
    // library.
    return d->backend ? d->backend->Position() : -1;
}

QString VideoTimeLabel(const QString& timeText, std::int64_t position)
{
    // A negative position counts as 0. Position 754321000 gives 7543 hundredths, so 1 minute, 15
    // seconds and 43 hundredths: "01.15,43". Minutes are not wrapped into hours.
    const std::int64_t hundredths = std::max<std::int64_t>(0, position) / 100000;
    const std::int64_t minutes = hundredths / 6000;
    const std::int64_t seconds = hundredths / 100 % 60;
    return QStringLiteral("%1: %2.%3,%4")
        .arg(timeText)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString TestFrameLabel(const QString& timeText, int value, int maximum)
{
    return QStringLiteral("%1: %2 / %3").arg(timeText).arg(value).arg(maximum);
}
