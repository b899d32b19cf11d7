#pragma once

// The synthesizer behind the game's sounds and music: oscillators, noise, envelopes, filters,
// a voice that combines them, drums, effects, a loop sequencer and a WAV writer. All of it is
// deterministic: the same seed renders the same samples, bit for bit.

#include "tools/audio/synth/drums.h"
#include "tools/audio/synth/effects.h"
#include "tools/audio/synth/envelope.h"
#include "tools/audio/synth/filter.h"
#include "tools/audio/synth/mix.h"
#include "tools/audio/synth/noise.h"
#include "tools/audio/synth/notation.h"
#include "tools/audio/synth/oscillator.h"
#include "tools/audio/synth/pitch.h"
#include "tools/audio/synth/random.h"
#include "tools/audio/synth/sequencer.h"
#include "tools/audio/synth/signal.h"
#include "tools/audio/synth/voice.h"
#include "tools/audio/synth/wav_writer.h"
