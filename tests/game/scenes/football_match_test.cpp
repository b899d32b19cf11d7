// The football match's rules on the packaged pitch: who takes the ball and when, who a goal
// counts for, the side draw, and the relaunch after a goal. Each case keeps only the players it
// needs in play; the others are out of physics at their starts and the keepers stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "ArenaTestApp.h"
#include "game/core/ListenerManager.h"

namespace decider {
namespace {

using testing::ArenaTestApp;

class Pitch {
public:
    explicit Pitch(const std::string& folder) : t(folder) {
        t.start();
        for (auto& k : t.scene->keepers) k->Clear();
        for (auto& p : t.scene->players) p->Clear();
        t.a.clearSounds();
    }
    MatchPlayer& player(int i) { return *t.scene->players[static_cast<std::size_t>(i)]; }
    MatchBall& ball() { return *t.scene->ball; }
    eng::Vec2 spot() { return ball().StartSpot(); }
    // Puts player i in play at `at`, moving with `velocity`.
    void play(int i, eng::Vec2 at, eng::Vec2 velocity) {
        MatchPlayer& p = player(i);
        p.Rb()->setSimulated(true);
        p.object().setPosition({at.x, at.y, 0});
        p.Rb()->setVelocity(velocity);
    }
    // Sends player i at the free ball from below; whether it took it within `seconds`. (No axis
    // slower than the anti-stall's 0.3, or the player is kicked away.)
    bool runAtBall(int i, double seconds = 1.0) {
        play(i, {spot().x - 0.06f, spot().y - 1.2f}, {0.5f, 4});
        return t.tickUntil([&] { return ball().AttachedPlayer() == &player(i); }, seconds);
    }
    // The y of goal k's scoring box, 0.5 past its line: goal 0 is at the bottom, goal 1 at the top.
    float mouthY(int k) { return t.scene->goals[static_cast<std::size_t>(k)]->object().position().y; }

