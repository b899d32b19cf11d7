#pragma once

#include <optional>
#include <string_view>

namespace synth {

// Equal temperament, A4 = MIDI 69 = 440 Hz.
double midiToHz(double midiNote);

// "C4", "F#3", "Bb5" -> MIDI number (C4 = 60); nullopt for anything else.
std::optional<int> parseNoteName(std::string_view name);

}  // namespace synth
