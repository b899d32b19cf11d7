/*
 * Checks a tournament's settings and derives its format names, its code and its random seeds. The
 * check walks the rules in a fixed order (entrant count, names, game, time) and stops at the first
 * one broken, so the user sees one problem at a time. Nothing here keeps state: equal arguments
 * give equal answers, which is what lets a tournament be replayed from its seed.
 */
#include "game/tournament/TournamentSettings.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "game/core/LevelManager.h"

namespace decider {
namespace {

// Lowercases byte by byte. The cast to unsigned char matters because std::tolower is undefined for
// negative values other than EOF, which a plain char may hold.
std::string folded(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Each step (adding, xor with a right shift, multiplying by an odd number) can be undone modulo
// 2^64, so different inputs never give the same output.
std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

std::optional<std::string> TournamentSettingsProblem(const TournamentSettings& s) {
    const int n = static_cast<int>(s.entrants.size());
    if (s.format == TournamentFormat::League) {
        if (n < kLeagueMinEntrants || n > kLeagueMaxEntrants)
            return "a league takes " + std::to_string(kLeagueMinEntrants) + " to " +
                   std::to_string(kLeagueMaxEntrants) + " entrants, not " + std::to_string(n);
    } else if (n < kTournamentMinEntrants || n > kTournamentMaxEntrants) {
        return "a tournament takes " + std::to_string(kTournamentMinEntrants) + " to " +
               std::to_string(kTournamentMaxEntrants) + " entrants, not " + std::to_string(n);
    }
    // Narrower than the range above: 4 entrants pass there but not here, and 10 fail because 10 %
    // 4 is 2; 8 and 12 are fine.
    if (s.format == TournamentFormat::Groups && (n < 2 * kGroupSize || n % kGroupSize != 0))
        return "groups of four take 8 to 64 entrants in a multiple of 4, not " + std::to_string(n);
    std::set<std::string> seen;
    for (const std::string& name : s.entrants) {
        if (name.empty()) return std::string("an entrant has no name");
        // Names are compared without case: "Ann" then "ANN" both fold to "ann", the second insert
        // fails, and the message quotes the later spelling.
        if (!seen.insert(folded(name)).second) return "'" + name + "' is entered twice";
    }
    if (s.game != kTournamentMixedGame && (s.game < 1 || s.game > 6))
        return "there is no game " + std::to_string(s.game) + " (games are 1 to 6, or mixed)";
    if (s.time < 1 || s.time > 3600)
        return "a match time is 1 to 3600 seconds, not " + std::to_string(s.time);
    return std::nullopt;
}

std::string TournamentFormatName(TournamentFormat format) {
    switch (format) {
        case TournamentFormat::Knockout:
            return "knockout";
        case TournamentFormat::Groups:
            return "groups";
        case TournamentFormat::League:
            return "league";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "knockout";
}

std::optional<TournamentFormat> ParseTournamentFormat(const std::string& word) {
    // Matching against TournamentFormatName keeps the two directions in step; "League" folds to
    // "league" and is accepted.
    for (TournamentFormat f :
         {TournamentFormat::Knockout, TournamentFormat::Groups, TournamentFormat::League})
        if (folded(word) == TournamentFormatName(f)) return f;
    return std::nullopt;
}

std::string TournamentCode(std::uint64_t seed) {
    return LevelManager::MatchCode(seed);
}

std::uint64_t TournamentStreamSeed(std::uint64_t seed, std::uint64_t tag, std::uint64_t a, std::uint64_t b) {
    // The shift keeps only the tag's low 8 bits, so tags must stay below 256. With seed, tag and
    // `a` fixed, different `b` always give different seeds, since the multiplier is odd. Changing
    // any of this changes every draw of existing seeds.
    return splitmix(splitmix(splitmix(seed ^ (tag << 56)) + a) ^ (b * 0xD6E8FEB86659FD93ull));
}

}  // namespace decider
