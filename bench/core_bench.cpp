// Ticking many objects with a per-tick component, and what a steady tick allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/core.h"

namespace {
std::atomic<long> gAllocations{0};
}

// A counting replacement of the global allocator; GCC cannot see that new and delete pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        const long before = gAllocations.load();
        world.tick();
        allocations += gAllocations.load() - before;
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TickObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
