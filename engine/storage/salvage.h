// Getting back what can still be read from a damaged store file.
#pragma once

#include <filesystem>

#include "engine/storage/detail/database.h"

namespace eng {

struct SalvageCount {
    int preferences = 0;
    int records = 0;
    int scores = 0;
    int tournaments = 0;
    int tournamentScores = 0;
    int events = 0;
    int total() const { return preferences + records + scores + tournaments + tournamentScores + events; }
};

// Copies every preference, record, leaderboard score, tournament and usage event that can still
// be read from `damaged` (opened read-only, never changed; a header damaged in the fields every
// store has alike is mended in a passing copy) into `fresh`, which holds our tables. Rows are
// walked by their row numbers, so a damaged page costs only the rows on it and a damaged index
// costs nothing. Where a key was stored twice (a damaged index no longer keeps keys unique) the
// older row wins: the newer one is a default stored because the lookup missed the user's. A
// tournament keeps its scores up to the first lost one.
SalvageCount salvageInto(Database& fresh, const std::filesystem::path& damaged);

}  // namespace eng
