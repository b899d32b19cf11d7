// A whole tournament simulated headless in worker processes: 64 countries, groups of four then
// knockout, 45' circle-arena matches (the goal: under 30 s on this machine's cores). Arg 0 is
// one worker per core this process may use; run under `taskset -c 0,1` with arg 2 for two cores.
#include <benchmark/benchmark.h>
#include <sched.h>

#include "app/tournament_command.h"

namespace {

int cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

void BM_Tournament64GroupsCircle(benchmark::State& state) {
    auto catalogue = app::loadEntrantCatalogue();
    if (!catalogue) {
        state.SkipWithError(catalogue.error().message.c_str());
        return;
    }
    decider::TournamentSettings s;
    s.entrants.assign(catalogue->countries.begin(), catalogue->countries.begin() + 64);
    s.format = decider::TournamentFormat::Groups;
    s.game = 1;
    s.time = 45;
    s.seed = 0x64;
    const int jobs = state.range(0) > 0 ? static_cast<int>(state.range(0)) : cores();
    int plays = 0;
    for (auto _ : state) {
        auto t = decider::Tournament::Create(s);
        if (!t || !app::playTournaments({&*t}, jobs)) {
            state.SkipWithError("the tournament could not be played");
            return;
        }
        plays = t->PlaysDone();
    }
    state.counters["jobs"] = jobs;
    state.counters["matches"] = plays;
}
BENCHMARK(BM_Tournament64GroupsCircle)
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond)
    ->ReportAggregatesOnly(false);

}  // namespace

BENCHMARK_MAIN();
