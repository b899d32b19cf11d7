// When work handed to the world in one phase of a tick is served: a destruction, a new
// component's start, a routine's next step and a main-thread post, made from every phase.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

using eng::Component;
using eng::Routine;
using eng::World;
namespace wait = eng::wait;

enum class At { Drain, Start, PhysicsStep, Tick, SystemTick, Routine, EndRoutine, SystemEnd, Flush };

struct Served {
    std::int64_t at = -1;  // the tick that served it
};

// Runs `act` once, from the phase it was told, in the first tick that reaches that phase after
// `armed` is set.
struct Trigger {
    At phase;
    std::function<void()> act;
    bool armed = false;
    void fire(At now) {
        if (!armed || now != phase) return;
        armed = false;
        act();
    }
};

class Probe : public Component {
public:
    explicit Probe(Trigger& trigger) : trigger_(trigger) {}
    void onStart() override {
        trigger_.fire(At::Start);
        startRoutine(onEveryTick());
        startRoutine(atEveryEnd());
    }
    void onPhysicsStep(float) override { trigger_.fire(At::PhysicsStep); }
    void onTick(float) override { trigger_.fire(At::Tick); }
    void onDestroy() override { trigger_.fire(At::Flush); }

private:
    Routine onEveryTick() {
        for (;;) {
            co_await wait::nextTick();
            trigger_.fire(At::Routine);
        }
    }
    Routine atEveryEnd() {
        for (;;) {
            co_await wait::endOfTick();
            trigger_.fire(At::EndRoutine);
        }
    }
    Trigger& trigger_;
};

struct ProbeSystem : eng::WorldSystem {
    explicit ProbeSystem(Trigger& trigger) : trigger(trigger) {}
    Trigger& trigger;
    void tick(const eng::Clock&) override { trigger.fire(At::SystemTick); }
    void endOfTick() override { trigger.fire(At::SystemEnd); }
};

class Victim : public Component {
public:
    explicit Victim(Served& served) : served_(served) {}
    void onDestroy() override { served_.at = static_cast<std::int64_t>(world().clock().tickCount()); }

private:
    Served& served_;
};

class Late : public Component {
public:
    explicit Late(Served& served) : served_(served) {}
    void onStart() override { served_.at = static_cast<std::int64_t>(world().clock().tickCount()); }

private:
    Served& served_;
};

class Host : public Component {};

Routine logAfter(eng::wait::Awaiter awaiter, Served& served, const World& world) {
    co_await awaiter;
    served.at = static_cast<std::int64_t>(world.clock().tickCount());
}

enum class Work { Destroy, StartComponent, NextTickRoutine, EndOfTickRoutine, TimedRoutine, Post };

struct Row {
    At phase;
    Work work;
    int servedAfter;  // ticks after the one it was handed over in
};

// Handed over before the tick's routine pass, a routine waiting for the end of the tick is
// served in that tick; anything posted or started after the queue's drain or the start pass waits
// for the next tick; a destruction is always finished at the end of its own tick.
const Row kRows[] = {
    {At::Drain, Work::Destroy, 0},
    {At::Drain, Work::StartComponent, 0},
    {At::Drain, Work::NextTickRoutine, 1},
    {At::Drain, Work::EndOfTickRoutine, 0},
    {At::Drain, Work::TimedRoutine, 1},
    {At::Drain, Work::Post, 0},
    {At::Start, Work::Destroy, 0},
    {At::Start, Work::StartComponent, 1},
    {At::Start, Work::EndOfTickRoutine, 0},
    {At::Start, Work::Post, 1},
    {At::PhysicsStep, Work::Destroy, 0},
    {At::PhysicsStep, Work::StartComponent, 1},
    {At::PhysicsStep, Work::NextTickRoutine, 1},
    {At::PhysicsStep, Work::EndOfTickRoutine, 0},
    {At::PhysicsStep, Work::Post, 1},
    {At::Tick, Work::Destroy, 0},
    {At::Tick, Work::StartComponent, 1},
    {At::Tick, Work::NextTickRoutine, 1},
    {At::Tick, Work::EndOfTickRoutine, 0},
    {At::Tick, Work::TimedRoutine, 1},
    {At::Tick, Work::Post, 1},
    {At::SystemTick, Work::Destroy, 0},
    {At::SystemTick, Work::StartComponent, 1},
    {At::SystemTick, Work::EndOfTickRoutine, 0},
    {At::SystemTick, Work::Post, 1},
    {At::Routine, Work::Destroy, 0},
    {At::Routine, Work::StartComponent, 1},
    {At::Routine, Work::NextTickRoutine, 1},
    {At::Routine, Work::EndOfTickRoutine, 0},
    {At::Routine, Work::Post, 1},
    {At::EndRoutine, Work::Destroy, 0},
    {At::EndRoutine, Work::StartComponent, 1},
    {At::EndRoutine, Work::NextTickRoutine, 1},
    {At::EndRoutine, Work::EndOfTickRoutine, 1},
    {At::EndRoutine, Work::Post, 1},
    {At::SystemEnd, Work::Destroy, 0},
    {At::SystemEnd, Work::StartComponent, 1},
    {At::SystemEnd, Work::NextTickRoutine, 1},
    {At::SystemEnd, Work::EndOfTickRoutine, 1},
    {At::SystemEnd, Work::Post, 1},
    {At::Flush, Work::Destroy, 0},
    {At::Flush, Work::StartComponent, 1},
    {At::Flush, Work::NextTickRoutine, 1},
    {At::Flush, Work::EndOfTickRoutine, 1},
    {At::Flush, Work::Post, 1},
};

