/*
 * Encodes QImage frames into an AVI, MP4 or GIF file on a thread of its own. Append and
 * AppendCopies put jobs into a short queue; Run takes them out, and the encoded packets go through
 * WritePackets to the muxer. The mutex guards the queue, the error and the count of written
 * frames, while encoder and muxer are left to the worker until StopWorker has joined it. A failure
 * on that thread is kept by Fail and reaches the caller at a later append or at Close. The file
 * grows under a temporary name and gets its final one only when Close succeeds.
 */
#include "FfmpegVideo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

// The encoder is the name FFmpeg looks it up by; the four characters of fourcc become the codec
// tag in the AVI stream.
struct CodecEntry
{
    const char* encoder;
    const char* description;
    const char* fourcc;
};

// The compressors offered for AVI, each when this FFmpeg has its encoder. Motion JPEG comes first:
// it is quick, every player reads it, and a stored index of 0 keeps meaning a compressed video.
constexpr CodecEntry kAviCodecs[] = {
    {"mjpeg", "Motion JPEG", "MJPG"},
    {"ffv1", "FFV1 (lossless)", "FFV1"},
    {"libx264", "H.264", "H264"},
    {"mpeg4", "MPEG-4 part 2", "FMP4"},
    {"huffyuv", "HuffYUV (lossless)", "HFYU"},
    {"utvideo", "Ut Video (lossless)", "ULRG"},
};

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// True for any layout with chroma halved in either direction, not just 4:2:0. Open uses it to
// decide whether odd sides must be made even.
bool IsFourTwoZero(AVPixelFormat format)
{
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    return descriptor && (descriptor->log2_chroma_w > 0 || descriptor->log2_chroma_h > 0);
}

// An image whose sides are grown to the encoded size, the last column and row repeated.
QImage PadToSize(const QImage& source, int width, int height)
{
    if (source.width() == width && source.height() == height)
        return source;
    QImage padded(width, height, QImage::Format_ARGB32);
    // The clamped coordinates repeat the edge: growing 641 columns to 642 makes x = 641 read
    // column 640. A source larger than the target is cut off at the right and bottom.
    for (int y = 0; y < height; ++y) {
        const auto* in =
            reinterpret_cast<const quint32*>(source.constScanLine(std::min(y, source.height() - 1)));
        auto* out = reinterpret_cast<quint32*>(padded.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = in[std::min(x, source.width() - 1)];
    }
    return padded;
}

// One unit of work for the encoding thread: a new frame, a run of copies, or the order to stop.
struct Job
{
    QImage image; // null: copies of the last frame
    int copies = 1;
    bool finish = false;
};

} // namespace

// The list is built once and depends on the encoders present, so the same index can mean another
// codec with another FFmpeg. Open must look its index up in this same list.
std::vector<VideoCodec> FfmpegVideoCodecs()
{
    static const std::vector<VideoCodec> codecs = [] {
        std::vector<VideoCodec> list;
        const AVOutputFormat* avi = av_guess_format("avi", nullptr, nullptr);
        for (const CodecEntry& entry : kAviCodecs) {
            const AVCodec* codec = avcodec_find_encoder_by_name(entry.encoder);
            // An encoder is listed only if the AVI muxer also accepts its codec;
            // avformat_query_codec returns 1 for yes, and other values mean no or unknown.
            if (!codec || !avi || avformat_query_codec(avi, codec->id, FF_COMPLIANCE_NORMAL) != 1)
                continue;
            list.push_back({QString::fromLatin1(entry.description), QString::fromLatin1(entry.fourcc),
                            QString::fromLatin1(entry.encoder)});
        }
        list.push_back({QStringLiteral("Uncompressed"), QString(), QStringLiteral("rawvideo")});
        return list;
    }();
    return codecs;
}

