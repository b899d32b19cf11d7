/*
 * Makes clips, with samples or without, and cleans up their length.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace eng {

// NaN, infinity or -2 becomes 0, so length() is finite and never negative.
AudioClip::AudioClip(std::string name, double lengthSeconds, std::unique_ptr<const Data> data)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0),
      data_(std::move(data)) {}

ClipRef AudioClip::silent(std::string name, double lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace eng
