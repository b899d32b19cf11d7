/*
 * Checks how sequences place children, intervals and callbacks in time, and what killing, pausing
 * and looping do to them. The tests build sequences through the fixture's manager, advance time
 * and compare the values written with the entries in a shared log. Closures made by note() append
 * to that log, so its order is the order of the calls. Where the exact update matters, a test
 * ticks the world or updates the manager itself instead of advancing.
 */
#include <string>
#include <utility>
#include <vector>

#include "tween_test_support.h"

namespace {

using eng::Object;
using eng::Sequence;
using eng::Tween;
using tween_test::TweenFixture;

class TweenSequence : public TweenFixture {
protected:
    // The closure keeps its own copy of the text but only a pointer to the fixture, so it must not
    // run after the fixture is gone.
    std::function<void()> note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    std::vector<std::string> log;
};

TEST_F(TweenSequence, KillByIdWithoutCompletingLeavesEverythingWhereItWas) {
    Object* box = world.createObject("box");
    tweens.sequence("7")
        .append(tweens.moveLocalX(box, 10, 1))
        .appendCallback(note("callback"))
        .onComplete(note("complete"))
        .onKill(note("kill"));
    advance(0.5);
    EXPECT_FLOAT_EQ(box->localPosition().x, 5);
    EXPECT_TRUE(tweens.isActive("7"));

    // The result is the number of tweens ended, which is why the same call further down gives 0.
    // Without completing, the box stays halfway at 5 and neither the callback nor onComplete runs.
    EXPECT_EQ(tweens.killById("7"), 1);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_FALSE(tweens.isActive("7"));
    advance(2);
    EXPECT_FLOAT_EQ(box->localPosition().x, 5);
    EXPECT_EQ(log, std::vector<std::string>{"kill"});
    EXPECT_EQ(tweens.killById("7"), 0);
}

TEST_F(TweenSequence, KillByIdCompletingJumpsToTheEnd) {
    Object* box = world.createObject("box");
    Sequence seq = tweens.sequence("7")
                       .append(tweens.moveLocalX(box, 10, 1))
                       .appendCallback(note("callback"))
                       .append(tweens.scale(box, 2, 1))
                       .onComplete(note("complete"))
                       .onKill(note("kill"));
    Sequence other = tweens.sequence("8").appendInterval(1).onComplete(note("other"));
    advance(0.5);
    // At 0.5 the move is half done and the scale has not started. Completing plays out the rest in
    // timeline order: the move ends at 10, the callback runs, the scale goes to 2, then come
    // onComplete and onKill. The sequence under "8" must be left alone.
    EXPECT_EQ(tweens.killById("7", true), 1);
    EXPECT_EQ(box->localPosition().x, 10);
    EXPECT_EQ(box->localScale(), (eng::Vec3{2, 2, 2}));
    EXPECT_EQ(log, (std::vector<std::string>{"callback", "complete", "kill"}));
    EXPECT_FALSE(seq.isActive());
    EXPECT_TRUE(other.isActive());
}

// A later request under the same id drops an earlier one that has not run yet, callbacks and all.
TEST_F(TweenSequence, NewRequestReplacesAPendingOne) {
    // The kill has to come before the new sequence is made under the same id, or it would end the
    // new one as well.
    auto request = [&](const std::string& n) {
        tweens.killById("service");
        tweens.sequence("service").appendCallback(note("draw " + n)).onComplete(note("done " + n));
    };
    request("1");
    request("2");
    EXPECT_TRUE(log.empty());  // nothing during the calls
    world.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"draw 2", "done 2"}));
    EXPECT_EQ(tweens.activeCount(), 0);
}

// Runs a given function during a component's tick, once, so a test can create tweens from that
// point of the world's tick.
class RunOnce : public eng::Component {
public:
    std::function<void()> action;

protected:
    void onTick(float) override {
        // The function is moved into a local before the call, so it stays alive while it runs. A
        // moved-from std::function has an unspecified value, hence the explicit reset after it. An
        // action assigned during the call is dropped by that reset too.
        if (auto a = std::move(action)) a();
        action = nullptr;
    }
};

