/*
 * Checks the grandstand scene with staged landings above a chosen slot, with a sweep over the
 * whole range of pushes and with whole seeded matches. A landing travels as a GRANDSTAND_GETSCORE
 * broadcast on the shared ListenerManager; the scene answers by scoring it, hiding the ball and
 * dropping it again 0.2 s later. The fixture's helpers tick the app and watch the score to notice
 * a landing. ReadyMatch comes before StartMatch, and cases that must not run into the match clock
 * stop at ReadyMatch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <string>
#include <vector>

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

// A booted app with the packaged grandstand drawn.
struct Grandstand {
    // The app is built in the initialiser list, so it is booted before the body uses the data and
    // scene singletons. The match length is written before the scene is drawn.
    explicit Grandstand(const std::string& folder, int time = 45)
        : a(testing::freshFolder(folder), testing::UiBoot::App, {216, 384}) {
        DataManager::Instance()->UdmApp()->Time = time;
        scene = SceneController::Instance()->DrawScene<SceneGrandstand>();
    }
    GrandstandBall& ball() { return *scene->gbBall; }
    GrandstandGoal& slot(std::size_t i) { return *scene->grandstandScores[i]; }
    MatchInfo& info() { return *scene->matchInfo; }
    int goals() { return info().Score_1() + info().Score_2(); }
    // Both parts are needed: after ReadyMatch the ball is active but has no physics yet.
    bool inPlay() { return ball().object().activeSelf() && ball().Rb()->simulated(); }
    template <class Done>
    bool tickUntil(Done done, double seconds) {
        // The condition is tested before each tick, so one that already holds costs no time; 1.0 s
        // allows at most 60 ticks. It is evaluated once more for the result, so it must not change
        // anything itself.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) a.tick();
        return done();
    }
    // The slot whose floor the ball lands on next, from the first report of the drop.
    struct Landing {
        int slot = -1;
        double seconds = 0;
    };
    // A change in the total score ends the wait, and the slot is then found by its processing
    // flag. On a timeout with no flag set the slot stays -1. If flags from an earlier drop were
    // still set, the highest index would win, so clear the slots before a new drop.
    Landing land(double within) {
        Landing l;
        const int before = goals();
        int ticks = 0;
        while (goals() == before && ticks < static_cast<int>(within * 60)) {
            a.tick();
            ++ticks;
        }
        l.seconds = ticks / 60.0;
        for (std::size_t i = 0; i < scene->grandstandScores.size(); ++i)
            if (slot(i).IsProcessing()) l.slot = static_cast<int>(i);
        return l;
    }

    // Puts the ball in play just above slot i's floor, falling.
    void dropInto(std::size_t i) {
        const eng::Vec3 floor = slot(i).object().position();
        // A landing leaves the ball inactive, so it is switched on before it is dropped.
        ball().object().setActive(true);
        ball().Drop({0, 0});
        // Position and velocity are set after Drop so that they have the last word; with no
        // sideways speed the ball falls straight onto this slot.
        ball().object().setPosition({floor.x, floor.y + 0.6f, 0});
        ball().Rb()->setVelocity({0, -3});
    }

    UiTestApp a;
    SceneGrandstand* scene = nullptr;
};

TEST(SceneGrandstand, ReadyShowsTheBallStillAtTheDropAndEachSlotsParticipantStartDropsIt) {
    Grandstand t("ready");
    EXPECT_FALSE(t.ball().object().activeSelf()) << "hidden until ready";
    t.scene->ReadyMatch({});
    EXPECT_TRUE(t.ball().object().activeSelf());
    EXPECT_FALSE(t.ball().Rb()->simulated()) << "no physics before the countdown ends";
    EXPECT_EQ(t.ball().object().localPosition().xy(), t.ball().DefaultPos());
    t.a.tick(30);
    EXPECT_EQ(t.ball().object().localPosition().xy(), t.ball().DefaultPos());
    for (std::size_t i = 0; i < t.scene->grandstandScores.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(t.slot(i).sprIcon->sprite().texture) << "the slot shows whose it is";
    }
    t.scene->StartMatch({});
    EXPECT_TRUE(t.inPlay());
    EXPECT_TRUE(t.ball().IsActived());
    // A few frames let the push act before the velocity is read.
    t.a.tick(3);
    EXPECT_GT(t.ball().Rb()->velocity().y, 0.0f) << "the push lifts the ball out of the chute";
}

// The slots alternate between the participants and mirror each other: the left-most is slot
// 0's and the right-most slot 1's.
TEST(SceneGrandstand, ALandingCountsOnceForTheSlotsParticipantAndTheNextDropFollowsAfterAFifthOfASecond) {
    Grandstand t("landing");
    t.scene->ReadyMatch({});
    t.scene->StartMatch({});
    const std::size_t n = t.scene->grandstandScores.size();
    ASSERT_EQ(n % 2, 0u) << "as many slots for each participant";
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const int index = t.slot(i).Index;
        EXPECT_EQ(index, static_cast<int>(i % 2));
        // With six slots, for example, slot 1 mirrors slot 4, and their indices are 1 and 0. An
        // even count is what makes mirrored slots differ.
        EXPECT_EQ(t.slot(n - 1 - i).object().position().x, -t.slot(i).object().position().x);
        EXPECT_NE(t.slot(n - 1 - i).Index, index) << "mirrored slots credit the other participant";

        // One match runs through all the slots, so the scores add up and each landing is checked
        // against the totals just before it.
        const int home = t.info().Score_1(), away = t.info().Score_2();
        t.dropInto(i);
        ASSERT_TRUE(t.tickUntil([&] { return t.goals() > home + away; }, 1.0));
        EXPECT_EQ(t.info().Score_1(), home + (index == 0 ? 1 : 0));
        EXPECT_EQ(t.info().Score_2(), away + (index == 0 ? 0 : 1));
        EXPECT_FALSE(t.ball().object().activeSelf()) << "out of play at once";
        EXPECT_TRUE(t.slot(i).gLight->activeSelf()) << "the slot that took the drop is lit";
        // At the last slot this wraps round to slot 0, which the first landing lit, so there it
        // also shows that a light goes out again.
        EXPECT_FALSE(t.slot((i + 1) % n).gLight->activeSelf());

        // The same drop cannot be reported again, by this slot or another.
        ListenerManager::Instance()->Broadcast(ListenType::GRANDSTAND_GETSCORE, BusValue(std::string("x")));
        ListenerManager::Instance()->Broadcast(ListenType::GRANDSTAND_GETSCORE, BusValue{});
        EXPECT_EQ(t.goals(), home + away + 1) << "a value that is not an int is ignored";
        t.a.advance(0.15);
        EXPECT_FALSE(t.ball().object().activeSelf());
        t.a.advance(0.1);
        EXPECT_TRUE(t.inPlay()) << "dropped again 0.2 s after the landing";
        // The ball has been moving for up to 0.05 s by now, so its place is compared loosely, more
        // so in y, where the push is strongest.
        EXPECT_NEAR(t.ball().object().localPosition().x, t.ball().DefaultPos().x, 0.05f)
            << "from the same place";
        EXPECT_NEAR(t.ball().object().localPosition().y, t.ball().DefaultPos().y, 0.1f);
        EXPECT_FALSE(t.slot(i).IsProcessing()) << "cleared for the new drop";
        EXPECT_EQ(t.goals(), home + away + 1);
    }
}

TEST(SceneGrandstand, ASlotTouchedTwiceInOneDropReportsOnce) {
    Grandstand t("twice");
    t.scene->ReadyMatch({});
    int reports = 0;
    struct Counter {
        int* n;
        void On(const BusValue&) { ++*n; }
    } counter{&reports};
    // The counter listens on the same bus as the scene and counts the reports themselves, not the
    // goals made from them.
    ListenerManager::Instance()->Register(ListenType::GRANDSTAND_GETSCORE,
                                          BusHandler::Make(&counter, &Counter::On));
    t.scene->stopAllRoutines();
    // The handler is made afresh from the scene and its method, the pair that identifies the
    // registration to remove. Left registered, the scene would hide the ball at the first touch
    // and there would be no second one.
    ListenerManager::Instance()->Unregister(ListenType::GRANDSTAND_GETSCORE,
                                            BusHandler::Make(t.scene, &SceneGrandstand::OnListen_GetScore));
    // With the scene deaf, the ball stays in play and bounces on the floor.
    t.dropInto(0);
    // This replaces the gentler fall from dropInto, so that the ball bounces and touches the floor
    // again within the 1.5 s.
    t.ball().Rb()->setVelocity({0, -8});
    t.a.advance(1.5);
    EXPECT_EQ(reports, 1);
    // The counter lives on this test's stack while the bus is a singleton, so the handler has to
    // go before the test returns.
    ListenerManager::Instance()->Unregister(ListenType::GRANDSTAND_GETSCORE,
                                            BusHandler::Make(&counter, &Counter::On));
}

TEST(SceneGrandstand, APauseDuringTheGapAfterALandingHoldsTheNextDropUntilResumed) {
    Grandstand t("pause");
    t.scene->ReadyMatch({});
    t.scene->StartMatch({});
    t.dropInto(2);
    ASSERT_TRUE(t.tickUntil([&] { return t.goals() > 0; }, 1.0));
    LevelManager::Instance()->PauseMatch(true);
    // Ten times the 0.2 s gap, so a relaunch timer that ran on through the pause would show here.
    t.a.advance(2.0);
    EXPECT_FALSE(t.ball().object().activeSelf()) << "frozen while paused";
    LevelManager::Instance()->PauseMatch(false);
    t.a.advance(0.1);
    EXPECT_FALSE(t.ball().object().activeSelf());
    t.a.advance(0.15);
    EXPECT_TRUE(t.inPlay()) << "dropped 0.2 s of game time after the landing";
}

TEST(SceneGrandstand, EndKeepsTheScoresAndHidesTheBallClearResetsThem) {
    Grandstand t("end");
    t.scene->ReadyMatch({});
    t.scene->StartMatch({});
    t.dropInto(1);
    ASSERT_TRUE(t.tickUntil([&] { return t.goals() > 0; }, 1.0));
    // Half a second outlasts the gap, so the next drop is already under way when the match ends.
    t.a.advance(0.5);
    t.scene->EndMatch({});
    EXPECT_EQ(t.info().Score_2(), 1);
    EXPECT_FALSE(t.ball().object().activeSelf());
    EXPECT_FALSE(t.ball().Rb()->simulated());
    t.a.advance(1.0);
    EXPECT_FALSE(t.ball().object().activeSelf()) << "no drop after the end";
    t.scene->Clear();
    EXPECT_EQ(t.goals(), 0);
}

TEST(GrandstandBall, ThePushTakesTheHundredAndTwentyWholeValuesFromMinusSixtyToFiftyNineEquallyOften) {
    eng::Random random(0x5EED);
    std::map<int, int> seen;
    // 48000 draws, so each of the 120 values is expected 400 times.
    constexpr int kDraws = 120 * 400;
    for (int i = 0; i < kDraws; ++i) {
        const eng::Vec2 f = GrandstandBall::DropForce(random);
        ASSERT_EQ(f.y, 100.0f);
        // Checked before counting, because the cast to int below would fold a fraction such as 0.5
        // into the count for 0.
        ASSERT_EQ(f.x, static_cast<float>(static_cast<int>(f.x))) << "a whole number";
        ++seen[static_cast<int>(f.x)];
    }
    // 120 different whole numbers with -60 and 59 as their ends leave no gap in between.
    ASSERT_EQ(seen.size(), 120u);
    EXPECT_EQ(seen.begin()->first, -60);
    EXPECT_EQ(seen.rbegin()->first, 59) << "60 is excluded";
    for (const auto& [x, n] : seen) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(n, 400, 80);  // about five standard deviations
    }
}

// Every push falls one fixed way (no friction, no spin, every drop from the same place), so
// the layout is fair exactly when the 120 pushes split 60-60 between the two participants'
// slots; and every one of them must land, soon.
TEST(GrandstandLayout, EveryPushLandsInASlotWithinSecondsAndThePushesSplitEvenlyBetweenTheSlots) {
    Grandstand t("pushes");
    t.scene->ReadyMatch({});  // no clock: the drops below take longer than a match
    int credited[2] = {0, 0};
    double longest = 0, total = 0;
    std::vector<int> perSlot(t.scene->grandstandScores.size(), 0);
    for (int x = -60; x < 60; ++x) {
        SCOPED_TRACE(x);
        // A new drop as the scene makes one, with this push instead of a drawn one.
        for (auto& s : t.scene->grandstandScores) s->Clear();
        t.ball().object().setActive(true);
        t.ball().Drop({static_cast<float>(x), 100.0f});
        const auto landing = t.land(10.0);
        ASSERT_GE(landing.slot, 0) << "the drop did not land";
        ++perSlot[static_cast<std::size_t>(landing.slot)];
        ++credited[t.slot(static_cast<std::size_t>(landing.slot)).Index == 0 ? 0 : 1];
        longest = std::max(longest, landing.seconds);
        total += landing.seconds;
        // Stops the scene's own relaunch, which would otherwise drop the ball with a drawn push
        // 0.2 s into the next round.
        t.scene->stopAllRoutines();
    }
    std::string perSlotText;
    for (int n : perSlot) perSlotText += " " + std::to_string(n);
    // Set before the checks so that an uneven split is reported together with the count for each
    // slot.
    SCOPED_TRACE("drops per slot:" + perSlotText + "; mean " + std::to_string(total / 120) + " s");
    EXPECT_EQ(credited[0], 60);
    EXPECT_EQ(credited[1], 60);
    EXPECT_LT(longest, 6.0) << "no drop lingers";
}

// Seeded whole matches: goals come steadily and the ball never rests (on a peg, a divider or
// anywhere) for two seconds of play.
TEST(GrandstandLayout, InWholeMatchesTheBallNeverStandsStillAndGoalsComeSteadily) {
    UiTestApp a(testing::freshFolder("lively"), testing::UiBoot::App, {216, 384});
    for (std::uint64_t seed = 700; seed < 704; ++seed) {
        SCOPED_TRACE(seed);
        double still = 0, longestStill = 0;
        testing::MatchPlan p;
        p.mode = 2;
        p.seed = seed;
        p.everyTick = [&] {
            auto* scene = dynamic_cast<SceneGrandstand*>(SceneController::Instance()->CurScene());
            // Ticks without this scene or without a ball in play are skipped. They leave the
            // running time as it is, so the gap between drops neither adds to it nor resets it.
            if (!scene || !scene->gbBall->IsActived()) return;
            const bool resting = scene->gbBall->Rb()->velocity().length() < 0.2f;
            // One tick at 0.2 or faster starts the count again, so a brief slow moment at the top
            // of a bounce adds little.
            still = resting ? still + 1.0 / 60 : 0;
            longestStill = std::max(longestStill, still);
        };
        const testing::PlayedMatch m = testing::PlayMatch(a, p);
        ASSERT_TRUE(m.ended);
        EXPECT_GE(m.goals.size(), 6u);
        EXPECT_LT(longestStill, 2.0) << "the ball stood still";
        // Compares neighbouring goals only; the time before the first goal and after the last is
        // not measured.
        for (std::size_t i = 1; i < m.goals.size(); ++i)
            EXPECT_LE(m.goals[i].minute - m.goals[i - 1].minute, 8) << "a long lull";
    }
}

}  // namespace
}  // namespace decider
