// Matches played in worker processes: the game's services are one world per process, so
// many matches at once (fairness runs, tournaments, match videos beside a running app) each
// run in a process of their own, every worker in one app playing its share one after another.
//
// Workers are forked copies of the caller, or, where the caller may have threads (the window
// app: a fork there copies whatever locks its other threads held), fresh processes of the
// program itself running `program match-worker`: the plan goes down a socket as JSON and the
// results come back up it in the forked workers' own lines.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "scenarios/match/match_types.h"

namespace scenarios {

struct WorkerPlan {
    // Mode, night, time, participants and data folder of every match; its dataDir is opened
    // read-only in each worker whatever readOnlyData says.
    MatchRequest base;
    int matches = 0;
    int jobs = 1;
    std::function<std::uint64_t(int index)> seedOf;
    // A worker that sends nothing for this long has stopped (a signal, a hang): it is killed
    // and its matches count as failed. Unset: silenceLimitFor the plan's match time.
    std::optional<std::chrono::milliseconds> silenceLimit;
    // Empty: the workers are forked copies of this process, the faster start and the only one
    // that carries the request's callbacks, but safe only while this process has one thread.
    // Set: fresh processes of this program (`program match-worker`, answered by
    // serveMatchWorker), safe from any process; none of its open files reach them. A request
    // with callbacks or a picture cannot go that way: its matches all fail.
    std::filesystem::path program;
    // Added to the workers' nice value; 10 keeps them behind a window's frames.
    int niceness = 0;
};

// Longer than a worker can take to boot and play one match of `matchSeconds`: the match and its
// countdown at the pace of a clock on the wall (headless play runs far faster), and time to boot.
std::chrono::milliseconds silenceLimitFor(int matchSeconds);

// Plays the plan's matches and hands each to `onResult` in this process as it comes in: a
// result with its scores, goals, ticks and state hash (no names), or nothing when the match
// failed or its worker died. Returns how many workers ran (0: none could be started; every
// match is then reported failed). `faults`, when given, gets one line per cause of failed
// matches: "worker 3 was killed by signal 9: it sent nothing for 135 s", "2 matches failed: ...".
int playInWorkers(const WorkerPlan& plan,
                  const std::function<void(int index, const std::optional<MatchResult>&)>& onResult,
                  std::vector<std::string>* faults = nullptr);

// The worker's side of `match-worker`: reads a plan from `in` to its end, plays it and writes
// its results to `out`. An error (one line) when what was read is no plan; nothing is played.
eng::Result<void> serveMatchWorker(int in, int out);

}  // namespace scenarios
