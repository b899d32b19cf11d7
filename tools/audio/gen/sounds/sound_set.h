#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/audio/synth/signal.h"

namespace audiogen {

// One effect clip the game plays by its sound id.
struct SoundClip {
    std::string soundName;  // the id's enum name, e.g. "Sound_Button"
    int soundValue;         // the id's enum value
    std::string fileStem;   // Sounds/<fileStem>.wav
    float peakDb;           // loudness balance between clips; never above -1 dBFS
    std::function<synth::Samples()> make;
};

// Every sound id, in enum order.
const std::vector<SoundClip>& soundClips();

// The clip made, trimmed of its silent tail, normalised to its peak and faded at both edges.
synth::Samples renderSoundClip(const SoundClip& clip);

}  // namespace audiogen