TEST_F(TweenSequence, MadeDuringACallItStepsAtTheNextUpdateOnly) {
    // Made in a tween's own callback: not stepped by the update that is running it.
    tweens.sequence().appendCallback([&] {
        // The tick number in each entry shows which update ran it: the outer callback on tick 1,
        // the inner one not before tick 2.
        log.push_back("outer " + std::to_string(world.clock().tickCount()));
        tweens.sequence().appendCallback(
            [&] { log.push_back("inner " + std::to_string(world.clock().tickCount())); });
        // Making the inner sequence has not run its callback: the outer entry is still alone.
        EXPECT_EQ(log.size(), 1u);
    });
    world.tick();
    EXPECT_EQ(log, std::vector<std::string>{"outer 1"});
    world.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 2"}));

    // Made in a component's tick: not during that call, but by the tween pass of the same tick.
    log.clear();
    auto* runner = world.createObject("runner")->addComponent<RunOnce>();
    runner->action = [&] {
        tweens.sequence().appendCallback(note("from onTick"));
        EXPECT_TRUE(log.empty());
    };
    // One tick is enough here, because the component ticks come before the tween pass and the new
    // sequence is already there when that pass begins.
    world.tick();
    EXPECT_EQ(log, std::vector<std::string>{"from onTick"});
}

TEST_F(TweenSequence, IntervalsAndCallbacksRunAtTheirTimesInOrder) {
    auto at = [this](std::string what) {
        // The time is read when the callback runs, not when it is made, so each entry records its
        // moment of firing.
        return [this, what] { log.push_back(what + " " + std::to_string(now)); };
    };
    // The prepended interval shifts what is already placed, and times given later count from the
    // new start. So b moves from 0.5 to 0.75, the appended interval stretches the end from 0.75 to
    // 1.0, and d, inserted at 0.75, lands on b's time and follows it.
    Sequence seq = tweens.sequence()
                       .appendCallback(at("a"))  // 0
                       .appendInterval(0.5f)
                       .appendCallback(at("b"))  // 0.5
                       .insertCallback(0.25f, at("c"))
                       .prependInterval(0.25f)  // a 0.25, c 0.5, b 0.75
                       .appendInterval(0.25f)
                       .insertCallback(0.75f, at("d"))  // same time as b: after it
                       .onComplete(at("end"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.250000", "c 0.500000", "b 0.750000", "d 0.750000",
                                             "end 1.000000"}));
}

TEST_F(TweenSequence, AppendJoinAndInsertPlaceChildren) {
    float a = 0, b = 0, c = 0;
    Sequence inner = tweens.sequence().appendInterval(0.25f).appendCallback(note("inner"));
    // The first child fills 0 to 0.5 and the joined one starts with it, at 0. The third fills 0.5
    // to 1.0, and the inner sequence starts at 0.5, so its callback falls at 0.75. Nothing reaches
    // past 1.0, which is the duration.
    Sequence seq = tweens.sequence()
                       .append(tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }))
                       .join(tweens.value(0.0f, 1.0f, 0.25f, [&](float v) { b = v; }))
                       .append(tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { c = v; }))
                       .insert(0.5f, inner);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    advance(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_TRUE(log.empty());
    advance(0.5);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"inner"});

    // Started: the layout is fixed.
    seq.appendInterval(5);
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
}

TEST_F(TweenSequence, PauseHoldsOneSequenceAndPlayResumesIt) {
    float held = 0, free = 0;
    Sequence seq = tweens.sequence().append(tweens.value(0.0f, 1.0f, 1, [&](float v) { held = v; }));
    tweens.value(0.0f, 1.0f, 1, [&](float v) { free = v; });
    advance(0.25);
    seq.pause();
    EXPECT_TRUE(seq.isActive());
    EXPECT_FALSE(seq.isPlaying());
    advance(0.5);
    EXPECT_FLOAT_EQ(held, 0.25f);
    EXPECT_FLOAT_EQ(free, 0.75f);
    // Playing goes on from where it was held, with no catching up: 0.25 before the pause plus 0.25
    // after it gives 0.5.
    seq.play();
    EXPECT_TRUE(seq.isPlaying());
    advance(0.25);
    EXPECT_FLOAT_EQ(held, 0.5f);
}

TEST_F(TweenSequence, CallbacksMayKillOrCompleteTheirOwnSequence) {
    // Killed from its own first callback, the sequence must not run the second one, although both
    // are due at time 0.
    tweens.sequence("k")
        .appendCallback([&] { tweens.killById("k"); })
        .appendCallback(note("after kill"))
        .onComplete(note("complete k"))
        .onKill(note("kill k"));
    // Completing from inside a callback skips the remaining second but still runs the later
    // callback, then onComplete and onKill. The log still holding four entries two seconds later
    // shows that nothing fires twice.
    tweens.sequence("c")
        .appendCallback([&] { tweens.killById("c", true); })
        .appendInterval(1)
        .appendCallback(note("rest of c"))
        .onComplete(note("complete c"))
        .onKill(note("kill c"));
    advance(0.125);
    EXPECT_EQ(log, (std::vector<std::string>{"kill k", "rest of c", "complete c", "kill c"}));
    advance(2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenSequence, RestartLoopsReplayCallbacksAndCompleteOnce) {
    Object* box = world.createObject("box");
    tweens.sequence()
        .append(tweens.moveLocalX(box, 4, 0.5f))
        .appendCallback(note("lap"))
        .setLoops(3)
        .onComplete(note("complete"));
    // One loop lasts 0.5, so 0.75 is halfway through the second: 4 * 0.5 = 2. The third ends at
    // 1.5, and only there does onComplete run.
    advance(0.75);
    EXPECT_FLOAT_EQ(box->localPosition().x, 2);  // back from the start on the second loop
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"lap", "lap", "lap", "complete"}));
    EXPECT_FLOAT_EQ(box->localPosition().x, 4);
}