    ArenaTestApp<SceneMatch> t;
};

TEST(FootballMatch, APlayerTouchingTheFreeBallTakesItOnItsEdgeWithTheHitSound) {
    Pitch f("take");
    ASSERT_TRUE(f.runAtBall(0));
    EXPECT_EQ(f.player(0).AttachedBall(), &f.ball());
    EXPECT_TRUE(f.ball().IsBlocked());
    EXPECT_EQ(f.t.a.plays(SoundGame::Sound_Ball_Hit), 1u);
    EXPECT_EQ(f.ball().object().parent(), &f.player(0).object());
    EXPECT_NEAR(f.ball().object().localPosition().xy().length(), MatchBall::kCarryRadius, 1e-4f);
    const eng::Vec3 at = f.player(0).object().position();
    f.t.a.advance(0.3);
    const eng::Vec3 later = f.player(0).object().position();
    const eng::Vec3 b = f.ball().object().position();
    EXPECT_NE(later.y, at.y) << "the carrier moves on";
    EXPECT_NEAR(std::hypot(b.x - later.x, b.y - later.y), MatchBall::kCarryRadius, 0.05f)
        << "the ball rides along";
    EXPECT_FALSE(f.ball().IsBlocked()) << "free to be taken 0.15 s after the change";
}

// A second player reaching the carried ball before or after the 0.15 s block.
TEST(FootballMatch, TheCarriedBallIsStolenOnlyOnceItsBlockHasRunOut) {
    struct Case {
        double waitBeforeTouch;  // seconds after the take
        bool stolen;
    };
    for (const Case c : {Case{0.02, false}, Case{0.2, true}}) {
        SCOPED_TRACE(c.waitBeforeTouch);
        Pitch f("steal");
        f.play(0, {0, -2}, {0.4f, 0.4f});
        f.ball().object().setPosition({1, -2, 0});
        f.ball().AttachPlayer(&f.player(0));
        f.t.a.advance(c.waitBeforeTouch);
        f.t.a.clearSounds();
        const eng::Vec3 b = f.ball().object().position();
        f.play(2, {b.x + 0.9f, b.y}, {-2, 0.4f});  // about to touch the ball's far side
        f.t.a.advance(0.1);
        EXPECT_EQ(f.ball().AttachedPlayer(), c.stolen ? &f.player(2) : &f.player(0));
        EXPECT_EQ(f.player(0).AttachedBall(), c.stolen ? nullptr : &f.ball());
        EXPECT_EQ(f.player(2).AttachedBall(), c.stolen ? &f.ball() : nullptr);
        EXPECT_EQ(f.t.a.plays(SoundGame::Sound_Ball_Hit), c.stolen ? 1u : 0u);
    }
}

// A carrier reaching a goal: for its own slot at the other team's goal, an own goal counted for
// the other slot at its own. Goal k belongs to team k; players 0-1 are team 0, 2-3 team 1.
TEST(FootballMatch, ACarrierScoresAtTheOtherGoalAndOwnGoalsAtItsOwn) {
    struct Case {
        int player, goal;
        bool own;
    };
    for (const Case c : {Case{0, 1, false}, Case{0, 0, true}, Case{3, 0, false}, Case{3, 1, true}}) {
        SCOPED_TRACE("player " + std::to_string(c.player) + " at goal " + std::to_string(c.goal));
        Pitch f("goal");
        const int team = c.player / 2;
        const int slot = team == 0 ? f.t.scene->FirstTeamSlot() : 1 - f.t.scene->FirstTeamSlot();
        ASSERT_EQ(f.player(c.player).Index(), slot);
        ASSERT_EQ(f.t.scene->goals[static_cast<std::size_t>(c.goal)]->Index,
                  c.goal == team ? slot : 1 - slot);
        const float dir = c.goal == 0 ? -1.0f : 1.0f;
        const float y = f.mouthY(c.goal) - dir * 1.6f;
        f.play(c.player, {1.5f, y}, {0, 0});
        f.ball().object().setPosition({1.5f, y + dir, 0});
        f.ball().AttachPlayer(&f.player(c.player));
        f.play(c.player, {1.5f, y}, {0.4f, dir * 6});
        f.t.a.clearSounds();
        ASSERT_TRUE(f.t.tickUntil([&] { return f.t.goals() > 0; }, 1.0));
        const int credited = c.own ? 1 - slot : slot;
        EXPECT_EQ(credited == 0 ? f.t.info().Score_1() : f.t.info().Score_2(), 1);
        EXPECT_EQ(f.t.goals(), 1) << "once";
        ASSERT_EQ(f.t.info().Goals().size(), 1u);
        EXPECT_EQ(f.t.info().Goals()[0].ownGoal, c.own);
        EXPECT_EQ(f.t.a.plays(SoundGame::Sound_Own_Goal), c.own ? 1u : 0u);
        for (auto& p : f.t.scene->players) EXPECT_EQ(p->AttachedBall(), nullptr) << "nobody carries it";
        EXPECT_FALSE(f.ball().object().activeSelf()) << "out of play";
    }
}

TEST(FootballMatch, TouchingAGoalWithoutTheBallAndOtherGoalValuesDoNothing) {
    Pitch f("no-goal");
    f.ball().AttachPlayer(&f.player(0));  // carried far away, so nobody chases it
    f.play(1, {1.5f, f.mouthY(1) - 1.5f}, {0.4f, 6});
    float reached = -100;
    for (int i = 0; i < 36; ++i) {
        f.t.a.tick();
        reached = std::max(reached, f.player(1).object().position().y);
    }
    EXPECT_EQ(f.t.goals(), 0);
    EXPECT_GT(reached + 0.45f, f.mouthY(1) - 0.5f) << "it got past the goal line";
    ListenerManager::Instance()->Broadcast(ListenType::MATCH_GETSCORE, BusValue(1));
    ListenerManager::Instance()->Broadcast(ListenType::MATCH_GETSCORE, BusValue(std::pair<int, int>(1, 0)));
    ListenerManager::Instance()->Broadcast(ListenType::MATCH_GETSCORE, BusValue{});
    EXPECT_EQ(f.t.goals(), 0) << "only a pair (int, bool) is a goal";
}

// After a goal the ball is gone for 0.2 s of game time, however long the match is paused meanwhile.
TEST(FootballMatch, AfterAGoalTheBallComesBackFreeAtItsSpot02SLaterPausedOrNot) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "playing");
        Pitch f(pause ? "pause" : "relaunch");
        ListenerManager::Instance()->Broadcast(ListenType::MATCH_GETSCORE,
                                               BusValue(std::pair<int, bool>(0, false)));
        ASSERT_EQ(f.t.goals(), 1);
        EXPECT_FALSE(f.ball().object().activeSelf());
        if (pause) {
            LevelManager::Instance()->PauseMatch(true);
            f.t.a.advance(2.0);
            EXPECT_FALSE(f.ball().object().activeSelf()) << "frozen while paused";
            LevelManager::Instance()->PauseMatch(false);
        }
        f.t.a.advance(0.15);
        EXPECT_FALSE(f.ball().object().activeSelf());
        f.t.a.advance(0.1);
        EXPECT_TRUE(f.ball().object().activeSelf()) << "back 0.2 s after the goal";
        EXPECT_EQ(f.ball().AttachedPlayer(), nullptr);
        EXPECT_FALSE(f.ball().IsBlocked());
        EXPECT_EQ(f.ball().object().position().xy(), f.spot());
        EXPECT_TRUE(f.runAtBall(1)) << "and can be taken again";
    }
}

