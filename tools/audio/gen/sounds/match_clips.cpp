#include <cmath>

#include "tools/audio/gen/sounds/clips.h"
#include "tools/audio/gen/sounds/whistle.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/oscillator.h"

namespace audiogen {

using namespace synth;

namespace {

double decayAt(std::size_t i, double seconds) {
    return std::exp(-secondsOf(i) / seconds);
}

// A struck hollow object: a few damped modes and a filtered contact noise.
struct Mode {
    double hz;
    float level;
    double decay;
};

Samples knock(const Mode* modes, int count, double seconds, double dropRatio, float contactHz,
              float contactLevel, std::uint64_t seed) {
    Samples out(framesFor(seconds), 0.0f);
    for (int m = 0; m < count; ++m) {
        Oscillator osc(Waveform::Sine);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The pitch drops a touch as the impact's pressure wave relaxes.
            osc.setFrequency(modes[m].hz * (1.0 + dropRatio * decayAt(i, 0.012)));
            out[i] += osc.next() * modes[m].level * static_cast<float>(decayAt(i, modes[m].decay));
        }
    }
    WhiteNoise noise(seed);
    Biquad band(FilterMode::BandPass, contactHz, 1.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] += band.process(noise.next()) * contactLevel * static_cast<float>(decayAt(i, 0.004));
    }
    fadeEdges(out, 0.0006, 0.02);
    return out;
}

}  // namespace

Samples makeCountdownBeep() {
    // A clean A5 with a little octave brightness; short enough for a one-per-second count.
    Samples out(framesFor(0.22), 0.0f);
    Oscillator tone(Waveform::Sine);
    Oscillator edge(Waveform::Triangle);
    tone.setFrequency(880.0);
    edge.setFrequency(1760.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        const double env = t < 0.12 ? 1.0 : std::exp(-(t - 0.12) / 0.025);
        out[i] = (tone.next() + 0.18f * edge.next()) * static_cast<float>(env);
    }
    fadeEdges(out, 0.004, 0.02);
    return out;
}

Samples makeGoWhistle() {
    // One sharp, confident blast: play on.
    return renderWhistle({{0.0, 0.55, 1.0f}}, 2900.0, 0x60);
}

Samples makeTimeOutWhistle() {
    // The closing call: short, short, long.
    return renderWhistle({{0.0, 0.22, 0.9f}, {0.36, 0.22, 0.9f}, {0.72, 1.1, 1.0f}}, 2750.0, 0x71E);
}

Samples makeBallHit() {
    // A ball against a wall: a round low thump with a soft slap.
    const Mode modes[] = {{150.0, 1.0f, 0.045}, {310.0, 0.35f, 0.025}, {620.0, 0.12f, 0.012}};
    return knock(modes, 3, 0.2, 0.5, 1800.0f, 0.5f, 0xBA11);
}

Samples makeBallHitBall() {
    // Two balls meeting: brighter and shorter than the wall, a hollow double "tok".
    const Mode modes[] = {{520.0, 1.0f, 0.03}, {830.0, 0.6f, 0.02}, {1370.0, 0.25f, 0.01}};
    return knock(modes, 3, 0.14, 0.25, 3200.0f, 0.45f, 0xBA22);
}

}  // namespace audiogen
