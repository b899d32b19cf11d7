/*
 * Checks when the engine calls the hooks of components and world systems: creation, enabling,
 * start, ticks, physics steps, disabling and destruction. A Recorder component writes its calls to
 * a shared log, and the tests compare that log, or one kind of event picked out by only(), with
 * the expected order. Further tests cover building trees, handles, searches by type and the order
 * of systems. Destruction is deferred and starts are delivered by a tick, so many tests call
 * tick() before they look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

using eng::Component;
using eng::Object;
using eng::World;

// Records every life-cycle call as "name:event".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Runs inside the component's own tick, which lets a test change the world in the middle of a
    // tick pass.
    std::function<void()> onTickAction;

protected:
    void onCreate() override { log_.push_back(name_ + ":create"); }
    void onEnable() override { log_.push_back(name_ + ":enable"); }
    void onStart() override { log_.push_back(name_ + ":start"); }
    void onTick(float) override {
        // Logged before the action runs, so this entry precedes whatever the action causes.
        log_.push_back(name_ + ":tick");
        if (onTickAction) onTickAction();
    }
    void onPhysicsStep(float) override { log_.push_back(name_ + ":physics"); }
    void onDisable() override { log_.push_back(name_ + ":disable"); }
    void onDestroy() override { log_.push_back(name_ + ":destroy"); }

private:
    // Held by reference, so the log has to be declared before the World. Locals are destroyed in
    // reverse order, and the world still calls onDestroy() as it goes.
    std::vector<std::string>& log_;
    std::string name_;
};

// Keeps the entries for one event in their logged order. The colon in the match stops an event
// from matching the tail of a longer word.
std::vector<std::string> only(const std::vector<std::string>& log, const std::string& event) {
    std::vector<std::string> out;
    for (auto& l : log)
        if (l.ends_with(":" + event)) out.push_back(l);
    return out;
}

TEST(CoreLifecycle, BuildTreeCreatesParentFirstAndDestroysChildrenFirst) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* root = world.createBuildingObject("root", nullptr);
    Object* a = world.createBuildingObject("a", root);
    Object* a1 = world.createBuildingObject("a1", a);
    Object* b = world.createBuildingObject("b", root);
    root->addComponent<Recorder>(log, "root");
    a->addComponent<Recorder>(log, "a");
    a1->addComponent<Recorder>(log, "a1");
    b->addComponent<Recorder>(log, "b");
    EXPECT_TRUE(log.empty()) << "no hooks while building";
    world.finishBuilding(root);
    // Creation goes depth first with the parent ahead of its children, so a1 comes before its
    // uncle b. Destruction below also goes branch by branch, but children come ahead of their
    // parent.
    EXPECT_EQ(only(log, "create"),
              (std::vector<std::string>{"root:create", "a:create", "a1:create", "b:create"}));

    log.clear();
    world.destroy(root);
    EXPECT_TRUE(log.empty()) << "destruction is deferred to the end of the tick";
    world.tick();
    EXPECT_EQ(only(log, "destroy"),
              (std::vector<std::string>{"a1:destroy", "a:destroy", "b:destroy", "root:destroy"}));
}

// A component whose creation hook adds another one to its object, as a styled widget does.
class AddsOnCreate : public Component {
public:
    AddsOnCreate(std::vector<std::string>& log) : log_(log) {}

protected:
    // Adds a component to the object while finishBuilding() is still running the creation hooks of
    // that same object.
    void onCreate() override { object().addComponent<Recorder>(log_, "added"); }

private:
    std::vector<std::string>& log_;
};

TEST(CoreLifecycle, AComponentAddedByACreationHookOfABuiltTreeIsAttachedOnce) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* root = world.createBuildingObject("root", nullptr);
    root->addComponent<AddsOnCreate>(log);
    world.finishBuilding(root);
    // AddsOnCreate logs nothing itself, so this single entry shows that the added Recorder was
    // created once, not again by the rest of the build.
    EXPECT_EQ(only(log, "create"), (std::vector<std::string>{"added:create"}));
    world.tick();
    EXPECT_EQ(only(log, "tick").size(), 1u) << "ticked once, not once per listing";

    // Destroyed, it must leave no entry behind for the next ticks to call.
    world.destroy(root);
    world.runTicks(3);
    // The count stays at 1: the destroyed component gets no further tick, not even in the pass
    // that ends with its removal.
    EXPECT_EQ(only(log, "tick").size(), 1u);
    EXPECT_EQ(only(log, "destroy").size(), 1u);
}

// A template being built under a live parent gets nothing while the parent goes off and on
// again; a finished object moved into it follows its activity, and finishBuilding starts it all.
TEST(CoreLifecycle, ATreeBeingBuiltUnderAReactivatedParentWaitsForFinishBuilding) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* parent = world.createObject("parent");
    Object* built = world.createBuildingObject("built", parent);
    built->addComponent<Recorder>(log, "built");
    Object* moved = world.createObject("moved");
    moved->addComponent<Recorder>(log, "moved");
    // Lets `moved` start and tick first, so it enters the unfinished tree as a component already
    // running.
    world.tick();
    moved->setParent(built, false);
    parent->setActive(false);
    parent->setActive(true);
    // Switching the parent off and on reached `built` too, but its component has not been created,
    // since the tree is unfinished.
    EXPECT_EQ(only(log, "create"), (std::vector<std::string>{"moved:create"}));
    log.clear();
    built->setActive(false);  // while it builds, no hooks: the moved object still sits out
    world.tick();
    EXPECT_TRUE(only(log, "tick").empty());
    built->setActive(true);
    world.finishBuilding(built);
    world.runTicks(2);
    EXPECT_EQ(only(log, "create"), (std::vector<std::string>{"built:create"}));
    // `moved` had its start before the log was cleared, and going through the unfinished tree does
    // not start it again.
    EXPECT_EQ(only(log, "start"), (std::vector<std::string>{"built:start"}));
    EXPECT_EQ(only(log, "tick"),
              (std::vector<std::string>{"moved:tick", "built:tick", "moved:tick", "built:tick"}));
}

TEST(CoreLifecycle, StartPrecedesFirstTickAndPhysicsRunsOnFixedSteps) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    world.createObject("o")->addComponent<Recorder>(log, "o");
    EXPECT_EQ(log, (std::vector<std::string>{"o:create", "o:enable"}));
    world.tick();  // 1/60 s: no physics step is due yet (0.02 s)
    EXPECT_EQ(log, (std::vector<std::string>{"o:create", "o:enable", "o:start", "o:tick"}));
    // With the tick above this makes 60 ticks, or one second.
    world.runTicks(59);
    EXPECT_EQ(only(log, "tick").size(), 60u);
    EXPECT_EQ(only(log, "physics").size(), 50u) << "one second holds 50 steps of 0.02 s";
}

TEST(CoreLifecycle, InactiveObjectsGetNoCallsAndCreateOnFirstActivation) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* parent = world.createObject("parent");
    // Switched off before the child exists, so the Recorder is added to an object that is already
    // inactive in the hierarchy.
    parent->setActive(false);
    Object* child = world.createObject("child", parent);
    child->addComponent<Recorder>(log, "c");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    world.runTicks(5);
    EXPECT_TRUE(log.empty());

    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable"}));
    // This tick delivers the start, between the first activation and the first disable.
    world.tick();
    parent->setActive(false);
    world.tick();
    parent->setActive(true);
    EXPECT_EQ(only(log, "create").size(), 1u) << "created once";
    EXPECT_EQ(only(log, "enable").size(), 2u);
    EXPECT_EQ(only(log, "disable").size(), 1u);
    // The second activation enables the component again but does not repeat create or start.
    EXPECT_EQ(only(log, "start").size(), 1u);
}

// A parent whose disable hook switches its child off (a panel hiding its parts as it closes):
// the child's components are disabled with it, and enabled again when the child comes back.
class HidesChildOnDisable : public Component {
public:
    // A plain pointer to an object the world owns; the child has to be alive when the parent is
    // disabled.
    explicit HidesChildOnDisable(Object* child) : child_(child) {}

protected:
    void onDisable() override { child_->setActive(false); }

private:
    Object* child_;
};

TEST(CoreLifecycle, AChildSwitchedOffWhileItsParentGoesInactiveIsDisabledAndEnabledAgain) {
    std::vector<std::string> log;
    World world;
    Object* parent = world.createObject("parent");
    Object* child = world.createObject("child", parent);
    parent->addComponent<HidesChildOnDisable>(child);
    child->addComponent<Recorder>(log, "c");
    world.tick();
    log.clear();

    parent->setActive(false);
    // Two causes meet here, the parent going off and the hook switching the child off, and the
    // component must still see one disable.
    EXPECT_EQ(log, std::vector<std::string>{"c:disable"});
    // The hook cleared the child's own flag, so activating the parent alone does not bring it
    // back.
    parent->setActive(true);
    EXPECT_TRUE(log.size() == 1u) << "the child stays off until it is switched on";
    child->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:disable", "c:enable"}));
    world.tick();
    EXPECT_EQ(only(log, "tick").size(), 1u);
}

TEST(CoreLifecycle, AComponentWaitsForItsStartOnceHoweverOftenItIsEnabled) {
    std::vector<std::string> log;
    World world;
    Object* o = world.createObject("o");
    Object* gone = world.createObject("gone");
    o->addComponent<Recorder>(log, "a");
    gone->addComponent<Recorder>(log, "b");
    // Each pass enables both components again while their start is still due, which must not queue
    // them a second time.
    for (int i = 0; i < 10; ++i) {  // on and off within one tick, never started
        o->setActive(false);
        o->setActive(true);
        gone->setActive(false);
        gone->setActive(true);
    }
    // One entry per component after ten rounds, not one per activation.
    EXPECT_EQ(world.pendingStartCount(), 2u);
    world.destroy(gone);
    o->setActive(false);
    // Neither component can start in this tick, as one is destroyed and the other inactive, so
    // both leave the waiting list.
    world.tick();
    EXPECT_EQ(world.pendingStartCount(), 0u) << "destroyed and inactive ones are not kept";
    o->setActive(true);
    // Activation puts the unstarted component back in the list, so being dropped above did not
    // cost it its start.
    EXPECT_EQ(world.pendingStartCount(), 1u);
    world.runTicks(3);
    // `b` was destroyed before it could start, and `a` starts once over three ticks.
    EXPECT_EQ(only(log, "start"), std::vector<std::string>{"a:start"});
    EXPECT_EQ(world.pendingStartCount(), 0u);
}

TEST(CoreLifecycle, HandlesTellDestroyedAtOnceWhileMemoryLivesUntilEndOfTick) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* o = world.createObject("o");
    auto* rec = o->addComponent<Recorder>(log, "o");
    eng::Handle<Object> ho(o);
    eng::Handle<Recorder> hc(rec);
    // Saved now, because the tick below frees the object and its id could not be read after that.
    int instance = o->instanceId();
    world.destroy(o);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_EQ(o->name(), "o") << "memory stays valid during the tick";
    // Lookups stop finding the object as soon as destroy() is called, although its memory is still
    // readable.
    EXPECT_EQ(world.findObject("o"), nullptr);
    EXPECT_TRUE(world.roots().empty());
    world.tick();
    // A new object reusing the slot must not revive old handles.
    Object* fresh = world.createObject("fresh");
    EXPECT_FALSE(ho);
    EXPECT_NE(fresh->instanceId(), instance);
    EXPECT_EQ(eng::Handle<Object>(fresh).get(), fresh);
}

TEST(CoreLifecycle, DestroyDuringTickPassSkipsTheRestAndAddsWaitForNextPass) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    Object* a = world.createObject("a");
    Object* b = world.createObject("b");
    auto* ra = a->addComponent<Recorder>(log, "a");
    b->addComponent<Recorder>(log, "b");
    // Runs during the tick of `a`, which was created first and so ticks before `b`. That makes `b`
    // an object destroyed before its turn in the same pass.
    ra->onTickAction = [&] {
        world.destroy(b);
        world.createObject("late")->addComponent<Recorder>(log, "late");
    };
    world.tick();
    EXPECT_EQ(only(log, "tick"), (std::vector<std::string>{"a:tick"}));
    // Without this the next tick would use the pointer to `b` after its memory is gone, and would
    // add a second "late".
    ra->onTickAction = nullptr;
    log.clear();
    world.tick();
    EXPECT_EQ(only(log, "tick"), (std::vector<std::string>{"a:tick", "late:tick"}));
}

TEST(CoreLifecycle, HandlesOutlivingTheirWorldReadEmpty) {
    // Declared outside the block, so it is read again once the world is gone.
    eng::Handle<Object> h;
    {
        World world;
        h = world.createObject("o");
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
}

TEST(CoreLifecycle, WorldTeardownDeliversDestroy) {
    std::vector<std::string> log;
    {
        World world;
        // Neither destroy() nor a tick follows; the end of the block alone has to deliver the
        // hook.
        world.createObject("o")->addComponent<Recorder>(log, "o");
    }
    EXPECT_EQ(only(log, "destroy"), (std::vector<std::string>{"o:destroy"}));
}

TEST(CoreLifecycle, FindComponentsAmongActiveObjects) {
    std::vector<std::string> log;  // outlives the world: teardown still reports to it
    World world;
    world.createObject("a")->addComponent<Recorder>(log, "a");
    Object* b = world.createObject("b");
    b->addComponent<Recorder>(log, "b");
    Object* c = world.createObject("c", b);
    c->addComponent<Recorder>(log, "c");
    EXPECT_EQ(world.countObjectsOfType<Recorder>(), 3);
    b->setActive(false);
    // Switching `b` off takes its child `c` with it, so the count drops from 3 to 1.
    EXPECT_EQ(world.countObjectsOfType<Recorder>(), 1);
    // Inactive objects are left out unless the argument asks for them.
    EXPECT_EQ(b->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(b->getComponentInChildren<Recorder>(true), nullptr);
    std::vector<Recorder*> found;
    b->getComponentsInChildren(found, true);
    // The Recorder on `b` itself counts along with the one on its child `c`.
    EXPECT_EQ(found.size(), 2u);
}

}  // namespace

namespace {

struct CountingSystem : eng::WorldSystem {
    // systemOrAdd() is called without arguments below, so the system is built from the world
    // alone.
    explicit CountingSystem(eng::World&) {}
    int ticks = 0;
    void tick(const eng::Clock&) override { ++ticks; }
};

// Asks for a CountingSystem in each tick. The first request adds it in the middle of the pass, and
// later ones find the same instance.
struct Spawner : eng::WorldSystem {
    explicit Spawner(eng::World& w) : world(w) {}
    eng::World& world;
    void tick(const eng::Clock&) override { world.systemOrAdd<CountingSystem>(); }
    // Lower values run first, so a system added with a higher one would still have its turn ahead
    // in this pass.
    int order() const override { return -1; }
};

TEST(CoreLifecycle, SystemAddedDuringATickJoinsTheNextTick) {
    eng::World world;
    world.addSystem<Spawner>(world);
    world.tick();
    ASSERT_NE(world.system<CountingSystem>(), nullptr) << "found at once";
    // The system exists but has not ticked, although it was added while the pass was running.
    EXPECT_EQ(world.system<CountingSystem>()->ticks, 0);
    world.tick();
    EXPECT_EQ(world.system<CountingSystem>()->ticks, 1);
}

// The two flags choose which phases are logged. The system still gets both calls, and a phase that
// is switched off just leaves no entry.
struct PhaseLog : eng::WorldSystem {
    PhaseLog(std::vector<std::string>& log, std::string name, int order, bool step, bool tick)
        : log(log), name(std::move(name)), rank(order), step(step), ticks(tick) {}
    std::vector<std::string>& log;
    std::string name;
    int rank;
    bool step, ticks;
    void physicsStep(float) override {
        if (step) log.push_back(name + ":step");
    }
    void tick(const eng::Clock&) override {
        if (ticks) log.push_back(name + ":tick");
    }
    int order() const override { return rank; }
};
// Overrides only the tick, so it has nothing to say during physics steps. It logs a fixed name.
struct TickOnly : eng::WorldSystem {
    TickOnly(std::vector<std::string>& log, int order) : log(log), rank(order) {}
    std::vector<std::string>& log;
    int rank;
    void tick(const eng::Clock&) override { log.push_back("tickOnly:tick"); }
    int order() const override { return rank; }
};
// Overrides only the end of the tick, which comes after the tick calls of all systems.
struct EndOnly : eng::WorldSystem {
    explicit EndOnly(std::vector<std::string>& log) : log(log) {}
    std::vector<std::string>& log;
    void endOfTick() override { log.push_back("endOnly:end"); }
};

// The systems are added in a different sequence from their ranks, so the order in the log comes
// from order(): -3, then 5, then 9. Within a tick, physics steps come first, then ticks, then the
// end.
TEST(CoreLifecycle, SystemsGetTheirPhasesInOrderTickAfterTick) {
    std::vector<std::string> log;
    eng::World world;
    world.addSystem<EndOnly>(log);
    world.addSystem<TickOnly>(log, 5);
    world.addSystem<PhaseLog>(log, "late", 9, true, true);
    // Lowest rank but added last, and it logs its steps only, so no "early:tick" is expected.
    world.addSystem<PhaseLog>(log, "early", -3, true, false);
    world.runTicks(2);  // 2/60 s: one physics step, in the second tick
    const std::vector<std::string> expected = {
        "tickOnly:tick", "late:tick", "endOnly:end",                                // first tick
        "early:step",    "late:step", "tickOnly:tick", "late:tick", "endOnly:end",  // second
    };
    EXPECT_EQ(log, expected);
    log.clear();
    // The clock goes from 2/60 s to 5/60 s. The steps due by then number 2 at 0.05 s, 3 at 0.067 s
    // and 4 at 0.083 s, one more each tick.
    world.runTicks(3);  // a step due in each
    EXPECT_EQ(std::count(log.begin(), log.end(), "endOnly:end"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:tick"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "early:step"), 3);
}

}  // namespace
