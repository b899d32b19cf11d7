/*
 * Opens an MP4, checks it against the caller's limits and hands out its pictures one at a time.
 * open runs openFile, openStream and scanPackets in that order, each relying on what the one
 * before set up, and the scan ends with a seek back to the first picture. From then on decodeNext
 * leaves a picture in the shared frame, image converts the one that is there, and seek resets the
 * decoding state. Time is kept in stream ticks inside Impl and turned into seconds from startPts
 * for the caller.
 */
#include "engine/video/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/video/detail/ffmpeg_log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswscale/swscale.h>
}

namespace eng::video {

namespace {

constexpr int kIoBufferBytes = 64 * 1024;

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Decoders a promotion clip may need; anything else in an MP4 is refused rather than handed
// to one of FFmpeg's hundreds of rarely used decoders.
bool allowedCodec(AVCodecID id) {
    switch (id) {
        case AV_CODEC_ID_H264:
        case AV_CODEC_ID_HEVC:
        case AV_CODEC_ID_MPEG4:
        case AV_CODEC_ID_VP9:
        case AV_CODEC_ID_AV1:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Everything kept between calls. FFmpeg holds this object's address for its callbacks, so it must
// not move; handing on the unique_ptr leaves it where it is.
struct VideoDecoder::Impl {
    detail::FfmpegFileLog log;
    VideoLimits limits;
    VideoInfo info;

    std::FILE* file = nullptr;
    std::int64_t fileBytes = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Reused by image() from one picture to the next. Matrix and range are remembered beside it,
    // so a picture tagged differently gets them set again.
    mutable SwsContext* scaler = nullptr;
    mutable int scalerMatrix = -1;
    mutable bool scalerFullRange = false;
    mutable std::vector<std::uint8_t> converted;  // image()'s padded rows
    // False before the first picture, after a seek and at the end of the clip; image() refuses
    // then.
    bool hasFrame = false;
    // Not owned, and loaded on each file read, so the flag must outlive the decoder.
    const std::atomic<bool>* cancel = nullptr;

    int stream = -1;
    AVRational timeBase{0, 1};
    std::int64_t startPts = 0;
    std::int64_t frameTicks = 1;  // one frame's length in stream ticks, for frames that carry none
    // Pictures that end at or before this tick are decoded but not returned; seekTo sets it.
    std::int64_t skipBefore = std::numeric_limits<std::int64_t>::min();
    // Tick of the last picture returned; the minimum means none since the last seek.
    std::int64_t lastPts = std::numeric_limits<std::int64_t>::min();
    std::int64_t framesThisPass = 0;
    // Set once the decoder has been told that no more packets will come.
    bool draining = false;

    // The format reads through io and io through the file, so they are released in that order.
    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
        if (file) std::fclose(file);
    }

    Error fail(const std::string& what) const {
        std::string text = log.name + ": " + what;
        if (!log.first.empty()) text += " (" + log.first + ")";
        return Error{text};
    }

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    static int interrupted(void* opaque) { return static_cast<Impl*>(opaque)->cancelled() ? 1 : 0; }

    // With a time base of 1/12800, 512 ticks are 0.04 s.
    double seconds(std::int64_t ticks) const { return static_cast<double>(ticks) * av_q2d(timeBase); }

    // A short read is passed on as it is. Only when nothing was read does it matter whether the
    // file failed or ended, since scanPackets takes an end as success and an error as a refusal.
    static int readFile(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<Impl*>(opaque);
        if (self->cancelled()) return AVERROR_EXIT;
        const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), self->file);
        if (got > 0) return static_cast<int>(got);
        return std::ferror(self->file) ? AVERROR(EIO) : AVERROR_EOF;
    }

    static std::int64_t seekFile(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(opaque);
        // A question about the size, not a move: the file position stays as it is.
        if (whence & AVSEEK_SIZE) return self->fileBytes;
        // AVSEEK_FORCE is only a hint added to the mode; left in, it would make the check below
        // refuse a valid seek.
        whence &= ~AVSEEK_FORCE;
        if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return AVERROR(EINVAL);
        if (fseeko(self->file, static_cast<off_t>(offset), whence) != 0) return AVERROR(EIO);
        return ftello(self->file);
    }

