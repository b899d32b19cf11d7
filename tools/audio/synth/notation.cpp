/*
 * Turns short strings into timed notes in two ways: a step grid where each character fills one
 * step, and a phrase of name and length tokens where each onset follows from the lengths before
 * it. Phrase text goes through one tokenizer, shared by the note builder and the length
 * calculation, so both agree on how long a line lasts. Positions and lengths come out in beats,
 * and malformed text throws std::invalid_argument.
 */
#include "tools/audio/synth/notation.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "tools/audio/synth/pitch.h"

namespace synth {
namespace {

// The name is a view into the caller's line, so a token must not outlive that string.
struct Token {
    std::string_view name;
    int steps = 0;
    bool accent = false;
    bool legato = false;
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && line[at] == ' ') ++at;
        if (at == line.size()) break;
        std::size_t end = line.find(' ', at);
        if (end == std::string_view::npos) end = line.size();
        std::string_view word = line.substr(at, end - at);
        at = end;

        Token token;
        // Marks are peeled off the back in whatever order they come, so "G5:4!~" sets both flags
        // and leaves "G5:4" to be split.
        while (!word.empty() && (word.back() == '!' || word.back() == '~')) {
            (word.back() == '!' ? token.accent : token.legato) = true;
            word.remove_suffix(1);
        }
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos)
            throw std::invalid_argument("phrase token without ':': " + std::string(word));
        token.name = word.substr(0, colon);
        const std::string_view count = word.substr(colon + 1);
        const auto [ptr, error] = std::from_chars(count.data(), count.data() + count.size(), token.steps);
        // from_chars stops at the first character that is not a digit, so the pointer check is
        // what rejects "4x". Zero and negative counts are refused so that the beat moves forward
        // with each token.
        if (error != std::errc() || ptr != count.data() + count.size() || token.steps <= 0) {
            throw std::invalid_argument("bad step count in phrase token: " + std::string(word));
        }
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

std::vector<Note> hits(std::string_view steps, double startBeat, double stepBeats, int midi) {
    std::vector<Note> notes;
    int step = 0;
    for (char c : steps) {
        if (c == '|' || c == ' ') continue;
        float velocity = 0.0f;
        switch (c) {
            case 'X':
                velocity = 1.0f;
                break;
            case 'x':
                velocity = 0.8f;
                break;
            case 'o':
                velocity = 0.45f;
                break;
            case '.':
                break;
            default:
                throw std::invalid_argument(std::string("bad step character: ") + c);
        }
        // The onset is multiplied out from the start instead of summed, so rounding does not build
        // up: step 4 of 0.5 beats from beat 8 lands on beat 10.
        if (velocity > 0.0f) notes.push_back({startBeat + step * stepBeats, stepBeats, midi, velocity});
        // Rests count as steps too; the separators skipped above do not.
        ++step;
    }
    return notes;
}

std::vector<Note> phrase(std::string_view line, double startBeat, double stepBeats, float velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (const Token& token : tokenize(line)) {
        const double length = token.steps * stepBeats;
        if (token.name != "-") {
            const std::optional<int> midi = parseNoteName(token.name);
            if (!midi) throw std::invalid_argument("bad note name: " + std::string(token.name));
            // Slightly short gates articulate repeated notes; legato ones overlap the next.
            const double gate = token.legato ? length + 0.1 * stepBeats : length * 0.85;
            // An accent adds 0.15 and stops at full scale: 0.6 becomes 0.75, while 0.95 becomes
            // 1.0.
            notes.push_back({beat, gate, *midi, token.accent ? std::min(1.0f, velocity + 0.15f) : velocity});
        }
        // Moves on by the written length, not the gate, so articulation does not shift later
        // onsets. With half-beat steps "E5:2" advances 1 beat but sounds for 0.85, or 1.05 with
        // '~'.
        beat += length;
    }
    return notes;
}

// Note names are not checked here, so a line with a bad name still gets a length and only throws
// in phrase().
double phraseBeats(std::string_view line, double stepBeats) {
    double beats = 0.0;
    for (const Token& token : tokenize(line)) beats += token.steps * stepBeats;
    return beats;
}

void append(std::vector<Note>& notes, const std::vector<Note>& more) {
    notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace synth
