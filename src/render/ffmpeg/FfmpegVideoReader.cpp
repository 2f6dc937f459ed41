/*
 * Decodes video files through libavformat and libavcodec and hands the frames out as opaque
 * QImages. Open picks a video stream, sets up its decoder and settles the frame count; NextFrame
 * then goes forward one frame, and FrameAt either decodes on or seeks back to a key frame first.
 * Both rest on Decode, which feeds packets until a frame comes out, and on ToImage, which converts
 * it. They share the position, which has to move along with the decoder. The function at the end
 * exports the table through which readers and writers are made.
 */
#include "FfmpegVideo.h"

#include <QFile>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

struct FfmpegVideoReader::Private
{
    // The contexts, the frame and the packet are owned here and freed by Release.
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    // Frames per second as a fraction. A numerator of 0 means unknown: times and rates then come
    // out as 0 and IndexOf gives -1.
    AVRational rate{0, 1};
    int frameCount = 0;
    // Index of the frame last decoded, -1 before the first, so the decoder's next frame is
    // position + 1.
    int position = -1;
    // Start time of the stream in timeBase units; a stream need not begin at 0, so IndexOf
    // subtracts it.
    int64_t firstPts = 0;
    // Set once the file has run out and the decoder was told so. It takes no packets after that
    // until it is flushed.
    bool draining = false;
    QString error;

    // Works on a half-opened reader too, since the FFmpeg free functions used here accept null.
    // The error is left alone, so Open can set its reason first and release afterwards.
    void Release()
    {
        // sws_freeContext cannot clear the caller's pointer; left set, it would be handed to
        // sws_getCachedContext for the next file.
        sws_freeContext(scaler);
        scaler = nullptr;
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        if (format)
            avformat_close_input(&format);
        streamIndex = -1;
        position = -1;
        draining = false;
    }

    // The next decoded frame into `frame`; false at the end.
    bool Decode()
    {
        // The decoder is asked for a frame before it is fed, because a packet may yield no frame
        // yet or more than one. Only EAGAIN leads on to reading the file.
        for (;;) {
            const int got = avcodec_receive_frame(decoder, frame);
            if (got == 0)
                return true;
            if (got == AVERROR_EOF)
                return false;
            if (got != AVERROR(EAGAIN)) {
                error = QStringLiteral("a frame could not be decoded: %1").arg(AvError(got));
                return false;
            }
            if (draining)
                return false;
            for (;;) {
                const int read = av_read_frame(format, packet);
                if (read < 0) {
                    draining = true;
                    // The null packet starts draining: frames held back for reordering still come
                    // out of avcodec_receive_frame, and then AVERROR_EOF ends the loop.
                    avcodec_send_packet(decoder, nullptr);
                    break;
                }
                // Packets of other streams, such as sound, must not reach this decoder.
                if (packet->stream_index != streamIndex) {
                    av_packet_unref(packet);
                    continue;
                }
                const int sent = avcodec_send_packet(decoder, packet);
                av_packet_unref(packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) {
                    error = QStringLiteral("a frame could not be decoded: %1").arg(AvError(sent));
                    return false;
                }
                break;
            }
        }
    }

    QImage ToImage()
    {
        // The context is rebuilt only when the size or pixel layout changes. Input and output
        // sizes are equal, so nothing is scaled; BGRA bytes are what Format_ARGB32 holds on a
        // little-endian machine.
        scaler = sws_getCachedContext(
            scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
            frame->height, AV_PIX_FMT_BGRA, SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        QImage image(frame->width, frame->height, QImage::Format_ARGB32);
        if (!scaler || image.isNull())
            return {};
        uint8_t* planes[1] = {image.bits()};
        const int strides[1] = {static_cast<int>(image.bytesPerLine())};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        // The frames are opaque whatever the decoder says of alpha.
        QImage opaque = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < opaque.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(opaque.scanLine(y));
            for (int x = 0; x < opaque.width(); ++x)
                line[x] |= 0xFF000000u;
        }
        return opaque;
    }

    // Turns a timestamp into a frame index by way of seconds. With a time base of 1/100, 10 frames
    // per second and a start of 0, pts 30 is 0.3 s and so frame 3. Rounding absorbs timestamps
    // that are slightly off.
    int IndexOf(int64_t pts) const
    {
        if (pts == AV_NOPTS_VALUE || rate.num <= 0)
            return -1;
        const double seconds = static_cast<double>(pts - firstPts) * av_q2d(timeBase);
        return static_cast<int>(std::llround(seconds * av_q2d(rate)));
    }
};

FfmpegVideoReader::FfmpegVideoReader() : d(std::make_unique<Private>())
{
}

FfmpegVideoReader::~FfmpegVideoReader()
{
    d->Release();
}

