// What a clip is (its size, rate and length) and the bounds a clip must keep to be played.
#pragma once

#include <cstdint>

#include "engine/render/pixel_types.h"

namespace eng::video {

struct VideoInfo {
    PixelSize size;        // coded pixels of the video stream
    double frameRate = 0;  // frames per second, as the stream declares it
    double duration = 0;   // seconds from the first frame's start to the last frame's end
    std::int64_t frameCount = 0;
};

// A clip outside these bounds is refused when it opens, before anything is decoded; the
// defaults suit promotion clips. Files come from outside, so every number a header declares
// is checked against these before it sizes a buffer or a loop.
struct VideoLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    double maxDuration = 600;               // seconds
    double maxFrameRate = 240;              // frames per second
    std::int64_t maxBitRate = 100'000'000;  // bits per second, declared or measured
    // The demuxer holds an index entry per frame from the start, so the file size bounds that too.
    std::int64_t maxFileBytes = 64ll << 20;
};

}  // namespace eng::video
