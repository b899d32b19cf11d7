// Tournaments being played, kept as their settings (opaque text to the store) and the scores
// of their matches in the order they were played: a score is one small commit, so a tournament
// killed mid-match has lost nothing but the match it was playing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/detail/database.h"

namespace eng {

struct StoredTournamentScore {
    int round = 0, match = 0, period = 0;
    int homeScore = 0, awayScore = 0;
};

struct StoredTournament {
    std::int64_t id = 0;
    std::string settings;
    bool finished = false;
    std::vector<StoredTournamentScore> scores;  // in the order they were played
};

class TournamentLog {
public:
    // nullopt when the tables are missing or not ours.
    static std::optional<TournamentLog> create(Database& database);

    // A new tournament; its id, or nothing (logged) when it cannot be stored.
    std::optional<std::int64_t> begin(std::string_view settings);
    // Appends the next score of tournament `id`. False (logged) when it cannot be stored.
    bool append(std::int64_t id, const StoredTournamentScore& score);
    bool finish(std::int64_t id);
    // The tournament, its scores in order; nothing when there is none by that id.
    std::optional<StoredTournament> load(std::int64_t id) const;
    // The most recently begun tournament not finished yet.
    std::optional<StoredTournament> latestUnfinished() const;
    // Forgets the tournament and its scores.
    bool remove(std::int64_t id);

private:
    explicit TournamentLog(Database& database) : database_(&database) {}

    Database* database_;
    Statement insert_, append_, finish_, select_, scores_, latest_, removeScores_, removeTournament_;
};

}  // namespace eng
