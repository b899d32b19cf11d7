// The order of onTick and onPhysicsStep across a pass while components come and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

using eng::Component;
using eng::Object;
using eng::World;

// Records its calls in a shared log: the bare name for onTick, the name with "~" for a physics
// step. The using declarations let tests stop and resume it from outside.
class Ticker : public Component {
public:
    Ticker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    std::function<void()> onTickAction;
    bool stopAfterFirst = false;
    using Component::resumeTicks;
    using Component::stopTicks;

protected:
    void onTick(float) override {
        // Logged before the action runs, so a component that disables or stops itself still shows
        // the call it is in.
        log_.push_back(name_);
        if (onTickAction) onTickAction();
        if (stopAfterFirst) stopTicks();
    }
    void onPhysicsStep(float) override { log_.push_back(name_ + "~"); }

private:
    // Owned by the test, and must outlive the component.
    std::vector<std::string>& log_;
    std::string name_;
};

using Names = std::vector<std::string>;

// Five objects with one Ticker each, named by index, so a name is also the attach position. The
// log is declared before the world and therefore outlives the components writing to it.
struct Five {
    std::vector<std::string> log;
    World world;
    std::vector<Object*> objects;
    std::vector<Ticker*> tickers;

    Five() {
        for (int i = 0; i < 5; ++i) {
            objects.push_back(world.createObject("o" + std::to_string(i)));
            tickers.push_back(objects.back()->addComponent<Ticker>(log, std::to_string(i)));
        }
        // Uses up the start pass, so later ticks show only the effect of what a test changes.
        world.tick();  // all started
    }
    // The onTick calls of one tick.
    Names tick() {
        log.clear();
        world.tick();
        // Physics entries are dropped because 0.02 s steps do not fall evenly into 1/60 s ticks;
        // keeping them would make the expected lists depend on timing.
        Names ticks;
        for (auto& l : log)
            if (l.back() != '~') ticks.push_back(l);
        return ticks;
    }
};

const Names kAll{"0", "1", "2", "3", "4"};

