/*
 * Puts the keeper arena through its match states and checks how balls, keeper and shoe behave in
 * each. The walk and shoe tests share one order of calls: ready() puts everything at its start,
 * StartMatch sets it moving, EndMatch freezes it and a second ready() undoes the turn and the
 * walk. Time passes by advance() or tickUntil(), and pauses and ends go through the LevelManager
 * singleton, which the scene obeys. The launch test needs no app: it draws velocities from a bare
 * ball and a random stream of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "ArenaTestApp.h"
#include "BallLiveliness.h"
#include "MatchRun.h"
#include "game/core/ListenerManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {
namespace {

using testing::ArenaTestApp;
using Keeper = ArenaTestApp<SceneKeeper>;

using testing::inPlay;

// Behind the keeper, heading into the goal on the right.
void shoot(Keeper& t, int i) {
    // Level flight at speed 4 along x, at the height of the centre line that the starts are
    // mirrored about.
    t.place(i, {4.6f, -1.9f}, {4, 0});
}

TEST(KeeperScene, EveryReadyShufflesTheBallsAndDealsThemAlternatelyToSlotOneThenZero) {
    Keeper t("shuffle");
    const std::size_t n = t.scene->balls.size();
    // Dealing alternately from slot 1 gives an odd list one ball more for that slot, and the
    // perSlot comparison below would fail.
    ASSERT_EQ(n % 2, 0u) << "an even number of balls, so both slots have as many";
    std::set<std::vector<KeeperBall*>> orders;
    for (int ready = 0; ready < 12; ++ready) {
        SCOPED_TRACE(ready);
        t.ready();
        std::vector<KeeperBall*> order;
        int perSlot[2] = {0, 0};
        for (std::size_t i = 0; i < n; ++i) {
            KeeperBall& b = *t.scene->balls[i];
            order.push_back(&b);
            // Position 0 goes to slot 1, position 1 to slot 0, position 2 to slot 1 again. The
            // slot follows the place in the shuffled list, so a ball may change slots from one
            // ready to the next.
            EXPECT_EQ(b.Index(), i % 2 == 0 ? 1 : 0) << "list position " << i;
            ++perSlot[b.Index()];
            EXPECT_TRUE(b.object().activeSelf());
            EXPECT_FALSE(b.Rb()->simulated()) << "placed without physics until the countdown ends";
            EXPECT_EQ(b.object().localPosition().xy(), b.DefaultPos()) << "each ball keeps its own start";
        }
        EXPECT_EQ(perSlot[0], perSlot[1]);
        // The pointers identify the balls, so the set keeps one entry for each distinct order and
        // a repeated shuffle adds nothing.
        orders.insert(order);
    }
    // Twelve draws may repeat, so the bound asks for five distinct orders and not twelve. Two
    // balls could give only two orders, so passing also needs at least four balls.
    EXPECT_GT(orders.size(), 4u) << "the order changes from ready to ready";
}

TEST(KeeperScene, TheStartsAreMirroredAboutTheGoalsCentreLine) {
    Keeper t("mirror");
    std::vector<eng::Vec2> starts;
    for (auto& b : t.scene->balls) starts.push_back(b->DefaultPos());
    const float centre = -1.9f;
    for (eng::Vec2 s : starts) {
        // Reflection about y = c is 2c - y: a start at y = -1 needs a partner at -3.8 + 1 = -2.8
        // with the same x. A start on the line itself is its own partner and passes.
        const eng::Vec2 mirror{s.x, 2 * centre - s.y};
        EXPECT_TRUE(std::any_of(
            starts.begin(), starts.end(),
            [&](eng::Vec2 o) { return std::fabs(o.x - mirror.x) + std::fabs(o.y - mirror.y) < 1e-3f; }))
            << s.x << ", " << s.y;
    }
}

TEST(KeeperScene, TheLaunchPicksEachSideAndHeightHalfTheTime) {
    // The fixed seed gives the same 4000 velocities on every run, so the tolerance below cannot
    // fail by chance now and then.
    eng::Random random(7);
    KeeperBall ball;
    int seen[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < 4000; ++i) {
        const eng::Vec2 v = ball.LaunchVelocity(random);
        ASSERT_TRUE(v.y == 5.0f || v.y == -3.0f) << v.y;
        ASSERT_GE(std::fabs(v.x), 2.0f);
        ASSERT_LE(std::fabs(v.x), 3.0f);
        // The comparisons serve as indices 0 and 1: a launch of (-2.5, 5) counts in seen[0][1],
        // left and high.
        ++seen[v.x > 0][v.y > 0];
    }
    // Four equally likely cells of 4000 draws expect 1000 each with a standard deviation of about
    // 27, so 120 is a little over four deviations.
    for (auto& side : seen)
        for (int count : side) EXPECT_NEAR(count, 1000, 120);
    EXPECT_FALSE(ball.HasWallSound()) << "only the ball-to-ball handshake sounds";
}

TEST(KeeperScene, TheKeeperWalksUpToItsTargetFirstThenShuttlesBackAndForthTurningItsHand) {
    Keeper t("walk");
    KeeperKeeper& k = *t.scene->keeper;
    t.ready();
    const eng::Vec3 start = k.object().position();
    EXPECT_EQ(k.PosStart(), start);
    EXPECT_FLOAT_EQ(k.Target().y - start.y, k.DistanceY);
    t.a.advance(0.5);
    EXPECT_EQ(k.object().position(), start) << "still until the match starts";
    EXPECT_FALSE(k.IsActived());

    t.scene->StartMatch({});
    // Seconds for one way between start and target, taken from the keeper's own distance and speed
    // so that retuning either keeps the checks valid.
    const double leg = k.DistanceY / k.SpeedMove;
    struct Check {
        double at;       // seconds since the start
        float fraction;  // of the way from start to target
    };
    // Past one leg the keeper is on its way back, so 1.5 legs is halfway again; past two it is
    // going out once more, so 2.25 legs is a quarter of the way.
    const Check checks[] = {
        {0.25 * leg, 0.25f}, {0.5 * leg, 0.5f}, {1.5 * leg, 0.5f}, {2.25 * leg, 0.25f}, {2.75 * leg, 0.75f}};
    double now = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        // The times are absolute but advance() takes a duration, so only the difference since the
        // last check is played.
        t.a.advance(c.at - now);
        now = c.at;
        EXPECT_NEAR(k.object().position().y, start.y + c.fraction * k.DistanceY, 0.1f);
        EXPECT_EQ(k.object().position().x, start.x) << "a vertical walk";
    }
    const float hand = k.gHand->localEulerAngles().z;
    // The remainder folds the difference into -180 to 180 degrees, so whole turns drop out and 359
    // against 1 counts as 2 degrees apart, not 358.
    EXPECT_NEAR(std::remainder(hand - k.SpeedRot * static_cast<float>(now), 360.0f), 0.0f, 3.0f);

    // The match's end freezes keeper and hand where they are; the next ready puts them back.
    LevelManager::Instance()->EndMatch();
    const eng::Vec3 frozen = k.object().position();
    t.a.advance(0.5);
    EXPECT_EQ(k.object().position(), frozen);
    EXPECT_EQ(k.gHand->localEulerAngles().z, hand);
    t.ready();
    EXPECT_EQ(k.object().position(), start);
    EXPECT_EQ(k.gHand->localEulerAngles().z, 0.0f);
}

TEST(KeeperScene, TheShoeTurnsOnlyDuringTheMatch) {
    Keeper t("shoe");
    KeeperShoe& s = *t.scene->shoe;
    t.ready();
    t.a.advance(0.5);
    EXPECT_EQ(s.object().localEulerAngles().z, 0.0f);
    t.scene->StartMatch({});
    t.a.advance(1.0);
    EXPECT_NEAR(std::remainder(s.object().localEulerAngles().z - s.SpeedRot, 360.0f), 0.0f, 2.0f);
    LevelManager::Instance()->EndMatch();
    const float kept = s.object().localEulerAngles().z;
    t.a.advance(0.5);
    EXPECT_EQ(s.object().localEulerAngles().z, kept) << "rotation kept after the end";
    t.ready();
    EXPECT_EQ(s.object().localEulerAngles().z, 0.0f);
}

TEST(KeeperScene, AGoalCountsOnceForTheBallsOwnSlotAndAPauseHoldsTheRelaunch) {
    Keeper t("goal");
    t.start();
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        KeeperBall& b = *t.ball(i);
        const int slot = b.Index();
        // The match goes on through both passes, so each goal is measured as a difference from the
        // scores just before it.
        const int before[2] = {t.info().Score_1(), t.info().Score_2()};
        shoot(t, i);
        ASSERT_TRUE(t.tickUntil([&] { return !b.object().activeSelf(); }, 1.0));
        EXPECT_EQ(t.info().Score_1() - before[0], slot == 0 ? 1 : 0);
        EXPECT_EQ(t.info().Score_2() - before[1], slot == 1 ? 1 : 0);
        EXPECT_EQ(b.object().localPosition().xy(), b.DefaultPos());
        // The first pass times the relaunch without a pause, the second with one. The pause lasts
        // ten times the relaunch delay, so a timer that kept running would have brought the ball
        // back.
        if (i == 1) {
            LevelManager::Instance()->PauseMatch(true);
            t.a.advance(2.0);
            EXPECT_FALSE(b.object().activeSelf()) << "frozen while paused";
            LevelManager::Instance()->PauseMatch(false);
        }
        // The two steps bracket the delay of 0.2 s: the ball is still out after 0.1 s and back
        // after 0.25 s.
        t.a.advance(0.1);
        EXPECT_FALSE(b.object().activeSelf());
        t.a.advance(0.15);
        EXPECT_TRUE(inPlay(b)) << "relaunched 0.2 s of game time after the goal";
    }
    EXPECT_EQ(t.goals(), 2);
    // The listener takes an untyped value, so it is sent a number and then an empty value; neither
    // may score or crash.
    ListenerManager::Instance()->Broadcast(ListenType::KEEPER_GETSCORE, BusValue(42));
    ListenerManager::Instance()->Broadcast(ListenType::KEEPER_GETSCORE, BusValue{});
    EXPECT_EQ(t.goals(), 2) << "a value that is not a keeper ball is ignored";
}

// A dozen seeded matches: goals come for both slots and no ball stops or is pinned anywhere.
TEST(KeeperScene, NoBallStandsStillForLong) {
    testing::UiTestApp a(testing::freshFolder("lively"), testing::UiBoot::App, {216, 384});
    const testing::Liveliness l = testing::playDozenMatches<SceneKeeper>(a, 4, 800);
    EXPECT_LT(l.longestStill, 2.0) << "two clock minutes";
    EXPECT_GE(l.goals / 12.0, 3);
}

}  // namespace
}  // namespace decider
