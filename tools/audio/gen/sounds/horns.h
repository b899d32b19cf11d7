#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio/synth/signal.h"

namespace audiogen {

struct HornBlast {
    double start = 0.0;  // seconds
    double seconds = 0.5;
    float level = 1.0f;
};

// A fan's compressed-air horn: a bright, slightly out-of-tune chord that bends up as it starts.
synth::Samples renderAirHorn(const std::vector<HornBlast>& blasts, std::uint64_t seed);

// A brass fanfare line, one note per blast; midi notes pair with blasts by index.
synth::Samples renderFanfare(const std::vector<HornBlast>& blasts, const std::vector<int>& midiNotes,
                             std::uint64_t seed);

// A plastic stadium trumpet: one buzzing low note with a nasal edge.
synth::Samples renderStadiumTrumpet(const std::vector<HornBlast>& blasts, double hz, std::uint64_t seed);

}  // namespace audiogen
