// `decider tournament`: a whole tournament played headless, every match in the worker
// processes of the match scenarios, round by round; then its rounds, tables, bracket and
// champion. With --runs, many seeded tournaments at once and how fairly the titles fall.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "boot/command_line.h"
#include "engine/core/result.h"
#include "game/tournament/Tournament.h"

namespace app {

// The names entrants may take: the packaged catalogues' countries and avatars, and the
// countries of each continent.
struct EntrantCatalogue {
    std::vector<std::string> countries, avatars;
    std::map<std::string, std::vector<std::string>> continents;
    // The catalogue's spelling of `name` (any case), or nothing.
    std::optional<std::string> find(const std::string& name) const;
};
eng::Result<EntrantCatalogue> loadEntrantCatalogue();

struct TournamentOptions {
    decider::TournamentSettings settings;
    bool json = false;
    int jobs = 1;
    int runs = 0;  // 0: one tournament, printed; else that many, and the fairness of the titles
};
eng::Result<TournamentOptions> parseTournamentOptions(const CommandLine& cl,
                                                      const EntrantCatalogue& catalogue);

// Plays every match the tournaments still wait for, `jobs` worker processes at a time, each
// round's matches together (the runs' rounds too); `onPlayed` after each score is recorded.
// An error names the matches that could not be played.
eng::Result<void> playTournaments(std::vector<decider::Tournament*> tournaments, int jobs,
                                  const std::function<void()>& onPlayed = {});

// The app's way to simulate tournament matches: in worker processes, one per core, fresh
// processes of this program (the app's threads rule out forking it) behind its frames.
std::vector<std::optional<std::pair<int, int>>> playMatchBatchInWorkers(
    int mode, int time, bool goldenGoal, const std::vector<std::uint64_t>& seeds,
    const std::function<void()>& progress);
// The same with `program match-worker` as the workers.
std::vector<std::optional<std::pair<int, int>>> playMatchBatchWith(const std::filesystem::path& program,
                                                                   int mode, int time, bool goldenGoal,
                                                                   const std::vector<std::uint64_t>& seeds,
                                                                   const std::function<void()>& progress);

std::string tournamentText(const decider::Tournament& t);
std::string tournamentJson(const decider::Tournament& t);

// The probability of a chi-square at least `chi2` with `dof` degrees of freedom.
double chiSquareP(double chi2, int dof);

int runTournamentCommand(const CommandLine& cl);

}  // namespace app
