/*
 * Ranks entrants in two passes over the same tally. RankTable counts all results, sorts by
 * standing and cuts the order into blocks of equal standing; breakTie then reorders each block of
 * two or more by a tally of their mutual matches, and draws lots for those still level. No state
 * is kept between calls.
 */
#include "game/tournament/GroupTable.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/random.h"
#include "game/tournament/TournamentSettings.h"

namespace decider {
namespace {

// Gives every listed entrant a row, even without a match. Results with an unlisted side are
// skipped, which is what lets breakTie pass just the tied entrants and get their mini-table.
std::map<int, TableRow> tally(const std::vector<int>& entrants, const std::vector<TableResult>& results) {
    std::map<int, TableRow> rows;
    for (int e : entrants) rows[e].entrant = e;
    for (const TableResult& r : results) {
        // Checked with count because indexing the map would insert a row for the stranger.
        if (!rows.count(r.home) || !rows.count(r.away)) continue;
        auto add = [](TableRow& row, int scored, int conceded) {
            ++row.played;
            row.goalsFor += scored;
            row.goalsAgainst += conceded;
            if (scored > conceded) {
                ++row.won;
                row.points += 3;
            } else if (scored == conceded) {
                ++row.drawn;
                row.points += 1;
            } else {
                ++row.lost;
            }
        };
        add(rows[r.home], r.homeScore, r.awayScore);
        add(rows[r.away], r.awayScore, r.homeScore);
    }
    return rows;
}

// Tuples compare from the left: 6 points with difference +1 rank above 4 points with +5.
auto standing(const TableRow& r) {
    return std::make_tuple(r.points, r.goalDifference(), r.goalsFor);
}

// Orders `block` (entrants level on points, difference and goals) by the matches between them,
// then by lot; marks those whose place the lot decided.
std::vector<TableRow> breakTie(std::vector<TableRow> block, const std::vector<TableResult>& results,
                               std::uint64_t lotSeed) {
    std::vector<int> tied;
    for (const TableRow& r : block) tied.push_back(r.entrant);
    std::map<int, TableRow> mini = tally(tied, results);
    std::stable_sort(block.begin(), block.end(), [&](const TableRow& a, const TableRow& b) {
        return standing(mini[a.entrant]) > standing(mini[b.entrant]);
    });
    std::vector<TableRow> out;
    for (std::size_t i = 0; i < block.size();) {
        // Finds the run still level in the mini-table. If entrant 4 beat 2 and 7 by 1-0 each and
        // those two drew 0-0, the mini points are 6, 1 and 1: 4 is placed alone, then i=1 and j=3
        // send 2 and 7 to the lot.
        std::size_t j = i + 1;
        while (j < block.size() && standing(mini[block[j].entrant]) == standing(mini[block[i].entrant])) ++j;
        std::vector<TableRow> level(block.begin() + static_cast<std::ptrdiff_t>(i),
                                    block.begin() + static_cast<std::ptrdiff_t>(j));
        if (level.size() > 1) {
            // A fixed order before the key and the shuffle makes the lot depend on who is tied,
            // not on the order the entrants were passed in.
            std::sort(level.begin(), level.end(),
                      [](const TableRow& a, const TableRow& b) { return a.entrant < b.entrant; });
            std::uint64_t key = 0;
            // Adding 1 lets entrant 0 change the key. Entrants 2 and 7 give 3, then 3 * 131 + 8 =
            // 401.
            for (const TableRow& r : level) key = key * 131 + static_cast<std::uint64_t>(r.entrant + 1);
            eng::Random lot(TournamentStreamSeed(lotSeed, tournament_stream::kTable, key, level.size()));
            lot.shuffle(level);
            for (TableRow& r : level) r.byLot = true;
        }
        out.insert(out.end(), level.begin(), level.end());
        i = j;
    }
    return out;
}

}  // namespace

std::vector<TableRow> RankTable(const std::vector<int>& entrants, const std::vector<TableResult>& results,
                                std::uint64_t lotSeed) {
    std::map<int, TableRow> rows = tally(entrants, results);
    std::vector<TableRow> sorted;
    for (int e : entrants) sorted.push_back(rows[e]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TableRow& a, const TableRow& b) { return standing(a) > standing(b); });
    std::vector<TableRow> out;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i + 1;
        while (j < sorted.size() && standing(sorted[j]) == standing(sorted[i])) ++j;
        std::vector<TableRow> block(sorted.begin() + static_cast<std::ptrdiff_t>(i),
                                    sorted.begin() + static_cast<std::ptrdiff_t>(j));
        if (block.size() > 1) block = breakTie(std::move(block), results, lotSeed);
        out.insert(out.end(), block.begin(), block.end());
        i = j;
    }
    return out;
}

}  // namespace decider
