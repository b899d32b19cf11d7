// A running record that nothing can change for a while sleeps through those updates; what it
// shows, sounds and calls must land on exactly the updates a walk that steps every record on
// every update lands them on. Each case runs twice: as is, and with every top-level record woken
// and every owner looked at afresh before each update (a full step of each), and both traces
// must match.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tween_test_support.h"

namespace tween_test {
namespace {

using eng::Ease;
using eng::Sequence;
using eng::Tween;

// An empty component to own sequences, so that a case can disable the owner apart from its object.
class Holder : public eng::Component {};

// The state of one run: a world of its own, its tween manager and the trace. Callbacks capture
// this object by reference or pointer, so it must stay in place while its records live. The linear
// ease makes the time of each change easy to work out.
struct Play {
    Play() { tweens.setDefaultEase(Ease::Linear); }
    // With the update number in front, equal traces mean equal timing as well as equal order.
    void log(const std::string& what) { trace.push_back("u" + std::to_string(update) + " " + what); }
    // A sequence counting 0..to over `seconds` with a callback at `cueAt`, traced under `name`.
    Sequence clock(const std::string& name, int to, float seconds, float cueAt) {
        // The name is captured by value, since the callbacks run long after this call has
        // returned. The handle goes into tops so that the reference run can wake it, and is
        // returned so that a case can add an owner, a delay or loops.
        Sequence s = tweens.sequence(name)
                         .append(tweens.value(0, to, seconds,
                                              [this, name](int v) { log(name + "=" + std::to_string(v)); }))
                         .insertCallback(cueAt, [this, name] { log(name + " cue"); })
                         .onComplete([this, name] { log(name + " done"); })
                         .onKill([this, name] { log(name + " kill"); });
        tops.push_back(s);
        return s;
    }