struct FfmpegVideoWriter::Private
{
    VideoWriterOptions options;
    QString finalPath;
    QString partPath;
    AVFormatContext* format = nullptr;
    AVCodecContext* encoder = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    int encodedWidth = 0;
    int encodedHeight = 0;
    // True when every packet stands for a whole picture, which lets WriteCopy repeat a packet
    // instead of encoding again.
    bool intraOnly = false;
    bool headerWritten = false;
    bool open = false;

    // Shared with the encoding thread
    std::mutex mutex;
    // Signals both ways: a job has arrived for Run, or room has appeared for Push. Both may be
    // waiting on it, hence notify_all throughout.
    std::condition_variable changed;
    std::deque<Job> jobs;
    QString error;
    bool failed = false;
    int framesWritten = 0;
    // Counts what the caller handed in, including frames the GIF step drops. It is used on the
    // caller's thread only, so it needs no lock.
    int framesGiven = 0; // before the GIF frame step
    std::thread worker;

    // Owned by the encoding thread
    AVFrame* lastFrame = nullptr;
    AVPacket* lastPacket = nullptr; // an intra-only encoder's last packet, repeated for copies
    // Counts in the encoder's time base, one tick for each encoded frame or copy.
    int64_t nextPts = 0;

    // Keeps the first reason, since later failures tend to follow from it. It takes the mutex
    // itself, so it must not be called with the mutex held.
    void Fail(const QString& reason)
    {
        std::lock_guard lock(mutex);
        if (!failed) {
            failed = true;
            error = reason;
        }
        changed.notify_all();
    }

    // Moves everything the encoder has ready to the muxer. EAGAIN means it wants another frame
    // first, and EOF that draining is done; neither is a failure.
    bool WritePackets()
    {
        AVPacket* packet = av_packet_alloc();
        int packets = 0;
        bool ok = true;
        for (;;) {
            const int got = avcodec_receive_packet(encoder, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                break;
            if (got < 0) {
                Fail(QStringLiteral("the encoder failed: %1").arg(AvError(got)));
                ok = false;
                break;
            }
            ++packets;
            // The reference is taken before the packet is rescaled and written, because
            // av_interleaved_write_frame takes over the packet's data and leaves it blank.
            if (intraOnly) {
                av_packet_unref(lastPacket);
                av_packet_ref(lastPacket, packet);
            }
            // Encoder ticks become stream ticks. avformat_write_header may have replaced the time
            // base Open suggested, so the stream's own value has to be read here.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            if (written < 0) {
                Fail(QStringLiteral("the video file could not be written: %1").arg(AvError(written)));
                ok = false;
                break;
            }
        }
        av_packet_free(&packet);
        if (intraOnly && packets != 1)
            av_packet_unref(lastPacket); // not one packet per frame: copies are encoded anew
        return ok;
    }

    // A null frame is not sent through here; Close drains the encoder itself.
    bool Encode(AVFrame* frame)
    {
        const int sent = avcodec_send_frame(encoder, frame);
        if (sent < 0) {
            Fail(QStringLiteral("the encoder refused a frame: %1").arg(AvError(sent)));
            return false;
        }
        return WritePackets();
    }

