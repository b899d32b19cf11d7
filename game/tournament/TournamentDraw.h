// The draws of a tournament, as plain rules over entrant indices: where each entrant stands in
// a knockout bracket (with byes), which group each falls in, and who meets whom in a league.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace decider {

// A pairing of two entrant indices; away is kTournamentBye when `home` goes through unplayed.
inline constexpr int kTournamentBye = -1;
struct TournamentPairing {
    int home = 0;
    int away = kTournamentBye;
    bool operator==(const TournamentPairing&) const = default;
};

// The smallest power of two holding `count` (1 for 0 or 1).
int BracketSize(int count);

// The first knockout round of `seeded` entrants, best seed first: a bracket of BracketSize
// slots in the usual seeding order (seeds 1 and 2 meet only in the final), the byes going to
// the best seeds, so no two byes ever meet and they spread over the whole bracket.
std::vector<TournamentPairing> KnockoutFirstRound(const std::vector<int>& seeded);

// Groups of four from entrants 0..count-1 (count a multiple of 4): pot p holds the p-th
// quarter of the entrants in their order, and each pot is drawn one team into each group.
// groups[g][p] is the team of pot p in group g.
std::vector<std::vector<int>> DrawGroups(int count, eng::Random& random);

// The three matchdays of a group of four, by position in the group: every pair once.
std::vector<std::vector<std::pair<int, int>>> GroupMatchdays();

// A league's rounds for `count` entrants: everyone meets everyone once (the circle method);
// with an odd count one entrant rests each round.
std::vector<std::vector<TournamentPairing>> LeagueRounds(int count);

}  // namespace decider
