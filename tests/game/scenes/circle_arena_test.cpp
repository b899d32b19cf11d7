/*
 * Drives the circle arena through its match states: ready, start, goal, pause, end and clear. Each
 * test boots a full app through the arena fixture, places balls just above the goal and advances
 * game time in fixed ticks. Much of the checking is about timing: a goal takes the ball out at
 * once, and a delayed action 0.2 s later brings it back and starts the yard turning. Tests
 * therefore look shortly before and shortly after that moment, typically at 0.1 or 0.15 s and
 * again at 0.25 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ArenaTestApp.h"
#include "game/core/ListenerManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {
namespace {

using testing::ArenaTestApp;

// A ball that is ready but not started is active yet not simulated, so it does not count as in
// play. The order matters: the pointer is tested before it is used.
bool inPlay(ParticipantBall& b) {
    return b.object().activeInHierarchy() && b.Rb() && b.Rb()->simulated();
}

TEST(CircleArena, ReadyPlacesBothBallsStillAtTheirStartsAndStartLaunchesThemUpwards) {
    ArenaTestApp<SceneCircle> t("arena");
    EXPECT_FALSE(t.ball(0)->object().activeSelf()) << "hidden until ready";
    t.ready();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        CircleBall& b = *t.ball(i);
        EXPECT_EQ(b.Index(), i);
        EXPECT_TRUE(b.object().activeSelf());
        EXPECT_FALSE(b.Rb()->simulated()) << "placed without physics until the countdown ends";
        EXPECT_EQ(b.object().localPosition().xy(), b.DefaultPos());
    }
    EXPECT_FLOAT_EQ(t.ball(0)->DefaultPos().x, -t.ball(1)->DefaultPos().x) << "mirrored start positions";
    EXPECT_FLOAT_EQ(t.ball(0)->DefaultPos().y, t.ball(1)->DefaultPos().y);
    EXPECT_EQ(t.ball(0)->object().layer(), ParticipantBall::kBallLayer);
    // Half a second at 60 ticks a second, long enough for gravity or a stray velocity to show.
    t.a.tick(30);
    EXPECT_EQ(t.ball(0)->object().localPosition().xy(), t.ball(0)->DefaultPos())
        << "nothing moves before start";

    // No tick runs between the start and the check, so the velocity read is the launch itself,
    // before physics can change it.
    t.scene->StartMatch({});
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(inPlay(*t.ball(i)));
        EXPECT_GE(t.ball(i)->Rb()->velocity().y, 2.4f);
    }
}

TEST(CircleArena, BothBallsScoringInTheSameStepEachCountOnceForTheirOwnSlotAndComeBack) {
    ArenaTestApp<SceneCircle> t("same-step");
    t.start();
    // Mirrored positions with equal height and speed make both balls reach the bar in the same
    // step.
    t.place(0, {-0.55f, testing::kAboveGoalY}, {0, -3});
    t.place(1, {0.55f, testing::kAboveGoalY}, {0, -3});
    // Ticking stops at the first tick with any goal, so finding both scores at 1 straight
    // afterwards proves that they came together.
    ASSERT_TRUE(t.tickUntil([&] { return t.goals() > 0; }, 1.0));
    EXPECT_EQ(t.info().Score_1(), 1);
    EXPECT_EQ(t.info().Score_2(), 1) << "both in the same step";
    ASSERT_EQ(t.info().Goals().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(t.ball(i)->object().activeSelf()) << "out of play";
        EXPECT_EQ(t.ball(i)->object().localPosition().xy(), t.ball(i)->DefaultPos());
    }
    t.a.advance(0.15);
    EXPECT_FALSE(t.ball(0)->object().activeSelf());
    t.a.advance(0.1);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(inPlay(*t.ball(i))) << "back after 0.2 s";
    EXPECT_EQ(t.goals(), 2) << "each once";
}

TEST(CircleArena, ABallTouchingTheGoalAgainBeforeItIsOutScoresOnceAndOtherValuesAreIgnored) {
    ArenaTestApp<SceneCircle> t("once");
    t.start();
    CircleBall& b = *t.ball(0);
    // With the flag already set, the contact must not score. The bar is about 0.63 units below the
    // ball, which at 4 units a second takes under 0.16 s, so the 0.3 s wait covers the touch.
    b.SetProcessing(true);  // as after its first contact
    t.place(0, {-0.5f, testing::kAboveGoalY}, {0, -4});
    t.a.advance(0.3);
    EXPECT_EQ(t.goals(), 0);
    // The listener gets one value of another type and one empty value; neither may change the
    // score or break the handler.
    ListenerManager::Instance()->Broadcast(ListenType::CIRCLE_GETSCORE, BusValue(42));
    ListenerManager::Instance()->Broadcast(ListenType::CIRCLE_GETSCORE, BusValue{});
    EXPECT_EQ(t.goals(), 0) << "a value that is not a circle ball is ignored";
}

TEST(CircleArena, TheYardIsStillUntilTheFirstGoalThenKeepsTurning) {
    ArenaTestApp<SceneCircle> t("yard");
    t.start();
    t.a.advance(1.0);
    EXPECT_FALSE(t.yard()->IsActive());
    EXPECT_EQ(t.yard()->object().localEulerAngles().z, 0.0f);
    ASSERT_TRUE(t.score(0));
    t.a.advance(0.1);
    EXPECT_FALSE(t.yard()->IsActive()) << "the goal's delayed action starts the turn";
    // 0.1 + 0.15 = 0.25 s after the goal, just past the 0.2 s delay.
    t.a.advance(0.15);
    EXPECT_TRUE(t.yard()->IsActive());
    t.a.advance(0.5);
    const float z1 = t.yard()->object().localEulerAngles().z;
    // The turn began slightly before the 0.5 s wait, at about 0.2 s rather than 0.25 s, so the
    // tolerance allows a tenth of a second of rotation either way. The absolute value leaves the
    // direction open.
    EXPECT_NEAR(std::fabs(z1), t.yard()->SpeedRot * 0.5f, t.yard()->SpeedRot * 0.1f);
    ASSERT_TRUE(t.score(1));
    t.a.advance(0.5);
    EXPECT_TRUE(t.yard()->IsActive()) << "later goals leave it turning";
    EXPECT_GT(std::fabs(t.yard()->object().localEulerAngles().z), std::fabs(z1));
    // Ready again: still, rotation kept until cleared.
    const float z2 = t.yard()->object().localEulerAngles().z;
    // Ready stops the turning but leaves the angle; only the Clear below sets it back to zero.
    t.ready();
    t.a.advance(0.5);
    EXPECT_FALSE(t.yard()->IsActive());
    EXPECT_EQ(t.yard()->object().localEulerAngles().z, z2);
    t.scene->Clear();
    EXPECT_EQ(t.yard()->object().localEulerAngles().z, 0.0f);
}

TEST(CircleArena, APauseDuringTheRelaunchDelayHoldsTheRelaunchUntilResumed) {
    ArenaTestApp<SceneCircle> t("pause");
    t.start();
    ASSERT_TRUE(t.score(0));
    LevelManager::Instance()->PauseMatch(true);
    // Ten times the relaunch delay: if the delay ran on while paused, the ball would be back by
    // now.
    t.a.advance(2.0);
    EXPECT_FALSE(t.ball(0)->object().activeSelf()) << "frozen while paused";
    EXPECT_FALSE(t.yard()->IsActive());
    LevelManager::Instance()->PauseMatch(false);
    // The count resumes where the pause left it: 0.1 s is still too early, and a further 0.15 s
    // passes the 0.2 s mark.
    t.a.advance(0.1);
    EXPECT_FALSE(t.ball(0)->object().activeSelf());
    t.a.advance(0.15);
    EXPECT_TRUE(inPlay(*t.ball(0))) << "relaunched 0.2 s of game time after the goal";
    EXPECT_TRUE(t.yard()->IsActive());
}

TEST(CircleArena, EndKeepsTheScoresHidesTheBallsAndShowsTheResultClearResetsThem) {
    ArenaTestApp<SceneCircle> t("end");
    t.start();
    // Slot 1 feeds Score_2. Each call compares against the count taken at its own start, so the
    // second one needs a new goal.
    ASSERT_TRUE(t.score(1));
    ASSERT_TRUE(t.score(1));
    // The scores must outlive the end because the result popup shows them. They are checked before
    // Clear, which zeroes both.
    t.scene->EndMatch({});
    EXPECT_EQ(t.info().Score_1(), 0);
    EXPECT_EQ(t.info().Score_2(), 2) << "kept for the result popup";
    EXPECT_FALSE(t.info().object().activeSelf()) << "the scoreboard is hidden";
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(t.ball(i)->object().activeSelf());
    auto* result = t.a.ui().GetExistPopup<PopupComplete>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->IsHided());
    EXPECT_EQ(result->Score_2, 2);
    t.a.advance(1.0);
    EXPECT_EQ(t.goals(), 2) << "no goal after the end";
    t.scene->Clear();  // what throwing the scene away does first
    EXPECT_EQ(t.info().Score_2(), 0);
    EXPECT_EQ(t.info().Score_1(), 0);
}

}  // namespace
}  // namespace decider
