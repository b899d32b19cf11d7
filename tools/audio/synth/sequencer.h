#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/audio/synth/signal.h"
#include "tools/audio/synth/voice.h"

namespace synth {

// One note or drum hit, placed in beats from the loop's start.
struct Note {
    double beat = 0.0;
    double beats = 1.0;  // gate length
    int midi = 60;       // ignored by drums
    float velocity = 1.0f;
};

// Turns a note request into samples: a patch, a drum, anything. Must be deterministic.
using Instrument = std::function<Samples(const NoteRequest&)>;

struct Track {
    std::string name;
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
    float pan = 0.0f;  // -1 left .. +1 right
    float reverbSend = 0.0f;
    float echoSend = 0.0f;
};

// The rendered loop, split into the dry mix and the two effect sends the song's master applies.
struct LoopBuses {
    Stereo dry;
    Stereo reverb;
    Stereo echo;
};

// Places every note of every track into a loop of fixed length. Tails running past the end
// wrap to the start, so the loop joins itself without a cut.
class Sequencer {
public:
    Sequencer(double bpm, int beatsPerLoop, std::uint64_t seed);

    Track& addTrack(Track track);
    double secondsPerBeat() const { return 60.0 / bpm_; }
    std::size_t loopFrames() const { return loopFrames_; }
    LoopBuses render() const;

private:
    double bpm_;
    int beatsPerLoop_;
    std::uint64_t seed_;
    std::size_t loopFrames_;
    std::vector<Track> tracks_;
};

}  // namespace synth
