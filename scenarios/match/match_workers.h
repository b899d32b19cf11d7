// Matches played in worker processes: the game's services are one world per process, so
// many matches at once (fairness runs, tournaments, match videos beside a running app) each
// run in a process of their own, every worker in one app playing its share one after another.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "scenarios/match/match_types.h"

namespace scenarios {

struct WorkerPlan {
    // Mode, night, time, participants and data folder of every match; its dataDir is opened
    // read-only in each worker whatever readOnlyData says.
    MatchRequest base;
    int matches = 0;
    int jobs = 1;
    std::function<std::uint64_t(int index)> seedOf;
};

// Plays the plan's matches and hands each to `onResult` in this process as it comes in: a
// result with its scores, goals, ticks and state hash (no names), or nothing when the match
// failed or its worker died. Returns how many workers ran (0: none could be started; every
// match is then reported failed).
int playInWorkers(const WorkerPlan& plan,
                  const std::function<void(int index, const std::optional<MatchResult>&)>& onResult);

}  // namespace scenarios