    Result<void> openFile(const std::filesystem::path& path);
    Result<void> openStream();
    Result<void> scanPackets();
    Result<void> seekTo(std::int64_t pts);
};

Result<void> VideoDecoder::Impl::openFile(const std::filesystem::path& path) {
    // Our own reader instead of an FFmpeg URL: a file name is never read as a protocol
    // ("concat:", "http:") and nothing but this one file is ever opened.
    file = std::fopen(path.c_str(), "rb");
    if (!file) return fail("cannot open the file");
    if (fseeko(file, 0, SEEK_END) != 0) return fail("cannot read the file");
    fileBytes = ftello(file);
    std::rewind(file);
    // Also catches the -1 that ftello returns on failure.
    if (fileBytes <= 0) return fail("the file is empty");
    if (fileBytes > limits.maxFileBytes)
        return fail("the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes");

    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) return fail("out of memory");
    io = avio_alloc_context(buffer, kIoBufferBytes, 0, this, &Impl::readFile, nullptr, &Impl::seekFile);
    if (!io) {
        av_free(buffer);
        return fail("out of memory");
    }
    format = avformat_alloc_context();
    if (!format) return fail("out of memory");
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Lets FFmpeg give up in its own waits too; readFile looks at the same flag before each read.
    format->interrupt_callback = {&Impl::interrupted, this};
    // MP4 only: probing could pick a playlist format that opens further files or addresses.
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (const int code = avformat_open_input(&format, nullptr, mp4, nullptr); code < 0) {
        format = nullptr;  // freed by FFmpeg on failure
        return fail("not an MP4 file: " + ffmpegError(code));
    }
    if (const int code = avformat_find_stream_info(format, nullptr); code < 0)
        return fail("cannot read the streams: " + ffmpegError(code));
    return {};
}

Result<void> VideoDecoder::Impl::openStream() {
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail("no video stream that can be decoded");
    // Tells the demuxer to drop the other streams. Packets of theirs that still arrive are passed
    // over in scanPackets and decodeNext.
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != stream) format->streams[i]->discard = AVDISCARD_ALL;
    AVStream* st = format->streams[stream];
    const AVCodecParameters* par = st->codecpar;
    if (!allowedCodec(par->codec_id)) return fail(std::string("unsupported video codec ") + decoder->name);

    if (par->width <= 0 || par->height <= 0) return fail("the video has no size");
    if (par->width > limits.maxWidth || par->height > limits.maxHeight)
        return fail("the video is " + std::to_string(par->width) + "x" + std::to_string(par->height) +
                    ", larger than " + std::to_string(limits.maxWidth) + "x" +
                    std::to_string(limits.maxHeight));
    timeBase = st->time_base;
    if (timeBase.num <= 0 || timeBase.den <= 0) return fail("the video has no time base");
    // The average rate is preferred; r_frame_rate is used only when no average is given.
    AVRational rate =
        st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
    const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    // Written as a negation so that a rate that is not a number is refused along with zero.
    if (!(fps > 0) || fps > limits.maxFrameRate) return fail("the frame rate makes no sense");
    // Zero when neither is declared, which passes here; scanPackets works out the real rate from
    // the packet sizes.
    const std::int64_t declaredBits = std::max(par->bit_rate, format->bit_rate);
    if (declaredBits > limits.maxBitRate) return fail("the declared bit rate is too high");
    // The duration is in units of 1/AV_TIME_BASE s, so 5,000,000 means 5 s. A file that declares
    // none is measured in scanPackets.
    if (format->duration != AV_NOPTS_VALUE &&
        static_cast<double>(format->duration) / AV_TIME_BASE > limits.maxDuration)
        return fail("the clip is longer than " + std::to_string(limits.maxDuration) + " s");

    // With limits of 60 s and 30 frames a second, up to 1801 frames pass; the extra one allows for
    // rounding.
    if (st->nb_frames > static_cast<std::int64_t>(limits.maxDuration * limits.maxFrameRate) + 1)
        return fail("the clip has more frames than its limits allow");

    info.size = {par->width, par->height};
    info.frameRate = fps;
    // One frame's time rescaled to ticks: 25 frames a second with a time base of 1/12800 give 512.
    // At least 1, so that a guessed timestamp always moves forward.
    frameTicks = std::max<std::int64_t>(1, av_rescale_q(1, av_inv_q(rate), timeBase));

    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!codec || !packet || !frame) return fail("out of memory");
    if (const int code = avcodec_parameters_to_context(codec, par); code < 0)
        return fail("bad codec parameters: " + ffmpegError(code));
    // One thread: decoding stays on the calling thread, so its log lines reach the file's scope
    // and its cost stays one worker's.
    codec->thread_count = 1;
    // Asks the decoder to report damage it detects as an error instead of carrying on past it.
    codec->err_recognition |= AV_EF_EXPLODE;
    // The coded data can state another size than the file's header. This bounds only the area:
    // under a 1920x1080 limit a 4096x500 picture has few enough pixels, so decodeNext checks each
    // side as well.
    codec->max_pixels = static_cast<std::int64_t>(limits.maxWidth) * limits.maxHeight;
    if (const int code = avcodec_open2(codec, decoder, nullptr); code < 0)
        return fail("cannot start the decoder: " + ffmpegError(code));
    return {};
}

