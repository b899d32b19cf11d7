// What a tournament is made of: its entrants, format, game and match time, and its seed, from
// which every draw and every match's seed is derived, so the same settings replay the same
// tournament.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace decider {

enum class TournamentFormat : int { Knockout = 0, Groups = 1, League = 2 };

// The game of a tournament whose every round is drawn from the six modes.
inline constexpr int kTournamentMixedGame = 0;

inline constexpr int kTournamentMinEntrants = 4;
inline constexpr int kTournamentMaxEntrants = 64;
inline constexpr int kLeagueMinEntrants = 3;
inline constexpr int kLeagueMaxEntrants = 8;
inline constexpr int kGroupSize = 4;
inline constexpr int kGoldenGoalPeriods = 3;

struct TournamentSettings {
    std::vector<std::string> entrants;  // names, in the order that fills the pots
    TournamentFormat format = TournamentFormat::Knockout;
    int game = 1;   // a mode 1 to 6, or kTournamentMixedGame
    int time = 45;  // seconds of each match and of each golden-goal period
    std::uint64_t seed = 0;
};

// Why the settings cannot make a tournament, as one line for the user; nothing when they can.
std::optional<std::string> TournamentSettingsProblem(const TournamentSettings& settings);

// "knockout", "groups", "league"; and back (nothing for another word).
std::string TournamentFormatName(TournamentFormat format);
std::optional<TournamentFormat> ParseTournamentFormat(const std::string& word);

// The tournament's code as users see it, written like a match code ("7F3A-21C9").
std::string TournamentCode(std::uint64_t seed);

// The seed of one independent stream of the tournament: `tag` names what it draws (the group
// draw, a round's game, a match, a lot), `a` and `b` which one. Every draw takes its own, so
// nothing drawn for one thing can shift another, and a tournament rebuilt from its results
// draws exactly what it drew before.
std::uint64_t TournamentStreamSeed(std::uint64_t seed, std::uint64_t tag, std::uint64_t a, std::uint64_t b);

namespace tournament_stream {
inline constexpr std::uint64_t kBracket = 1, kGroups = 2, kGame = 3, kMatch = 4, kGoldenGoal = 5, kLot = 6,
                               kTable = 7, kEntrants = 8, kRuns = 9;
}

}  // namespace decider
