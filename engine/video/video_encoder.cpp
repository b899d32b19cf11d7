/*
 * Turns RGBA pictures and float stereo samples into an MP4 through FFmpeg, with all state held in
 * one Impl. create() runs start(), which checks the settings, opens the encoders and writes the
 * header to a ".part" file. addFrame() and addAudio() then convert, time-stamp and send their
 * data, and writePackets() drains the encoder into the muxer. finish() flushes both encoders,
 * writes the trailer and renames the file. Errors that go through Impl::fail() close the encoder
 * for good, while a refused argument leaves it usable.
 */
#include "engine/video/video_encoder.h"

#include <sched.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/video/detail/ffmpeg_log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace eng::video {

namespace {

// libx264's own threads: up to four, fewer on fewer cores. More buy little (the pictures are
// drawn slower than they encode) and cost a frame's buffers each (about 100 MB more at
// 1080x1920 with sixteen).
int encoderThreads() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // The affinity mask counts the cores the calling thread may run on, which can be fewer than
    // the machine has; if the call fails, one is assumed. Two usable cores give 2 threads, sixteen
    // give 4.
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return std::clamp(usable, 1, 4);
}

}  // namespace

// Owns the raw FFmpeg pointers, each null until start() or startAudio() makes it, so a start that
// stops halfway can still be torn down. The two streams belong to `format` and are not freed on
// their own.
struct VideoEncoder::Impl {
    detail::FfmpegFileLog log;
    EncoderSettings settings;
    std::filesystem::path target;
    // Empty until start() has a name to open, and emptied again if the open fails; the destructor
    // removes a file only while this is set.
    std::filesystem::path partial;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Number of the next picture, in ticks of 1 / frameRate; 0 also tells finish() that no frame
    // ever came.
    std::int64_t nextPts = 0;
    // The sound track, when there is one.
    AVCodecContext* audioCodec = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* audioFrame = nullptr;
    SwrContext* resampler = nullptr;
    std::vector<float> pendingAudio;  // interleaved stereo, less than one encoder frame
    // Counted in samples per channel, as the sound's time base is 1 / rate: after two frames of
    // 1024 it is 2048.
    std::int64_t nextAudioPts = 0;
    // Set only after the rename, so in every earlier state the destructor deletes the partial
    // file.
    bool finished = false;
    // Set by fail() and never cleared; addFrame(), addAudio() and finish() refuse from then on.
    bool failed = false;

    // Works on a half-built Impl, since the FFmpeg free functions used here accept null.
    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&audioFrame);
        avcodec_free_context(&audioCodec);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        // Freeing the format does not close its file, so that comes first. After a complete
        // finish() `pb` is already null and this is skipped.
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
        if (!finished && !partial.empty()) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
        }
    }

    // Closes the encoder and builds the message from the target, what went wrong and, if one was
    // caught, FFmpeg's first log text in brackets.
    Error fail(const std::string& what) {
        failed = true;
        std::string text = target.string() + ": " + what;
        if (!log.first.empty()) text += " (" + log.first + ")";
        return Error{text};
    }

    static std::string ffmpegError(int code) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        return text;
    }

    // Hands every packet the encoder has ready to the file.
    Result<void> writePackets(AVCodecContext* from, AVStream* to) {
        // One frame sent may give no packet or several, as the encoder holds pictures back to
        // reorder them, so this reads until it runs dry. EAGAIN (wants more input) and EOF (fully
        // flushed) are both normal ends.
        for (;;) {
            const int code = avcodec_receive_packet(from, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
            if (code < 0) return fail("cannot encode: " + ffmpegError(code));
            // Without a length the writer would end the clip at the last frame's start.
            if (packet->duration <= 0 && from == codec) packet->duration = 1;
            // The encoder counts in its own ticks, the stream in those the muxer settled on with
            // the header. At 30 frames a second and a stream base of 1/15360, frame 3 goes from 3
            // to 1536. The duration is scaled too, so it has to be filled in before this.
            av_packet_rescale_ts(packet, from->time_base, to->time_base);
            packet->stream_index = to->index;
            // Holds packets back until both tracks can be written in decoding order. It takes over
            // the packet's data and leaves `packet` blank for the next receive.
            if (const int written = av_interleaved_write_frame(format, packet); written < 0)
                return fail("cannot write: " + ffmpegError(written));
        }
    }

    Result<void> writePackets() { return writePackets(codec, stream); }

    // One encoder frame of sound (the last may be short), interleaved stereo.
    Result<void> encodeAudio(const float* samples, int count) {
        // The encoder may still refer to the last frame's buffer; in that case this swaps in
        // another, so that queued sound is not overwritten.
        if (av_frame_make_writable(audioFrame) < 0) return fail("out of memory");
        const auto* in = reinterpret_cast<const std::uint8_t*>(samples);
        // The rate is the same on both sides, so the resampler only splits the pairs into one
        // plane per channel and any other count is an error.
        if (swr_convert(resampler, audioFrame->data, count, &in, count) != count)
            return fail("cannot convert the sound");
        // addAudio() reads the full frame size back from this field, so a short count may come
        // only at the very end, from finish(). Of 3000 samples in frames of 1024, the last frame
        // carries 952.
        audioFrame->nb_samples = count;
        audioFrame->pts = nextAudioPts;
        nextAudioPts += count;
        if (const int code = avcodec_send_frame(audioCodec, audioFrame); code < 0)
            return fail("cannot encode the sound: " + ffmpegError(code));
        return writePackets(audioCodec, audioStream);
    }

    Result<void> startAudio();
    Result<void> start();
};