// One pass over the packets, nothing decoded: a file cut short or with more frames than its
// length allows is refused here, and the clip's real span and frame count are known up front.
Result<void> VideoDecoder::Impl::scanPackets() {
    const AVStream* st = format->streams[stream];
    const auto maxFrames = static_cast<std::int64_t>(limits.maxDuration * limits.maxFrameRate) + 1;
    // The bounds start the wrong way round, so the first timed packet sets both. If no packet has
    // a time, first stays above last and the clip is refused.
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    std::int64_t frames = 0, packets = 0, bytes = 0;
    for (;;) {
        const int code = av_read_frame(format, packet);
        if (code == AVERROR_EOF) break;
        if (code < 0) return fail("cannot read the file: " + ffmpegError(code));
        if (packet->stream_index == stream && (packet->flags & AV_PKT_FLAG_CORRUPT)) {
            av_packet_unref(packet);
            return fail("the file is damaged or cut short");
        }
        // Hidden packets count here, for the comparison with the declared nb_frames; `frames`
        // counts only the shown ones.
        if (packet->stream_index == stream) ++packets;
        // Frames an edit list leaves out are decoded (others refer to them) but never shown.
        if (packet->stream_index == stream && !(packet->flags & AV_PKT_FLAG_DISCARD)) {
            // Packets arrive in decoding order, where presentation times can go back and forth,
            // hence the min and max instead of the first and last packet.
            const std::int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (pts != AV_NOPTS_VALUE) {
                first = std::min(first, pts);
                last = std::max(last, pts + (packet->duration > 0 ? packet->duration : frameTicks));
            }
            bytes += packet->size;
            ++frames;
        }
        av_packet_unref(packet);
        // Checked inside the loop, so an overlong file is refused without reading the rest of it.
        if (packets > maxFrames) return fail("the clip has more frames than its limits allow");
    }
    // The demuxer can report a failed read as a plain end of file, so the I/O context's own error
    // is looked at too.
    if (io->error < 0) return fail("cannot read the file: " + ffmpegError(io->error));
    if (frames == 0 || first > last) return fail("the clip has no frames");
    if (st->nb_frames > 0 && packets < st->nb_frames)
        return fail("the file is cut short (" + std::to_string(packets) + " of " +
                    std::to_string(st->nb_frames) + " frames)");
    startPts = first;
    info.frameCount = frames;
    // A hundred frames of 512 ticks from tick 0 give last = 99 * 512 + 512 = 51200, which is 4 s
    // at 1/12800. The last frame's own length is part of it.
    info.duration = seconds(last - first);
    if (!(info.duration > 0) || info.duration > limits.maxDuration)
        return fail("the clip's length makes no sense");
    // Measured over the shown packets: 5,000,000 bytes in 4 s make 10,000,000 bits a second.
    if (static_cast<double>(bytes) * 8 / info.duration > static_cast<double>(limits.maxBitRate))
        return fail("the clip's bit rate is too high");
    // The scan used up the packets, so decoding has to go back to the start.
    return seekTo(startPts);
}

