/*
 * Renders one note of a patch into a mono buffer. Oscillator layers and noise are summed,
 * filtered, then scaled by the amplitude envelope and the velocity. Envelopes and audio advance
 * once per sample, while pitch and cutoff are refreshed once per control block. The same patch and
 * request give the same samples, since the randomness comes from the request's seed.
 */
#include "tools/audio/synth/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/random.h"

namespace synth {
namespace {

// Filter coefficients are recomputed this often while the cutoff moves.
constexpr std::size_t kControlBlock = 32;

}  // namespace

Samples renderNote(const Patch& patch, const NoteRequest& note) {
    Adsr amp(patch.amp);
    Adsr filterEnv(patch.filterEnvelope);
    // At least one frame of gate, so the envelopes get a step between gateOn and gateOff even for
    // a zero-length note.
    const std::size_t gateFrames = std::max<std::size_t>(1, framesFor(note.seconds));
    // The extra frame is the one forced to zero at the end, which spares the release from losing
    // its last sample.
    const std::size_t total = gateFrames + amp.releaseFrames() + 1;
    Samples out(total, 0.0f);

    // Only detuned layers draw from this, so detuning one layer changes the start phases of the
    // detuned layers after it.
    Random random(note.seed);
    std::vector<Oscillator> oscillators;
    std::vector<double> ratios;
    for (const OscillatorLayer& layer : patch.layers) {
        // A random start phase per layer keeps stacked detuned layers from starting in phase.
        const double phase = layer.detuneCents != 0.0f ? random.nextFloat() : 0.0;
        oscillators.emplace_back(layer.waveform, phase);
        ratios.push_back(std::pow(2.0, layer.octave + layer.detuneCents / 1200.0));
    }
    WhiteNoise noise(deriveSeed(note.seed, 1));
    Biquad filter(patch.filterMode, patch.cutoffHz, patch.resonance);
    // At full tracking a note at 880 Hz doubles the cutoff; at 0 the power is 1 and pitch has no
    // effect.
    const float keyScale = static_cast<float>(std::pow(note.hz / 440.0, patch.keyTracking));
    // With an amount of 0.5, a velocity of 0.6 scales the cutoff by 1 - 0.5 * 0.4 = 0.8.
    const float velocityScale = 1.0f - patch.velocityToCutoff * (1.0f - note.velocity);
    const double vibratoStep = 2.0 * std::numbers::pi * patch.vibratoHz / kSampleRate;
    const std::size_t vibratoDelay = framesFor(patch.vibratoDelay);
    const std::size_t dropFrames = std::max<std::size_t>(1, framesFor(patch.pitchDropSeconds));

    amp.gateOn();
    filterEnv.gateOn();
    for (std::size_t i = 0; i < total; ++i) {
        if (i == gateFrames) {
            amp.gateOff();
            filterEnv.gateOff();
        }
        // Frame 0 passes through here, so the oscillators, whose increment starts at zero, have a
        // pitch before their first sample.
        if (i % kControlBlock == 0) {
            // Pitch modulation is slow next to the control rate, so it is worked out per block.
            double semitones = 0.0;
            // After eight time constants only about 0.03% of the drop is left, so the exponential
            // is skipped.
            if (patch.pitchDropSemitones != 0.0f && i < dropFrames * 8) {
                semitones += patch.pitchDropSemitones *
                             std::exp(-static_cast<double>(i) / static_cast<double>(dropFrames));
            }
            if (patch.vibratoCents > 0.0f && i > vibratoDelay) {
                // Vibrato grows from nothing to full depth over half a second once the delay has
                // passed.
                const double fadeIn =
                    std::min(1.0, static_cast<double>(i - vibratoDelay) / kSampleRate * 2.0);
                semitones +=
                    patch.vibratoCents / 100.0 * fadeIn * std::sin(vibratoStep * static_cast<double>(i));
            }
            const double hz = note.hz * std::exp2(semitones / 12.0);
            for (std::size_t k = 0; k < oscillators.size(); ++k) oscillators[k].setFrequency(hz * ratios[k]);
        }
        float x = 0.0f;
        for (std::size_t k = 0; k < oscillators.size(); ++k)
            x += oscillators[k].next() * patch.layers[k].gain;
        if (patch.noiseGain > 0.0f) x += noise.next() * patch.noiseGain;

        // Advanced on every sample, though the cutoff reads it once per block, because the
        // envelope's times are counted in samples.
        const float envCutoff = filterEnv.next() * patch.cutoffEnvelopeHz;
        if (i % kControlBlock == 0) {
            filter.setFrequency((patch.cutoffHz + envCutoff) * keyScale * velocityScale);
        }
        out[i] = filter.process(x) * amp.next() * note.velocity;
    }
    out.back() = 0.0f;
    return out;
}

}  // namespace synth
