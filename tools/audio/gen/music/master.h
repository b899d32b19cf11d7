#pragma once

#include "tools/audio/synth/sequencer.h"

namespace audiogen {

struct MasterSettings {
    float reverbRoom = 0.6f;      // 0..1
    float reverbDamping = 0.45f;  // 0..1
    float reverbLevel = 2.0f;
    double echoSeconds = 0.375;
    float echoFeedback = 0.35f;
    float echoTone = 3500.0f;  // Hz; repeats darken towards this
    float echoLevel = 1.0f;
};

// Dry mix plus the looped effect returns, normalised to -1 dBFS. The result loops seamlessly
// because every stage treats the loop as circular.
synth::Stereo masterLoop(const synth::LoopBuses& buses, const MasterSettings& settings);

}  // namespace audiogen
