// Leaderboard scores kept on the machine: one best score per player and leaderboard id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/detail/database.h"

namespace eng {

struct ScoreEntry {
    int rank = 0;  // 1 for the highest score; equal scores share a rank
    std::string player;
    std::int64_t score = 0;
};

class ScoreTable {
public:
    // nullopt when the scores table is missing or not ours.
    static std::optional<ScoreTable> create(Database& database);

    // Keeps the higher of the stored and the reported score. False (logged) when it cannot be
    // stored.
    bool report(std::string_view leaderboard, std::string_view player, std::int64_t score);
    std::optional<std::int64_t> score(std::string_view leaderboard, std::string_view player) const;
    // Highest first, at most `limit` entries.
    std::vector<ScoreEntry> top(std::string_view leaderboard, int limit) const;

private:
    explicit ScoreTable(Database& database) : database_(&database) {}

    Database* database_;
    Statement upsert_;
    Statement select_;
    Statement ranked_;
};

}  // namespace eng