    // Returns a new frame that the caller owns, or null after Fail. The pts is left for the caller
    // to set.
    AVFrame* Convert(const QImage& source)
    {
        AVFrame* frame = av_frame_alloc();
        frame->format = pixelFormat;
        frame->width = encodedWidth;
        frame->height = encodedHeight;
        if (av_frame_get_buffer(frame, 0) < 0) {
            av_frame_free(&frame);
            Fail(QStringLiteral("not enough memory for a video frame"));
            return nullptr;
        }
        if (pixelFormat == AV_PIX_FMT_PAL8) {
            // Colours are matched to the given palette without dithering, so flat areas stay flat.
            const QImage indexed = source.convertToFormat(QImage::Format_Indexed8, options.gifPalette,
                                                          Qt::ThresholdDither | Qt::AvoidDither);
            // Rows are copied one by one because the frame's line size may be padded beyond its
            // width.
            for (int y = 0; y < encodedHeight; ++y)
                std::copy_n(indexed.constScanLine(std::min(y, indexed.height() - 1)),
                            std::min(encodedWidth, indexed.width()), frame->data[0] + y * frame->linesize[0]);
            // PAL8 keeps its 256 colours in the second plane. All entries are first made opaque
            // black, so a shorter palette leaves no undefined ones.
            auto* palette = reinterpret_cast<uint32_t*>(frame->data[1]);
            std::fill_n(palette, 256, 0xFF000000u);
            for (int i = 0; i < std::min(256, static_cast<int>(options.gifPalette.size())); ++i)
                palette[i] = options.gifPalette[i] | 0xFF000000u;
            return frame;
        }
        // The scaler was set up for the encoded size on both sides and reads 32-bit pixels, so any
        // other format is converted and any other size is adjusted first.
        const QImage image =
            PadToSize(source.format() == QImage::Format_ARGB32 || source.format() == QImage::Format_RGB32
                          ? source
                          : source.convertToFormat(QImage::Format_ARGB32),
                      encodedWidth, encodedHeight);
        const uint8_t* planes[1] = {image.constBits()};
        const int strides[1] = {static_cast<int>(image.bytesPerLine())};
        sws_scale(scaler, planes, strides, 0, encodedHeight, frame->data, frame->linesize);
        return frame;
    }

    bool WriteFrame(const QImage& image)
    {
        AVFrame* frame = Convert(image);
        if (!frame)
            return false;
        // The timestamp counts encoded frames rather than time; the encoder's time base gives each
        // tick its length.
        frame->pts = nextPts++;
        // With the fixed quantiser flag set in Open, these encoders take the quality from each
        // frame, so it has to be copied over.
        if (encoder->codec_id == AV_CODEC_ID_MJPEG || encoder->codec_id == AV_CODEC_ID_MPEG4)
            frame->quality = encoder->global_quality;
        const bool ok = Encode(frame);
        // The new frame replaces the old one even if encoding failed, so Release has a single
        // place to free it. The encoder holds its own reference to what it still needs.
        av_frame_free(&lastFrame);
        lastFrame = frame;
        return ok;
    }

    // Repeats the last picture the cheapest way open to the codec: the stored packet when there is
    // one, otherwise the same frame encoded again.
    bool WriteCopy()
    {
        if (!lastFrame)
            return true;
        if (intraOnly && lastPacket->size > 0) {
            AVPacket* packet = av_packet_clone(lastPacket);
            // The packet still carries the times of its first use. Decoding and presentation time
            // are equal, as an intra-only stream has no reordering.
            packet->pts = packet->dts = nextPts++;
            packet->duration = 1;
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int written = av_interleaved_write_frame(format, packet);
            av_packet_free(&packet);
            if (written < 0) {
                Fail(QStringLiteral("the video file could not be written: %1").arg(AvError(written)));
                return false;
            }
            return true;
        }
        // The clone shares the pixels and differs only in its timestamp, so lastFrame stays as it
        // was.
        AVFrame* copy = av_frame_clone(lastFrame);
        copy->pts = nextPts++;
        const bool ok = Encode(copy);
        av_frame_free(&copy);
        return ok;
    }

