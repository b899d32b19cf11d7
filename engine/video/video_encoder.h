// Writes RGBA frames as an H.264 video in an MP4 file (libx264 through FFmpeg), with an
// optional stereo AAC sound track, on whichever single thread calls it. The file is written
// beside its target and renamed over it by finish(), so an encoder that fails or is dropped
// leaves nothing at the target.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/render/pixel_types.h"

namespace eng::video {

struct EncoderSettings {
    PixelSize size;  // both sides even (4:2:0 chroma), at most 4096
    int frameRate = 30;
    int quality = 20;  // libx264's constant rate factor: 0 lossless, 51 worst
    // libx264's speed preset ("ultrafast" ... "veryslow"): faster costs bytes, not quality.
    std::string preset = "medium";
    // Samples per second of the stereo sound track; 0: no sound track.
    int audioRate = 0;
    int audioBitRate = 160'000;
};

class VideoEncoder {
public:
    static Result<std::unique_ptr<VideoEncoder>> create(const std::filesystem::path& path,
                                                        const EncoderSettings& settings);
    // Without finish(): the partial file is removed.
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next frame, 1 / frameRate s after the last; its size must be the settings' size.
    Result<void> addFrame(const Image& frame);
    // More of the sound track: interleaved stereo samples (left, right, ...), -1..1, at the
    // settings' audioRate, following the last ones. An error without a sound track. The track
    // may end before or after the pictures.
    Result<void> addAudio(std::span<const float> stereo);
    // Flushes the encoder and puts the file in place. Nothing can be added after.
    Result<void> finish();

    struct Impl;

private:
    explicit VideoEncoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::video
