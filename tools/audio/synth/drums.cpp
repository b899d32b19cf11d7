/*
 * Synthesises single drum hits from two building blocks: a decaying sine with a falling pitch, and
 * decaying filtered noise. The voice functions layer these at fixed gains, and the crash reuses
 * the hat as its base. renderDrum picks the voice, then applies velocity and edge fades to the
 * finished mix, so the voices themselves need to handle neither.
 */
#include "tools/audio/synth/drums.h"

#include <cmath>
#include <numbers>

#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/oscillator.h"

namespace synth {
namespace {

// The time given is a time constant, not a length: the level is about 0.37 after that many seconds
// and 0.14 after twice as many.
double decayAt(std::size_t i, double seconds) {
    return std::exp(-secondsOf(i) / seconds);
}

// A sine whose pitch falls from startHz towards endHz: the body of kicks and toms.
Samples sweptSine(double seconds, double startHz, double endHz, double sweepSeconds, double decaySeconds) {
    Samples out(framesFor(seconds));
    Oscillator osc(Waveform::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The pitch closes in on endHz without a corner. For the kick it starts at 170 Hz and is
        // near 95 Hz after 30 ms, on its way to 52 Hz.
        osc.setFrequency(endHz + (startHz - endHz) * decayAt(i, sweepSeconds));
        out[i] = osc.next() * static_cast<float>(decayAt(i, decaySeconds));
    }
    return out;
}

Samples filteredNoise(double seconds, FilterMode mode, float hz, float q, double decaySeconds,
                      std::uint64_t seed) {
    Samples out(framesFor(seconds));
    WhiteNoise noise(seed);
    Biquad filter(mode, hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = filter.process(noise.next()) * static_cast<float>(decayAt(i, decaySeconds));
    }
    return out;
}

// The seed affects only the click; the body is the same in each kick.
Samples kick(std::uint64_t seed) {
    Samples out = sweptSine(0.4, 170.0, 52.0, 0.03, 0.11);
    // A short filtered click gives the beater's attack without a hard edge.
    Samples click = filteredNoise(0.012, FilterMode::BandPass, 3200.0f, 0.8f, 0.003, seed);
    mixInto(out, click, 0, 0.25f);
    return out;
}

Samples snare(std::uint64_t seed) {
    Samples out = sweptSine(0.3, 260.0, 185.0, 0.02, 0.06);
    // Scaled before the noise layers are added, so only the drum's tone gets quieter.
    for (float& s : out) s *= 0.6f;
    Samples rattle = filteredNoise(0.3, FilterMode::BandPass, 2400.0f, 0.6f, 0.07, seed);
    // A separate seed keeps this layer from being the rattle's own noise filtered a second time.
    Samples air = filteredNoise(0.3, FilterMode::HighPass, 6000.0f, 0.7f, 0.05, deriveSeed(seed, 1));
    mixInto(out, rattle, 0, 0.9f);
    mixInto(out, air, 0, 0.35f);
    return out;
}

Samples clap(std::uint64_t seed) {
    // Several hands a few milliseconds apart, then the room's short tail.
    Samples out;
    // The first three bursts last 12 ms each. The fourth starts at 27 ms and rings for 250 ms, so
    // the whole clap is about 0.277 s long. The k == 3 tests below pick out that last burst.
    const double offsets[] = {0.0, 0.009, 0.019, 0.027};
    for (int k = 0; k < 4; ++k) {
        Samples burst = filteredNoise(k == 3 ? 0.25 : 0.012, FilterMode::BandPass, 1300.0f, 1.2f,
                                      k == 3 ? 0.06 : 0.004, deriveSeed(seed, k));
        mixInto(out, burst, framesFor(offsets[k]), k == 3 ? 0.9f : 0.7f);
    }
    return out;
}

Samples hat(double seconds, double decaySeconds, std::uint64_t seed) {
    // Noise plus a cluster of inharmonic squares, high-passed: a metallic rather than hissy hat.
    Samples out = filteredNoise(seconds, FilterMode::HighPass, 7500.0f, 0.7f, decaySeconds, seed);
    const double ratios[] = {2.0, 3.0, 4.16, 5.43, 6.79, 8.21};
    std::vector<Oscillator> metal;
    for (double r : ratios) {
        metal.emplace_back(Waveform::Square);
        // The base is 400 Hz, giving fundamentals from 800 to 3284 Hz. These lie below the 7 kHz
        // high-pass, so what is heard is mainly the squares' upper harmonics.
        metal.back().setFrequency(40.0 * r * 10.0);
    }
    Biquad highPass(FilterMode::HighPass, 7000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float m = 0.0f;
        for (Oscillator& osc : metal) m += osc.next();
        // The divisor is the number of ratios, which keeps the sum within one oscillator's range;
        // change both together.
        out[i] += highPass.process(m / 6.0f) * 0.5f * static_cast<float>(decayAt(i, decaySeconds));
    }
    return out;
}

Samples shaker(std::uint64_t seed) {
    // A time constant of 1 s over 0.09 s hardly decays, so the half sine below gives the hit its
    // shape: silent at the start, loudest at 45 ms, silent again at the end.
    Samples out = filteredNoise(0.09, FilterMode::BandPass, 5500.0f, 1.0f, 1.0, seed);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsOf(i);
        out[i] *= static_cast<float>(std::sin(std::numbers::pi * t / 0.09));
    }
    return out;
}

Samples crash(std::uint64_t seed) {
    Samples out = hat(2.0, 0.55, seed);
    // The wash decays more slowly than the hat, 0.7 s against 0.55 s, so it carries the later part
    // of the tail.
    Samples wash = filteredNoise(2.0, FilterMode::BandPass, 4500.0f, 0.5f, 0.7, deriveSeed(seed, 7));
    mixInto(out, wash, 0, 0.6f);
    return out;
}

}  // namespace

Samples renderDrum(Drum drum, float velocity, std::uint64_t seed, double tomHz) {
    Samples out;
    switch (drum) {
        case Drum::Kick:
            out = kick(seed);
            break;
        case Drum::Snare:
            out = snare(seed);
            break;
        case Drum::Clap:
            out = clap(seed);
            break;
        case Drum::ClosedHat:
            out = hat(0.1, 0.028, seed);
            break;
        case Drum::OpenHat:
            out = hat(0.45, 0.12, seed);
            break;
        case Drum::Shaker:
            out = shaker(seed);
            break;
        case Drum::Tom:
            // The tom starts at 1.6 times its tuning: 176 Hz falling to 110 Hz for the default.
            out = sweptSine(0.5, tomHz * 1.6, tomHz, 0.03, 0.14);
            break;
        case Drum::Crash:
            out = crash(seed);
            break;
    }
    // Velocity is a plain linear gain and is not clamped here.
    for (float& s : out) s *= velocity;
    // Half a millisecond of fade-in: even a hit that lands on a loop's first sample starts from zero.
    fadeEdges(out, 0.0005, 0.004);
    return out;
}

}  // namespace synth
