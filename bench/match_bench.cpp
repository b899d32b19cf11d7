// A whole 45' match against the bare physics it stands on.
//
// BM_SimulateMatch/<mode>: one headless match through the real flow (NewMatch, the options
// popup's play button, the countdown, StartMatch, the clock, EndMatch and the result popup)
// in an app that has played a match before, as "play again" does, fixed seed.
// BM_SimulateFirstMatch/<mode>: the same as the first match of a freshly booted app (the boot
// is not timed), which also builds the popups a match shows.
// BM_RawArena/<mode>: the same arena straight in Box2D: bodies and colliders built from the
// scene template's geometry (read from the packaged JSON, so it follows the template) in the
// app's order and frames, the same clock of ticks and physics steps, balls, launches and
// draws from the match's stream, speed limit, goal contacts, 0.2 s relaunches and turning
// yard, and nothing else, for the same 45 s of play. It must score the full match's goals
// for the seed (checked: the benchmark fails when it does not).
// BM_PlayAgain/<mode>: the 50th match of one app against its first.
// The ...Night variants do the same for the night arena. After the table the full match's time
// over the raw arena's is printed, for "play again" (target: at most 1.15) and for the first
// match (at most 1.3).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate_command.h"
#include "bench/min_ratio_reporter.h"
#include "bench/raw_arena_kit.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace {

constexpr int kMatchSeconds = 45;
constexpr std::uint64_t kSeed = 0x7F3A21C9;
constexpr float kStep = 0.02f;
constexpr double kStepSeconds = 0.02;
constexpr double kTick = 1.0 / 60.0;
constexpr float kRelaunchDelay = 0.2f;
constexpr int kRepetitions = 5;

using bench_arena::ArenaDef;

// --- the raw arena: the match's physics and rules, nothing else ---------------------------

b2Vec2 launch(eng::Random& random) {
    const float x = 6.0f * random.real(-4.0f, 4.0f);
    const float y = 6.0f * random.real(0.4f, 0.9f);
    return {x, y};
}

struct RawGoal {
    int minute = 0;
    int slot = 0;
    bool operator==(const RawGoal&) const = default;
};

// The match stream's draws for a new pass of the night ring's colours (a Fisher-Yates pass).
void shufflePass(eng::Random& random, int colours) {
    for (int i = 0; i < colours - 1; ++i) random.rangeInclusive(i, colours - 1);
}

// Plays 45 s of the arena; returns the goals with their shown minutes.
std::vector<RawGoal> playRawArena(const ArenaDef& def, std::uint64_t seed) {
    b2World world(b2Vec2(eng::PhysicsWorld::kDefaultGravity.x, eng::PhysicsWorld::kDefaultGravity.y));
    bench_arena::GoalContacts contacts;
    world.SetContactListener(&contacts);
    eng::Random random(seed);
    // The bodies in the order the app makes them: the static parts, the yard, the balls.
    bench_arena::RawBodies bodies = bench_arena::buildBodies(world, def, true);
    b2Body* yard = bodies.kinematic;
    std::vector<b2Body*>& balls = bodies.balls;

    // The side draw, then both launches, as the scene does them.
    const float turnDegrees = def.yardDegreesPerSecond * (random.chance(0.5) ? 1.0f : -1.0f);
    shufflePass(random, def.passColours);
    int coloursLeft = def.passColours;
    for (b2Body* b : balls) b->SetLinearVelocity(launch(random));
    // The app's clock: ticks of 1/60 s, physics steps of 0.02 s from an accumulator that the
    // match's start empties. Per step the yard turns by code (from the first relaunch on) and
    // its body chases the new angle; per tick the speed limit, then relaunches whose 0.2 s
    // wait has run out.
    const float yardBaseDegrees = def.yard.radians * 180.0f / b2_pi;
    bool turning = false;
    float yardDegrees = 0;
    std::vector<double> relaunchAt(balls.size(), -1);
    std::vector<bool> processing(balls.size(), false);
    std::vector<RawGoal> goals;
    double time = 0, accumulator = 0;
    const int ticks = kMatchSeconds * 60;
    for (int tick = 0; tick < ticks; ++tick) {
        time += kTick;
        accumulator += kTick;
        while (accumulator + 1e-9 >= kStepSeconds) {
            accumulator -= kStepSeconds;
            if (turning) {
                yardDegrees = yardDegrees + turnDegrees * kStep;
                const b2Vec2 at = yard->GetPosition();
                yard->SetLinearVelocity({(def.yard.p.x - at.x) / kStep, (def.yard.p.y - at.y) / kStep});
                const float target = (yardBaseDegrees + yardDegrees) * eng::kDegToRad;
                yard->SetAngularVelocity(std::remainder(target - yard->GetAngle(), 2.0f * b2_pi) / kStep);
            }
            world.Step(kStep, eng::PhysicsWorld::kVelocityIterations, eng::PhysicsWorld::kPositionIterations);
            for (const auto& hit : contacts.hits) {
                const int i = hit.ball;
                const auto k = static_cast<std::size_t>(i);
                if (processing[k]) continue;
                processing[k] = true;
                goals.push_back({static_cast<int>(std::lround(time)), i});
                // Each goal takes the ring's next colour; an empty pass is shuffled anew.
                if (def.passColours > 0 && coloursLeft-- == 0) {
                    shufflePass(random, def.passColours);
                    coloursLeft = def.passColours - 1;
                }
                balls[k]->SetEnabled(false);
                balls[k]->SetLinearVelocity({0, 0});
                balls[k]->SetAngularVelocity(0);
                balls[k]->SetTransform(def.balls[k].start, balls[k]->GetAngle());
                relaunchAt[k] = time + static_cast<double>(kRelaunchDelay);
            }
            contacts.hits.clear();
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (!balls[i]->IsEnabled()) continue;
            const b2Vec2 v = balls[i]->GetLinearVelocity();
            const float max = def.balls[i].maxSpeed;
            if (v.LengthSquared() > max * max) {
                const float k = max / v.Length();
                balls[i]->SetLinearVelocity({v.x * k, v.y * k});
            }
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (relaunchAt[i] < 0 || time + 1e-9 < relaunchAt[i]) continue;
            relaunchAt[i] = -1;
            processing[i] = false;
            turning = true;
            balls[i]->SetEnabled(true);
            balls[i]->SetLinearVelocity(launch(random));
        }
    }
    return goals;
}

