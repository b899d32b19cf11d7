// The grandstand's whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/2: one headless match through the real flow, in an app that has played one
// before ("play again"), fixed seed. BM_RawArena/2: the same grandstand straight in Box2D, its
// bodies built from the template's geometry in the app's order, with the app's clock of ticks
// and physics steps, the drops and their pushes drawn from the match's stream, the speed limit,
// the slot contacts and the 0.2 s gaps, and nothing else. It must score the full match's goals
// for the seed (checked: the benchmark fails when it does not). After the table the full
// match's time over the raw arena's is printed (target: at most 1.15).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/simulate_command.h"
#include "bench/arena_match_harness.h"
#include "bench/raw_arena_kit.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kMode = 2;
constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;
constexpr float kRelaunchDelay = 0.2f;  // as the scene waits it
constexpr int kRepetitions = 5;

struct RawGoal {
    int minute = 0;
    int slot = 0;
    bool operator==(const RawGoal&) const = default;
};

b2Vec2 dropForce(eng::Random& random) {
    return {static_cast<float>(random.range(-60, 60)), 100.0f};
}

std::vector<RawGoal> playRawGrandstand(const bench_arena::ArenaDef& def, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    bench_arena::GoalContacts contacts;
    world.SetContactListener(&contacts);
    eng::Random random(seed);
    bench_arena::RawBodies bodies = bench_arena::buildBodies(world, def, false);
    b2Body* ball = bodies.balls.front();
    const bench_arena::BallDef& ball0 = def.balls.front();

    auto drop = [&] {
        ball->SetTransform(ball0.start, ball->GetAngle());
        ball->SetEnabled(true);
        ball->ApplyForceToCenter(dropForce(random), true);
    };
    drop();
    bool active = true, processing = false;
    double relaunchAt = -1, time = 0, accumulator = 0;
    std::vector<RawGoal> goals;
    for (int tick = 0; tick < kMatchSeconds * 60; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            for (const auto& hit : contacts.hits) {
                // One report per drop: the first slot takes the ball out of play.
                if (processing) break;
                processing = true;
                goals.push_back({static_cast<int>(std::lround(time)), hit.goal->goalIndex == 0 ? 0 : 1});
                active = false;
                ball->SetEnabled(false);
                ball->SetLinearVelocity({0, 0});
                ball->SetAngularVelocity(0);
                relaunchAt = time + static_cast<double>(kRelaunchDelay);
            }
            contacts.hits.clear();
        }
        if (active) {
            const b2Vec2 v = ball->GetLinearVelocity();
            if (v.LengthSquared() > ball0.maxSpeed * ball0.maxSpeed) {
                const float k = ball0.maxSpeed / v.Length();
                ball->SetLinearVelocity({v.x * k, v.y * k});
            }
        }
        if (relaunchAt >= 0 && time + 1e-9 >= relaunchAt) {
            relaunchAt = -1;
            processing = false;
            active = true;
            drop();
        }
    }
    return goals;
}

scenarios::MatchRequest request() {
    return arena_bench::matchRequest(kMode, kSeed, kMatchSeconds);
}

void BM_SimulateMatch(benchmark::State& state) {
    arena_bench::simulateMatch(state, request());
}

void BM_RawArena(benchmark::State& state) {
    const auto def = bench_arena::readArena(scenarios::sceneClassOf(kMode, false));
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    if (!arena_bench::rawArena(
            state, request(), [&] { return playRawGrandstand(*def, kSeed); },
            [](const scenarios::MatchGoal& g) {
                return RawGoal{g.minute, g.slot};
            },
            "the raw grandstand no longer plays the full match's goals for the seed"))
        return;
    state.counters["colliders"] = static_cast<double>(def->colliders.size());
}

ARENA_MATCH_BENCH(BM_SimulateMatch, kMode, kRepetitions);
ARENA_MATCH_BENCH(BM_RawArena, kMode, kRepetitions);

}  // namespace

int main(int argc, char** argv) {
    return arena_bench::run(argc, argv);
}
