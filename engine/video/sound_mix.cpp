/*
 * Decodes a clip held in memory to interleaved stereo floats at one rate, and adds such clips
 * together into one growing track. decodeSound picks a demuxer from the leading bytes, then passes
 * packets through the decoder and the resampler into one vector; MemoryReader feeds FFmpeg and
 * Decoding owns its objects. SoundMixer keeps its voices, the track position and the samples not
 * yet cleared between calls. Only mixTo moves the position, so a play, pause or volume change
 * takes effect at the frame mixing had reached when it was made.
 */
#include "engine/video/sound_mix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/video/detail/ffmpeg_log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace eng::video {
namespace {

constexpr double kMaxSoundSeconds = 600;

// The file's bytes as FFmpeg reads them, so a clip is never opened by name.
struct MemoryReader {
    std::span<const std::byte> bytes;
    // Stays within 0..size: read takes at most what is left and seek refuses anything outside, so
    // the subtraction in read cannot wrap.
    std::size_t at = 0;

    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto& r = *static_cast<MemoryReader*>(opaque);
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r.bytes.size() - r.at);
        // With 100 bytes left and 32768 asked for, 100 are copied; the next call finds none and
        // has to say so with AVERROR_EOF, not with 0.
        if (n == 0) return AVERROR_EOF;
        std::memcpy(buffer, r.bytes.data() + r.at, n);
        r.at += n;
        return static_cast<int>(n);
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto& r = *static_cast<MemoryReader*>(opaque);
        const auto size = static_cast<std::int64_t>(r.bytes.size());
        // FFmpeg asks for the total size through this same callback, and the position must not
        // move for it.
        if (whence & AVSEEK_SIZE) return size;
        // The low two bits hold the SEEK_ value; masking leaves out FFmpeg's extra flags. With
        // SEEK_END, size 1000 and offset -128 lead to 872.
        const std::int64_t from = (whence & 3) == SEEK_CUR   ? static_cast<std::int64_t>(r.at)
                                  : (whence & 3) == SEEK_END ? size
                                                             : 0;
        const std::int64_t to = from + offset;
        if (to < 0 || to > size) return -1;
        r.at = static_cast<std::size_t>(to);
        return to;
    }
};

// Owns FFmpeg's objects for one decodeSound call, so every early return frees what had been made
// by then.
struct Decoding {
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwrContext* resampler = nullptr;

    ~Decoding() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        // AVFMT_FLAG_CUSTOM_IO makes the format leave io alone, so it is freed here, after the
        // format that reads through it. The buffer is taken from io because FFmpeg may have
        // replaced the one first given.
        if (io) av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

}  // namespace

