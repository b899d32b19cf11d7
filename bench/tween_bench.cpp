// Updating many running tweens per tick, and what a steady tick allocates (it must be 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

#include "counting_allocator.h"

namespace {

// Ticks the world under the benchmark loop and reports per-tween time and heap allocations.
void runSteadyTicks(benchmark::State& state, eng::World& world, int tweenCount) {
    world.runTicks(3);  // first steps and start values out of the way
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench::allocations();
        world.tick();
        allocations += bench::allocations() - before;
    }
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * tweenCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tick"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations);
}

// Float value tweens writing into an array, each looping forever so all stay running; linear
// (the game's default) or cycling through every curve.
void BM_FloatTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::World world;
    auto& tweens = world.systemOrAdd<eng::TweenManager>();
    std::vector<float> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        tweens.value(0.0f, 1.0f, 1.0f + 0.001f * static_cast<float>(i % 1000), [slot](float v) { *slot = v; })
            .setEase(state.range(1) ? static_cast<eng::Ease>(i % eng::kEaseCount) : eng::Ease::Linear)
            .setLoops(-1, eng::LoopType::Yoyo);
    }
    runSteadyTicks(state, world, count);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"tweens", "all_eases"})
    ->Unit(benchmark::kMicrosecond);

// Local-position tweens on scene objects, reached through their handles every update.
void BM_ObjectMoveTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::World world;
    auto& tweens = world.systemOrAdd<eng::TweenManager>();
    for (int i = 0; i < count; ++i) {
        eng::Object* o = world.createObject("o");
        tweens.moveLocal(o, {10, 5, 0}, 2.0f).setLoops(-1, eng::LoopType::Yoyo);
    }
    runSteadyTicks(state, world, count);
}
BENCHMARK(BM_ObjectMoveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same number of float tweens, ten to a looping sequence with a callback between each.
void BM_SequencedTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    eng::World world;
    auto& tweens = world.systemOrAdd<eng::TweenManager>();
    std::vector<float> values(static_cast<std::size_t>(count));
    long callbacks = 0;
    for (int s = 0; s < count / 10; ++s) {
        eng::Sequence seq = tweens.sequence(std::to_string(s)).setLoops(-1);
        for (int k = 0; k < 10; ++k) {
            float* slot = &values[static_cast<std::size_t>(s * 10 + k)];
            seq.append(tweens.value(0.0f, 1.0f, 0.05f, [slot](float v) { *slot = v; }));
            seq.appendCallback([&callbacks] { ++callbacks; });
        }
    }
    runSteadyTicks(state, world, count);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SequencedTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
