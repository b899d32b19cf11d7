/*
 * Makes the tests' clips by driving FFmpeg directly: each colour is painted as an RGBA picture,
 * converted to YUV, encoded and muxed into an MP4. Writer holds the FFmpeg objects while
 * writeClip() fills them in step by step, and drain() moves finished packets from the encoder to
 * the file after every frame and once more after the flush. Failures throw, and Writer's
 * destructor then releases whatever had been made so far.
 */
#include "test_clips.h"

#include <stdlib.h>

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace video_test {

namespace {

const AVCodec* findEncoder() {
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return x264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// FFmpeg reports errors as negative codes; zero and positive results pass.
void check(int code, const char* what) {
    if (code < 0) throw std::runtime_error(std::string("test clip: ") + what + " failed");
}

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;

    // Runs after success and after a throw at any step, so members may still be null, which these
    // free functions accept. The file is closed before the format context that holds its pointer
    // is freed.
    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    void drain() {
        // Any nonzero result ends the loop, be it that the encoder wants more input or that it is
        // fully flushed.
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Without it the writer ends the clip at the last frame's start, hiding that frame.
            if (packet->duration <= 0) packet->duration = 1;
            // Comes after the duration is set, because times and duration are converted together.
            // The encoder counts in frames of 1/fps, while the muxer may have picked a finer unit
            // for the stream when the header was written.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    }
};

}  // namespace

std::string encoderName() {
    return findEncoder()->name;
}

void writeClip(const std::filesystem::path& path, const ClipRecipe& recipe) {
    av_log_set_level(AV_LOG_WARNING);  // the encoder's statistics are not the test's business
    Writer w;
    check(avformat_alloc_output_context2(&w.format, nullptr, "mp4", path.c_str()), "output");
    const AVCodec* encoder = findEncoder();
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    if (!w.stream || !w.codec || !w.frame || !w.packet) throw std::runtime_error("test clip: out of memory");
    w.codec->width = recipe.width;
    w.codec->height = recipe.height;
    // One time unit is one frame, so the pts below is a plain frame counter.
    w.codec->time_base = {1, recipe.fps};
    w.codec->framerate = {recipe.fps, 1};
    w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    w.codec->gop_size = 12;  // key frames inside the clip, so seeking has some to land on
    w.codec->max_b_frames = recipe.bFrames ? 2 : 0;
    w.codec->thread_count = 1;
    // Must be set before the encoder opens: MP4 keeps the codec's setup data in the file's header
    // and not in the packets.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (std::string(encoder->name) == "libx264") av_opt_set(w.codec->priv_data, "preset", "veryfast", 0);
    check(avcodec_open2(w.codec, encoder, nullptr), "opening the encoder");
    // Copied only after opening, when the encoder has produced its setup data.
    check(avcodec_parameters_from_context(w.stream->codecpar, w.codec), "stream parameters");
    w.stream->time_base = w.codec->time_base;
    check(avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
    AVDictionary* options = nullptr;
    if (recipe.faststart) av_dict_set(&options, "movflags", "+faststart", 0);
    const int header = avformat_write_header(w.format, &options);
    // Freed before the result is checked, since check() may throw past it.
    av_dict_free(&options);
    check(header, "writing the header");

    w.frame->format = AV_PIX_FMT_YUV420P;
    w.frame->width = recipe.width;
    w.frame->height = recipe.height;
    check(av_frame_get_buffer(w.frame, 0), "frame buffer");
    w.scaler = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGBA, recipe.width, recipe.height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!w.scaler) throw std::runtime_error("test clip: no scaler");
    std::int64_t pts = 0;
    for (const eng::Rgba colour : recipe.colours) {
        const eng::Image picture(recipe.width, recipe.height, colour);
        const auto* rgba = reinterpret_cast<const std::uint8_t*>(picture.pixels().data());
        const int stride = recipe.width * 4;
        for (int i = 0; i < recipe.framesPerColour; ++i) {
            // The encoder may still hold the buffer of an earlier frame; this gives the frame a
            // buffer of its own before it is painted over.
            check(av_frame_make_writable(w.frame), "writable frame");
            sws_scale(w.scaler, &rgba, &stride, 0, recipe.height, w.frame->data, w.frame->linesize);
            // Runs on across colours: three colours of five frames get 0 to 14.
            w.frame->pts = pts++;
            check(avcodec_send_frame(w.codec, w.frame), "encoding");
            w.drain();
        }
    }
    // A null frame tells the encoder that no more will come, so it hands out the frames it held
    // back, as it does with B-frames.
    check(avcodec_send_frame(w.codec, nullptr), "flushing");
    w.drain();
    check(av_write_trailer(w.format), "writing the trailer");
}

TempFolder::TempFolder() {
    // mkdtemp replaces the X's inside this string, so it must be writable and holds the real path
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "decider_video_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // A failed removal is dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace video_test