// At every ready a fair draw puts the first team (players 0-1, keeper 0, goal 0) on one slot and
// the second on the other, from the match's stream.
TEST(FootballMatch, EveryReadyDrawsWhichSlotEachTeamPlaysFor) {
    ArenaTestApp<SceneMatch> t("sides");
    std::set<int> seen;
    for (int i = 0; i < 16; ++i) {
        t.ready();
        const int a = t.scene->FirstTeamSlot();
        seen.insert(a);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(t.scene->players[static_cast<std::size_t>(p)]->Index(), p < 2 ? a : 1 - a);
        EXPECT_EQ(t.scene->goals[0]->Index, a);
        EXPECT_EQ(t.scene->goals[1]->Index, 1 - a);
        EXPECT_EQ(t.scene->ball->object().position().xy(), t.scene->ball->StartSpot());
        for (auto& p : t.scene->players)
            EXPECT_FALSE(p->Rb()->simulated()) << "placed, not playing, until start";
    }
    EXPECT_EQ(seen.size(), 2u) << "both ways come up";
    LevelManager::Instance()->MatchRandom().reseed(5);
    t.ready();
    const int first = t.scene->FirstTeamSlot();
    LevelManager::Instance()->MatchRandom().reseed(5);
    t.ready();
    EXPECT_EQ(t.scene->FirstTeamSlot(), first) << "drawn from the match's stream";
}

TEST(FootballMatch, PlayersStartUpwardsKickAStalledAxisAndKeepersPatrolRightLeftAndBack) {
    ArenaTestApp<SceneMatch> t("start");
    t.start();
    for (auto& p : t.scene->players) {
        EXPECT_TRUE(p->Rb()->simulated());
        EXPECT_GE(p->Rb()->velocity().y, 2.5f);
        EXPECT_LE(std::fabs(p->Rb()->velocity().x), 4.9f);
    }
    struct Kick {
        eng::Vec2 in, out;
    };
    for (const Kick k :
         {Kick{{0.1f, 3}, {-4, 3}}, Kick{{2, -0.2f}, {2, 4}}, Kick{{0, 0}, {-4, 4}}, Kick{{-1, 1}, {-1, 1}}})
        EXPECT_EQ(MatchPlayer::KickStalled(k.in), k.out);
    // The keeper's turning points over two rounds, and its pace.
    MatchKeeper& keeper = *t.scene->keepers[0];
    const eng::Vec3 start = keeper.PosStart();
    std::vector<float> turns;
    float last = keeper.object().position().x, heading = 1;
    const double round = 4 * keeper.DistanceX / keeper.Speed;
    for (int i = 0; i < static_cast<int>(2 * round * 60); ++i) {
        t.a.tick();
        const eng::Vec3 at = keeper.object().position();
        EXPECT_EQ(at.y, start.y) << "sideways only";
        EXPECT_LE(std::fabs(at.x - last), keeper.Speed / 60 + 1e-5f);
        if ((at.x - last) * heading < 0) {
            turns.push_back(last - start.x);
            heading = -heading;
        }
        last = at.x;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NEAR(turns[0], keeper.DistanceX, 1e-4f) << "right first";
    EXPECT_NEAR(turns[1], -keeper.DistanceX, 1e-4f) << "then left";
    EXPECT_NEAR(turns[2], keeper.DistanceX, 1e-4f) << "through its start and right again";
    t.scene->EndMatch({});
    for (auto& p : t.scene->players) EXPECT_FALSE(p->object().activeSelf());
    EXPECT_FALSE(t.scene->ball->object().activeSelf());
}

}  // namespace
}  // namespace decider

