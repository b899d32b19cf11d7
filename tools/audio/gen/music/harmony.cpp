/*
 * Turns chord symbols into timed notes for pads, stabs, arpeggios and bass lines. A symbol is
 * first parsed into pitch classes (0 = C to 11 = B), which are then placed in the twelve semitones
 * from lowMidi up. The part builders take one symbol per bar of 4 beats and return plain note
 * lists, sharing no state. A bad symbol throws from the parser and passes through every builder.
 */
#include "tools/audio/gen/music/harmony.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "tools/audio/synth/notation.h"

namespace audiogen {

using synth::Note;

namespace {

constexpr double kStep = 0.25;  // beats per 16th
constexpr int kStepsPerBar = 16;

// Reads the letter and an optional accidental, and sets qualityAt to where the rest begins: "F#m7"
// gives 5 + 1 = 6 and qualityAt 2. Adding 12 before the modulo keeps "Cb" in range: -1 becomes 11.
int rootPitchClass(std::string_view symbol, std::size_t& qualityAt) {
    static constexpr int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') {
        throw std::invalid_argument("bad chord symbol: " + std::string(symbol));
    }
    int pc = kLetter[symbol[0] - 'A'];
    qualityAt = 1;
    if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) {
        pc += symbol[1] == '#' ? 1 : -1;
        qualityAt = 2;
    }
    return (pc + 12) % 12;
}

// The result lies in lowMidi..lowMidi + 11. C++ keeps the sign in %, hence the second modulo:
// class 2 from 57 gives -55 % 12 = -7, then 5, so 62.
int pitchAtOrAbove(int pitchClass, int lowMidi) {
    int midi = lowMidi + ((pitchClass - lowMidi) % 12 + 12) % 12;
    return midi;
}

}  // namespace

std::vector<int> chordPitchClasses(std::string_view symbol) {
    std::size_t at = 0;
    const int root = rootPitchClass(symbol, at);
    const std::string_view quality = symbol.substr(at);
    std::vector<int> intervals;
    if (quality.empty())
        intervals = {0, 4, 7};
    else if (quality == "m")
        intervals = {0, 3, 7};
    else if (quality == "7")
        intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        intervals = {0, 4, 7, 11};
    else if (quality == "sus4")
        intervals = {0, 5, 7};
    else if (quality == "sus2")
        intervals = {0, 2, 7};
    else
        throw std::invalid_argument("unknown chord quality: " + std::string(symbol));
    std::vector<int> classes;
    // Wrapped to one octave but left in chord order, since chordRoot() and bassLine() rely on the
    // root being first and the third second: "Am" gives 9, 0, 4.
    for (int i : intervals) classes.push_back((root + i) % 12);
    return classes;
}

std::vector<int> voiceChord(std::string_view symbol, int lowMidi) {
    std::vector<int> notes;
    for (int pc : chordPitchClasses(symbol)) notes.push_back(pitchAtOrAbove(pc, lowMidi));
    // Sorted by pitch, so the root need not be lowest: "F" from 57 gives 57, 60, 65, with the A at
    // the bottom.
    std::sort(notes.begin(), notes.end());
    return notes;
}

int chordRoot(std::string_view symbol, int lowMidi) {
    return pitchAtOrAbove(chordPitchClasses(symbol)[0], lowMidi);
}

std::vector<Note> padChords(const std::vector<std::string_view>& bars, double startBeat, int lowMidi,
                            float velocity) {
    std::vector<Note> notes;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        // Each chord lasts 3.9 of its 4 beats, so it is released just before the next one starts.
        for (int midi : voiceChord(bars[b], lowMidi))
            notes.push_back({startBeat + 4.0 * b, 3.9, midi, velocity});
    }
    return notes;
}

std::vector<Note> chordStabs(const std::vector<std::string_view>& bars, std::string_view pattern,
                             double startBeat, int lowMidi) {
    std::vector<Note> notes;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        for (const Note& hit : synth::hits(pattern, startBeat + 4.0 * b, kStep)) {
            for (int midi : voiceChord(bars[b], lowMidi))
                notes.push_back({hit.beat, 0.4, midi, hit.velocity});
        }
    }
    return notes;
}

std::vector<Note> arpeggio(const std::vector<std::string_view>& bars, const std::vector<int>& order,
                           double startBeat, int lowMidi, float velocity) {
    std::vector<Note> notes;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        std::vector<int> tones = voiceChord(bars[b], lowMidi);
        const std::size_t count = tones.size();
        // Appends the same tones an octave up; a triad gives 6 tones, a seventh chord 8. The count
        // is taken beforehand because the loop grows the vector.
        for (std::size_t k = 0; k < count; ++k) tones.push_back(tones[k] + 12);
        for (int step = 0; step < kStepsPerBar; ++step) {
            // The order restarts with each bar and must not be empty, as its size is the divisor.
            // Indices past the last tone wrap: 6 on a triad plays tone 0 again.
            const int index = order[static_cast<std::size_t>(step) % order.size()];
            const int midi = tones[static_cast<std::size_t>(index) % tones.size()];
            // Downbeats a little louder, so the pattern has a pulse.
            const float accent = step % 4 == 0 ? 1.0f : 0.75f;
            notes.push_back({startBeat + 4.0 * b + step * kStep, kStep * 0.9, midi, velocity * accent});
        }
    }
    return notes;
}

std::vector<Note> bassLine(const std::vector<std::string_view>& bars, std::string_view pattern,
                           double startBeat, int lowMidi) {
    std::vector<Note> notes;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const std::vector<int> pcs = chordPitchClasses(bars[b]);
        const int root = pitchAtOrAbove(pcs[0], lowMidi);
        int step = 0;
        for (char c : pattern) {
            // Spaces and bar lines are only for reading and take no step.
            if (c == ' ' || c == '|') continue;
            const double beat = startBeat + 4.0 * b + step * kStep;
            ++step;
            if (c == '.') continue;
            if (c == '-') {
                // A hold adds a full step to the last note, 0.2 to 0.45 beats. The list spans all
                // bars, so a hold at the start of a bar extends a note from the bar before; with
                // no note yet it does nothing.
                if (!notes.empty()) notes.back().beats += kStep;
                continue;
            }
            int midi = root;
            switch (std::tolower(static_cast<unsigned char>(c))) {
                case 'r':
                    break;
                case 'o':
                    midi = root + 12;
                    break;
                case 'f':
                    midi = root + 7;
                    break;
                case 't':
                    // The chord's own second tone, so it follows the quality: 3 semitones for
                    // "Dm", 4 for "A", where (1 - 9 + 12) % 12 = 4.
                    midi = root + ((pcs[1] - pcs[0] + 12) % 12);
                    break;
                default:
                    throw std::invalid_argument(std::string("bad bass step: ") + c);
            }
            const float velocity = std::isupper(static_cast<unsigned char>(c)) ? 1.0f : 0.8f;
            notes.push_back({beat, kStep * 0.8, midi, velocity});
        }
        // Rests and holds count as steps; a shorter or longer pattern would drift against the
        // 4-beat bar.
        if (step != kStepsPerBar) throw std::invalid_argument("bass pattern must have 16 steps");
    }
    return notes;
}

}  // namespace audiogen
