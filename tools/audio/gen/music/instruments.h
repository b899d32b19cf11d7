#pragma once

#include "tools/audio/synth/drums.h"
#include "tools/audio/synth/sequencer.h"
#include "tools/audio/synth/voice.h"

namespace audiogen {

// The house band the tracks share; each track picks and balances its own.
synth::Patch leadPatch();     // bright saw lead with delayed vibrato
synth::Patch whistlePatch();  // soft, airy sine-ish lead
synth::Patch pluckPatch();    // short filtered pluck for arpeggios
synth::Patch bassPatch();     // round, punchy synth bass
synth::Patch padPatch();      // slow, wide chord bed
synth::Patch keysPatch();     // electric-piano-like stabs
synth::Patch bellPatch();     // glassy bell for sparse melodies

synth::Instrument patchInstrument(synth::Patch patch);
synth::Instrument drumInstrument(synth::Drum drum);

}  // namespace audiogen