#include "MatchRun.h"

namespace decider {
namespace {

TEST(FootballMatch, AKeeperStandsOneFrameAtEachTurnAndWhatEndsItsPatrolEndsItForGood) {
    ArenaTestApp<SceneMatch> t("keeper-stops");
    MatchKeeper& k = *t.scene->keepers[0];
    eng::Object& o = k.object();
    auto moved = [&] {
        const float x = o.position().x;
        t.a.tick();
        return o.position().x != x;
    };
    t.start();
    const int leg = static_cast<int>(std::ceil(k.DistanceX / k.Speed * 60));
    ASSERT_GT(leg, 10);
    int still = 0;
    for (int i = 0; i < leg + 10; ++i) still += moved() ? 0 : 1;
    EXPECT_EQ(still, 1) << "one still frame at the turning point";
    struct Case {
        const char* what;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"the end", [&] { k.EndMatch(); }},
        {"a clear", [&] { k.Clear(); }},
        {"a ready", [&] { k.ReadyMatch(); }},
        {"its object off and on",
         [&] {
             o.setActive(false);
             o.setActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        k.StartMatch();
        EXPECT_TRUE(moved());
        c.stop();
        EXPECT_FALSE(k.Patrolling());
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(moved());
    }
    k.StartMatch();
    k.setEnabled(false);
    EXPECT_FALSE(moved());
    k.setEnabled(true);
    EXPECT_TRUE(moved()) << "only disabled, it goes on once enabled";
}

// A dozen seeded 45' matches: goals come steadily (a player chases a loose ball), the ball never waits long
// at its spot and no player is held in one place (a corner, against a keeper).
TEST(FootballMatch, MatchesAreLively) {
    testing::UiTestApp a(testing::freshFolder("lively"), testing::UiBoot::App, {216, 384});
    int goals = 0;
    double longestFree = 0, longestHeld = 0, latestFirstGoal = 0;
    for (int s = 0; s < 12; ++s) {
        SCOPED_TRACE("seed " + std::to_string(900 + s));
        double now = 0, free = 0, firstGoal = -1;
        std::vector<eng::Vec3> anchor(4);
        std::vector<double> held(4, 0);
        testing::MatchPlan p;
        p.mode = 5;
        p.seed = 900 + static_cast<std::uint64_t>(s);
        p.everyTick = [&] {
            auto* scene = dynamic_cast<SceneMatch*>(SceneController::Instance()->CurScene());
            if (!scene || !a.ui().GetExistScreen<ScreenPlay>()->started) return;
            now += 1.0 / 60;
            if (firstGoal < 0 && scene->matchInfo->Score_1() + scene->matchInfo->Score_2() > 0)
                firstGoal = now;
            const bool waiting = scene->ball->object().activeSelf() && !scene->ball->AttachedPlayer();
            free = waiting ? free + 1.0 / 60 : 0;
            longestFree = std::max(longestFree, free);
            for (std::size_t i = 0; i < 4; ++i) {
                const eng::Vec3 at = scene->players[i]->object().position();
                if (std::hypot(at.x - anchor[i].x, at.y - anchor[i].y) > 0.5f) {
                    anchor[i] = at;
                    held[i] = 0;
                } else {
                    held[i] += 1.0 / 60;
                }
                longestHeld = std::max(longestHeld, held[i]);
            }
        };
        const testing::PlayedMatch m = testing::PlayMatch(a, p);
        ASSERT_TRUE(m.ended);
        goals += static_cast<int>(m.goals.size());
        EXPECT_GT(firstGoal, 0) << "a goal in every match";
        latestFirstGoal = std::max(latestFirstGoal, firstGoal);
    }
    // 150 matches showed at most 0.6 s, 1.1 s and a first goal by 25 s.
    EXPECT_LT(latestFirstGoal, 35);
    EXPECT_LT(longestFree, 2.0) << "the ball waited at its spot";
    EXPECT_LT(longestHeld, 2.0) << "a player was held in one place";
    const double mean = goals / 12.0;
    EXPECT_GE(mean, 3);
    EXPECT_LE(mean, 15);
}

}  // namespace
}  // namespace decider