// Runs after the container exists and before its header is written, because the header has to list
// both streams.
Result<void> VideoEncoder::Impl::startAudio() {
    const int rate = settings.audioRate;
    if (rate < 8000 || rate > 96000) return fail("the sound's sample rate makes no sense");
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoder) return fail("no AAC encoder in this FFmpeg");
    audioStream = avformat_new_stream(format, nullptr);
    audioCodec = avcodec_alloc_context3(encoder);
    audioFrame = av_frame_alloc();
    if (!audioStream || !audioCodec || !audioFrame) return fail("out of memory");
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // not const: older FFmpeg takes it so
    // The encoder takes planar floats while callers hand over interleaved ones; the resampler made
    // below bridges the two.
    audioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audioCodec->sample_rate = rate;
    audioCodec->bit_rate = settings.audioBitRate;
    audioCodec->time_base = {1, rate};
    if (av_channel_layout_copy(&audioCodec->ch_layout, &stereo) < 0) return fail("out of memory");
    // MP4 keeps the codec's setup data in its header, not in the packets, and the encoder must
    // know that before it opens. start() does the same for the pictures.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audioCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(audioCodec, encoder, nullptr); code < 0)
        return fail("cannot start the sound encoder: " + ffmpegError(code));
    // Copied only after the open, which is when the encoder has filled in its setup data.
    if (const int code = avcodec_parameters_from_context(audioStream->codecpar, audioCodec); code < 0)
        return fail("bad sound parameters: " + ffmpegError(code));
    audioStream->time_base = audioCodec->time_base;
    audioFrame->format = AV_SAMPLE_FMT_FLTP;
    audioFrame->sample_rate = rate;
    // Known once the encoder is open; 0 means it asks for no fixed size. The buffer below and
    // addAudio()'s slicing both follow this number.
    audioFrame->nb_samples = audioCodec->frame_size > 0 ? audioCodec->frame_size : 1024;
    if (av_channel_layout_copy(&audioFrame->ch_layout, &stereo) < 0) return fail("out of memory");
    if (av_frame_get_buffer(audioFrame, 0) < 0) return fail("out of memory");
    if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLTP, rate, &stereo, AV_SAMPLE_FMT_FLT, rate,
                            0, nullptr) < 0 ||
        swr_init(resampler) < 0)
        return fail("cannot convert the sound");
    return {};
}