// Jumps to a key frame at or before `pts`, since decoding can only start there. The pictures
// between it and the target are still decoded, as later ones refer to them, and decodeNext drops
// them by skipBefore.
Result<void> VideoDecoder::Impl::seekTo(std::int64_t pts) {
    if (const int code = av_seek_frame(format, stream, pts, AVSEEK_FLAG_BACKWARD); code < 0)
        return fail("cannot seek: " + ffmpegError(code));
    // Drops what the decoder still holds from before the jump, and lets one that was already
    // drained take packets again.
    avcodec_flush_buffers(codec);
    skipBefore = pts;
    lastPts = std::numeric_limits<std::int64_t>::min();
    framesThisPass = 0;
    draining = false;
    hasFrame = false;
    return {};
}

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoDecoder::~VideoDecoder() {
    if (impl_) {
        detail::FfmpegLogScope scope(impl_->log);
        impl_.reset();
    }
}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::open(const std::filesystem::path& path,
                                                         const VideoLimits& limits,
                                                         const std::atomic<bool>* cancel) {
    detail::installFfmpegLog();
    auto impl = std::make_unique<Impl>();
    impl->log.name = path.string();
    impl->limits = limits;
    impl->cancel = cancel;
    detail::FfmpegLogScope scope(impl->log);
    if (auto r = impl->openFile(path); !r) return r.error();
    if (auto r = impl->openStream(); !r) return r.error();
    if (auto r = impl->scanPackets(); !r) return r.error();
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(impl)));
}

const VideoInfo& VideoDecoder::info() const {
    return impl_->info;
}

// Asks the decoder for a picture first and reads a packet only when it wants more input: a packet
// may give no picture yet, and the decoder puts reordered pictures back in presentation order. The
// picture returned stays in d.frame for image() until the next call.
Result<std::optional<FrameTiming>> VideoDecoder::decodeNext() {
    Impl& d = *impl_;
    detail::FfmpegLogScope scope(d.log);
    // Bounds the work of a file whose packets decode to nothing: each turn reads a packet.
    for (;;) {
        int code = avcodec_receive_frame(d.codec, d.frame);
        if (code == 0) {
            AVFrame& f = *d.frame;
            if (f.width <= 0 || f.height <= 0 || f.width > d.limits.maxWidth || f.height > d.limits.maxHeight)
                return d.fail("a frame has a size outside the limits");
            if ((f.flags & AV_FRAME_FLAG_CORRUPT) || f.decode_error_flags)
                return d.fail("a frame is damaged");
            std::int64_t pts = f.best_effort_timestamp != AV_NOPTS_VALUE ? f.best_effort_timestamp : f.pts;
            // A picture without a time follows the last one returned, so 1024 becomes 1536 with
            // 512 ticks a frame; the first after a seek takes the clip's start.
            if (pts == AV_NOPTS_VALUE)
                pts = d.lastPts == std::numeric_limits<std::int64_t>::min() ? d.startPts
                                                                            : d.lastPts + d.frameTicks;
            const std::int64_t ticks = f.pkt_duration > 0 ? f.pkt_duration : d.frameTicks;
            // Counts dropped pictures too, from the last seek on. The scan's count plus a margin
            // of 16 bounds a pass.
            if (++d.framesThisPass > d.info.frameCount + 16)
                return d.fail("the clip decodes to more frames than it has");
            // After a seek to tick 1300 with 512 ticks a frame, the pictures at 0 and 512 end by
            // 1024 and are dropped; the one at 1024 lasts until 1536 and is returned. The second
            // test keeps the returned times strictly rising, so a repeated or earlier time is
            // dropped.
            if (pts + ticks <= d.skipBefore || pts <= d.lastPts) {
                av_frame_unref(d.frame);
                continue;
            }
            d.lastPts = pts;
            d.hasFrame = true;
            // Counted from the clip's first frame: with startPts 1024, tick 1536 is 512 ticks in,
            // or 0.04 s at 1/12800.
            return std::optional<FrameTiming>(FrameTiming{d.seconds(pts - d.startPts), d.seconds(ticks)});
        }
        if (code == AVERROR_EOF) {
            d.hasFrame = false;
            return std::optional<FrameTiming>();
        }
        if (code != AVERROR(EAGAIN)) return d.fail("cannot decode: " + ffmpegError(code));
        // After the null packet a decoder owes either a picture or the end. Asking for more input
        // again would keep this loop reading the end of the file for ever.
        if (d.draining) return d.fail("the decoder stalled");

        code = av_read_frame(d.format, d.packet);
        if (code == AVERROR_EOF) {
            // The decoder may still hold pictures it was keeping for reordering; the null packet
            // makes it give them out before it reports the end.
            d.draining = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (code < 0) return d.fail("cannot read the file: " + ffmpegError(code));
        if (d.packet->stream_index != d.stream) {
            av_packet_unref(d.packet);
            continue;
        }
        if (d.packet->flags & AV_PKT_FLAG_CORRUPT) {
            av_packet_unref(d.packet);
            return d.fail("the file is damaged or cut short");
        }
        code = avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        if (code < 0) return d.fail("cannot decode: " + ffmpegError(code));
    }
}

Result<void> VideoDecoder::seek(double seconds) {
    Impl& d = *impl_;
    detail::FfmpegLogScope scope(d.log);
    // Infinity and NaN count as 0: std::clamp would let NaN through, and casting it to an integer
    // is undefined.
    const double clamped = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, d.info.duration);
    // Back to stream ticks, offset by the clip's first one: 1.5 s at a time base of 1/16384 is
    // 24576 ticks after startPts.
    return d.seekTo(d.startPts + static_cast<std::int64_t>(std::floor(clamped / av_q2d(d.timeBase))));
}