    // Body of the encoding thread. The lock is held just to take a job and to book its result,
    // never while encoding, so the caller can queue the next frame meanwhile.
    void Run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
                changed.notify_all();
            }
            // Stopping does not drain the encoder; Close does that after the join.
            if (job.finish)
                return;
            {
                // After a failure the jobs are still taken out and dropped. If the thread stopped
                // instead, a caller waiting in Push for room would wait for ever.
                std::lock_guard lock(mutex);
                if (failed)
                    continue;
            }
            bool ok = true;
            int written = 0;
            if (!job.image.isNull()) {
                ok = WriteFrame(job.image);
                written = ok ? 1 : 0;
            } else {
                for (int i = 0; ok && i < job.copies; ++i) {
                    ok = WriteCopy();
                    written += ok ? 1 : 0;
                }
            }
            std::lock_guard lock(mutex);
            framesWritten += written;
        }
    }

    void Push(Job job)
    {
        // The finishing job ignores the limit and joins the end of the queue, so the jobs before
        // it are still worked off.
        std::unique_lock lock(mutex);
        // Two frames waiting are enough to keep the encoder busy; more would only cost memory.
        changed.wait(lock, [this, &job] { return job.finish || jobs.size() < 2; });
        jobs.push_back(std::move(job));
        changed.notify_all();
    }

    // Must come before the caller's thread touches the encoder, the muxer or Release. A writer
    // without a running thread passes straight through.
    void StopWorker()
    {
        if (worker.joinable()) {
            Job finish;
            finish.finish = true;
            Push(std::move(finish));
            worker.join();
        }
    }

    // Frees the FFmpeg objects, also after an Open that stopped halfway. The error, the frame
    // count and the encoded size remain readable.
    void Release()
    {
        av_frame_free(&lastFrame);
        av_packet_free(&lastPacket);
        sws_freeContext(scaler);
        scaler = nullptr;
        avcodec_free_context(&encoder);
        if (format) {
            // avformat_free_context does not close the output file, so this has to come first. It
            // does free the stream, whose pointer is then cleared.
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
        open = false;
    }
};

FfmpegVideoWriter::FfmpegVideoWriter() : d(std::make_unique<Private>())
{
}

FfmpegVideoWriter::~FfmpegVideoWriter()
{
    Abandon();
}

bool FfmpegVideoWriter::IsOpen() const
{
    return d->open;
}

QString FfmpegVideoWriter::Error() const
{
    std::lock_guard lock(d->mutex);
    return d->error;
}

int FfmpegVideoWriter::FramesWritten() const
{
    std::lock_guard lock(d->mutex);
    return d->framesWritten;
}

QSize FfmpegVideoWriter::EncodedSize() const
{
    return {d->encodedWidth, d->encodedHeight};
}