Result<StereoSamples> decodeSound(std::span<const std::byte> file, int rate, const std::string& name) {
    detail::installFfmpegLog();
    detail::FfmpegFileLog log;
    log.name = name;
    detail::FfmpegLogScope scope(log);
    auto fail = [&](const std::string& why) {
        return Error{"sound '" + name + "': " + why + (log.first.empty() ? "" : " (" + log.first + ")")};
    };
    auto starts = [&](const char* magic) {
        return file.size() >= 4 && std::memcmp(file.data(), magic, 4) == 0;
    };
    // An MP4 file begins with a four byte box length, so its marker sits at byte 4.
    const bool mp4 = file.size() >= 8 && std::memcmp(file.data() + 4, "ftyp", 4) == 0;
    // Only the formats the game ships and writes; probing could pick a format that opens
    // other files.
    const AVInputFormat* kind = starts("RIFF")   ? av_find_input_format("wav")
                                : starts("OggS") ? av_find_input_format("ogg")
                                : mp4            ? av_find_input_format("mp4")
                                                 : nullptr;
    if (!kind) return fail("not a WAV, Ogg or MP4 file");

    // Declared before d and so destroyed after it: io holds this reader's address.
    MemoryReader reader{file};
    Decoding d;
    constexpr int kBuffer = 1 << 15;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBuffer));
    if (!buffer) return fail("out of memory");
    d.io = avio_alloc_context(buffer, kBuffer, 0, &reader, &MemoryReader::read, nullptr, &MemoryReader::seek);
    d.format = avformat_alloc_context();
    if (!d.io || !d.format) {
        // Until io exists nothing owns the buffer; from then on Decoding frees it through io.
        if (!d.io) av_free(buffer);
        return fail("out of memory");
    }
    d.format->pb = d.io;
    d.format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (avformat_open_input(&d.format, nullptr, kind, nullptr) < 0) return fail("cannot read it");
    if (avformat_find_stream_info(d.format, nullptr) < 0) return fail("cannot read it");
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0) return fail("no sound in it");
    const AVCodecParameters* params = d.format->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(params->codec_id);
    if (!decoder) return fail("an encoding this FFmpeg cannot decode");
    d.codec = avcodec_alloc_context3(decoder);
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    if (!d.codec || !d.packet || !d.frame) return fail("out of memory");
    if (avcodec_parameters_to_context(d.codec, params) < 0 || avcodec_open2(d.codec, decoder, nullptr) < 0)
        return fail("cannot decode it");
    if (d.codec->sample_rate <= 0 || d.codec->ch_layout.nb_channels <= 0) return fail("no sample rate");
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;  // not const: older FFmpeg takes it so
    AVChannelLayout in{};
    // Some files give only a channel count; the usual layout for that count is taken, so the
    // resampler knows how to bring it to two channels.
    if (d.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&in, d.codec->ch_layout.nb_channels);
    else if (av_channel_layout_copy(&in, &d.codec->ch_layout) < 0)
        return fail("out of memory");
    const int made = swr_alloc_set_opts2(&d.resampler, &stereo, AV_SAMPLE_FMT_FLT, rate, &in,
                                         d.codec->sample_fmt, d.codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (made < 0 || swr_init(d.resampler) < 0) return fail("cannot convert it");

    StereoSamples out;
    // Counted in floats, two per frame: at a rate of 48000 this is 600 * 48000 * 2 = 57,600,000.
    const auto limit = static_cast<std::size_t>(kMaxSoundSeconds * rate) * 2;
    // Appends one frame's samples to out. Space is made for the resampler's upper estimate, then
    // cut to what really came: room 1100 and got 1024 leave 2048 new floats. A null frame asks for
    // what the resampler still holds back.
    auto convert = [&](const AVFrame* f) -> bool {
        const int room = swr_get_out_samples(d.resampler, f ? f->nb_samples : 0);
        if (room < 0) return false;
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(room) * 2);
        auto* target = reinterpret_cast<std::uint8_t*>(out.data() + at);
        const int got = swr_convert(d.resampler, &target, room,
                                    f ? const_cast<const std::uint8_t**>(f->extended_data) : nullptr,
                                    f ? f->nb_samples : 0);
        if (got < 0) return false;
        out.resize(at + static_cast<std::size_t>(got) * 2);
        return out.size() <= limit;
    };
    // Empties the decoder after each packet, so that it can take the next one. EAGAIN (more input
    // wanted) and EOF (finished after the flush) are both normal ends.
    auto drain = [&]() -> Result<void> {
        for (;;) {
            const int code = avcodec_receive_frame(d.codec, d.frame);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
            if (code < 0) return fail("a damaged frame");
            const bool ok = convert(d.frame);
            av_frame_unref(d.frame);
            if (!ok) return fail(out.size() > limit ? "longer than 10 minutes" : "cannot convert it");
        }
    };
    while (av_read_frame(d.format, d.packet) >= 0) {
        const bool ours = d.packet->stream_index == stream;
        // Packets of other streams, such as an MP4's pictures, are dropped and count as sent.
        const int sent = ours ? avcodec_send_packet(d.codec, d.packet) : 0;
        av_packet_unref(d.packet);
        if (sent < 0) return fail("a damaged packet");
        if (auto r = drain(); !r) return r.error();
    }
    // The null packet ends the input, so the decoder gives up the frames it was holding. The
    // resampler's own tail comes after them, from convert(nullptr).
    avcodec_send_packet(d.codec, nullptr);
    if (auto r = drain(); !r) return r.error();
    if (!convert(nullptr)) return fail("cannot convert it");
    return out;
}

void SoundMixer::play(std::uint64_t voice, std::shared_ptr<const StereoSamples> sound, float volume,
                      bool loop) {
    // An empty sound must not become a voice: looping over no frames, mixTo would read samples
    // that do not exist.
    if (!sound || sound->empty()) return;
    // Playing under an id already in use replaces that voice, which starts over unpaused.
    voices_[voice] = Voice{std::move(sound), 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
}

void SoundMixer::pause(std::uint64_t voice, bool paused) {
    // An unknown id is ignored, as when mixTo has already removed a sound that ended.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SoundMixer::setVolume(std::uint64_t voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

// Appends end - position_ frames to out_, silent where no voice sounds: going from 100 to 148 adds
// 48 frames, or 96 floats. A paused voice adds nothing and keeps its place.
void SoundMixer::mixTo(std::int64_t end) {
    if (end <= position_) return;
    const auto frames = static_cast<std::size_t>(end - position_);
    const std::size_t start = out_.size();
    out_.resize(start + frames * 2, 0.0f);
    float* target = out_.data() + start;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const StereoSamples& s = *v.sound;
        const std::size_t length = s.size() / 2;
        bool ended = false;
        for (std::size_t i = 0; i < frames && !v.paused; ++i) {
            // A loop wraps only when another frame is needed, so it can start over in the middle
            // of a call without a gap.
            if (v.at >= length) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.at = 0;
            }
            target[2 * i] += s[2 * v.at] * v.volume;
            target[2 * i + 1] += s[2 * v.at + 1] * v.volume;
            ++v.at;
        }
        // A sound whose last frame falls exactly on `end` is removed now, not at the next call.
        if (!v.loop && v.at >= length) ended = true;
        it = ended ? voices_.erase(it) : std::next(it);
    }
    // Several loud voices at once: held at full scale rather than wrapped.
    for (std::size_t i = 0; i < frames * 2; ++i) target[i] = std::clamp(target[i], -1.0f, 1.0f);
    position_ = end;
}

}  // namespace eng::video
