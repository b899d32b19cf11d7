/*
 * Keeps leaderboard scores in the scores table through three statements prepared once in create.
 * report writes, while score and top read. The rules for the best score and for ranks live in the
 * SQL, so the C++ side only carries values across.
 */
#include "engine/storage/score_table.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

std::optional<ScoreTable> ScoreTable::create(Database& database) {
    ScoreTable table(database);
    // A conflict on the player's row keeps the larger value: with 50 stored, reporting 40 leaves
    // 50 and reporting 70 stores 70.
    if (database.prepare("INSERT INTO scores(leaderboard, player, score) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(leaderboard, player) DO UPDATE SET score = MAX(score, excluded.score)",
                         table.upsert_) != SQLITE_OK ||
        database.prepare("SELECT score FROM scores WHERE leaderboard = ?1 AND player = ?2", table.select_) !=
            SQLITE_OK ||
        database.prepare("SELECT (SELECT COUNT(*) FROM scores AS o WHERE o.leaderboard = s.leaderboard"
                         " AND o.score > s.score) + 1, player, score FROM scores AS s WHERE leaderboard = ?1"
                         " ORDER BY score DESC, player LIMIT ?2",
                         table.ranked_) != SQLITE_OK) {
        return std::nullopt;
    }
    return table;
}

bool ScoreTable::report(std::string_view leaderboard, std::string_view player, std::int64_t score) {
    auto use = upsert_.start();
    use.bind(1, leaderboard);
    use.bind(2, player);
    use.bind(3, score);
    // SQLITE_DONE is also the result when the stored score was higher, so true does not mean that
    // the score rose.
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: cannot store the score: ", database_->lastError());
    return false;
}

std::optional<std::int64_t> ScoreTable::score(std::string_view leaderboard, std::string_view player) const {
    auto use = select_.start();
    use.bind(1, leaderboard);
    use.bind(2, player);
    if (use.step() != SQLITE_ROW) return std::nullopt;
    return use.columnInt(0);
}

// A rank is one more than the number of higher scores on the board, so 90, 80, 80, 70 rank 1, 2,
// 2, 4. Equal scores are ordered by player, which also decides who is cut when the limit falls
// inside a tie.
std::vector<ScoreEntry> ScoreTable::top(std::string_view leaderboard, int limit) const {
    std::vector<ScoreEntry> entries;
    auto use = ranked_.start();
    use.bind(1, leaderboard);
    use.bind(2, static_cast<std::int64_t>(limit));
    while (use.step() == SQLITE_ROW) {
        entries.push_back({static_cast<int>(use.columnInt(0)), use.columnText(1), use.columnInt(2)});
    }
    return entries;
}

}  // namespace eng