bool FfmpegVideoReader::Open(const QString& path)
{
    // FFmpeg speaks only of errors; its notes would fill the terminal of every run.
    av_log_set_level(AV_LOG_ERROR);
    Close();
    d->error.clear();
    const QByteArray name = QFile::encodeName(path);
    int result = avformat_open_input(&d->format, name.constData(), nullptr, nullptr);
    if (result < 0) {
        d->error = QStringLiteral("cannot open \"%1\": %2").arg(path, AvError(result));
        d->format = nullptr;
        return false;
    }
    result = avformat_find_stream_info(d->format, nullptr);
    const AVCodec* codec = nullptr;
    // A failed stream probe passes its negative code on as the index, so the one test below
    // catches both failures.
    d->streamIndex =
        result < 0 ? result : av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->streamIndex < 0 || !codec) {
        d->error = QStringLiteral("\"%1\" holds no video that can be read").arg(path);
        d->Release();
        return false;
    }
    AVStream* stream = d->format->streams[d->streamIndex];
    d->decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(d->decoder, stream->codecpar);
    d->decoder->thread_count = 1;
    result = avcodec_open2(d->decoder, codec, nullptr);
    if (result < 0) {
        d->error = QStringLiteral("cannot decode \"%1\": %2").arg(path, AvError(result));
        d->Release();
        return false;
    }
    d->timeBase = stream->time_base;
    d->rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    d->firstPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();

    d->frameCount = static_cast<int>(stream->nb_frames);
    if (d->frameCount <= 0) {
        // No count in the container (GIF): count the packets once and go back to the start.
        int packets = 0;
        while (av_read_frame(d->format, d->packet) >= 0) {
            if (d->packet->stream_index == d->streamIndex)
                ++packets;
            av_packet_unref(d->packet);
        }
        d->frameCount = packets;
        // Counting has read the file to its end, so demuxer and decoder both go back. The position
        // is still -1, and the first NextFrame gives frame 0.
        av_seek_frame(d->format, d->streamIndex, d->firstPts, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(d->decoder);
    }
    return true;
}

void FfmpegVideoReader::Close()
{
    d->Release();
    d->frameCount = 0;
}

bool FfmpegVideoReader::IsOpen() const
{
    return d->decoder != nullptr;
}

QString FfmpegVideoReader::Error() const
{
    return d->error;
}

QSize FfmpegVideoReader::FrameSize() const
{
    return d->decoder ? QSize(d->decoder->width, d->decoder->height) : QSize();
}

double FfmpegVideoReader::FramesPerSecond() const
{
    return d->rate.num > 0 ? av_q2d(d->rate) : 0.0;
}

int FfmpegVideoReader::FrameCount() const
{
    return d->frameCount;
}

// In units of 100 ns, 1e7 to the second: 25 frames per second give 400000.
std::int64_t FfmpegVideoReader::TimePerFrame() const
{
    return d->rate.num > 0 ? static_cast<std::int64_t>(std::llround(1e7 / av_q2d(d->rate))) : 0;
}

std::int64_t FfmpegVideoReader::Duration() const
{
    return d->rate.num > 0 ? static_cast<std::int64_t>(std::llround(d->frameCount * 1e7 / av_q2d(d->rate)))
                           : 0;
}

QString FfmpegVideoReader::CodecName() const
{
    return d->decoder && d->decoder->codec ? QString::fromLatin1(d->decoder->codec->name) : QString();
}

QString FfmpegVideoReader::FourCC() const
{
    if (!d->format || d->streamIndex < 0)
        return {};
    const unsigned tag = d->format->streams[d->streamIndex]->codecpar->codec_tag;
    if (tag == 0)
        return {};
    // The tag holds its first character in the lowest byte: 0x47504A4D reads as 4D 4A 50 47,
    // "MJPG".
    QString text;
    for (int i = 0; i < 4; ++i)
        text.append(QChar::fromLatin1(static_cast<char>(tag >> (8 * i) & 0xFF)));
    return text;
}

// Returns false both at the end and on an error; the end leaves Error as it was, a failed decode
// sets it.
bool FfmpegVideoReader::NextFrame(QImage& frame)
{
    if (!d->decoder || !d->Decode())
        return false;
    frame = d->ToImage();
    ++d->position;
    return !frame.isNull();
}

// Asking for frames in order costs one decode each. A short step forward decodes and drops the
// frames between; a step back or a long jump seeks.
bool FfmpegVideoReader::FrameAt(int index, QImage& frame)
{
    if (!d->decoder || index < 0 || (d->frameCount > 0 && index >= d->frameCount))
        return false;
    if (index != d->position + 1) {
        // Back to the nearest key frame at or before the index, then forward to it.
        int64_t target = d->firstPts;
        // The index becomes a timestamp: frame 10 at 25 per second is 0.4 s, or 40 in a time base
        // of 1/100.
        if (d->rate.num > 0)
            target += av_rescale_q(index, av_inv_q(d->rate), d->timeBase);
        // From position 10, frame 58 is still reached by decoding on, while frame 59 seeks.
        if (index <= d->position || index > d->position + 48) {
            if (av_seek_frame(d->format, d->streamIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
                av_seek_frame(d->format, d->streamIndex, d->firstPts, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
            avcodec_flush_buffers(d->decoder);
            d->draining = false;
            d->position = -1;
            // After the seek the key frame's place is known only from its timestamp, so positions
            // are read from the frames. If timestamps skip the index, the first frame past it is
            // returned and the position says which one it was.
            for (;;) {
                if (!d->Decode())
                    return false;
                const int at = d->IndexOf(d->frame->best_effort_timestamp);
                d->position = at < 0 ? d->position + 1 : at;
                if (d->position >= index) {
                    frame = d->ToImage();
                    return !frame.isNull();
                }
            }
        }
        // Stops one short, since NextFrame decodes the wanted frame: from position 10 to frame 13
        // this drops 11 and 12.
        while (d->position + 1 < index) {
            if (!d->Decode())
                return false;
            ++d->position;
        }
    }
    return NextFrame(frame);
}

int FfmpegVideoReader::Position() const
{
    return d->position;
}

// The library's one exported function: the table the core reads.
extern "C" Q_DECL_EXPORT const VideoBackend* NembriscaVideoBackend()
{
    // Static, because the caller gets a pointer to it. The objects made by the two lambdas are not
    // kept here; they belong to whoever asks for them.
    static const VideoBackend backend{
        &FfmpegVideoCodecs,
        []() -> VideoWriterBackend* { return new FfmpegVideoWriter; },
        []() -> VideoReaderBackend* { return new FfmpegVideoReader; },
    };
    return &backend;
}