TEST(CoreTickOrder, ComponentsComingBackTickInTheirFirstPlace) {
    struct Case {
        const char* what;
        std::function<void(Five&)> before;  // outside the tick
        int actor;                          // whose onTick acts
        std::function<void(Five&)> action;
        Names pass;       // the acting tick's calls
        Names next = {};  // the tick after it; empty: all five
    };
    // One rule decides the expected lists: a pass goes through the places in attach order. A
    // component enabled ahead of the acting one is still reached in this pass; one enabled behind
    // it waits for the next. With 3 acting, enabling 1 gives 0, 2, 3, 4 now and all five
    // afterwards.
    const std::vector<Case> cases = {
        {"back after ticks away",
         [](Five& f) { f.tickers[0]->setEnabled(false); },
         4,
         [](Five& f) { f.tickers[0]->setEnabled(true); },
         {"1", "2", "3", "4"}},
        {"an earlier one enabled waits",
         [](Five& f) { f.tickers[1]->setEnabled(false); },
         3,
         [](Five& f) { f.tickers[1]->setEnabled(true); },
         {"0", "2", "3", "4"}},
        {"a later one enabled ticks", [](Five& f) { f.objects[4]->setActive(false); }, 0,
         [](Five& f) { f.objects[4]->setActive(true); }, kAll},
        {"a later one off and on ticks", nullptr, 1,
         [](Five& f) {
             // Place 3 is still ahead of the acting 1, so going off and on must neither lose its
             // call nor add a second.
             f.tickers[3]->setEnabled(false);
             f.tickers[3]->setEnabled(true);
         },
         kAll},
        {"itself off and on ticks once", nullptr, 2,
         [](Five& f) {
             // Component 2 is inside its own onTick; coming back must not earn it another call in
             // this pass.
             f.objects[2]->setActive(false);
             f.objects[2]->setActive(true);
         },
         kAll},
        {"a later one deactivated is skipped",
         nullptr,
         1,
         [](Five& f) { f.objects[3]->setActive(false); },
         {"0", "1", "2", "4"},
         {"0", "1", "2", "4"}},
        {"an earlier one off, then on, ticks no more", nullptr, 3,
         [](Five& f) {
             // Component 0 has already ticked, so its return must not put it at the end of the
             // running pass.
             f.tickers[0]->setEnabled(false);
             f.tickers[0]->setEnabled(true);
         },
         kAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Five f;
        if (c.before) {
            c.before(f);
            // The changed component is away for one whole tick, so its return is tested after a
            // pass that ran without it.
            EXPECT_EQ(f.tick().size(), 4u);
        }
        f.tickers[static_cast<std::size_t>(c.actor)]->onTickAction = [&] {
            f.tickers[static_cast<std::size_t>(c.actor)]->onTickAction = nullptr;
            c.action(f);
        };
        EXPECT_EQ(f.tick(), c.pass);
        EXPECT_EQ(f.tick(), c.next.empty() ? kAll : c.next);
    }
}

TEST(CoreTickOrder, PhysicsStepsKeepAttachOrderAcrossReactivation) {
    Five f;
    f.objects[1]->setActive(false);
    f.objects[0]->setActive(false);
    f.world.runTicks(3);
    // Reactivated with 1 before 0, the reverse of attach order. Appending returning components to
    // a list would give 2, 3, 4, 1, 0.
    f.objects[1]->setActive(true);
    f.objects[0]->setActive(true);
    f.log.clear();
    f.world.runTicks(2);  // 2/60 s holds at least one 0.02 s step
    Names steps;
    for (auto& l : f.log)
        if (l.back() == '~') steps.push_back(l);
    ASSERT_GE(steps.size(), 5u);
    // Two ticks may hold more than one step, so only the first five entries, one full step, are
    // compared.
    EXPECT_EQ(Names(steps.begin(), steps.begin() + 5), (Names{"0~", "1~", "2~", "3~", "4~"}));
}

TEST(CoreTickOrder, AComponentThatStoppedItsTicksStaysOutWhenEnabledAgain) {
    Five f;
    f.tickers[2]->stopAfterFirst = true;
    EXPECT_EQ(f.tick(), kAll);
    EXPECT_EQ(f.tick(), (Names{"0", "1", "3", "4"}));
    // Stopping is a state apart from being active or enabled, so neither way of switching off and
    // on may lift it.
    f.objects[2]->setActive(false);
    f.objects[2]->setActive(true);
    f.tickers[2]->setEnabled(false);
    f.tickers[2]->setEnabled(true);
    EXPECT_EQ(f.tick(), (Names{"0", "1", "3", "4"}));
}

TEST(CoreTickOrder, DestroyedWhileDisabledNeverTicksAgain) {
    Five f;
    f.tickers[1]->setEnabled(false);
    f.tickers[3]->onTickAction = [&] {
        f.tickers[3]->onTickAction = nullptr;
        f.world.destroy(f.tickers[1]);
        f.tickers[1]->setEnabled(true);  // on a destroyed component: nothing
    };
    EXPECT_EQ(f.tick(), (Names{"0", "2", "3", "4"}));
    // The second tick is the telling one: place 1 was already behind the pass when 3 acted, so a
    // wrongly revived component would first show up here.
    EXPECT_EQ(f.tick(), (Names{"0", "2", "3", "4"}));
}

TEST(CoreTickOrder, ResumedComponentsTickInTheirOldPlace) {
    struct Case {
        const char* what;
        std::function<void(Five&)> resume;  // with 1 and 3 idle; acts in 2's onTick when set
        bool duringPass;
        Names pass;
        Names next = kAll;
    };
    const std::vector<Case> cases = {
        {"between ticks",
         [](Five& f) {
             // Resumed in reverse, so the result shows that place counts and not the order of the
             // calls.
             f.tickers[3]->resumeTicks();
             f.tickers[1]->resumeTicks();
         },
         false, kAll},
        {"a place ahead is served by the same pass",
         [](Five& f) { f.tickers[3]->resumeTicks(); },
         true,
         {"0", "2", "3", "4"},
         {"0", "2", "3", "4"}},
        {"a place behind waits for the next pass",
         [](Five& f) {
             // Acting from 2, this resumes one component on each side: 3 is still ahead and ticks
             // now, while 1 joins in the next pass, which has all five.
             f.tickers[1]->resumeTicks();
             f.tickers[3]->resumeTicks();
         },
         true,
         {"0", "2", "3", "4"}},
        {"twice is once",
         [](Five& f) {
             // A repeated resume must not enter the component twice, in this pass or the next.
             f.tickers[3]->resumeTicks();
             f.tickers[3]->resumeTicks();
         },
         true,
         {"0", "2", "3", "4"},
         {"0", "2", "3", "4"}},
        {"stopped and resumed within a pass",
         [](Five& f) {
             // Component 4 has yet to be reached and keeps its one call; 0 has had its call and
             // gets no second. Both are in place in the next pass, while 1 and 3 stay idle.
             f.tickers[4]->stopTicks();
             f.tickers[4]->resumeTicks();
             f.tickers[0]->stopTicks();
             f.tickers[0]->resumeTicks();
         },
         true,
         {"0", "2", "4"},
         {"0", "2", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Five f;
        f.tickers[1]->stopTicks();  // outside onTick: leaves at once
        f.tickers[3]->stopTicks();
        // Confirms that 1 and 3 are idle before the case resumes anything.
        EXPECT_EQ(f.tick(), (Names{"0", "2", "4"}));
        if (c.duringPass)
            f.tickers[2]->onTickAction = [&] {
                f.tickers[2]->onTickAction = nullptr;
                c.resume(f);
            };
        else
            c.resume(f);
        EXPECT_EQ(f.tick(), c.pass);
        EXPECT_EQ(f.tick(), c.next);
    }
}

TEST(CoreTickOrder, AResumeWhileDisabledTakesEffectWhenEnabled) {
    Five f;
    // The two components cover both orders: 1 is stopped and then disabled, 3 is deactivated and
    // then stopped.
    f.tickers[1]->stopTicks();
    f.tickers[1]->setEnabled(false);
    f.objects[3]->setActive(false);
    f.tickers[3]->stopTicks();  // while inactive
    f.tickers[1]->resumeTicks();
    f.tickers[3]->resumeTicks();
    // ticking() is true although the component is disabled: it reflects the resume, not whether
    // onTick is being called. The next tick still leaves out 1 and 3.
    EXPECT_TRUE(f.tickers[1]->ticking());
    EXPECT_EQ(f.tick(), (Names{"0", "2", "4"}));
    f.tickers[1]->setEnabled(true);
    f.objects[3]->setActive(true);
    EXPECT_EQ(f.tick(), kAll);
    // Idle while disabled stays idle when enabled.
    f.tickers[2]->setEnabled(false);
    // The stop is remembered although the component was getting no ticks anyway, so enabling it is
    // not enough to bring it back.
    f.tickers[2]->stopTicks();
    f.tickers[2]->setEnabled(true);
    EXPECT_EQ(f.tick(), (Names{"0", "1", "3", "4"}));
}

}  // namespace
