// The engine's physics against plain Box2D on the same turning-ring arena: a clockwise
// 64-vertex chain ring of radius 4 with a 6-edge gap turning at 30 degrees per second, and N
// balls (radius 0.35, bounciness 0.9), for 4,500 steps. Both step bit for bit alike, so the
// difference is the engine's own cost. Each benchmark keeps the minimum of its
// repetitions; after the table the engine's time over Box2D's is printed per N (target: at
// most 1.15).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/min_ratio_reporter.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "scenarios/physics/ring_arena.h"

namespace {

constexpr int kSteps = 4500;
constexpr int kRepetitions = 5;

class CountingListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++count; }
    long count = 0;
};

scenarios::RingArenaDef arenaFor(const benchmark::State& state) {
    scenarios::RingArenaDef def;
    def.balls = static_cast<int>(state.range(0));
    return def;
}

void BM_RawBox2D(benchmark::State& state) {
    const scenarios::RingArenaDef def = arenaFor(state);
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(
            b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
        CountingListener listener;
        world->SetContactListener(&listener);
        scenarios::RawRingArena arena = scenarios::buildRawRingArena(*world, def);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scenarios::stepRawRingArena(*world, arena, 0.02f);
        state.PauseTiming();
        contacts = listener.count;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["begin_contacts"] = static_cast<double>(contacts);
}

// Ticks the World (60 per second) until 4,500 physics steps have run: ticks, the ring's
// turning component, transform sync and contact dispatch all count.
void BM_EngineWorld(benchmark::State& state) {
    const scenarios::RingArenaDef def = arenaFor(state);
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<eng::World>();
        const scenarios::RingArena arena = scenarios::buildRingArena(*world, def);
        eng::PhysicsWorld& physics = eng::PhysicsWorld::of(*world);
        state.ResumeTiming();
        world->runUntil([&] { return physics.stepCount() >= kSteps; }, 2 * kSteps);
        state.PauseTiming();
        contacts = 0;
        for (eng::Object* ball : arena.balls)
            contacts += ball->getComponent<scenarios::ContactCounter>()->count();
        world.reset();
        state.ResumeTiming();
    }
    // Ball-to-ball contacts are heard by both balls.
    state.counters["ball_contacts_heard"] = static_cast<double>(contacts);
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_RawBox2D)
    ->Arg(2)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EngineWorld)
    ->Arg(2)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(argc, argv,
                                        {{"BM_EngineWorld", "BM_RawBox2D", "engine / raw, N =", ""}});
}