TEST(CoreTickPhase, WorkHandedOverInEachPhaseIsServedInTheSameTickAsAlways) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message()
                     << "phase " << static_cast<int>(row.phase) << ", work " << static_cast<int>(row.work));
        World world;
        Served served;
        std::int64_t handedOver = -1;
        Trigger trigger{row.phase, nullptr};
        world.addSystem<ProbeSystem>(trigger);
        eng::Object* host = world.createObject("host");
        Host* hostComponent = host->addComponent<Host>();
        Victim* victim = world.createObject("victim")->addComponent<Victim>(served);
        eng::Object* probeObject = world.createObject("probe");
        Probe* probe = row.phase == At::Start ? nullptr : probeObject->addComponent<Probe>(trigger);
        world.runTicks(3);  // everything started; the routines wait

        trigger.act = [&] {
            handedOver = static_cast<std::int64_t>(world.clock().tickCount());
            switch (row.work) {
                case Work::Destroy:
                    world.destroy(victim);
                    break;
                case Work::StartComponent:
                    host->addComponent<Late>(served);
                    break;
                case Work::NextTickRoutine:
                    hostComponent->startRoutine(logAfter(wait::nextTick(), served, world));
                    break;
                case Work::EndOfTickRoutine:
                    hostComponent->startRoutine(logAfter(wait::endOfTick(), served, world));
                    break;
                case Work::TimedRoutine:
                    hostComponent->startRoutine(logAfter(wait::seconds(1.0 / 60.0), served, world));
                    break;
                case Work::Post:
                    world.mainThreadQueue().enqueue(
                        [&] { served.at = static_cast<std::int64_t>(world.clock().tickCount()); });
                    break;
            }
        };
        trigger.armed = true;
        switch (row.phase) {
            case At::Drain:
                world.mainThreadQueue().enqueue([&] { trigger.fire(At::Drain); });
                break;
            case At::Start:
                probeObject->addComponent<Probe>(trigger);
                break;
            case At::Flush:
                world.destroy(probe);
                break;
            default:
                break;
        }
        world.runTicks(4);  // a physics step falls in every tick but one of four
        ASSERT_GE(handedOver, 0) << "the phase never ran";
        ASSERT_GE(served.at, 0) << "never served";
        EXPECT_EQ(served.at - handedOver, row.servedAfter);
    }
}

// However the routines waiting for the end of a tick ended (finished, stopped by handle, by
// deactivation, or stopping themselves in the end pass), one started afterwards is served.
TEST(CoreTickPhase, TheEndPassServesARoutineStartedAfterEveryOtherEnded) {
    World world;
    eng::Object* object = world.createObject("host");
    Host* host = object->addComponent<Host>();
    Host* other = world.createObject("other")->addComponent<Host>();
    std::vector<std::int64_t> served;
    auto stamp = [&] { served.push_back(static_cast<std::int64_t>(world.clock().tickCount())); };
    auto twice = [](std::function<void()> stamp) -> Routine {
        co_await wait::endOfTick();
        stamp();
        co_await wait::endOfTick();
        stamp();
    };
    host->startRoutine(twice(stamp));
    world.runTicks(3);
    EXPECT_EQ(served, (std::vector<std::int64_t>{1, 2}));

    host->stopRoutine(host->startRoutine(twice(stamp)));
    object->setActive(false);
    object->setActive(true);
    host->startRoutine(twice(stamp));
    object->setActive(false);
    object->setActive(true);
    eng::RoutineHandle self;
    self = host->startRoutine([](eng::RoutineHandle& self, Host& host) -> Routine {
        co_await wait::endOfTick();
        host.stopRoutine(self);
        co_await wait::endOfTick();
    }(self, *host));
    world.runTicks(2);
    EXPECT_EQ(world.routines().runningCount(), 0);

    served.clear();
    other->startRoutine(twice(stamp));
    world.runTicks(3);
    EXPECT_EQ(served, (std::vector<std::int64_t>{6, 7}));
}

}  // namespace
