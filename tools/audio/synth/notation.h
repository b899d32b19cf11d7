#pragma once

#include <string_view>
#include <vector>

#include "tools/audio/synth/sequencer.h"

namespace synth {

// Compositions are written as short strings; these turn them into notes. Both throw
// std::invalid_argument on a malformed string, since they only ever read our own literals.

// Step hits: one character per step of stepBeats. 'X' accent (1.0), 'x' normal (0.8),
// 'o' ghost (0.45), '.' rest; '|' and spaces are ignored, for readability.
std::vector<Note> hits(std::string_view steps, double startBeat, double stepBeats, int midi = 60);

// A line of notes: space-separated "<name>:<steps>" tokens such as "E5:2 D5:1 -:1", where '-'
// is a rest and a step is stepBeats long. A trailing '!' accents a note ("G5:4!"); a trailing
// '~' holds it slightly past the next onset for legato.
std::vector<Note> phrase(std::string_view line, double startBeat, double stepBeats, float velocity = 0.85f);

// Beats covered by a phrase, so phrases can be chained.
double phraseBeats(std::string_view line, double stepBeats);

void append(std::vector<Note>& notes, const std::vector<Note>& more);

}  // namespace synth
