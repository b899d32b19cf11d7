/*
 * Checks the stadium mode: two balls that are kicked out of a stall, a goal that slides from side
 * to side, and the scoring that links them. A helper boots an app and draws the scene; tests then
 * ready and start it, place a ball or end the slide, and tick. A ball reaching the goal scores for
 * its slot, leaves play and is relaunched after a delay that runs on game time, so a pause holds
 * it. The last test plays whole seeded matches and watches each ball from a per-tick callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "MatchRun.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/data/DataManager.h"
#include "game/scenes/SceneClasses.h"
#include "game/scenes/SceneController.h"
#include "support/UiTestApp.h"

namespace decider {
namespace {

using testing::UiTestApp;

// A booted app with the packaged stadium drawn.
struct Stadium {
    explicit Stadium(const std::string& folder)
        : a(testing::freshFolder(folder), testing::UiBoot::App, {216, 384}) {
        // Set before the scene is drawn, so whatever reads the time while the scene is built
        // already gets 45.
        DataManager::Instance()->UdmApp()->Time = 45;
        scene = SceneController::Instance()->DrawScene<SceneStadium>();
    }
    StadiumBall& ball(int i) { return *scene->balls[static_cast<std::size_t>(i)]; }
    StadiumGoal& goal() { return *scene->goal; }
    MatchInfo& info() { return *scene->matchInfo; }
    int goals() { return info().Score_1() + info().Score_2(); }
    // Both are needed: an active ball may still have its body out of the simulation, and then it
    // is not playing.
    bool inPlay(int i) { return ball(i).object().activeSelf() && ball(i).Rb()->simulated(); }
    void start() {
        scene->ReadyMatch({});
        scene->StartMatch({});
    }
    // Sends ball i straight up into the goal from just below it.
    bool score(int i) {
        // Success is a change in the total of both sides, so the match must be running. It gives
        // up after 60 ticks, one second, which is ample for 1.3 units at a speed of 7.
        const int before = goals();
        const eng::Vec3 g = goal().object().position();
        ball(i).object().setPosition({g.x, g.y - 1.3f, 0});
        // The sideways 0.5 keeps x clear of the stall kick, which would turn a value such as 0.1
        // into -4 and send the ball away from the goal.
        ball(i).Rb()->setVelocity({0.5f, 7});
        for (int t = 0; t < 60 && goals() == before; ++t) a.tick();
        return goals() > before;
    }

    UiTestApp a;
    SceneStadium* scene = nullptr;
};

TEST(StadiumBall, TheKickSetsAStalledAxisGoingLeftwardsThenUpwards) {
    struct Case {
        eng::Vec2 before, after;
    };
    // Each axis is judged alone and by size: 0.29 is kicked, 0.3 is not. The old sign is dropped,
    // so {-0.29, -0.29} becomes {-4, 4}.
    for (const Case& c :
         {Case{{5, 0.2f}, {5, 4}}, Case{{0.1f, 5}, {-4, 5}}, Case{{0.1f, 0.1f}, {-4, 4}},
          Case{{-0.29f, -0.29f}, {-4, 4}}, Case{{0.3f, -0.3f}, {0.3f, -0.3f}}, Case{{-6, 7}, {-6, 7}}}) {
        SCOPED_TRACE(::testing::Message() << c.before.x << ", " << c.before.y);
        EXPECT_EQ(StadiumBall::AntiStall(c.before), c.after);
    }
}

TEST(StadiumBall, ALaunchIsDiagonalAtEightToNineAndAQuarterUnitsASecondAndTheFrameKicksAStall) {
    eng::Random random(0xBA11);
    const StadiumBall prototype;
    int signs[2][2] = {{0, 0}, {0, 0}};
    for (int i = 0; i < 4000; ++i) {
        const eng::Vec2 v = prototype.LaunchVelocity(random);
        // With x from 4 to 6 and y fixed at 7 in size, the speed runs from the root of 16 + 49,
        // about 8.06, to the root of 36 + 49, about 9.22.
        ASSERT_GE(std::fabs(v.x), 4.0f);
        ASSERT_LE(std::fabs(v.x), 6.0f);
        ASSERT_EQ(std::fabs(v.y), 7.0f);
        ASSERT_GE(v.length(), 8.06f);
        ASSERT_LE(v.length(), 9.22f) << "under the default limit of 10";
        ++signs[v.x > 0][v.y > 0];
    }
    // Chance alone strays by about 27 in a count of 1000 out of 4000, so 150 leaves more than five
    // times that.
    for (auto& row : signs)
        for (int n : row) EXPECT_NEAR(n, 1000, 150) << "each of the four directions a quarter of the time";

    Stadium t("kick");
    t.start();
    t.ball(0).object().setPosition({0, -6, 0});
    t.ball(0).Rb()->setVelocity({5, 0.2f});
    t.a.tick();
    EXPECT_FLOAT_EQ(t.ball(0).Rb()->velocity().y, 4.0f) << "kicked in the next frame";
    EXPECT_FLOAT_EQ(t.ball(0).Rb()->velocity().x, 5.0f);
}

TEST(StadiumGoal, ItRestsUntilStartThenSlidesRightLeftAndBackAtItsSpeedAndStopsWhereItIsAtTheEnd) {
    Stadium t("slide");
    StadiumGoal& g = t.goal();
    const eng::Vec3 start = g.PosStart();
    EXPECT_EQ(start.x, 0.0f) << "in the middle, so its slide mirrors itself";
    ASSERT_GT(g.DistanceX, 0.0f);
    EXPECT_EQ(g.TargetRight().x, start.x + g.DistanceX);
    EXPECT_EQ(g.TargetLeft().x, start.x - g.DistanceX);
    t.scene->ReadyMatch({});
    t.a.advance(1.0);
    EXPECT_EQ(g.object().localPosition(), start) << "still between ready and start";

    t.scene->StartMatch({});
    t.a.advance(0.5);
    EXPECT_NEAR(g.object().position().x, start.x + g.Speed * 0.5f, 0.03f) << "rightwards first";
    // Each leg takes its length over the speed, to within a frame.
    const float legs[] = {g.TargetRight().x, g.TargetLeft().x, start.x, g.TargetRight().x};
    for (float to : legs) {
        SCOPED_TRACE(to);
        const double expected = std::fabs(to - g.object().position().x) / g.Speed;
        int ticks = 0;
        // The cap of 600 ticks keeps a goal that never arrives from hanging the test; the time
        // check after the loop then fails.
        while (std::fabs(g.object().position().x - to) > 1e-4f && ticks < 600) {
            t.a.tick();
            ++ticks;
        }
        EXPECT_NEAR(ticks / 60.0, expected, 1.5 / 60) << "there on time";
        EXPECT_EQ(g.object().position().y, start.y) << "sideways only";
    }
    LevelManager::Instance()->PauseMatch(true);
    const eng::Vec3 paused = g.object().position();
    t.a.advance(1.0);
    EXPECT_EQ(g.object().position(), paused) << "frozen while paused";
    LevelManager::Instance()->PauseMatch(false);
    // The goal sets off again before the end comes, so the end has a moving goal to stop.
    t.a.advance(0.3);
    t.scene->EndMatch({});
    const eng::Vec3 ended = g.object().position();
    t.a.advance(1.0);
    EXPECT_EQ(g.object().position(), ended) << "stays where it is at the end";
    t.scene->ReadyMatch({});
    EXPECT_EQ(g.object().localPosition(), start) << "back in the middle for the next match";
}

TEST(StadiumGoal, WhatEndsTheSlideEndsItForGoodAndADisabledGoalOnlyHoldsIt) {
    Stadium t("slide-ends");
    StadiumGoal& g = t.goal();
    eng::Object& o = g.object();
    // One tick: whether the goal moved, and never more than one step.
    auto moved = [&] {
        const float x = o.position().x;
        t.a.tick();
        // Two slides running at once would show up here as a step of twice Speed / 60; the small
        // extra is for float rounding.
        EXPECT_LE(std::fabs(o.position().x - x), g.Speed / 60 + 1e-5f);
        return o.position().x != x;
    };
    struct Case {
        const char* what;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"the end", [&] { t.scene->EndMatch({}); }},
        {"a clear", [&] { t.scene->Clear(); }},
        {"a ready", [&] { t.scene->ReadyMatch({}); }},
        {"its object off and on",
         [&] {
             o.setActive(false);
             o.setActive(true);
         }},
        {"the scene off and on",
         [&] {
             t.scene->object().setActive(false);
             t.scene->object().setActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From the second round on, the goal is still sliding from the last check, so the ready
        // inside this start has to end that slide before a new one begins.
        t.start();
        EXPECT_TRUE(moved());
        c.stop();
        EXPECT_FALSE(g.Sliding());
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(moved());
        // No ready comes first here: a start alone must be enough, whichever way the slide was
        // ended.
        t.scene->StartMatch({});
        EXPECT_TRUE(moved()) << "a new start wakes it";
    }
    // Disabling the component differs from switching off its object: the slide is kept and merely
    // gets no ticks, so Sliding stays true.
    g.setEnabled(false);
    EXPECT_FALSE(moved());
    EXPECT_TRUE(g.Sliding());
    g.setEnabled(true);
    EXPECT_TRUE(moved()) << "enabled again, it goes on";
    g.object().setActive(false);
    // The start is not remembered either: switching the object on again afterwards does not set
    // the goal moving.
    g.StartMatch();
    g.object().setActive(true);
    EXPECT_FALSE(moved()) << "a start while inactive starts nothing";
}

TEST(SceneStadium, ABallReachingTheGoalScoresOnceForItsOwnSlotAndComesBackFromItsStart) {
    Stadium t("score");
    t.start();
    EXPECT_FLOAT_EQ(t.ball(0).DefaultPos().x, -t.ball(1).DefaultPos().x) << "mirrored starts";
    EXPECT_FLOAT_EQ(t.ball(0).DefaultPos().y, t.ball(1).DefaultPos().y);
    struct Case {
        int ball;
        int home, away;
    };
    // The scores add up over the rounds: 0-1, 1-1, then 1-2. Ball 1 scores twice, so its relaunch
    // must also make it ready to score again.
    for (const Case& c : {Case{1, 0, 1}, Case{0, 1, 1}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.ball);
        ASSERT_TRUE(t.score(c.ball));
        EXPECT_EQ(t.info().Score_1(), c.home);
        EXPECT_EQ(t.info().Score_2(), c.away);
        EXPECT_FALSE(t.ball(c.ball).object().activeSelf()) << "out of play";
        EXPECT_TRUE(t.inPlay(1 - c.ball)) << "the other plays on";
        // The two waits bracket the delay: still out at 0.15 s, back at 0.25 s. By then it has
        // flown for about 0.05 s at no more than 6 sideways, some 0.3 units, which the 0.6 below
        // allows for.
        t.a.advance(0.15);
        EXPECT_FALSE(t.ball(c.ball).object().activeSelf());
        t.a.advance(0.1);
        EXPECT_TRUE(t.inPlay(c.ball)) << "relaunched 0.2 s after the goal";
        EXPECT_NEAR(t.ball(c.ball).object().position().x, t.ball(c.ball).DefaultPos().x, 0.6f);
    }
    const int before = t.goals();
    t.ball(0).SetProcessing(true);  // as after its first contact
    ListenerManager::Instance()->Broadcast(ListenType::STADIUM_GETSCORE, BusValue(42));
    ListenerManager::Instance()->Broadcast(ListenType::STADIUM_GETSCORE, BusValue{});
    EXPECT_EQ(t.goals(), before) << "a value that is not a stadium ball is ignored";
    const eng::Vec3 g = t.goal().object().position();
    // The same shot as in score(), which would count but for the flag; half a second is well over
    // the 0.19 s or so it needs to arrive.
    t.ball(0).object().setPosition({g.x, g.y - 1.3f, 0});
    t.ball(0).Rb()->setVelocity({0.5f, 7});
    t.a.advance(0.5);
    EXPECT_EQ(t.goals(), before) << "a ball already being processed does not score again";
}

TEST(SceneStadium, APauseDuringTheRelaunchDelayHoldsTheRelaunchUntilResumed) {
    Stadium t("pause");
    t.start();
    ASSERT_TRUE(t.score(0));
    LevelManager::Instance()->PauseMatch(true);
    t.a.advance(2.0);
    EXPECT_FALSE(t.ball(0).object().activeSelf()) << "frozen while paused";
    LevelManager::Instance()->PauseMatch(false);
    // The two paused seconds count for nothing: 0.1 s after the resume is still too early, and
    // 0.25 s is enough.
    t.a.advance(0.1);
    EXPECT_FALSE(t.ball(0).object().activeSelf());
    t.a.advance(0.15);
    EXPECT_TRUE(t.inPlay(0)) << "relaunched 0.2 s of game time after the goal";
}

// Seeded whole matches: goals come steadily, no ball in play stands still for two seconds and
// none is held in a corner or against the goal's side.
TEST(SceneStadium, InWholeMatchesNoBallStandsStillAndGoalsComeSteadily) {
    UiTestApp a(testing::freshFolder("lively"), testing::UiBoot::App, {216, 384});
    for (std::uint64_t seed = 700; seed < 704; ++seed) {
        SCOPED_TRACE(seed);
        double still[2] = {0, 0}, longestStill = 0;
        testing::MatchPlan p;
        // This mode must lead to the stadium scene, or the cast in the callback gives null and no
        // stillness is measured.
        p.mode = 3;
        p.seed = seed;
        p.everyTick = [&] {
            auto* scene = dynamic_cast<SceneStadium*>(SceneController::Instance()->CurScene());
            if (!scene) return;
            for (int i = 0; i < 2; ++i) {
                StadiumBall& b = *scene->balls[static_cast<std::size_t>(i)];
                // A ball waiting for its relaunch is not simulated, so the delay does not count as
                // standing still.
                const bool resting = b.Rb()->simulated() && b.Rb()->velocity().length() < 0.2f;
                // Only an unbroken rest adds up: a single faster tick sets it back to zero, and it
                // takes 120 slow ticks in a row to reach the two seconds.
                still[i] = resting ? still[i] + 1.0 / 60 : 0;
                longestStill = std::max(longestStill, still[i]);
            }
        };
        const testing::PlayedMatch m = testing::PlayMatch(a, p);
        ASSERT_TRUE(m.ended);
        EXPECT_GE(m.goals.size(), 3u);
        EXPECT_LT(longestStill, 2.0) << "a ball stood still";
    }
}

}  // namespace
}  // namespace decider
