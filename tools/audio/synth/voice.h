#pragma once

#include <cstdint>
#include <vector>

#include "tools/audio/synth/envelope.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/signal.h"

namespace synth {

struct OscillatorLayer {
    Waveform waveform = Waveform::Saw;
    float gain = 1.0f;
    float detuneCents = 0.0f;
    int octave = 0;
};

// A subtractive voice: oscillator layers (plus optional noise) through one filter whose cutoff
// follows its own envelope, shaped by the amplitude envelope.
struct Patch {
    std::vector<OscillatorLayer> layers{OscillatorLayer{}};
    float noiseGain = 0.0f;
    AdsrSettings amp{};
    FilterMode filterMode = FilterMode::LowPass;
    float cutoffHz = 18000.0f;
    float cutoffEnvelopeHz = 0.0f;  // added to the cutoff at the filter envelope's peak
    AdsrSettings filterEnvelope{0.005f, 0.2f, 0.0f, 0.2f};
    float resonance = 0.7071f;
    float keyTracking = 0.0f;  // 1: the cutoff scales with the note's pitch relative to A4
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.3f;        // seconds before vibrato fades in
    float pitchDropSemitones = 0.0f;  // starts this far above the note and falls to it
    float pitchDropSeconds = 0.02f;
    float velocityToCutoff = 0.0f;  // 1: a soft note closes the filter in proportion
};

struct NoteRequest {
    double hz = 440.0;
    double seconds = 0.25;  // gate length; the release tail comes after it
    float velocity = 1.0f;  // 0..1
    std::uint64_t seed = 0;
};

// The note with its full release tail; the last sample is zero.
Samples renderNote(const Patch& patch, const NoteRequest& note);

}  // namespace synth
