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

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/simulate_command.h"
#include "bench/min_ratio_reporter.h"
#include "bench/template_arena.h"
#include "engine/core/log.h"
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
    const bench_arena::BallDef& spec = def.balls.front();

    auto drop = [&] {
        ball->SetTransform(spec.start, ball->GetAngle());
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
            if (v.LengthSquared() > spec.maxSpeed * spec.maxSpeed) {
                const float k = spec.maxSpeed / v.Length();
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

scenarios::MatchRequest matchRequest() {
    scenarios::MatchRequest request;
    request.mode = kMode;
    request.seed = kSeed;
    request.time = kMatchSeconds;
    return request;
}

void BM_SimulateMatch(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(matchRequest(), &error);
    if (!session || !session->play(&error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    int goals = 0;
    for (auto _ : state) {
        session->setNextSeed(kSeed);
        auto match = session->play(&error);
        if (!match) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        goals = match->homeScore + match->awayScore;
    }
    state.counters["goals"] = goals;
}

void BM_RawArena(benchmark::State& state) {
    const auto def = bench_arena::readArena(scenarios::sceneClassOf(kMode, false));
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    const auto real = scenarios::playMatch(matchRequest(), &error);
    if (!real) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    std::vector<RawGoal> expected;
    for (const scenarios::MatchGoal& g : real->goals) expected.push_back({g.minute, g.slot});
    std::vector<RawGoal> goals;
    for (auto _ : state) goals = playRawGrandstand(*def, kSeed);
    if (goals != expected) {
        state.SkipWithError("the raw grandstand no longer plays the full match's goals for the seed");
        return;
    }
    state.counters["goals"] = static_cast<double>(goals.size());
    state.counters["colliders"] = static_cast<double>(def->colliders.size());
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

#define MATCH_BENCH(fn)                     \
    BENCHMARK(fn)                           \
        ->Arg(kMode)                        \
        ->Unit(benchmark::kMillisecond)     \
        ->Repetitions(kRepetitions)         \
        ->ComputeStatistics("min", minimum) \
        ->ReportAggregatesOnly(true)

MATCH_BENCH(BM_SimulateMatch);
MATCH_BENCH(BM_RawArena);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv, {{"BM_SimulateMatch", "BM_RawArena", "play again / raw arena, mode", "; target 1.15"}});
}
