#pragma once

#include <cstdint>

#include "tools/audio/synth/signal.h"

namespace synth {

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Shaker, Tom, Crash };

// One hit, tail included, ending on zero. Velocity 0..1; the seed varies the noise between
// hits so repeated hats do not sound like one sample copied. tomHz tunes the tom only.
Samples renderDrum(Drum drum, float velocity, std::uint64_t seed, double tomHz = 110.0);

}  // namespace synth
