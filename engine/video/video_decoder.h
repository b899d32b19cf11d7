// Reads the video stream of an MP4 file frame by frame, in presentation order, on whatever
// thread calls it (one thread at a time). Audio is ignored. Nothing here touches the world or
// the renderer, so decoders run on workers; ClipPlayer is the main thread's side.
//
// The file is outside input: open() checks the declared size, rate, length and bit rate against
// the caller's limits, then reads every packet once (no decoding) so that a truncated file is
// refused before its first frame; later failures (corrupt pictures) come out of decodeNext().
// FFmpeg says at most one line per file in the log.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/render/pixel_types.h"
#include "engine/video/video_info.h"

namespace eng::video {

// Seconds from the clip's first frame.
struct FrameTiming {
    double time = 0;
    double duration = 0;
    double end() const { return time + duration; }
};

class VideoDecoder {
public:
    // `cancel`, when given, ends the open (and any later read) with an error as soon as it is
    // set from another thread: the scan of a large file need not run to its end.
    static Result<std::unique_ptr<VideoDecoder>> open(const std::filesystem::path& path,
                                                      const VideoLimits& limits = {},
                                                      const std::atomic<bool>* cancel = nullptr);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    const VideoInfo& info() const;

    // The next frame, or nullopt after the last one; an error when the file turns out corrupt.
    Result<std::optional<FrameTiming>> decodeNext();
    // The next decodeNext() gives the frame shown at `seconds` (clamped to the clip), then the
    // ones after it. seek(0) starts the clip again.
    Result<void> seek(double seconds);
    // The frame decodeNext() returned last, as RGBA pixels of `size` (scaled to fill it).
    Result<Image> image(PixelSize size) const;
    Result<Image> image() const { return image(info().size); }

    struct Impl;

private:
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::video
