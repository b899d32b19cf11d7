// `decider fairness`: plays many seeded matches of one mode in worker processes and prints
// how often each slot won, with 95% intervals, and how many goals the matches had. It is how
// we and our users check that neither slot has an edge.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/simulate_command.h"
#include "boot/command_line.h"
#include "engine/core/result.h"

namespace app {

// What the matches added up to.
struct FairnessTally {
    int mode = 1;
    bool night = false;
    int time = 45;
    std::uint64_t baseSeed = 0;
    int matches = 0;  // played
    int failed = 0;
    int homeWins = 0, awayWins = 0, draws = 0;
    long goals = 0;
    std::map<int, int> goalCounts;    // goals in a match -> matches
    std::vector<std::string> faults;  // why matches failed, a line per cause

    void add(int homeScore, int awayScore);
    double meanGoals() const { return matches ? static_cast<double>(goals) / matches : 0; }
};

// The seed of match `index` of a run from `base`: spread over 32 bits, so each is a short code
// `decider simulate --seed` replays.
std::uint64_t fairnessSeed(std::uint64_t base, int index);

// The 95% Wilson interval of a share of `hits` in `n`, as fractions.
struct Interval {
    double low = 0, high = 0;
};
Interval wilson95(int hits, int n);

// The two-sided binomial test of a wins against b wins (draws left out) when neither side has
// an edge: below kEdgeLevel, the gap is more than chance explains.
double twoSidedBinomialP(int a, int b);
inline constexpr double kEdgeLevel = 0.01;
// "home", "away", or "" when level.
std::string aheadSlot(const FairnessTally& t);

std::string fairnessText(const FairnessTally& t);
std::string fairnessJson(const FairnessTally& t);
// The goal-count distribution as a bar chart; false when the file cannot be written.
bool writeFairnessPng(const FairnessTally& t, const std::string& file);

// The fairness command's own options, with the global ones folded in.
struct FairnessOptions {
    scenarios::MatchRequest base;  // mode, night, time, data folder; each match gets its own seed
    int matches = 2000;
    int jobs = 1;  // one per core unless given
    bool json = false;
    std::string png;  // "" = no chart
    std::uint64_t baseSeed = 1;
    // How long a silent worker is waited for (unset: what the match time needs).
    std::optional<std::chrono::milliseconds> silenceLimit;
};
eng::Result<FairnessOptions> parseFairnessOptions(const CommandLine& cl);

// Plays the matches in `jobs` worker processes (each match needs services of its own, and the
// services are one per process) and adds them up. `progress` draws a bar on standard error.
// Matches that fail (or whose worker died, or stopped and was killed) are counted in `failed`,
// and why in `faults`.
FairnessTally playFairness(const FairnessOptions& options, bool progress);

// `decider fairness ...`: returns the exit code: 0 every match played; 1 a match failed (or no
// worker could start) or the chart could not be written; 2 bad arguments or a mode that does
// not exist yet.
int runFairnessCommand(const CommandLine& cl);

}  // namespace app