bool FfmpegVideoWriter::Open(const QString& path, const VideoWriterOptions& options)
{
    // FFmpeg speaks only of errors; its notes would fill the terminal of every run.
    av_log_set_level(AV_LOG_ERROR);
    // The old worker has to be joined before its Private is replaced. The fresh one resets
    // counters, error and failure flag together.
    Abandon();
    d = std::make_unique<Private>();
    d->options = options;
    d->finalPath = QFileInfo(path).absoluteFilePath();
    if (options.width <= 0 || options.height <= 0 || options.framesPerSecond <= 0) {
        d->error = QStringLiteral("the video frame size or rate is not set");
        return false;
    }

    // The name the file is written under until it is complete, beside the final name.
    {
        // Creating the file reserves a free name. It lies in the target's own directory so that
        // the final rename stays within one file system.
        QTemporaryFile reserve(QFileInfo(d->finalPath).absolutePath() + QStringLiteral("/.") +
                               QFileInfo(d->finalPath).fileName() + QStringLiteral(".XXXXXX"));
        // The object goes out of scope at once, but the file must stay for FFmpeg to open by name.
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            d->error = QStringLiteral("cannot create a file in \"%1\": %2")
                           .arg(QFileInfo(d->finalPath).absolutePath(), reserve.errorString());
            return false;
        }
        d->partPath = reserve.fileName();
    }

    const char* formatName = "avi";
    const AVCodec* codec = nullptr;
    QString fourcc;
    switch (options.container) {
    case VideoContainer::Avi: {
        const std::vector<VideoCodec> codecs = FfmpegVideoCodecs();
        // An index outside the list, such as -1, falls back to the last entry, the uncompressed
        // one.
        const int index = options.codecIndex >= 0 && options.codecIndex < static_cast<int>(codecs.size())
                              ? options.codecIndex
                              : static_cast<int>(codecs.size()) - 1;
        codec =
            avcodec_find_encoder_by_name(codecs[static_cast<size_t>(index)].encoder.toLatin1().constData());
        fourcc = codecs[static_cast<size_t>(index)].fourcc;
        break;
    }
    case VideoContainer::Mp4:
        formatName = "mp4";
        codec = avcodec_find_encoder_by_name("libx264");
        // Without libx264 an MP4 is written as MPEG-4 part 2.
        if (!codec)
            codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        break;
    case VideoContainer::Gif:
        formatName = "gif";
        codec = avcodec_find_encoder(AV_CODEC_ID_GIF);
        break;
    }
    // For failures once the temporary file exists: frees what was built, deletes that file and
    // returns false, so a caller can return its result directly.
    const auto fail = [this](const QString& reason) {
        d->error = reason;
        d->Release();
        QFile::remove(d->partPath);
        return false;
    };
    if (!codec)
        return fail(QStringLiteral("this FFmpeg has no encoder for the chosen video format"));

    const QByteArray partName = QFile::encodeName(d->partPath);
    int result = avformat_alloc_output_context2(&d->format, nullptr, formatName, partName.constData());
    if (result < 0 || !d->format)
        return fail(QStringLiteral("cannot make a %1 file: %2")
                        .arg(QString::fromLatin1(formatName), AvError(result)));

    // The pixel layout the frames are encoded in.
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    switch (codec->id) {
    case AV_CODEC_ID_MJPEG:
        pixelFormat = AV_PIX_FMT_YUVJ420P;
        break;
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_MPEG4:
        pixelFormat = AV_PIX_FMT_YUV420P;
        break;
    case AV_CODEC_ID_RAWVIDEO:
        pixelFormat = AV_PIX_FMT_BGR24;
        break;
    case AV_CODEC_ID_GIF:
        pixelFormat = AV_PIX_FMT_PAL8;
        break;
    case AV_CODEC_ID_UTVIDEO:
        pixelFormat = AV_PIX_FMT_GBRP;
        break; // "ULRG"
    default:
        // Picks the layout closest to BGRA among those the encoder lists, not counting the loss of
        // alpha.
        pixelFormat = codec->pix_fmts
                          ? avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, AV_PIX_FMT_BGRA, 0, nullptr)
                          : AV_PIX_FMT_BGRA;
        break;
    }
    d->pixelFormat = pixelFormat;
    d->encodedWidth = options.width;
    d->encodedHeight = options.height;
    // Halved chroma needs even sides here: 641 by 480 is encoded as 642 by 480, and PadToSize
    // fills the extra column. Motion JPEG keeps its odd size.
    if (IsFourTwoZero(pixelFormat) && codec->id != AV_CODEC_ID_MJPEG) {
        d->encodedWidth += options.width % 2;
        d->encodedHeight += options.height % 2;
    }

    d->encoder = avcodec_alloc_context3(codec);
    AVCodecContext* c = d->encoder;
    c->width = d->encodedWidth;
    c->height = d->encodedHeight;
    c->pix_fmt = pixelFormat;
    // With 30 frames per second and a step of 3, the time base is 3/30: one frame in three is
    // encoded and lasts 0.1 s, so the playing time is kept.
    const int step = options.container == VideoContainer::Gif ? std::max(1, options.gifFrameStep) : 1;
    c->time_base = AVRational{step, options.framesPerSecond};
    c->framerate = AVRational{options.framesPerSecond, step};
    c->sample_aspect_ratio = AVRational{1, 1};
    // The drawing of the frames has the other core; the encoder keeps to one thread.
    c->thread_count = 1;
    // Fixed quantiser instead of a bit rate, 2 for Motion JPEG and 3 for MPEG-4; lower is finer
    // and larger. FF_QP2LAMBDA converts it to the scale global_quality uses.
    if (codec->id == AV_CODEC_ID_MJPEG || codec->id == AV_CODEC_ID_MPEG4) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * (codec->id == AV_CODEC_ID_MJPEG ? 2 : 3);
    }
    if (codec->id == AV_CODEC_ID_H264) {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", "20", 0);
        // At most two seconds between key frames, 50 frames at 25 per second, which bounds how far
        // a player decodes after a seek.
        c->gop_size = options.framesPerSecond * 2;
        if (options.container == VideoContainer::Avi)
            c->max_b_frames = 0; // AVI has no presentation times to reorder by
    }
    if (codec->id == AV_CODEC_ID_MPEG4) {
        c->gop_size = options.framesPerSecond * 2;
        c->max_b_frames = 0;
    }
    if (codec->id == AV_CODEC_ID_FFV1)
        av_opt_set_int(c->priv_data, "slices", 4, 0);
    // Some containers, MP4 among them, store the codec headers once in the file header. The flag
    // must be set before avcodec_open2, which is when the encoder produces them.
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    result = avcodec_open2(c, codec, nullptr);
    if (result < 0)
        return fail(QStringLiteral("the %1 encoder cannot start: %2")
                        .arg(QString::fromLatin1(codec->name), AvError(result)));
    d->intraOnly = (avcodec_descriptor_get(codec->id) &&
                    (avcodec_descriptor_get(codec->id)->props & AV_CODEC_PROP_INTRA_ONLY)) &&
                   codec->id != AV_CODEC_ID_GIF; // GIF frames are written as differences

    d->stream = avformat_new_stream(d->format, nullptr);
    if (!d->stream)
        return fail(QStringLiteral("not enough memory for the video stream"));
    d->stream->time_base = c->time_base;
    d->stream->avg_frame_rate = c->framerate;
    d->stream->r_frame_rate = c->framerate;
    // Copied only after avcodec_open2, so that the headers the encoder made go along.
    avcodec_parameters_from_context(d->stream->codecpar, c);
    if (options.container == VideoContainer::Avi) {
        // Without a four-character code the tag stays 0, which leaves the choice to the muxer.
        const QByteArray tag = fourcc.toLatin1();
        d->stream->codecpar->codec_tag =
            tag.size() == 4 ? static_cast<unsigned>(MKTAG(tag[0], tag[1], tag[2], tag[3])) : 0u;
        // An encoder that names its own code for the pixel layout it was given knows best.
        if (c->codec_tag != 0 && tag.size() == 4)
            d->stream->codecpar->codec_tag = c->codec_tag;
    }

    if (!(d->format->oformat->flags & AVFMT_NOFILE)) {
        result = avio_open(&d->format->pb, partName.constData(), AVIO_FLAG_WRITE);
        if (result < 0)
            return fail(QStringLiteral("cannot write \"%1\": %2").arg(d->partPath, AvError(result)));
    }
    // faststart puts the MP4 index ahead of the pictures, so playing can begin before the whole
    // file has arrived. avformat_write_header leaves unused options in the dictionary, which is
    // freed either way.
    AVDictionary* muxerOptions = nullptr;
    if (options.container == VideoContainer::Mp4)
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
    result = avformat_write_header(d->format, &muxerOptions);
    av_dict_free(&muxerOptions);
    if (result < 0)
        return fail(QStringLiteral("cannot write the video header: %1").arg(AvError(result)));
    d->headerWritten = true;

    // Palette frames are filled directly by Convert and need no scaler. For the rest both sizes
    // are equal, so just the pixel layout changes.
    if (pixelFormat != AV_PIX_FMT_PAL8) {
        d->scaler = sws_getContext(d->encodedWidth, d->encodedHeight, AV_PIX_FMT_BGRA, d->encodedWidth,
                                   d->encodedHeight, pixelFormat, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr,
                                   nullptr, nullptr);
        if (!d->scaler)
            return fail(QStringLiteral("cannot convert frames for the %1 encoder")
                            .arg(QString::fromLatin1(codec->name)));
    }
    // Needed before the thread starts, since WritePackets and WriteCopy use it without a check.
    d->lastPacket = av_packet_alloc();
    d->open = true;
    // The thread holds a plain pointer, so this Private must outlive it; Abandon and Close join
    // the thread before anything is freed.
    Private* p = d.get();
    d->worker = std::thread([p] { p->Run(); });
    return true;
}