// The order matters: settings, encoders, streams, then the file and its header. Opening the file
// this late means that bad settings or a missing encoder leave nothing on disk.
Result<void> VideoEncoder::Impl::start() {
    const PixelSize size = settings.size;
    // 4:2:0 stores one chroma sample for each 2 x 2 block of pixels, so 1080x1920 passes and
    // 1081x1920 does not.
    if (size.width <= 0 || size.height <= 0 || size.width % 2 || size.height % 2 || size.width > 4096 ||
        size.height > 4096)
        return fail("a video is 2 to 4096 even pixels on a side, not " + std::to_string(size.width) + "x" +
                    std::to_string(size.height));
    if (settings.frameRate < 1 || settings.frameRate > 240) return fail("the frame rate makes no sense");
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder) return fail("no H.264 encoder (libx264) in this FFmpeg");
    if (avformat_alloc_output_context2(&format, av_guess_format("mp4", nullptr, nullptr), nullptr, nullptr) <
        0)
        return fail("out of memory");
    stream = avformat_new_stream(format, nullptr);
    codec = avcodec_alloc_context3(encoder);
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!stream || !codec || !frame || !packet) return fail("out of memory");
    codec->width = size.width;
    codec->height = size.height;
    // One tick per frame lets addFrame() use a plain frame number as the time stamp: at 30 a
    // second, frame 45 starts at 1.5 s.
    codec->time_base = {1, settings.frameRate};
    codec->framerate = {settings.frameRate, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Tagged, so that players do not guess: BT.709 throughout, studio range.
    codec->colorspace = AVCOL_SPC_BT709;
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = AVCOL_TRC_BT709;
    codec->color_range = AVCOL_RANGE_MPEG;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    av_opt_set(codec->priv_data, "crf", std::to_string(settings.quality).c_str(), 0);
    if (av_opt_set(codec->priv_data, "preset", settings.preset.c_str(), 0) < 0)
        return fail("no libx264 preset '" + settings.preset + "'");
    codec->thread_count = encoderThreads();
    if (const int code = avcodec_open2(codec, encoder, nullptr); code < 0)
        return fail("cannot start the encoder: " + ffmpegError(code));
    if (const int code = avcodec_parameters_from_context(stream->codecpar, codec); code < 0)
        return fail("bad stream parameters: " + ffmpegError(code));
    // Only a wish: writing the header may choose another time base, which is why writePackets()
    // rescales.
    stream->time_base = codec->time_base;
    if (settings.audioRate != 0)
        if (auto r = startAudio(); !r) return r;

    partial = target;
    partial += ".part";
    // "file:" so that a name with a colon is never read as another protocol. The writer opens
    // the name again to move its index to the front.
    const std::string url = "file:" + partial.string();
    // The format frees `url` itself, so the string must come from FFmpeg's allocator.
    av_freep(&format->url);
    format->url = av_strdup(url.c_str());
    if (!format->url) return fail("out of memory");
    if (const int code = avio_open(&format->pb, url.c_str(), AVIO_FLAG_WRITE); code < 0) {
        partial.clear();  // nothing was created
        return fail("cannot write the file: " + ffmpegError(code));
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);  // playable while it downloads
    const int header = avformat_write_header(format, &options);
    // The dictionary comes back holding the options nobody took, so it is freed before the result
    // is looked at, on success and failure alike.
    av_dict_free(&options);
    if (header < 0) return fail("cannot write the file: " + ffmpegError(header));

    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width;
    frame->height = size.height;
    if (av_frame_get_buffer(frame, 0) < 0) return fail("out of memory");
    scaler = sws_getContext(size.width, size.height, AV_PIX_FMT_RGBA, size.width, size.height,
                            AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!scaler) return fail("cannot convert pictures");
    // Full-range RGB in (1), studio-range BT.709 out (0), to agree with the tags set on the codec:
    // white, 255, becomes luma 235. swscale's default matrix is BT.601, which would shift the
    // colours. The last three values leave brightness, contrast and saturation as they are.
    sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    return {};
}

VideoEncoder::VideoEncoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

VideoEncoder::~VideoEncoder() {
    detail::FfmpegLogScope scope(impl_->log);
    impl_.reset();
}

Result<std::unique_ptr<VideoEncoder>> VideoEncoder::create(const std::filesystem::path& path,
                                                           const EncoderSettings& settings) {
    detail::installFfmpegLog();
    auto impl = std::make_unique<Impl>();
    impl->log.name = path.string();
    impl->settings = settings;
    impl->target = path;
    detail::FfmpegLogScope scope(impl->log);
    // On failure the half-built Impl dies on return, which frees what start() made and removes the
    // partial file.
    if (auto r = impl->start(); !r) return r.error();
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(impl)));
}