// Const for the caller, yet it writes the cached scaler and the row buffer, so two calls must not
// run at once on one decoder. The decoded frame is left as it is and can be converted again at
// another size.
Result<Image> VideoDecoder::image(PixelSize size) const {
    const Impl& d = *impl_;
    detail::FfmpegLogScope scope(impl_->log);
    if (!d.hasFrame) return Error{d.log.name + ": no frame decoded"};
    if (size.empty() || size.width > d.limits.maxWidth || size.height > d.limits.maxHeight)
        return Error{d.log.name + ": bad picture size"};
    const AVFrame& f = *d.frame;
    // The full-range "J" formats are the plain ones with a range flag; swscale wants the latter.
    auto format = static_cast<AVPixelFormat>(f.format);
    bool fullRange = f.color_range == AVCOL_RANGE_JPEG;
    for (const auto& [j, plain] : {std::pair{AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_YUV420P},
                                   std::pair{AV_PIX_FMT_YUVJ422P, AV_PIX_FMT_YUV422P},
                                   std::pair{AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUV444P}})
        if (format == j) {
            format = plain;
            fullRange = true;
        }
    // Untagged clips follow common practice: BT.709 for HD, BT.601 below.
    int matrix = f.colorspace;
    // FFmpeg's colour space tags and swscale's matrix numbers agree where both exist (1 is BT.709
    // in both), so a usable tag goes straight through. An untagged 1080 line picture gets BT.709,
    // one of 576 lines the default.
    if (matrix == AVCOL_SPC_UNSPECIFIED || matrix == AVCOL_SPC_RGB || matrix >= AVCOL_SPC_NB)
        matrix = f.height > 576 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    SwsContext* scaler =
        sws_getCachedContext(d.scaler, f.width, f.height, format, size.width, size.height, AV_PIX_FMT_RGBA,
                             SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    if (!scaler) return d.fail("cannot convert the picture");
    if (scaler != d.scaler || matrix != d.scalerMatrix || fullRange != d.scalerFullRange) {
        d.scaler = scaler;
        d.scalerMatrix = matrix;
        d.scalerFullRange = fullRange;
        // The source takes the clip's matrix and range, the RGBA side full range. Brightness 0
        // with contrast and saturation at 1 << 16, which is 1.0 in 16.16 fixed point, leaves the
        // picture's look alone.
        sws_setColorspaceDetails(scaler, sws_getCoefficients(matrix), fullRange ? 1 : 0,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    }
    // swscale's vector code writes whole blocks past a row's end: it draws into rows padded
    // to 64 bytes, with a spare row, and the picture is copied out of them.
    const std::size_t row = static_cast<std::size_t>(size.width) * 4;
    // Rounded up to a multiple of 64: a width of 100 has 400 bytes a row and is padded to 448.
    // With a height of 50 the buffer is 448 * 51 + 64 = 22912 bytes.
    const std::size_t padded = (row + 63) / 64 * 64;
    d.converted.resize(padded * static_cast<std::size_t>(size.height + 1) + 64);
    std::uint8_t* planes[4] = {d.converted.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(padded), 0, 0, 0};
    // The whole picture goes in as one slice, so anything but the full output height means the
    // conversion failed.
    if (sws_scale(d.scaler, f.data, f.linesize, 0, f.height, planes, strides) != size.height)
        return d.fail("cannot convert the picture");
    Image out(size.width, size.height);
    auto* target = reinterpret_cast<std::uint8_t*>(out.pixels().data());
    // The rows differ in length, padded in the buffer and tight in the image, so they are copied
    // one by one and the padding stays behind.
    for (int y = 0; y < size.height; ++y)
        std::memcpy(target + row * static_cast<std::size_t>(y),
                    d.converted.data() + padded * static_cast<std::size_t>(y), row);
    return out;
}

}  // namespace eng::video