TEST_F(TweenSequence, YoyoPassesReplayEveryEntryOncePerPass) {
    float a = 0, b = 0;
    tweens.sequence()
        .append(tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { a = v; }))
        .appendCallback(note("mid"))
        .append(tweens.value(0.0f, 1.0f, 0.5f, [&](float v) { b = v; }))
        .appendCallback(note("end"))
        .setLoops(3, eng::LoopType::Yoyo)
        .onComplete(note("complete"));
    auto count = [&](const std::string& what) { return std::count(log.begin(), log.end(), what); };
    struct Check {
        double at;  // seconds since the start
        float a, b;
        long calls;  // of each callback so far
    };
    // Pass 1 runs forward over [0, 1], pass 2 backward, pass 3 forward again.
    const Check checks[] = {{0.75, 1, 0.5f, 1}, {1.0, 1, 1, 1},     {1.25, 1, 0.5f, 1},
                            {1.75, 0.5f, 0, 2}, {2.25, 0.5f, 0, 2}, {3.0, 1, 1, 3}};
    for (const Check& c : checks) {
        // The times count from the start while advance takes a difference, so the checks must be
        // in ascending order.
        advance(c.at - now);
        SCOPED_TRACE(now);
        EXPECT_FLOAT_EQ(a, c.a);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(count("mid"), c.calls);
    }
    // The first two passes meet at this callback, yet each counts it once: three passes, three
    // calls.
    EXPECT_EQ(count("end"), 3);
    EXPECT_EQ(count("complete"), 1);
}

TEST_F(TweenSequence, KillAllEndsEverything) {
    for (int i = 0; i < 3; ++i) tweens.sequence(std::to_string(i)).appendInterval(1).onKill(note("kill"));
    // A lone tween counts beside the three sequences, which makes the 4 expected below.
    tweens.value(0, 1, 1, [](int) {}).onKill(note("kill"));
    advance(0.25);
    EXPECT_EQ(tweens.killAll(), 4);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace

namespace {

// A whole-number count inside a sequence changes on exactly the updates the same count does on
// its own, at frame steps that never land on its rounding edges, and also after a rewind.
TEST_F(TweenSequence, AWholeNumberCountInASequenceMovesOnTheSameUpdatesAsAlone) {
    struct Case {
        int from, to;
        float duration, step;
        int loops;
    };
    // The case with three loops is the one that rewinds. The others differ in direction, speed and
    // step.
    const Case cases[] = {
        {0, 45, 45, 1 / 60.0f, 1}, {0, 10, 10, 1 / 60.0f, 1},     {7, -5, 0.7f, 1 / 61.0f, 1},
        {0, 3, 1, 1 / 48.0f, 3},   {-90, 90, 2.3f, 1 / 30.0f, 1}, {0, 1000, 1.1f, 1 / 60.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " over " +
                     std::to_string(c.duration));
        // Keeping the update next to the value makes the comparison fail when a right value
        // arrives one update early or late.
        std::vector<std::pair<int, int>> alone, nested;  // (update, value)
        int update = 0;
        Tween solo = tweens.value(c.from, c.to, c.duration, [&](int v) { alone.emplace_back(update, v); });
        Sequence seq = tweens.sequence("count")
                           .append(tweens.value(c.from, c.to, c.duration,
                                                [&](int v) { nested.emplace_back(update, v); }))
                           .setLoops(c.loops);
        if (c.loops > 1) solo.setLoops(c.loops);
        while (seq.isActive() || solo.isActive()) {
            ++update;
            // Drives the manager directly, so that both counts get the same chosen step on the
            // same update.
            tweens.update(c.step, c.step);
            // Stops a tween that never ends from hanging the test. The longest case, 45 seconds at
            // 1/60, needs about 2700 updates.
            ASSERT_LT(update, 100000);
        }
        EXPECT_EQ(nested, alone);
        ASSERT_FALSE(nested.empty());
        EXPECT_EQ(nested.back().second, c.to);
    }
}

}  // namespace
