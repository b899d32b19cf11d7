/*
 * Checks that tournament settings survive a round trip through text, and that a stored tournament
 * survives the sudden death of the process playing it. A forked child begins a saved tournament,
 * plays real matches and kills itself in the middle of one; the parent then resumes from the same
 * folder. A second, unsaved tournament with equal settings is played without a stop, and its
 * seeds, scores and champion are what the resumed one must reproduce.
 */
#include "game/tournament/SavedTournament.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/storage.h"
#include "scenarios/match/match.h"
#include "tests/game/support/TestFolder.h"

namespace decider {
namespace {

// Five entrants need a bracket of eight with three byes, so at least four plays are due and a stop
// in the third leaves some after it.
TournamentSettings fiveCountries() {
    TournamentSettings s;
    s.entrants = {"Brazil", "Argentina", "France", "Germany", "Spain"};
    s.format = TournamentFormat::Knockout;
    s.game = kTournamentMixedGame;
    s.time = 6;
    s.seed = 0x7E57;
    return s;
}

// A play as a real match through the match flow; `everyTick` runs inside it.
std::optional<scenarios::MatchResult> play(const TournamentPlay& p, std::function<void()> everyTick = {}) {
    scenarios::MatchRequest r;
    r.mode = p.mode;
    r.seed = p.seed;
    r.time = p.time;
    r.goldenGoal = p.goldenGoal();
    r.everyTick = std::move(everyTick);
    return scenarios::playMatch(r);
}

TEST(SavedTournament, SettingsRoundTripAndDamagedTextIsRefused) {
    TournamentSettings s = fiveCountries();
    // 48 bits, all set, so a seed cut to 32 bits on its way through the text would show.
    s.seed = 0xFFFFFFFFFFFFull;
    s.format = TournamentFormat::Groups;
    const auto back = ParseTournamentSettingsText(TournamentSettingsText(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->entrants, s.entrants);
    EXPECT_EQ(back->format, s.format);
    EXPECT_EQ(back->game, s.game);
    EXPECT_EQ(back->time, s.time);
    EXPECT_EQ(back->seed, s.seed);
    for (const char* bad : {"", "[]", "{\"entrants\": 3}",
                            "{\"entrants\": [], \"format\": \"cup\", \"game\": 1, "
                            "\"time\": 1, \"seed\": 1}"})
        EXPECT_FALSE(ParseTournamentSettingsText(bad)) << bad;
}

// Killed in the middle of its third match, the tournament resumes with the two matches it had
// stored and plays the third again from its start: the same tournament as one never stopped.
TEST(SavedTournament, ResumesAfterAKillMidMatch) {
    const std::filesystem::path folder = testing::freshFolder("tournament-kill");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = eng::DataStore::open(folder);
        if (!store || !store->tournaments()) std::_Exit(3);
        auto saved = SavedTournament::Begin(*store->tournaments(), fiveCountries());
        if (!saved) std::_Exit(4);
        // No exit condition: the child leaves through the kill during its third play, or through
        // an _Exit whose code tells the parent which step failed. _Exit also skips the normal
        // shutdown of the test runner, which belongs to the parent.
        for (int played = 0;; ++played) {
            const TournamentPlay p = saved->Current().NextPlays().front();
            int ticks = 0;
            auto m = play(p, [&] {
                // played starts at 0, so 2 is the third match, stopped on its 120th tick. SIGKILL
                // can't be caught, so the child gets no chance to flush or clean up.
                if (played == 2 && ++ticks == 120) ::raise(SIGKILL);
            });
            if (!m || !saved->Record(p, m->homeScore, m->awayScore)) std::_Exit(5);
        }
    }
    int status = 0;
    // Waiting here also guarantees that the child is gone before the parent opens the same folder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // The same tournament played without a stop.
    auto reference = Tournament::Create(fiveCountries());
    std::vector<TournamentPlay> plays;
    while (!reference->Finished()) {
        const TournamentPlay p = reference->NextPlays().front();
        plays.push_back(p);
        auto m = play(p);
        ASSERT_TRUE(m);
        ASSERT_TRUE(reference->Record(p, m->homeScore, m->awayScore));
    }
    ASSERT_GT(plays.size(), 3u);

    auto store = eng::DataStore::open(folder);
    ASSERT_TRUE(store && store->tournaments());
    auto resumed = SavedTournament::Resume(*store->tournaments());
    ASSERT_TRUE(resumed) << resumed.error().message;
    ASSERT_TRUE(resumed->has_value());
    // One star opens the result, the other the optional inside it; t refers into resumed.
    SavedTournament& t = **resumed;
    EXPECT_EQ(t.Current().PlaysDone(), 2);
    EXPECT_EQ(t.Current().NextPlays().front().seed, plays[2].seed) << "the match killed is played again";
    while (!t.Current().Finished()) {
        const TournamentPlay p = t.Current().NextPlays().front();
        auto m = play(p);
        ASSERT_TRUE(m);
        ASSERT_TRUE(t.Record(p, m->homeScore, m->awayScore));
    }
    EXPECT_EQ(t.Current().Scores(), reference->Scores());
    EXPECT_EQ(t.Current().Champion(), reference->Champion());
    // Finished, it is no longer one to resume; its record stays until forgotten.
    auto after = SavedTournament::Resume(*store->tournaments());
    // Nothing to resume is a success holding an empty optional, distinct from a failed load.
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->has_value());
    ASSERT_TRUE(store->tournaments()->load(t.Id()));
    EXPECT_EQ(store->tournaments()->load(t.Id())->scores.size(), reference->Scores().size());
    t.Forget();
    EXPECT_FALSE(store->tournaments()->load(t.Id()));
}

}  // namespace
}  // namespace decider
