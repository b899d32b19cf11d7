/*
 * Drives tournaments from the first play to the champion with invented scores, so no match has to
 * be simulated. The cycle is the same throughout: NextPlays lists what is due, Record takes one
 * score, and finished rounds lead to later ones in Rounds. Most scores are a function of the
 * play's seed, so two tournaments with equal settings must agree, and one rebuilt from stored
 * scores must carry on as if never stopped. The test of level matches feeds its scores by hand to
 * steer into extra periods and the lot.
 */
#include "game/tournament/Tournament.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace decider {
namespace {

TournamentSettings settingsOf(int n, TournamentFormat format, std::uint64_t seed = 0x1234ABCD, int game = 1) {
    TournamentSettings s;
    for (int i = 0; i < n; ++i) s.entrants.push_back("Team " + std::to_string(i + 1));
    s.format = format;
    s.game = game;
    s.time = 20;
    s.seed = seed;
    return s;
}

// Scores that stand in for matches: a function of the match's seed, with plenty of draws.
std::pair<int, int> fakeScore(const TournamentPlay& p) {
    const std::uint64_t h = TournamentStreamSeed(p.seed, 99, 0, 0);
    // One remainder decides: 0 gives 1:0, 1 gives 0:1 and 2 gives no goal, so both sides never
    // score in one period.
    if (p.goldenGoal()) return {h % 3 == 0 ? 1 : 0, h % 3 == 1 ? 1 : 0};
    // Each side gets 0 to 2 goals, the away side from the bits above the lowest eight: h = 517
    // gives 517 % 3 = 1 and (517 >> 8) % 3 = 2, so 1:2.
    return {static_cast<int>(h % 3), static_cast<int>((h >> 8) % 3)};
}

void playOut(Tournament& t) {
    // All plays of one list are recorded before the next is asked for, so none may be made invalid
    // by another. The guard ends the loop if the tournament never finishes; a failed ASSERT leaves
    // this helper but not the calling test.
    for (int guard = 0; !t.Finished() && guard < 1000; ++guard)
        for (const TournamentPlay& p : t.NextPlays()) {
            const auto [h, a] = fakeScore(p);
            ASSERT_TRUE(t.Record(p, h, a));
        }
}

TEST(Tournament, SettingsThatCannotMakeOneSayWhy) {
    struct Case {
        int entrants;
        TournamentFormat format;
        int game;
        bool ok;
    };
    const auto K = TournamentFormat::Knockout, G = TournamentFormat::Groups, L = TournamentFormat::League;
    // The rows sit on the edges: knockout takes 4 and 64 entrants but not 3 or 65, groups take 8
    // and 12 but not 4 or 10, a league takes 3 and 8 but not 9. The last row has a good number of
    // entrants and fails for its game, 7.
    for (const Case c :
         {Case{3, K, 1, false}, Case{4, K, 1, true}, Case{64, K, 6, true}, Case{65, K, 1, false},
          Case{4, G, 1, false}, Case{8, G, 1, true}, Case{10, G, 1, false}, Case{12, G, 1, true},
          Case{3, L, 1, true}, Case{8, L, 0, true}, Case{9, L, 1, false}, Case{4, K, 7, false}}) {
        SCOPED_TRACE(c.entrants);
        const auto problem = TournamentSettingsProblem(settingsOf(c.entrants, c.format, 1, c.game));
        EXPECT_EQ(!problem, c.ok) << problem.value_or("");
        if (problem) {
            EXPECT_EQ(problem->find('\n'), std::string::npos);
        }
    }
    TournamentSettings twice = settingsOf(4, K);
    // Differs from the first entrant, Team 1, by case alone and must still count as the same name.
    twice.entrants[3] = "team 1";
    EXPECT_NE(TournamentSettingsProblem(twice).value_or("").find("twice"), std::string::npos);
    EXPECT_FALSE(Tournament::Create(twice));
}

TEST(Tournament, EveryFormatPlaysToOneChampionWithTheRightMatches) {
    struct Case {
        int entrants;
        TournamentFormat format;
        int matches;  // not counting byes
    };
    // A knockout needs one match less than it has entrants. Groups play 6 matches for each four
    // entrants, then a knockout of the top two: 12 entrants make 3 groups, 18 matches, and 6
    // qualifiers with 5 more. A league of 8 has 8 * 7 / 2 = 28.
    for (const Case c :
         {Case{4, TournamentFormat::Knockout, 3}, Case{5, TournamentFormat::Knockout, 4},
          Case{64, TournamentFormat::Knockout, 63}, Case{8, TournamentFormat::Groups, 12 + 3},
          Case{12, TournamentFormat::Groups, 18 + 5}, Case{64, TournamentFormat::Groups, 96 + 31},
          Case{3, TournamentFormat::League, 3}, Case{8, TournamentFormat::League, 28}}) {
        SCOPED_TRACE(c.entrants);
        auto t = Tournament::Create(settingsOf(c.entrants, c.format, 0xC0FFEE, kTournamentMixedGame));
        ASSERT_TRUE(t) << t.error().message;
        playOut(*t);
        ASSERT_TRUE(t->Finished());
        ASSERT_GE(*t->Champion(), 0);
        ASSERT_LT(*t->Champion(), c.entrants);
        int matches = 0;
        std::set<int> modes;
        for (const TournamentRound& r : t->Rounds()) {
            modes.insert(r.mode);
            for (const TournamentMatch& m : r.matches) {
                EXPECT_TRUE(m.decided());
                // A bye is decided without being played, so it adds nothing; extra periods belong
                // to their match and are not counted again.
                matches += m.played ? 1 : 0;
                // Group and league matches may end level, so a winner is demanded in the knockout
                // alone.
                if (r.stage == TournamentStage::Knockout) {
                    EXPECT_NE(m.winner, -1);
                }
            }
        }
        EXPECT_EQ(matches, c.matches);
        for (int mode : modes) EXPECT_TRUE(mode >= 1 && mode <= 6);
        if (c.format == TournamentFormat::Knockout) {
            EXPECT_EQ(t->Rounds().back().name, "Final");
        }
    }
}

TEST(Tournament, GroupWinnersMeetRunnersUpOfAnotherGroup) {
    auto t = Tournament::Create(settingsOf(16, TournamentFormat::Groups));
    ASSERT_TRUE(t);
    // Once the last group score is in, the newest round is a knockout round, which ends the loop.
    while (t->Rounds().back().stage == TournamentStage::Group)
        for (const TournamentPlay& p : t->NextPlays())
            ASSERT_TRUE(t->Record(p, fakeScore(p).first, fakeScore(p).second));
    const auto tables = t->Tables();
    ASSERT_EQ(tables.size(), 4u);
    std::map<int, std::pair<int, int>> placeOf;  // entrant -> group, place
    for (std::size_t g = 0; g < tables.size(); ++g)
        for (std::size_t i = 0; i < 4; ++i)
            placeOf[tables[g].rows[i].entrant] = {static_cast<int>(g), static_cast<int>(i)};
    // Two from each of four groups make eight, hence quarter-finals.
    const TournamentRound& quarter = t->Rounds().back();
    EXPECT_EQ(quarter.name, "Quarter-finals");
    ASSERT_EQ(quarter.matches.size(), 4u);
    for (const TournamentMatch& m : quarter.matches) {
        EXPECT_EQ(placeOf[m.home].second, 0);
        EXPECT_EQ(placeOf[m.away].second, 1);
        EXPECT_NE(placeOf[m.home].first, placeOf[m.away].first);
    }
}

TEST(Tournament, LevelKnockoutMatchesGoToGoldenGoalsThenALot) {
    auto t = Tournament::Create(settingsOf(4, TournamentFormat::Knockout));
    ASSERT_TRUE(t);
    const TournamentPlay first = t->NextPlays().front();
    EXPECT_FALSE(first.goldenGoal());
    ASSERT_TRUE(t->Record(first, 1, 1));
    EXPECT_FALSE(t->Record(first, 1, 1)) << "a match played twice";
    // The other semi-final comes first; then the first one's extra period, a match of its own.
    std::vector<TournamentPlay> next = t->NextPlays();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1].match, first.match);
    EXPECT_EQ(next[1].period, 1);
    EXPECT_EQ(next[1].mode, first.mode);
    EXPECT_EQ(next[1].time, first.time);
    EXPECT_NE(next[1].seed, first.seed);
    ASSERT_TRUE(t->Record(next[0], 0, 2));  // the other semi-final: away wins
    // Three periods without a goal, then the lot; a goal in any period ends it at once.
    for (int period = 1; period <= kGoldenGoalPeriods; ++period) {
        next = t->NextPlays();
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].period, period);
        ASSERT_TRUE(t->Record(next[0], 0, 0));
    }
    const TournamentMatch& decided = t->Rounds()[0].matches[static_cast<std::size_t>(first.match)];
    EXPECT_EQ(decided.decision, TournamentDecision::Lot);
    EXPECT_EQ(decided.goldenGoals.size(), 3u);
    EXPECT_TRUE(decided.winner == decided.home || decided.winner == decided.away);
    ASSERT_EQ(t->Rounds().size(), 2u);
    next = t->NextPlays();
    ASSERT_EQ(next.size(), 1u);  // the final
    // Level again, so the final goes to its first extra period, where the away side scores and
    // wins at once.
    ASSERT_TRUE(t->Record(next[0], 2, 2));
    ASSERT_TRUE(t->Record(t->NextPlays()[0], 0, 1));
    EXPECT_EQ(t->Rounds()[1].matches[0].decision, TournamentDecision::GoldenGoal);
    EXPECT_EQ(t->Champion(), t->Rounds()[1].matches[0].away);
}

