// Ticking many objects with a per-tick component, and what a steady tick allocates; the cost
// of a tick in which nothing is posted, started, due or destroyed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"

#include "counting_allocator.h"

namespace {

class Spinner : public eng::Component {
protected:
    void onTick(float dt) override { object().setLocalRotation(object().localRotation() + 90.0f * dt); }
};

// A routine that waits a tick at a time, like the scenes' per-frame loops.
eng::Routine everyTick() {
    for (;;) co_await eng::wait::nextTick();
}

void BM_TickObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::World world;
    eng::Object* root = world.createObject("root");
    for (int i = 0; i < count; ++i) {
        eng::Object* o = world.createObject("o", root);
        auto* s = o->addComponent<Spinner>();
        if (i % 10 == 0) s->startRoutine(everyTick());
    }
    world.runTicks(3);  // starts and first-tick bookkeeping out of the way
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocations();
        world.tick();
        allocations += bench::allocations() - before;
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Idle : public eng::Component {
protected:
    void onTick(float) override {}
};

// A match's screens hold a dozen or so ticking components and little else to do most ticks.
void BM_IdleTick(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 16; ++i) world.createObject("o")->addComponent<Idle>();
    world.runTicks(3);
    for (auto _ : state) world.tick();
}
BENCHMARK(BM_IdleTick);

}  // namespace

BENCHMARK_MAIN();
