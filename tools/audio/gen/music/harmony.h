#pragma once

#include <string_view>
#include <vector>

#include "tools/audio/synth/sequencer.h"

namespace audiogen {

// Chord symbols ("C", "Am", "F#m7", "Bbmaj7", "G7", "Dsus4") to pitch classes, root first.
// Throws std::invalid_argument on a symbol it does not know.
std::vector<int> chordPitchClasses(std::string_view symbol);

// The chord's tones placed in the octave from lowMidi up: consecutive chords voiced in the same
// window move by small steps, which is what keeps a pad smooth.
std::vector<int> voiceChord(std::string_view symbol, int lowMidi);

// The root as the lowest note at or above lowMidi.
int chordRoot(std::string_view symbol, int lowMidi);

// Chords held for a bar each (4 beats), starting at startBeat.
std::vector<synth::Note> padChords(const std::vector<std::string_view>& bars, double startBeat, int lowMidi,
                                   float velocity);

// Short chord stabs on the steps of a 16-step pattern ('x'/'X'/'o' as in hits()), one bar per chord.
std::vector<synth::Note> chordStabs(const std::vector<std::string_view>& bars, std::string_view pattern,
                                    double startBeat, int lowMidi);

// Arpeggio over each bar's chord: 16th notes stepping through `order`, indices into the chord
// voiced across two octaves from lowMidi (0 = lowest tone).
std::vector<synth::Note> arpeggio(const std::vector<std::string_view>& bars, const std::vector<int>& order,
                                  double startBeat, int lowMidi, float velocity);

// A bass line: one 16-step pattern per bar; 'r' root, 'o' octave up, 'f' fifth, 't' third,
// 'R'/'O'/'F' accented, '-' holds the previous note, '.' rest.
std::vector<synth::Note> bassLine(const std::vector<std::string_view>& bars, std::string_view pattern,
                                  double startBeat, int lowMidi);

}  // namespace audiogen
