/*
 * Tests the two-ball fall scene through ArenaTestApp, which readies or starts a match, places a
 * ball with a velocity and then runs game time on. A staged landing puts a ball just above the
 * floor at a chosen x, so that x decides whether it meets the goal or the cover. Scores are read
 * back from the match info, and stray values are sent over the shared ListenerManager. The last
 * case plays whole seeded matches instead of staged drops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ArenaTestApp.h"
#include "BallLiveliness.h"
#include "MatchRun.h"
#include "game/core/ListenerManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {
namespace {

using testing::ArenaTestApp;
using Fall = ArenaTestApp<SceneFall>;

// The board's floor: the goal between the posts in the middle, out of play beside it.
constexpr float kFloorY = -8.3f;
// The cases use kOutX with both signs, so the cover is tried at -3.4 and at 3.4, on either side of
// the goal.
constexpr float kGoalX = 0.0f, kOutX = -3.4f;

using testing::inPlay;

TEST(FallScene, ReadyPlacesTheMirroredBallsStillAndStartGivesAGentlePush) {
    Fall t("ready");
    t.ready();
    for (int i = 0; i < 2; ++i) {
        FallBall& b = *t.ball(i);
        EXPECT_EQ(b.Index(), i);
        EXPECT_FALSE(b.Rb()->simulated());
        EXPECT_EQ(b.object().localPosition().xy(), b.DefaultPos());
        EXPECT_FALSE(b.HasWallSound()) << "only the ball-to-ball handshake sounds";
    }
    EXPECT_FLOAT_EQ(t.ball(0)->DefaultPos().x, -t.ball(1)->DefaultPos().x) << "mirrored starts";
    EXPECT_FLOAT_EQ(t.ball(0)->DefaultPos().y, t.ball(1)->DefaultPos().y);
    // A fixed seed makes the thousand draws repeatable, and the ASSERTs stop at the first bad one.
    eng::Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const eng::Vec2 v = t.ball(0)->LaunchVelocity(random);
        ASSERT_LE(std::fabs(v.x), 1.96f);
        ASSERT_GE(v.y, 0.0f);
        ASSERT_LE(v.y, 1.8f);
        ASSERT_LE(v.length(), 2.66f) << "the speed limit only matters once the board has sped it up";
    }
}

// Where a ball lands decides what it earns; either way it is back 0.2 s later, and a pause in
// between holds the relaunch.
TEST(FallScene, TheGoalScoresForTheBallsSlotTheCoverScoresNothingAndBothRelaunch) {
    struct Case {
        const char* name;
        int ball;
        float x;
        int score[2];
        bool pause;
    };
    const Case cases[] = {
        {"goal, slot 0", 0, kGoalX, {1, 0}, false},
        {"goal, slot 1", 1, kGoalX, {0, 1}, true},
        {"out of play", 0, kOutX, {0, 0}, false},
        {"out of play, paused", 1, -kOutX, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's position in the array, giving the folders land-0 to
        // land-3.
        Fall t(std::string("land-") + std::to_string(&c - cases));
        t.start();
        FallBall& b = *t.ball(c.ball);
        // At 3 units a second the 0.6 drop takes about 0.2 s, well within the 1 s limit below.
        t.place(c.ball, {c.x, kFloorY + 0.6f}, {0, -3});
        ASSERT_TRUE(t.tickUntil([&] { return !b.object().activeSelf(); }, 1.0));
        EXPECT_EQ(t.info().Score_1(), c.score[0]);
        EXPECT_EQ(t.info().Score_2(), c.score[1]);
        // The ball is already back at its start while still hidden.
        EXPECT_EQ(b.object().localPosition().xy(), b.DefaultPos());
        if (c.pause) {
            LevelManager::Instance()->PauseMatch(true);
            t.a.advance(2.0);
            EXPECT_FALSE(b.object().activeSelf()) << "frozen while paused";
            LevelManager::Instance()->PauseMatch(false);
        }
        // The two advances add up to 0.25 s, so they bracket the relaunch at 0.2 s: still hidden
        // at 0.1, back by 0.25.
        t.a.advance(0.1);
        EXPECT_FALSE(b.object().activeSelf());
        t.a.advance(0.15);
        EXPECT_TRUE(inPlay(b)) << "back 0.2 s of game time later";
        EXPECT_EQ(t.info().Score_1(), c.score[0]) << "counted once";
        EXPECT_EQ(t.info().Score_2(), c.score[1]);
    }
}

TEST(FallScene, AReportedBallIsNotReportedAgainAndOtherValuesAreIgnored) {
    Fall t("once");
    t.start();
    FallBall& b = *t.ball(0);
    b.SetProcessing(true);  // as after touching the goal or the cover
    t.place(0, {kGoalX, kFloorY + 0.6f}, {0, -3});
    t.a.advance(0.5);
    EXPECT_EQ(t.goals(), 0);
    for (ListenType type : {ListenType::FALL_GETSCORE, ListenType::FALL_OUTSIDE}) {
        ListenerManager::Instance()->Broadcast(type, BusValue(42));
        ListenerManager::Instance()->Broadcast(type, BusValue{});
    }
    EXPECT_EQ(t.goals(), 0);
    EXPECT_TRUE(inPlay(*t.ball(1)));
}

// A dozen seeded matches: goals come, and no ball sits still on a peg, ramp or post.
TEST(FallScene, NoBallRestsAnywhereForLong) {
    testing::UiTestApp a(testing::freshFolder("lively"), testing::UiBoot::App, {216, 384});
    const testing::Liveliness l = testing::playDozenMatches<SceneFall>(a, 6, 700);
    EXPECT_LT(l.longestStill, 2.0) << "two clock minutes";
    // This is a mean over the twelve matches, so 36 goals in total are enough even if one match
    // has fewer than three.
    EXPECT_GE(l.goals / 12.0, 3);
}

}  // namespace
}  // namespace decider
