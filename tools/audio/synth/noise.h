#pragma once

#include <cstdint>

#include "tools/audio/synth/random.h"

namespace synth {

// Uniform white noise in [-1, 1).
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint64_t seed) : random_(seed) {}
    float next() { return random_.nextSigned(); }

private:
    Random random_;
};

// Pink (-3 dB/octave) noise: the warmer base of crowds and breath. Roughly within [-1, 1].
class PinkNoise {
public:
    explicit PinkNoise(std::uint64_t seed) : white_(seed) {}
    float next();

private:
    WhiteNoise white_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

}  // namespace synth
