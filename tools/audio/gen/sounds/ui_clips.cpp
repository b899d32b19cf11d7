#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/gen/sounds/clips.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/pitch.h"

namespace audiogen {

using namespace synth;

namespace {

double decayAt(std::size_t i, double seconds) {
    return std::exp(-secondsOf(i) / seconds);
}

// A soft struck bar: a few harmonic partials, the higher ones dying first, and a tiny mallet tick.
Samples bell(double hz, double seconds, double ring) {
    struct Partial {
        double ratio;
        float level;
        double decay;
    };
    const Partial partials[] = {
        {1.0, 1.0f, ring}, {2.0, 0.35f, ring * 0.45}, {3.0, 0.12f, ring * 0.25}, {4.0, 0.18f, ring * 0.12}};
    Samples out(framesFor(seconds), 0.0f);
    for (const Partial& p : partials) {
        Oscillator osc(Waveform::Sine);
        osc.setFrequency(hz * p.ratio);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += osc.next() * p.level * static_cast<float>(decayAt(i, p.decay));
        }
    }
    for (std::size_t i = 0; i < out.size() && i < framesFor(0.004); ++i) {
        out[i] *= static_cast<float>(secondsOf(i) / 0.004);  // mallet contact, not a click
    }
    return out;
}

// Square-ish tone with a quick filtered decay: the coin and buzz voices.
Samples chipTone(double hz, double seconds, double decay, float cutoffHz, Waveform waveform) {
    Samples out(framesFor(seconds), 0.0f);
    Oscillator osc(waveform);
    osc.setFrequency(hz);
    Biquad filter(FilterMode::LowPass, cutoffHz, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = filter.process(osc.next()) * static_cast<float>(decayAt(i, decay));
    }
    fadeEdges(out, 0.002, 0.01);
    return out;
}

}  // namespace

Samples makeButtonClick() {
    // A short, rounded "tock": a falling sine blip with a soft filtered tick on top.
    Samples out(framesFor(0.09), 0.0f);
    Oscillator body(Waveform::Sine);
    WhiteNoise noise(0xB0771);
    Biquad tickBand(FilterMode::BandPass, 4200.0f, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        body.setFrequency(900.0 + 700.0 * decayAt(i, 0.008));
        const float tone = body.next() * static_cast<float>(decayAt(i, 0.018));
        const float tick = tickBand.process(noise.next()) * static_cast<float>(decayAt(i, 0.0025));
        out[i] = tone + 0.5f * tick;
    }
    fadeEdges(out, 0.0008, 0.01);
    return out;
}

Samples makeUnboxReward() {
    // A rising sparkle: a quick major arpeggio of bells over a shimmer that opens up.
    Samples out;
    const int notes[] = {72, 76, 79, 84, 88};
    for (int k = 0; k < 5; ++k) {
        mixInto(out, bell(midiToHz(notes[k]), 0.9, 0.35), framesFor(0.065 * k), 0.5f + 0.1f * k);
    }
    Samples shimmer(framesFor(0.9), 0.0f);
    WhiteNoise noise(0x5EA4C1E);
    Biquad band(FilterMode::BandPass, 7000.0f, 2.0f);
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = secondsOf(i);
        band.setFrequency(static_cast<float>(4000.0 + 6000.0 * t));
        const double env = std::sin(std::numbers::pi * std::min(1.0, t / 0.9));
        shimmer[i] = band.process(noise.next()) * static_cast<float>(env * env);
    }
    mixInto(out, shimmer, 0, 0.5f);
    return out;
}

Samples makeGetReward() {
    // The coin: two bright notes a fourth apart, the second ringing on.
    Samples out = chipTone(midiToHz(83), 0.09, 0.05, 5000.0f, Waveform::Square);
    mixInto(out, chipTone(midiToHz(88), 0.5, 0.16, 5000.0f, Waveform::Square), framesFor(0.075));
    for (float& s : out) s *= 0.5f;
    mixInto(out, bell(midiToHz(100), 0.5, 0.12), framesFor(0.075), 0.25f);
    return out;
}

Samples makeNoticeChime() {
    // A friendly rising fifth, "ding-dong" upside down, with a soft octave shimmer.
    Samples out = bell(midiToHz(79), 1.3, 0.45);
    mixInto(out, bell(midiToHz(86), 1.2, 0.55), framesFor(0.13));
    mixInto(out, bell(midiToHz(91), 1.0, 0.3), framesFor(0.13), 0.15f);
    return out;
}

Samples makeErrorBuzz() {
    // Two low, slightly sour buzzes: clearly "no", but not harsh.
    Samples out;
    for (int k = 0; k < 2; ++k) {
        Samples buzz(framesFor(0.13), 0.0f);
        Oscillator a(Waveform::Square);
        Oscillator b(Waveform::Saw);
        a.setFrequency(146.8);
        b.setFrequency(155.6);  // a semitone's beat against the first
        Biquad filter(FilterMode::LowPass, 1400.0f, 0.9f);
        for (std::size_t i = 0; i < buzz.size(); ++i)
            buzz[i] = filter.process(0.6f * a.next() + 0.5f * b.next());
        fadeEdges(buzz, 0.006, 0.03);
        mixInto(out, buzz, framesFor(0.17 * k));
    }
    return out;
}

}  // namespace audiogen