Result<void> VideoEncoder::addFrame(const Image& picture) {
    Impl& e = *impl_;
    detail::FfmpegLogScope scope(e.log);
    if (e.failed || e.finished) return Error{e.target.string() + ": the encoder is closed"};
    // Not through fail(): nothing has been sent yet, so the caller may go on with a picture of the
    // right size.
    if (picture.width() != e.settings.size.width || picture.height() != e.settings.size.height)
        return Error{e.target.string() + ": a frame of another size"};
    if (av_frame_make_writable(e.frame) < 0) return e.fail("out of memory");
    const auto* rgba = reinterpret_cast<const std::uint8_t*>(picture.pixels().data());
    // Rows are read as packed, 4 bytes a pixel with no padding: 4320 bytes for a width of 1080.
    const int stride = picture.width() * 4;
    sws_scale(e.scaler, &rgba, &stride, 0, picture.height(), e.frame->data, e.frame->linesize);
    e.frame->pts = e.nextPts++;
    if (const int code = avcodec_send_frame(e.codec, e.frame); code < 0)
        return e.fail("cannot encode: " + Impl::ffmpegError(code));
    return e.writePackets();
}

Result<void> VideoEncoder::addAudio(std::span<const float> stereo) {
    Impl& e = *impl_;
    detail::FfmpegLogScope scope(e.log);
    if (e.failed || e.finished) return Error{e.target.string() + ": the encoder is closed"};
    if (!e.audioCodec) return Error{e.target.string() + ": this video has no sound track"};
    if (stereo.size() % 2) return Error{e.target.string() + ": sound samples come in left-right pairs"};
    // Floats in a full encoder frame, both channels together: 1024 samples make 2048.
    const std::size_t frame = static_cast<std::size_t>(e.audioFrame->nb_samples) * 2;
    while (!stereo.empty()) {
        // Takes what completes the pending frame, or all there is. With 2048 to a frame, 1500
        // pending and 1000 arriving, 548 complete it and 452 wait for the next call or finish().
        const std::size_t take = std::min(stereo.size(), frame - e.pendingAudio.size());
        e.pendingAudio.insert(e.pendingAudio.end(), stereo.begin(), stereo.begin() + static_cast<long>(take));
        stereo = stereo.subspan(take);
        if (e.pendingAudio.size() < frame) break;
        if (auto r = e.encodeAudio(e.pendingAudio.data(), e.audioFrame->nb_samples); !r) return r;
        e.pendingAudio.clear();
    }
    return {};
}

// Both encoders must be empty before the trailer, and the file closed before the rename. An error
// at any step leaves `finished` false, so the destructor still cleans up.
Result<void> VideoEncoder::finish() {
    Impl& e = *impl_;
    detail::FfmpegLogScope scope(e.log);
    if (e.failed || e.finished) return Error{e.target.string() + ": the encoder is closed"};
    if (e.nextPts == 0) return e.fail("no frames");
    // A null frame starts the flush: the encoder gives up the pictures it held back, and
    // writePackets() ends on EOF.
    if (const int code = avcodec_send_frame(e.codec, nullptr); code < 0)
        return e.fail("cannot encode: " + Impl::ffmpegError(code));
    if (auto r = e.writePackets(); !r) return r;
    if (e.audioCodec) {
        // Less than one frame is left over. Halving turns floats into samples per channel: 452
        // floats are 226.
        if (!e.pendingAudio.empty())
            if (auto r = e.encodeAudio(e.pendingAudio.data(), static_cast<int>(e.pendingAudio.size() / 2));
                !r)
                return r;
        if (const int code = avcodec_send_frame(e.audioCodec, nullptr); code < 0)
            return e.fail("cannot encode the sound: " + Impl::ffmpegError(code));
        if (auto r = e.writePackets(e.audioCodec, e.audioStream); !r) return r;
    }
    // Writes the index and moves it to the front, so the output must still be open here.
    if (const int code = av_write_trailer(e.format); code < 0)
        return e.fail("cannot write: " + Impl::ffmpegError(code));
    // Buffered bytes may fail to reach the disk only now, so the close is checked before the file
    // takes the target's name.
    if (const int code = avio_closep(&e.format->pb); code < 0)
        return e.fail("cannot write: " + Impl::ffmpegError(code));
    std::error_code error;
    // Both names share a directory, so this stays on one file system and replaces an older file at
    // the target in one step.
    std::filesystem::rename(e.partial, e.target, error);
    if (error) return e.fail("cannot put the file in place: " + error.message());
    e.finished = true;
    return {};
}

}  // namespace eng::video
