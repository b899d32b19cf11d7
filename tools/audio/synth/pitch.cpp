/*
 * Maps note names to MIDI numbers, and MIDI numbers, fractional ones included, to frequencies in
 * hertz.
 */
#include "tools/audio/synth/pitch.h"

#include <cmath>

namespace synth {

double midiToHz(double midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

std::optional<int> parseNoteName(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    const int octave = name[at] - '0';
    // The accidental is applied inside the written octave, so "Cb4" gives 5 * 12 - 1 = 59, the
    // same number as "B3".
    return (octave + 1) * 12 + semitone;
}

}  // namespace synth