TEST(Tournament, TheSameSettingsReplayTheSameTournamentAndItsStoredScoresRebuildIt) {
    const TournamentSettings s = settingsOf(24, TournamentFormat::Groups, 0x5EED, kTournamentMixedGame);
    auto a = Tournament::Create(s), b = Tournament::Create(s);
    ASSERT_TRUE(a && b);
    playOut(*a);
    playOut(*b);
    EXPECT_EQ(a->Scores(), b->Scores());
    EXPECT_EQ(a->Champion(), b->Champion());
    EXPECT_EQ(a->Groups(), b->Groups());

    // Stopped halfway, rebuilt from what was stored, played on: the same tournament.
    auto half = Tournament::Create(s);
    // 24 entrants make 6 groups with 36 matches, so 40 plays stop inside the knockout, and the
    // rebuild has to get through the group stage and its qualifiers as well.
    for (int i = 0; i < 40; ++i) {
        const TournamentPlay p = half->NextPlays().front();
        ASSERT_TRUE(half->Record(p, fakeScore(p).first, fakeScore(p).second));
    }
    // Only settings and scores go in, so the draw and the rounds have to be worked out again from
    // them.
    auto resumed = Tournament::Rebuild(s, half->Scores());
    ASSERT_TRUE(resumed) << resumed.error().message;
    EXPECT_EQ(resumed->NextPlays().front().seed, half->NextPlays().front().seed);
    playOut(*resumed);
    EXPECT_EQ(resumed->Champion(), a->Champion());

    // Another seed, another draw; a damaged store is refused.
    TournamentSettings other = s;
    other.seed = 0x5EEE;
    EXPECT_NE(Tournament::Create(other)->Groups(), a->Groups());
    std::vector<TournamentScore> damaged = half->Scores();
    // No round of 24 entrants reaches a match numbered 99, so this score belongs to nothing.
    damaged[3].match = 99;
    EXPECT_FALSE(Tournament::Rebuild(s, damaged));
}

}  // namespace
}  // namespace decider
