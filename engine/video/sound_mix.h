// Sound for match videos: clip files decoded to stereo samples at the track's rate, and the
// mixer that lays voices over one another at their moments, offline, as a sound device would
// have played them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"

namespace eng::video {

// Interleaved stereo samples (left, right, ...), -1..1.
using StereoSamples = std::vector<float>;

// A WAV or Ogg file's sound (or an MP4's sound track), resampled to `rate` samples a second
// and made stereo. Other formats, damaged files and sounds over 10 minutes are errors naming
// `name`.
Result<StereoSamples> decodeSound(std::span<const std::byte> file, int rate, const std::string& name);

// Voices are keyed by the caller's ids. Each change applies at the mixer's position: mix up to
// a change's moment with mixTo, then make the change.
class SoundMixer {
public:
    explicit SoundMixer(int rate) : rate_(rate) {}

    int rate() const { return rate_; }
    // Sample frames mixed so far (one frame: a left and a right sample).
    std::int64_t position() const { return position_; }

    // A voice starting now, from the sound's beginning; `sound` is shared and must not change.
    void play(std::uint64_t voice, std::shared_ptr<const StereoSamples> sound, float volume, bool loop);
    void stop(std::uint64_t voice) { voices_.erase(voice); }
    void pause(std::uint64_t voice, bool paused);
    void setVolume(std::uint64_t voice, float volume);

    // Mixes every sounding voice up to frame `end` (nothing when it is not ahead); the samples
    // wait in mixed() until taken.
    void mixTo(std::int64_t end);
    const StereoSamples& mixed() const { return out_; }
    void clearMixed() { out_.clear(); }

private:
    struct Voice {
        std::shared_ptr<const StereoSamples> sound;
        std::size_t at = 0;  // next sample frame of the sound
        float volume = 1;
        bool loop = false;
        bool paused = false;
    };

    int rate_;
    std::int64_t position_ = 0;
    std::unordered_map<std::uint64_t, Voice> voices_;
    StereoSamples out_;
};

}  // namespace eng::video
