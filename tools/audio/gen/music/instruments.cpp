/*
 * Defines the shared sounds as plain settings and wraps them as instruments a sequencer track can
 * play. Each patch function returns a fresh Patch by value, so a track can alter its copy without
 * changing another's. Fields a function doesn't set keep the defaults of Patch. Nothing is
 * rendered here until an instrument is called with a note.
 */
#include "tools/audio/gen/music/instruments.h"

namespace audiogen {

using namespace synth;

// The two saw layers mirror each other at -7 and +7, so a change to one needs the same change to
// the other to stay balanced.
Patch leadPatch() {
    Patch p;
    p.layers = {
        {Waveform::Saw, 0.7f, -7.0f, 0}, {Waveform::Saw, 0.7f, 7.0f, 0}, {Waveform::Square, 0.35f, 0.0f, -1}};
    p.amp = {0.008f, 0.2f, 0.7f, 0.16f};
    p.cutoffHz = 2200.0f;
    p.cutoffEnvelopeHz = 3000.0f;
    p.filterEnvelope = {0.005f, 0.25f, 0.3f, 0.2f};
    p.resonance = 0.9f;
    p.keyTracking = 0.5f;
    p.vibratoHz = 5.2f;
    p.vibratoCents = 14.0f;
    p.vibratoDelay = 0.25f;
    return p;
}

Patch whistlePatch() {
    Patch p;
    p.layers = {{Waveform::Triangle, 1.0f, 0.0f, 0}, {Waveform::Sine, 0.5f, 3.0f, 1}};
    p.noiseGain = 0.03f;
    p.amp = {0.03f, 0.2f, 0.8f, 0.25f};
    p.cutoffHz = 3500.0f;
    p.vibratoHz = 5.5f;
    p.vibratoCents = 18.0f;
    p.vibratoDelay = 0.2f;
    return p;
}

// The envelope's 3800 Hz is over seven times the 500 Hz base cutoff, so the filter envelope shapes
// this sound far more than the cutoff does.
Patch pluckPatch() {
    Patch p;
    p.layers = {{Waveform::Saw, 0.8f, -5.0f, 0}, {Waveform::Square, 0.5f, 5.0f, 0}};
    p.amp = {0.002f, 0.28f, 0.0f, 0.12f};
    p.cutoffHz = 500.0f;
    p.cutoffEnvelopeHz = 3800.0f;
    p.filterEnvelope = {0.001f, 0.16f, 0.0f, 0.1f};
    p.resonance = 1.3f;
    p.keyTracking = 0.4f;
    p.velocityToCutoff = 0.6f;
    return p;
}

Patch bassPatch() {
    Patch p;
    p.layers = {
        {Waveform::Saw, 0.6f, 0.0f, 0}, {Waveform::Square, 0.35f, -4.0f, 0}, {Waveform::Sine, 0.6f, 0.0f, 0}};
    p.amp = {0.004f, 0.18f, 0.75f, 0.06f};
    p.cutoffHz = 280.0f;
    p.cutoffEnvelopeHz = 1100.0f;
    p.filterEnvelope = {0.002f, 0.12f, 0.1f, 0.08f};
    p.resonance = 1.0f;
    p.velocityToCutoff = 0.5f;
    return p;
}

Patch padPatch() {
    Patch p;
    p.layers = {
        {Waveform::Saw, 0.5f, -11.0f, 0}, {Waveform::Saw, 0.5f, 0.0f, 0}, {Waveform::Saw, 0.5f, 11.0f, 0}};
    p.amp = {0.35f, 0.6f, 0.75f, 0.9f};
    p.cutoffHz = 1400.0f;
    p.cutoffEnvelopeHz = 900.0f;
    p.filterEnvelope = {0.8f, 1.2f, 0.4f, 0.8f};
    p.resonance = 0.8f;
    return p;
}

Patch keysPatch() {
    Patch p;
    p.layers = {{Waveform::Sine, 1.0f, 0.0f, 0},
                {Waveform::Triangle, 0.4f, 2.0f, 1},
                {Waveform::Sine, 0.15f, 0.0f, 2}};
    p.amp = {0.003f, 0.6f, 0.25f, 0.25f};
    p.cutoffHz = 2200.0f;
    p.cutoffEnvelopeHz = 2500.0f;
    p.filterEnvelope = {0.002f, 0.3f, 0.0f, 0.2f};
    p.velocityToCutoff = 0.5f;
    return p;
}

// Leaves the filter envelope and its depth at their defaults, unlike the other patches apart from
// the whistle.
Patch bellPatch() {
    Patch p;
    p.layers = {{Waveform::Sine, 1.0f, 0.0f, 0},
                {Waveform::Sine, 0.3f, 0.0f, 2},
                {Waveform::Triangle, 0.12f, 4.0f, 1}};
    p.amp = {0.002f, 0.9f, 0.1f, 0.8f};
    p.cutoffHz = 6000.0f;
    return p;
}

// The patch is captured by value, so the instrument stays valid after the caller's Patch is gone.
Instrument patchInstrument(Patch patch) {
    return [patch](const NoteRequest& note) { return renderNote(patch, note); };
}

// Only velocity, seed and pitch are passed on to the drum; nothing else in the request affects the
// hit.
Instrument drumInstrument(Drum drum) {
    return [drum](const NoteRequest& note) { return renderDrum(drum, note.velocity, note.seed, note.hz); };
}

}  // namespace audiogen