// True means the frame was accepted, not that it is written; an encoding error shows at a later
// call or at Close. Waits while two jobs are queued.
bool FfmpegVideoWriter::Append(const QImage& frame)
{
    if (!d->open)
        return false;
    {
        std::lock_guard lock(d->mutex);
        if (d->failed)
            return false;
    }
    const int given = d->framesGiven++;
    const int step = d->options.container == VideoContainer::Gif ? std::max(1, d->options.gifFrameStep) : 1;
    // With a step of 3, frames 0, 3 and 6 are encoded and the others are dropped here, yet still
    // counted.
    if (given % step != 0)
        return true;
    Job job;
    job.image = frame;
    d->Push(std::move(job));
    return true;
}

bool FfmpegVideoWriter::AppendCopies(int n)
{
    if (!d->open)
        return false;
    {
        std::lock_guard lock(d->mutex);
        if (d->failed)
            return false;
    }
    if (n <= 0)
        return true;
    int copies = n;
    if (d->options.container == VideoContainer::Gif) {
        // The copies continue the frame step from where the frames left it.
        const int step = std::max(1, d->options.gifFrameStep);
        copies = 0;
        // With a step of 3 and 4 frames given so far, 5 copies take the numbers 4 to 8; only 6 is
        // a multiple of 3, so one copy is queued.
        for (int i = 0; i < n; ++i)
            copies += (d->framesGiven++ % step == 0) ? 1 : 0;
        if (copies == 0)
            return true;
    }
    Job job;
    job.copies = copies;
    d->Push(std::move(job));
    return true;
}