// --- the benchmarks ------------------------------------------------------------------------

scenarios::MatchRequest matchRequest(const benchmark::State& state, bool night) {
    scenarios::MatchRequest request;
    request.mode = static_cast<int>(state.range(0));
    request.night = night;
    request.seed = kSeed;
    request.time = kMatchSeconds;
    request.hashState = false;
    return request;
}

// A match as people play them: in an app that has played one before ("play again"), so the
// elements built on first use (the options and result popups, their shadows) already exist.
// The same seed every time plays the same match.
void simulateMatch(benchmark::State& state, bool night) {
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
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

// The first match of a freshly booted app (the boot is not timed): it also builds the
// elements a match shows.
void simulateFirstMatch(benchmark::State& state, bool night) {
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    int goals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scenarios::MatchError error;
        auto session = scenarios::MatchSession::open(request, &error);
        if (!session) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        state.ResumeTiming();
        auto match = session->play(&error);
        state.PauseTiming();
        if (!match) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        goals = match->homeScore + match->awayScore;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["goals"] = goals;
}

// The 50th match of one app against its first: "play again" must not slow down as matches
// pile up (anything an app keeps from match to match shows here). The time is the 50th
// match's; the counters give the first's and the ratio.
void playAgain(benchmark::State& state, bool night) {
    constexpr int kMatches = 50;
    eng::setLogLevel(eng::LogLevel::Error);
    const scenarios::MatchRequest request = matchRequest(state, night);
    double first = 0, last = 0;
    for (auto _ : state) {
        scenarios::MatchError error;
        auto session = scenarios::MatchSession::open(request, &error);
        if (!session) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        for (int i = 1; i <= kMatches; ++i) {
            session->setNextSeed(kSeed + static_cast<std::uint64_t>(i == kMatches ? 0 : i));
            const auto start = std::chrono::steady_clock::now();
            auto match = session->play(&error);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!match) {
                state.SkipWithError(error.message.c_str());
                return;
            }
            if (i == 1) first = seconds;
            if (i == kMatches) last = seconds;
        }
        state.SetIterationTime(last);
    }
    state.counters["first_ms"] = first * 1000;
    state.counters["vs_first"] = first > 0 ? last / first : 0;
}

void rawArena(benchmark::State& state, bool night) {
    const auto def = bench_arena::readArena(scenarios::sceneClassOf(static_cast<int>(state.range(0)), night));
    if (!def) {
        state.SkipWithError("the scene template cannot be read");
        return;
    }
    // The full match of the same seed: the ratio compares the same work only while both play
    // the same goals.
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    const auto real = scenarios::playMatch(matchRequest(state, night), &error);
    if (!real) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    std::vector<RawGoal> expected;
    for (const scenarios::MatchGoal& g : real->goals) expected.push_back({g.minute, g.slot});
    std::vector<RawGoal> goals;
    for (auto _ : state) goals = playRawArena(*def, kSeed);
    if (goals != expected) {
        state.SkipWithError("the raw arena no longer plays the full match's goals for the seed");
        return;
    }
    state.counters["goals"] = static_cast<double>(goals.size());
    state.counters["colliders"] = static_cast<double>(def->colliders.size());
}

void BM_SimulateMatch(benchmark::State& state) {
    simulateMatch(state, false);
}
void BM_SimulateMatchNight(benchmark::State& state) {
    simulateMatch(state, true);
}
void BM_SimulateFirstMatch(benchmark::State& state) {
    simulateFirstMatch(state, false);
}
void BM_PlayAgain(benchmark::State& state) {
    playAgain(state, false);
}
void BM_PlayAgainNight(benchmark::State& state) {
    playAgain(state, true);
}
void BM_RawArena(benchmark::State& state) {
    rawArena(state, false);
}
void BM_RawArenaNight(benchmark::State& state) {
    rawArena(state, true);
}

double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

#define MATCH_BENCH(fn)                     \
    BENCHMARK(fn)                           \
        ->Arg(1)                            \
        ->Unit(benchmark::kMillisecond)     \
        ->Repetitions(kRepetitions)         \
        ->ComputeStatistics("min", minimum) \
        ->ReportAggregatesOnly(true)

MATCH_BENCH(BM_SimulateMatch);
MATCH_BENCH(BM_RawArena);
MATCH_BENCH(BM_SimulateMatchNight);
MATCH_BENCH(BM_RawArenaNight);
MATCH_BENCH(BM_SimulateFirstMatch);
BENCHMARK(BM_PlayAgain)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_PlayAgainNight)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv,
        {{"BM_SimulateMatch", "BM_RawArena", "play again / raw arena, day, mode", "; target 1.15"},
         {"BM_SimulateMatchNight", "BM_RawArenaNight", "play again / raw arena, night, mode",
          "; target 1.15"},
         {"BM_SimulateFirstMatch", "BM_RawArena", "first match / raw arena, day, mode", "; target 1.3"}});
}
