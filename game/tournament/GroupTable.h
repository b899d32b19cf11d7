// A group or league table: played, won, drawn, lost, goals for and against, points (3 a win,
// 1 a draw), ranked by points, goal difference, goals scored, then a mini-table of the matches
// between the entrants still level, then a lot drawn from the tournament's stream.
#pragma once

#include <cstdint>
#include <vector>

namespace decider {

struct TableResult {
    int home = 0, away = 0;  // entrant indices
    int homeScore = 0, awayScore = 0;
};

struct TableRow {
    int entrant = 0;
    int played = 0, won = 0, drawn = 0, lost = 0;
    int goalsFor = 0, goalsAgainst = 0;
    int points = 0;
    // Its place against an entrant level on everything else was drawn by lot.
    bool byLot = false;
    int goalDifference() const { return goalsFor - goalsAgainst; }
};

// The table of `entrants` over the results among them, best first. `lotSeed` seeds the lots
// (each tied set draws from a stream of its own, so the same results give the same table).
std::vector<TableRow> RankTable(const std::vector<int>& entrants, const std::vector<TableResult>& results,
                                std::uint64_t lotSeed);

}  // namespace decider
