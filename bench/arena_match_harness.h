// What every arena's benchmark shares around its own raw arena: the full app's match replayed on
// one session, the check that the raw arena still scores that match's goals, the registration
// with a "min" row, and the report of the ratio between the two.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/simulate_command.h"
#include "bench/min_ratio_reporter.h"
#include "engine/core/log.h"

namespace arena_bench {

inline scenarios::MatchRequest matchRequest(int mode, std::uint64_t seed, int seconds) {
    scenarios::MatchRequest request;
    request.mode = mode;
    request.seed = seed;
    request.time = seconds;
    request.hashState = false;
    return request;
}

// The full app's match, played again on one session so only the match itself is timed.
inline void simulateMatch(benchmark::State& state, const scenarios::MatchRequest& request) {
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    auto session = scenarios::MatchSession::open(request, &error);
    if (!session || !session->play(&error)) {
        state.SkipWithError(error.message.c_str());
        return;
    }
    int goals = 0;
    for (auto _ : state) {
        session->setNextSeed(request.seed);
        auto match = session->play(&error);
        if (!match) {
            state.SkipWithError(error.message.c_str());
            break;
        }
        goals = match->homeScore + match->awayScore;
    }
    state.counters["goals"] = goals;
}

// Times `play` (the raw arena's match) and skips with `drifted` unless it scores what the full
// app's match scores, each goal made comparable by `fromReal`; false when skipped.
template <class Play, class FromReal>
bool rawArena(benchmark::State& state, const scenarios::MatchRequest& request, Play play, FromReal fromReal,
              const char* drifted) {
    eng::setLogLevel(eng::LogLevel::Error);
    scenarios::MatchError error;
    const auto real = scenarios::playMatch(request, &error);
    if (!real) {
        state.SkipWithError(error.message.c_str());
        return false;
    }
    decltype(play()) expected;
    for (const scenarios::MatchGoal& g : real->goals) expected.push_back(fromReal(g));
    decltype(play()) goals;
    for (auto _ : state) goals = play();
    if (goals != expected) {
        state.SkipWithError(drifted);
        return false;
    }
    state.counters["goals"] = static_cast<double>(goals.size());
    return true;
}

inline double minimum(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

inline int run(int argc, char** argv) {
    return bench_support::runWithRatios(
        argc, argv, {{"BM_SimulateMatch", "BM_RawArena", "play again / raw arena, mode", "; target 1.15"}});
}

}  // namespace arena_bench

#define ARENA_MATCH_BENCH(fn, mode, repetitions)         \
    BENCHMARK(fn)                                        \
        ->Arg(mode)                                      \
        ->Unit(benchmark::kMillisecond)                  \
        ->Repetitions(repetitions)                       \
        ->ComputeStatistics("min", arena_bench::minimum) \
        ->ReportAggregatesOnly(true)