bool FfmpegVideoWriter::Close()
{
    if (!d->open)
        return false;
    // From here on the encoder and muxer are used on this thread.
    d->StopWorker();
    bool ok = true;
    {
        std::lock_guard lock(d->mutex);
        ok = !d->failed;
    }
    if (ok) {
        // Drain the encoder, then the trailer (the AVI index, the MP4 header moved to the front).
        const int sent = avcodec_send_frame(d->encoder, nullptr);
        ok = sent >= 0 && d->WritePackets();
    }
    // A trailer may be written only after a header.
    if (ok && d->headerWritten) {
        const int result = av_write_trailer(d->format);
        if (result < 0) {
            d->Fail(QStringLiteral("cannot finish the video file: %1").arg(AvError(result)));
            ok = false;
        }
    }
    // Write errors can surface late in the buffered output, so its error state is checked before
    // the file is closed.
    if (d->format && d->format->pb) {
        if (d->format->pb->error < 0 && ok) {
            d->Fail(
                QStringLiteral("the video file could not be written: %1").arg(AvError(d->format->pb->error)));
            ok = false;
        }
        avio_closep(&d->format->pb);
    }
    // Frees the encoder and muxer before the file is renamed or deleted.
    d->Release();
    if (!ok) {
        QFile::remove(d->partPath);
        return false;
    }
    // rename() replaces an older file in one step.
    if (std::rename(QFile::encodeName(d->partPath).constData(),
                    QFile::encodeName(d->finalPath).constData()) != 0) {
        d->Fail(QStringLiteral("cannot move the video to \"%1\"").arg(d->finalPath));
        QFile::remove(d->partPath);
        d->partPath.clear();
        return false;
    }
    // With the name cleared, a later Abandon, such as the destructor's, has nothing to delete.
    d->partPath.clear();
    // QTemporaryFile creates its files for the owner alone, so the finished video is opened to
    // other readers here.
    QFile(d->finalPath)
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    return true;
}

// Harmless on a writer that was never opened or is already closed. Jobs still queued are worked
// off before the thread ends, so this can take a moment.
void FfmpegVideoWriter::Abandon()
{
    if (!d)
        return;
    d->StopWorker();
    const bool hadFile = d->open || !d->partPath.isEmpty();
    // The output is closed before its file is removed.
    d->Release();
    if (hadFile && !d->partPath.isEmpty())
        QFile::remove(d->partPath);
    d->partPath.clear();
}
