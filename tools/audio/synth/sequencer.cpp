/*
 * Renders tracks of notes into a loop of fixed length: each note is sent to its track's
 * instrument, and the samples that come back are mixed at the note's beat into the dry, reverb and
 * echo buses. A note's seed comes from the sequencer's seed, the track's index and the note's
 * index, so moving a track or note can change how it sounds.
 */
#include "tools/audio/synth/sequencer.h"

#include <cmath>

#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/pitch.h"
#include "tools/audio/synth/random.h"

namespace synth {

// Tempo must be positive. For example, 8 beats at 120 bpm last 4 seconds, or 176400 frames.
Sequencer::Sequencer(double bpm, int beatsPerLoop, std::uint64_t seed)
    : bpm_(bpm),
      beatsPerLoop_(beatsPerLoop),
      seed_(seed),
      loopFrames_(framesFor(beatsPerLoop * 60.0 / bpm)) {}

// The reference points into the vector, so a later addTrack may invalidate it.
Track& Sequencer::addTrack(Track track) {
    tracks_.push_back(std::move(track));
    return tracks_.back();
}

LoopBuses Sequencer::render() const {
    const Samples silence(loopFrames_, 0.0f);
    LoopBuses buses{{silence, silence}, {silence, silence}, {silence, silence}};
    // Taken from the rounded loop length and not from the tempo, so that the beat after the last
    // one falls exactly on the loop's end.
    const double framesPerBeat = static_cast<double>(loopFrames_) / beatsPerLoop_;
    for (std::size_t t = 0; t < tracks_.size(); ++t) {
        const Track& track = tracks_[t];
        const PanGains pan = panGains(track.pan);
        const std::uint64_t trackSeed = deriveSeed(seed_, t);
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const Note& note = track.notes[n];
            NoteRequest request;
            request.hz = midiToHz(note.midi);
            request.seconds = note.beats * secondsPerBeat();
            request.velocity = note.velocity;
            request.seed = deriveSeed(trackSeed, n);
            const Samples voice = track.instrument(request);
            // Beats past the loop's end land in the next pass, i.e. at the start.
            const auto offset = static_cast<std::size_t>(std::llround(note.beat * framesPerBeat));
            const float left = track.gain * pan.left;
            const float right = track.gain * pan.right;
            mixWrapped(buses.dry.left, voice, offset, left);
            mixWrapped(buses.dry.right, voice, offset, right);
            // Sends reuse the gains computed above, so a track's volume and pan carry over to its
            // effects.
            if (track.reverbSend > 0.0f) {
                mixWrapped(buses.reverb.left, voice, offset, left * track.reverbSend);
                mixWrapped(buses.reverb.right, voice, offset, right * track.reverbSend);
            }
            if (track.echoSend > 0.0f) {
                mixWrapped(buses.echo.left, voice, offset, left * track.echoSend);
                mixWrapped(buses.echo.right, voice, offset, right * track.echoSend);
            }
        }
    }
    return buses;
}

}  // namespace synth
