/*
 * Renders three kinds of horn from lists of timed blasts. The air horn is built sample by sample
 * from oscillators and filters, while the fanfare and the stadium trumpet describe a patch and
 * leave the note rendering to the synth. In all three, a blast is rendered from its own zero and
 * then mixed in at its start time, so overlapping blasts add up and an empty list gives an empty
 * clip.
 */
#include "tools/audio/gen/sounds/horns.h"

#include <cmath>

#include "tools/audio/synth/envelope.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/pitch.h"
#include "tools/audio/synth/random.h"
#include "tools/audio/synth/voice.h"

namespace audiogen {

using namespace synth;

namespace {

Samples airHornBlast(const HornBlast& b, std::uint64_t seed) {
    Random random(seed);
    // Three reeds a little apart in pitch: the sour chord that makes air horns carry.
    const double reeds[] = {392.0, 466.0, 587.0};
    std::vector<Oscillator> oscillators;
    // Random starting phases keep the three saws from lining their edges up at the start of each
    // blast.
    for (int k = 0; k < 3; ++k) oscillators.emplace_back(Waveform::Saw, random.nextFloat());
    Adsr env({0.03f, 0.08f, 0.9f, 0.09f});
    Biquad tone(FilterMode::LowPass, 3500.0f, 0.9f);
    Biquad body(FilterMode::BandPass, 1400.0f, 1.5f);
    const std::size_t gate = framesFor(b.seconds);
    // The extra 0.12 s leaves room for the 0.09 s release after the gate closes; without it the
    // blast would be cut off.
    Samples out(gate + framesFor(0.12), 0.0f);
    env.gateOn();
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == gate) env.gateOff();
        // Starts 6% flat, about a semitone, and closes most of the gap within 0.1 s: the 392 Hz
        // reed begins near 368 Hz and is at about 383 Hz after 40 ms.
        const double bend = 1.0 - 0.06 * std::exp(-secondsOf(i) / 0.04);
        float x = 0.0f;
        for (int k = 0; k < 3; ++k) {
            oscillators[k].setFrequency(reeds[k] * bend);
            x += oscillators[k].next();
        }
        const float y = tone.process(x) * 0.6f + body.process(x) * 0.8f;
        // Dividing by three offsets the sum of three reeds.
        out[i] = y * env.next() * b.level / 3.0f;
    }
    return out;
}

Patch brassPatch() {
    Patch p;
    p.layers = {
        {Waveform::Saw, 1.0f, -6.0f, 0}, {Waveform::Saw, 0.8f, 7.0f, 0}, {Waveform::Square, 0.25f, 0.0f, -1}};
    p.amp = {0.04f, 0.12f, 0.8f, 0.18f};
    p.cutoffHz = 900.0f;
    p.cutoffEnvelopeHz = 3200.0f;
    p.filterEnvelope = {0.06f, 0.35f, 0.45f, 0.2f};
    p.resonance = 1.1f;
    p.vibratoHz = 5.5f;
    p.vibratoCents = 12.0f;
    // Longer than the fanfare's 0.12 s notes, so mainly the held note has time to waver.
    p.vibratoDelay = 0.2f;
    return p;
}

}  // namespace

Samples renderAirHorn(const std::vector<HornBlast>& blasts, std::uint64_t seed) {
    Samples out;
    for (std::size_t k = 0; k < blasts.size(); ++k) {
        mixInto(out, airHornBlast(blasts[k], deriveSeed(seed, k)), framesFor(blasts[k].start));
    }
    return out;
}

Samples renderFanfare(const std::vector<HornBlast>& blasts, const std::vector<int>& midiNotes,
                      std::uint64_t seed) {
    const Patch patch = brassPatch();
    Samples out;
    // Stops at the shorter list, so a blast without a pitch, or a pitch without a blast, is left
    // out.
    for (std::size_t k = 0; k < blasts.size() && k < midiNotes.size(); ++k) {
        NoteRequest note{midiToHz(midiNotes[k]), blasts[k].seconds, blasts[k].level, deriveSeed(seed, k)};
        // A fifth below doubles each note, the way a section would voice it.
        NoteRequest low = note;
        // Five semitones down turns 67 into 62. The copy keeps the length and seed of the upper
        // note; only pitch and velocity change.
        low.hz = midiToHz(midiNotes[k] - 5);
        low.velocity *= 0.6f;
        mixInto(out, renderNote(patch, note), framesFor(blasts[k].start), 0.6f);
        mixInto(out, renderNote(patch, low), framesFor(blasts[k].start), 0.6f);
    }
    return out;
}

// Every blast sounds at the same hz, so a second pitch takes a second call, as the fourth goal
// cheer does. The vibrato delay is a quarter of the brass patch's, so even short blasts buzz.
Samples renderStadiumTrumpet(const std::vector<HornBlast>& blasts, double hz, std::uint64_t seed) {
    Patch p;
    p.layers = {{Waveform::Square, 1.0f, 0.0f, 0}, {Waveform::Saw, 0.7f, 9.0f, 0}};
    p.amp = {0.05f, 0.1f, 0.85f, 0.12f};
    p.cutoffHz = 2400.0f;
    p.resonance = 2.5f;
    p.vibratoHz = 7.0f;
    p.vibratoCents = 18.0f;
    p.vibratoDelay = 0.05f;
    Samples out;
    for (std::size_t k = 0; k < blasts.size(); ++k) {
        NoteRequest note{hz, blasts[k].seconds, blasts[k].level, deriveSeed(seed, k)};
        mixInto(out, renderNote(p, note), framesFor(blasts[k].start), 0.5f);
    }
    return out;
}

}  // namespace audiogen
