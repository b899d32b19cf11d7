/*
 * Synthesises whistle blows and lays them on one timeline. Each blow is rendered alone, with its
 * own oscillators, noise and envelope, and then added at its start time, so overlapping blows sum
 * and the gaps between them stay silent. Seeds are derived from the caller's seed and the blow's
 * index, so reordering the list changes how each blow flutters.
 */
#include "tools/audio/gen/sounds/whistle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/synth/envelope.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/random.h"

namespace audiogen {

using namespace synth;

namespace {

Samples blast(const WhistleBlast& b, double baseHz, std::uint64_t seed) {
    Random random(seed);
    Adsr env({0.018f, 0.05f, 0.85f, 0.06f});
    const std::size_t gate = framesFor(b.seconds);
    // The extra 0.08 s holds the 0.06 s release with a little to spare, so the envelope reaches
    // zero before the buffer ends. A 0.4 s blow gives 0.48 s of samples.
    Samples out(gate + framesFor(0.08), 0.0f);
    Oscillator tone(Waveform::Sine);
    Oscillator overtone(Waveform::Sine);
    WhiteNoise breath(deriveSeed(seed, 1));
    Biquad breathBand(FilterMode::BandPass, static_cast<float>(baseHz), 6.0f);
    OnePole flutterSmooth(FilterMode::LowPass, 60.0f);
    WhiteNoise flutterJitter(deriveSeed(seed, 2));

    const double trillHz = random.range(28.0f, 36.0f);
    double trillPhase = 0.0;
    env.gateOn();
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == gate) env.gateOff();
        const double t = secondsOf(i);
        // The pea's rattle is not a clean sine: jitter its rate a little.
        trillPhase += (trillHz + 6.0 * flutterSmooth.process(flutterJitter.next())) / kSampleRate;
        const double trill = std::sin(2.0 * std::numbers::pi * trillPhase);
        // Pitch settles up from a little flat as the breath builds.
        const double onset = 1.0 - 0.04 * std::exp(-t / 0.03);
        // The trill bends the pitch by 3.5% either way: a base of 3000 Hz swings between 2895 and
        // 3105 Hz once the onset has settled.
        const double hz = baseHz * onset * (1.0 + 0.035 * trill);
        tone.setFrequency(hz);
        overtone.setFrequency(hz * 2.0);
        // Loudness moves in step with pitch, from 0.44 at the trill's lowest point to 1.0 at its
        // highest. The air below is left out of this flutter.
        const float flutter = static_cast<float>(0.72 + 0.28 * trill);
        const float level = env.next();
        const float body = tone.next() + 0.12f * overtone.next();
        const float air = breathBand.process(breath.next()) * 0.35f;
        out[i] = (body * flutter + air) * level * b.level;
    }
    return out;
}

}  // namespace

Samples renderWhistle(const std::vector<WhistleBlast>& blasts, double baseHz, std::uint64_t seed) {
    Samples out;
    for (std::size_t k = 0; k < blasts.size(); ++k) {
        mixInto(out, blast(blasts[k], baseHz, deriveSeed(seed, k)), framesFor(blasts[k].start));
    }
    return out;
}

}  // namespace audiogen
