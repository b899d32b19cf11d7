#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// Everything we render runs at one rate, the one the game's mixer opens at.
inline constexpr int kSampleRate = 44100;

// Samples are floats in [-1, 1] until the WAV writer quantises them.
using Samples = std::vector<float>;

struct Stereo {
    Samples left;
    Samples right;
};

inline std::size_t framesFor(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double secondsOf(std::size_t frames) {
    return static_cast<double>(frames) / kSampleRate;
}

}  // namespace synth