    eng::World world;
    // Initialized from world, so it must be declared after it.
    eng::TweenManager& tweens = world.systemOrAdd<eng::TweenManager>();
    std::vector<std::string> trace;
    std::vector<eng::TweenRef> tops;  // woken before each update in the reference run
    std::vector<Tween> counts;
    // Stays 0 while the case is built, then counts from 1. Entries logged by before already carry
    // the number of the coming update.
    int update = 0;
};

// One scenario. An empty before or deltas is skipped or replaced by its default in play(), and
// pinned may stay empty where comparing the two runs is enough.
struct Case {
    const char* name;
    int updates;
    std::function<void(Play&)> build;
    std::function<void(Play&)> before = {};  // before each update; r.update is the coming one
    std::function<std::pair<float, float>(int)> deltas = {};  // (scaled, unscaled); 1/60 s each when empty
    std::vector<std::string> pinned = {};                     // lines the trace must hold
};

// Runs a case in a fresh world and returns its trace. In each round the case's own changes come
// first, then the forced wake if asked for, then the update, so both runs see a change at the same
// point.
std::vector<std::string> play(const Case& c, bool everyUpdate) {
    Play r;
    c.build(r);
    for (r.update = 1; r.update <= c.updates; ++r.update) {
        if (c.before) c.before(r);
        if (everyUpdate) {
            // Paused records are passed over, because play() would resume them and undo the pause
            // the case is about.
            for (eng::TweenRef& t : r.tops)
                if (t.isPlaying()) t.play();
            // A destruction makes every owner be looked at afresh.
            r.world.destroy(r.world.createObject("any"));
        }
        const auto [scaled, unscaled] = c.deltas ? c.deltas(r.update) : std::pair{1 / 60.0f, 1 / 60.0f};
        r.tweens.update(scaled, unscaled);
    }
    return r.trace;
}

// Matches whole lines, update number included, so a pinned line also fixes the update on which it
// appears.
bool holds(const std::vector<std::string>& trace, const std::string& line) {
    for (const std::string& l : trace)
        if (l == line) return true;
    return false;
}

TEST(TweenSleep, SleepersChangeOnTheUpdatesOfAWalkThatStepsEveryRecord) {
    // Counts round to the nearest whole number. A clock counting one per second therefore shows k
    // at k - 0.5 seconds: at 60 updates per second, 1 comes on update 30, 10 on update 570 and 12
    // on update 690, while completion waits for the full 12 seconds, update 720.
    const Case cases[] = {
        {"a clock to its end",
         13 * 60,
         [](Play& r) { r.clock("c", 12, 12, 9.5f); },
         {},
         {},
         // Half a second before each whole one, give or take the frame times' rounding.
         {"u30 c=1", "u570 c=10", "u570 c cue", "u690 c=12", "u720 c done"}},
        {"paused and played between updates",
         18 * 60,
         [](Play& r) { r.clock("c", 12, 12, 9.5f); },
         [](Play& r) {
             // Updates 100 to 399 are lost, 300 in all. So c=3 moves from update 150 to 450 and
             // the end from 720 to 1020.
             if (r.update == 100) r.tops[0].pause();
             if (r.update == 400) r.tops[0].play();
         },
         {},
         {"u90 c=2", "u450 c=3", "u1020 c done"}},
        {"paused and played by callbacks before and after it", 14 * 60,
         [](Play& r) {
             // Made before the clock, while late is made after it, so the clock is tops[1] in both
             // callbacks. The two changes thus reach it from either side in the order of creation.
             Sequence early = r.tweens.sequence("early");
             r.tops.push_back(early);
             r.clock("c", 12, 12, 9.5f);
             Sequence late = r.tweens.sequence("late");
             r.tops.push_back(late);
             // The long interval keeps the sequence running beyond the 14 seconds of the case.
             early.insertCallback(2, [&r] { r.tops[1].pause(); }).appendInterval(20);
             late.insertCallback(4, [&r] { r.tops[1].play(); }).appendInterval(20);
         }},
        {"the time scale changes, unscaled time runs on",
         14 * 60,
         [](Play& r) {
             r.clock("scaled", 10, 10, 3);
             r.clock("unscaled", 10, 10, 3).setUpdateUnscaled();
         },
         {},
         [](int u) {
             // Scaled time runs normally, stands still for updates 200 to 399, runs 2.5 times as
             // fast for 100 updates and then returns to normal. A wake-up time worked out under
             // one rate is wrong under the next, while the unscaled clock must not notice.
             const float scaled = u < 200 ? 1 / 60.0f : u < 400 ? 0.0f : u < 500 ? 1 / 24.0f : 1 / 60.0f;
             return std::pair{scaled, 1 / 60.0f};
         }},
        {"killed, and killed completing, between updates",
         8 * 60,
         [](Play& r) {
             r.clock("a", 10, 10, 5);
             r.clock("b", 10, 10, 5);
         },
         [](Play& r) {
             // After 249 updates, about 4.15 seconds, the cue at 5 is still ahead, so a plain kill
             // logs only itself. The completing kill at 300 also comes before the cue and must run
             // it, along with the end value and completion, before that update steps anything.
             if (r.update == 250) r.tops[0].kill();
             if (r.update == 300) r.tops[1].kill(true);
         },
         {},
         {"u250 a kill", "u300 b=10", "u300 b cue", "u300 b done", "u300 b kill"}},
        {"killed by id from another record's callback", 8 * 60,
         [](Play& r) {
             r.clock("c", 10, 10, 5);
             Sequence killer = r.tweens.sequence("killer");
             r.tops.push_back(killer);
             // Fires at 3.3 seconds, before the clock's cue at 5, so completing has to deliver the
             // cue as well.
             killer.insertCallback(3.3f, [&r] { r.tweens.killById("c", true); }).appendInterval(20);
         }},
        {"the owner is destroyed, then the other owner's",
         8 * 60,
         [](Play& r) {
             // One owner is a component and the other an object. The component owns two clocks
             // with another owner's clock between them, so a single destruction must end both a
             // and c and leave b running.
             Holder* first = r.world.createObject("first")->addComponent<Holder>();
             eng::Object* second = r.world.createObject("second");
             r.clock("a", 10, 10, 5).setOwner(first);
             r.clock("b", 10, 10, 5).setOwner(second);
             r.clock("c", 10, 10, 5).setOwner(first);
         },
         [](Play& r) {
             if (r.update == 200) r.world.destroy(r.world.findObject("first"));
             if (r.update == 260) r.world.destroy(r.world.findObject("second"));
         },
         {},
         {"u200 a kill", "u200 c kill", "u260 b kill"}},
        {"the owner is inactive, then disabled, for a while", 16 * 60,
         [](Play& r) {
             eng::Object* o = r.world.createObject("o");
             Holder* h = o->addComponent<Holder>();
             r.clock("object", 10, 10, 5).setOwner(o);
             r.clock("component", 10, 10, 5).setOwner(h);
         },
         [](Play& r) {
             eng::Object* o = r.world.findObject("o");
             // The object is off for updates 100 to 249 and the component for 300 to 419. A clock
             // held through both loses 150 + 120 = 270 updates and still ends within the 960, at
             // about 870.
             if (r.update == 100) o->setActive(false);
             if (r.update == 250) o->setActive(true);
             if (r.update == 300) o->getComponent<Holder>()->setEnabled(false);
             if (r.update == 420) o->getComponent<Holder>()->setEnabled(true);
         }},
        {"the owner's parent is switched off, and a record is made mid-sleep",
         12 * 60,
         [](Play& r) {
             eng::Object* parent = r.world.createObject("parent");
             eng::Object* o = r.world.createObject("o", parent);
             r.clock("c", 10, 10, 5).setOwner(o->addComponent<Holder>());
         },
         [](Play& r) {
             // Switched off just before c=3 is due on update 150, so that change waits for update
             // 222. The 72 lost updates also move c=4 from 210 to 282.
             if (r.update == 150) r.world.findObject("parent")->setActive(false);
             if (r.update == 222) r.world.findObject("parent")->setActive(true);
             if (r.update == 260) r.clock("late", 2, 2, 1);
         },
         {},
         {"u222 c=3", "u282 c=4"}},
        {"callbacks on the updates a value moves and the sequence ends",
         40,
         [](Play& r) {
             // With steps of 0.125 the times are exact in binary, so events can share an update:
             // at 1.5 seconds, update 12, the count reaches 2 and the cue fires. At 4 seconds,
             // update 32, the last callback meets the end.
             Sequence s = r.clock("c", 4, 4, 1.5f);
             s.insertCallback(0, [&r] { r.log("start"); }).insertCallback(4, [&r] { r.log("last"); });
         },
         {},
         [](int) {
             return std::pair{0.125f, 0.125f};
         },
         {"u1 start", "u12 c=2", "u12 c cue", "u28 c=4", "u32 last", "u32 c done"}},
        {"sleepers waking on one update keep their order",
         5 * 60,
         [](Play& r) {
             r.clock("a", 4, 4, 2);
             // Changes on every update between two clocks that mostly wait. It logs only just past
             // its middle, about three updates, to keep the trace short.
             r.tops.push_back(r.tweens.value(0.0f, 1.0f, 3, [&r](float v) {
                 if (v > 0.5f && v < 0.52f) r.log("moving");
             }));
             r.clock("b", 4, 4, 2);
         },
         {},
         {},
         {"u120 a cue", "u120 b cue", "u240 a done", "u240 b done"}},
        {"delays, of the sequence, of a child and of a tween", 6 * 60,
         [](Play& r) {
             r.clock("late", 3, 3, 1).setDelay(1.5f);
             Sequence s = r.tweens.sequence("child").insert(
                 0.5f,
                 r.tweens.value(0, 2, 2, [&r](int v) { r.log("child=" + std::to_string(v)); }).setDelay(1));
             r.tops.push_back(s);
             // With the delay of 0.75, the first change comes 0.25 into the count, at one second.
             r.tops.push_back(r.tweens.value(0, 3, 1.5f, [&r](int v) { r.log("solo=" + std::to_string(v)); })
                                  .setDelay(0.75f));
         }},
        {"the ease changes part way", 6 * 60,
         [](Play& r) {
             Tween count = r.tweens.value(0, 50, 5, [&r](int v) { r.log("c=" + std::to_string(v)); });
             r.tops.push_back(r.tweens.sequence("s").append(count));
             r.counts.push_back(count);
         },
         [](Play& r) {
             // The change goes through the child's handle, not the sequence's, while the count
             // waits for its next whole number. At a third of the way the linear value is about 17
             // and the new curve gives about 28, so the next change is due at once.
             if (r.update == 100) r.counts[0].setEase(Ease::OutQuad);
         }},
        {"nested sequences, restart loops and a yoyo", 12 * 60,
         [](Play& r) {
             Sequence inner = r.clock("inner", 3, 3, 1);
             r.tops.pop_back();  // nested: its outer sequence is the top-level record
             Sequence outer = r.tweens.sequence("outer").appendInterval(0.5f).append(inner).appendCallback(
                 [&r] { r.log("outer cue"); });
             r.tops.push_back(outer);
             r.clock("loops", 2, 2, 1).setLoops(3);
             r.clock("yoyo", 2, 2, 1.5f).setLoops(2, eng::LoopType::Yoyo);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> sleeping = play(c, false);
        // Two empty traces would match as well, so an empty one fails by itself.
        EXPECT_FALSE(sleeping.empty());
        EXPECT_EQ(sleeping, play(c, true));
        // Guards against both runs being wrong in the same way, which comparing them cannot show.
        for (const std::string& line : c.pinned) EXPECT_TRUE(holds(sleeping, line)) << line;
    }
}

}  // namespace
}  // namespace tween_test
