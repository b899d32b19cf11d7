/*
 * Checks how coroutine routines owned by a component are started, resumed, held and ended. Each
 * test starts routines on the fixture's owner, advances the world by whole ticks of 1/60 s, and
 * reads a log, a counter or the returned handle. Routines run up to their first wait inside
 * startRoutine, so effects can be seen before any tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

using eng::Routine;
using eng::World;
namespace wait = eng::wait;

class Owner : public eng::Component {};

// Member order matters: the world is built before owner uses it, and it is destroyed before log,
// which routine frames may still refer to.
struct Fixture {
    std::vector<std::string> log;
    World world;
    Owner* owner = world.createObject("owner")->addComponent<Owner>();
};

// The frame keeps only a reference to log, so the vector must outlive the routine.
Routine waitSeconds(std::vector<std::string>& log, double s) {
    log.push_back("begin");
    co_await wait::seconds(s);
    log.push_back("end");
}

TEST(CoreRoutine, FirstStepRunsAtOnceAndScaledWaitEndsOnTheExactTick) {
    Fixture f;
    f.owner->startRoutine(waitSeconds(f.log, 0.2));
    EXPECT_EQ(f.log, (std::vector<std::string>{"begin"}));
    // At 60 ticks a second, 0.2 s is 12 ticks. After 11 the wait must still hold, and rounding
    // must not push its end to a 13th.
    f.world.runTicks(11);
    EXPECT_EQ(f.log.size(), 1u);
    f.world.tick();  // tick 12 = 0.2 s
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(CoreRoutine, TimeScaleZeroHoldsScaledButNotUnscaledWaits) {
    Fixture f;
    auto scaled = f.owner->startRoutine(waitSeconds(f.log, 0.1));
    // The log is a parameter, not a capture: the closure is a temporary that is gone when the
    // routine resumes, while parameters live in the coroutine frame.
    auto unscaled = f.owner->startRoutine([](std::vector<std::string>& log) -> Routine {
        co_await wait::unscaledSeconds(0.1);
        log.push_back("unscaled");
    }(f.log));
    f.world.clock().setTimeScale(0);
    f.world.runTicks(600);
    EXPECT_FALSE(scaled.done());
    EXPECT_TRUE(unscaled.done());
    f.world.clock().setTimeScale(1);
    // Scaled time stood still for all 600 ticks, so the full 0.1 s, 6 ticks, is still to run.
    f.world.runTicks(6);
    EXPECT_TRUE(scaled.done());
}

TEST(CoreRoutine, NextTickEndOfTickPredicateAndAwaitingAnotherRoutine) {
    Fixture f;
    bool flag = false;
    std::vector<std::string>& log = f.log;
    auto child = f.owner->startRoutine([](std::vector<std::string>& log, bool& flag) -> Routine {
        co_await wait::until([&] { return flag; });
        log.push_back("child");
    }(log, flag));
    f.owner->startRoutine([](std::vector<std::string>& log, eng::RoutineHandle child) -> Routine {
        co_await wait::nextTick();
        log.push_back("next");
        co_await wait::endOfTick();
        log.push_back("endOfTick");
        co_await wait::endOfTick();  // armed in the end pass: the next tick's end
        log.push_back("endOfTick2");
        co_await child;
        log.push_back("after child");
    }(log, child));
    // One tick serves two waits: nextTick() resumes in the routine pass, and the endOfTick() armed
    // there is served by the end pass of the same tick.
    f.world.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"next", "endOfTick"}));
    f.world.tick();
    EXPECT_EQ(log.back(), "endOfTick2");
    f.world.runTicks(3);
    EXPECT_EQ(log.back(), "endOfTick2");
    flag = true;
    // Two ticks leave room for the waiting routine to resume a tick later than the child it
    // awaits.
    f.world.runTicks(2);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "endOfTick", "endOfTick2", "child", "after child"}));
}

TEST(CoreRoutine, StopByHandleAllAndOnDeactivationDestroysFrames) {
    Fixture f;
    auto destroyed = std::make_shared<int>(0);
    // Lives inside the coroutine frame, so its destructor counts destroyed frames, which done()
    // alone would not prove.
    struct Guard {
        std::shared_ptr<int> count;
        ~Guard() { ++*count; }
    };
    auto forever = [](std::shared_ptr<int> count) -> Routine {
        Guard g{count};
        for (;;) co_await wait::nextTick();
    };
    auto a = f.owner->startRoutine(forever(destroyed));
    f.owner->startRoutine(forever(destroyed));
    f.owner->stopRoutine(a);
    EXPECT_TRUE(a.done());
    EXPECT_EQ(*destroyed, 1);
    f.owner->stopAllRoutines();
    EXPECT_EQ(*destroyed, 2);

    auto c = f.owner->startRoutine(forever(destroyed));
    f.owner->object().setActive(false);
    EXPECT_TRUE(c.done());
    // Reactivation must not revive the stopped routine: the count stays at 3 and nothing is
    // running.
    f.owner->object().setActive(true);
    f.world.runTicks(3);
    EXPECT_EQ(*destroyed, 3);
    EXPECT_EQ(f.world.routines().runningCount(), 0);

    auto d = f.owner->startRoutine(forever(destroyed));
    f.world.destroy(&f.owner->object());
    EXPECT_TRUE(d.done());
}

TEST(CoreRoutine, ADisabledOwnersRoutinesAreHeldAndGoOnWhenItIsEnabled) {
    Fixture f;
    int steps = 0;
    auto counting = [](int& steps) -> Routine {
        for (;;) {
            ++steps;
            co_await wait::nextTick();
        }
    };
    auto r = f.owner->startRoutine(counting(steps));
    f.world.runTicks(3);
    // One step at the start plus one for each of three ticks.
    ASSERT_EQ(steps, 4);
    f.owner->setEnabled(false);
    f.world.runTicks(5);
    EXPECT_EQ(steps, 4) << "held while disabled";
    EXPECT_FALSE(r.done());
    f.owner->setEnabled(true);
    f.world.runTicks(2);
    EXPECT_EQ(steps, 6);

    // Disabled and then deactivated: stopped, as for any deactivation.
    f.owner->setEnabled(false);
    f.owner->object().setActive(false);
    EXPECT_TRUE(r.done());
}

TEST(CoreRoutine, RoutineThatStopsItselfEndsAfterItsStep) {
    Fixture f;
    Owner* owner = f.owner;
    std::vector<std::string>& log = f.log;
    f.owner->startRoutine([](Owner* owner, std::vector<std::string>& log) -> Routine {
        co_await wait::nextTick();
        // The frame is still executing here, so it cannot be destroyed yet; the stop takes effect
        // when the routine reaches its next wait.
        owner->stopAllRoutines();
        log.push_back("still runs to its next wait");
        co_await wait::nextTick();
        log.push_back("never");
    }(owner, log));
    f.world.runTicks(5);
    EXPECT_EQ(log, (std::vector<std::string>{"still runs to its next wait"}));
}

TEST(CoreRoutine, ExceptionEndsOnlyThatRoutine) {
    Fixture f;
    // Silences logging while the routine throws; the previous sink goes back before the checks, so
    // later tests log as usual.
    auto prev = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    auto bad = f.owner->startRoutine([]() -> Routine {
        co_await wait::nextTick();
        throw std::runtime_error("boom");
    }());
    auto good = f.owner->startRoutine(waitSeconds(f.log, 0.05));
    f.world.runTicks(5);
    eng::setLogSink(prev);
    EXPECT_TRUE(bad.done());
    EXPECT_TRUE(good.done());
}

}  // namespace
