#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio/synth/signal.h"

namespace audiogen {

// A referee's pea whistle: a high tone warbled by the pea (a fast, slightly irregular
// frequency and level flutter) over a breathy band of noise.
struct WhistleBlast {
    double start = 0.0;    // seconds into the clip
    double seconds = 0.4;  // blowing time
    float level = 1.0f;
};

synth::Samples renderWhistle(const std::vector<WhistleBlast>& blasts, double baseHz, std::uint64_t seed);

}  // namespace audiogen
