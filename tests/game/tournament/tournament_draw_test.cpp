/*
 * Tests the building blocks of a tournament without playing a match: the first knockout round, the
 * group draw, the league and group schedules, and the ranking of a table. Entrants are plain
 * indices from 0. Where chance is involved, the tests run over several seeds to see that the
 * outcome changes with them. The rest are counts and orders that can be worked out by hand for the
 * sizes tried.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/tournament/Tournament.h"

namespace decider {
namespace {

std::vector<int> upTo(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
}

TEST(TournamentDraw, KnockoutByesFillTheBracketAndNeverMeet) {
    struct Case {
        int entrants, size, byes;
    };
    // The size is the next power of two and the byes are the gap: 5 entrants give 8 - 5 = 3, so
    // the four pairings of the first round hold three byes and one match. Powers of two stand
    // beside their neighbours, 16 with 17 and 63 with 64, because the rounding changes there.
    for (const Case c : {Case{4, 4, 0}, Case{5, 8, 3}, Case{6, 8, 2}, Case{12, 16, 4}, Case{16, 16, 0},
                         Case{17, 32, 15}, Case{33, 64, 31}, Case{63, 64, 1}, Case{64, 64, 0}}) {
        SCOPED_TRACE(c.entrants);
        EXPECT_EQ(BracketSize(c.entrants), c.size);
        const auto round = KnockoutFirstRound(upTo(c.entrants));
        ASSERT_EQ(static_cast<int>(round.size()), c.size / 2);
        std::multiset<int> seen;
        int byes = 0, byesInFirstHalf = 0;
        for (std::size_t i = 0; i < round.size(); ++i) {
            ASSERT_NE(round[i].home, kTournamentBye);  // a bye never meets a bye
            seen.insert(round[i].home);
            if (round[i].away == kTournamentBye) {
                ++byes;
                // With three byes, one or two may lie in the first half: |2 * 1 - 3| and |2 * 2 -
                // 3| are both 1, while none or all three give 3 and fail the check below.
                if (i < round.size() / 2) ++byesInFirstHalf;
            } else {
                seen.insert(round[i].away);
            }
        }
        EXPECT_EQ(byes, c.byes);
        const std::vector<int> all = upTo(c.entrants);
        // A multiset, so an entrant drawn twice fails as surely as one left out.
        EXPECT_EQ(seen, std::multiset<int>(all.begin(), all.end()));
        // The byes spread over both halves of the bracket.
        EXPECT_LE(std::abs(2 * byesInFirstHalf - byes), 1);
    }
    // Seeds 1 and 2 are in different halves, so they can meet only in the final.
    const auto eight = KnockoutFirstRound(upTo(8));
    EXPECT_EQ(eight.front(), (TournamentPairing{0, 7}));
    // There are four pairings, so index 2 opens the second half.
    EXPECT_EQ(eight[2].home, 1);
}

TEST(TournamentDraw, GroupsTakeOneTeamOfEachPot) {
    for (int n : {8, 12, 16, 32, 64}) {
        SCOPED_TRACE(n);
        const int g = n / 4;
        // Equal draws collapse into one, so more than one left after five seeds proves that the
        // stream matters.
        std::set<std::vector<std::vector<int>>> draws;
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            eng::Random random(seed);
            const auto groups = DrawGroups(n, random);
            draws.insert(groups);
            ASSERT_EQ(static_cast<int>(groups.size()), g);
            std::set<int> all;
            for (const auto& group : groups) {
                ASSERT_EQ(group.size(), 4u);
                for (int pot = 0; pot < 4; ++pot) {
                    const int e = group[static_cast<std::size_t>(pot)];
                    EXPECT_GE(e, pot * g);  // pot p is the p-th quarter of the entrants
                    EXPECT_LT(e, (pot + 1) * g);
                    all.insert(e);
                }
            }
            EXPECT_EQ(static_cast<int>(all.size()), n);
        }
        EXPECT_GT(draws.size(), 1u) << "the draw does not depend on the stream";
    }
}

TEST(TournamentDraw, LeagueAndGroupsPlayEveryPairOnce) {
    for (int n = 3; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const auto rounds = LeagueRounds(n);
        // With an odd n one entrant rests each round: 5 entrants need 5 rounds of 2 matches for
        // their 10 pairs, 6 entrants need 5 rounds of 3 for their 15.
        EXPECT_EQ(static_cast<int>(rounds.size()), n % 2 ? n : n - 1);
        std::map<std::pair<int, int>, int> met;
        std::map<int, int> homes;
        for (const auto& round : rounds) {
            std::set<int> busy;
            for (const TournamentPairing& p : round) {
                EXPECT_TRUE(busy.insert(p.home).second && busy.insert(p.away).second) << "twice in a round";
                // Lower index first, so a return match with the sides swapped counts as the same
                // pair.
                ++met[{std::min(p.home, p.away), std::max(p.home, p.away)}];
                ++homes[p.home];
            }
        }
        EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1) / 2);
        for (const auto& [pair, times] : met) EXPECT_EQ(times, 1);
        for (const auto& [e, h] : homes)
            EXPECT_LE(h, n / 2 + 1) << "entrant " << e << " nearly always at home";
    }
    std::set<std::pair<int, int>> met;
    for (const auto& day : GroupMatchdays())
        for (const auto& [a, b] : day) met.insert({std::min(a, b), std::max(a, b)});
    EXPECT_EQ(met.size(), 6u);
}

// Four entrants: 0..3, the results among them.
TEST(TournamentTable, TiesBreakByDifferenceGoalsMiniTableThenLot) {
    struct Case {
        const char* why;
        std::vector<TableResult> results;
        std::vector<int> order;
        std::vector<bool> byLot;
    };
    // A result reads home, away, home goals, away goals. In the mini-table row entrants 0 and 1
    // both have 4 points and goals 3:2, so only their own match, 1:2, parts them; 3 and 2 have a
    // point each and differ by goal difference, 0 against -2. The lot row must stay last, as the
    // seed loop below takes it by position.
    const std::vector<Case> cases = {
        {"points", {{0, 1, 1, 0}, {2, 3, 0, 0}, {0, 2, 0, 0}}, {0, 2, 3, 1}, {false, false, false, false}},
        {"goal difference", {{0, 2, 3, 0}, {1, 3, 1, 0}}, {0, 1, 3, 2}, {false, false, false, false}},
        {"goals scored", {{0, 2, 3, 1}, {1, 3, 2, 0}}, {0, 1, 2, 3}, {false, false, false, false}},
        // 0 and 1 are level on points, difference and goals; 1 beat 0.
        {"mini-table",
         {{0, 1, 1, 2}, {0, 2, 2, 0}, {0, 3, 0, 0}, {1, 2, 1, 1}},
         {1, 0, 3, 2},
         {false, false, false, false}},
        // All four level on everything, among themselves too.
        {"lot", {{0, 1, 1, 1}, {2, 3, 1, 1}}, {}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto table = RankTable({0, 1, 2, 3}, c.results, 77);
        ASSERT_EQ(table.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            // An empty order means the seed decides, so only the lot flags are checked.
            if (!c.order.empty()) {
                EXPECT_EQ(table[i].entrant, c.order[i]);
            }
            EXPECT_EQ(table[i].byLot, c.byLot[i]);
        }
        // The same results and seed always give the same table.
        const auto again = RankTable({0, 1, 2, 3}, c.results, 77);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(again[i].entrant, table[i].entrant);
    }
    // Lots come from the stream: some seed orders the level four differently.
    std::set<std::vector<int>> orders;
    for (std::uint64_t seed = 0; seed < 8; ++seed) {
        std::vector<int> order;
        for (const TableRow& r : RankTable({0, 1, 2, 3}, cases.back().results, seed))
            order.push_back(r.entrant);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u);
    // The counts themselves.
    const auto t = RankTable({0, 1}, {{0, 1, 2, 1}, {1, 0, 0, 0}}, 1);
    EXPECT_EQ(t[0].entrant, 0);
    EXPECT_EQ(t[0].played, 2);
    EXPECT_EQ(t[0].won, 1);
    EXPECT_EQ(t[0].drawn, 1);
    EXPECT_EQ(t[0].points, 4);
    EXPECT_EQ(t[0].goalsFor, 2);
    EXPECT_EQ(t[0].goalsAgainst, 1);
    EXPECT_EQ(t[1].lost, 1);
}

}  // namespace
}  // namespace decider
