#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/audio/synth/signal.h"

namespace audiogen {

// One looping match track: its caption in the music list, its file and its playback volume.
struct MusicTrack {
    std::string name;
    std::string fileStem;  // Sounds/Music/<fileStem>.wav
    double volume;         // 0..1
    std::function<synth::Stereo()> render;
};

// The tracks in the order the music list offers them.
const std::vector<MusicTrack>& musicTracks();

// Each composition renders one whole loop.
synth::Stereo renderKickOff();
synth::Stereo renderStadiumLights();
synth::Stereo renderExtraTime();

}  // namespace audiogen
