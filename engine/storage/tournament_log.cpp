/*
 * Stores tournaments as one settings row each plus numbered score rows, so that a half-played one
 * can be picked up again. begin makes the row and returns the id that append, finish, load and
 * remove take; latestUnfinished finds such an id by itself and hands it to load. The statements
 * are prepared once in create, except the id query in begin. No call here wraps its statements in
 * a transaction, which is why remove cares about their order.
 */
#include "engine/storage/tournament_log.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

std::optional<TournamentLog> TournamentLog::create(Database& database) {
    TournamentLog log(database);
    if (database.prepare("INSERT INTO tournaments(settings) VALUES(?1)", log.insert_) != SQLITE_OK ||
        database.prepare("INSERT INTO tournament_scores(tournament, seq, round_index, match_index, period,"
                         " home_score, away_score) SELECT ?1, COALESCE(MAX(seq), 0) + 1, ?2, ?3, ?4, ?5, ?6"
                         " FROM tournament_scores WHERE tournament = ?1",
                         log.append_) != SQLITE_OK ||
        database.prepare("UPDATE tournaments SET finished = 1 WHERE id = ?1", log.finish_) != SQLITE_OK ||
        database.prepare("SELECT settings, finished FROM tournaments WHERE id = ?1", log.select_) !=
            SQLITE_OK ||
        database.prepare(
            "SELECT round_index, match_index, period, home_score, away_score FROM tournament_scores"
            " WHERE tournament = ?1 ORDER BY seq",
            log.scores_) != SQLITE_OK ||
        database.prepare("SELECT id FROM tournaments WHERE finished = 0 ORDER BY id DESC LIMIT 1",
                         log.latest_) != SQLITE_OK ||
        database.prepare("DELETE FROM tournament_scores WHERE tournament = ?1", log.removeScores_) !=
            SQLITE_OK ||
        database.prepare("DELETE FROM tournaments WHERE id = ?1", log.removeTournament_) != SQLITE_OK) {
        return std::nullopt;
    }
    return log;
}

std::optional<std::int64_t> TournamentLog::begin(std::string_view settings) {
    auto use = insert_.start();
    use.bind(1, settings);
    if (use.step() == SQLITE_DONE) {
        // last_insert_rowid() belongs to the connection, so it has to be read before anything else
        // inserts on it.
        Statement last;
        if (database_->prepare("SELECT last_insert_rowid()", last) == SQLITE_OK) {
            auto read = last.start();
            if (read.step() == SQLITE_ROW) return read.columnInt(0);
        }
    }
    logError("storage: cannot store the tournament: ", database_->lastError());
    return std::nullopt;
}

// The statement numbers the scores itself: MAX(seq) with no GROUP BY gives one row even for a
// tournament without scores, where COALESCE turns the null into 0 and the first seq is 1. After 1,
// 2 and 3 the next is 4.
bool TournamentLog::append(std::int64_t id, const StoredTournamentScore& s) {
    auto use = append_.start();
    use.bind(1, id);
    use.bind(2, std::int64_t{s.round});
    use.bind(3, std::int64_t{s.match});
    use.bind(4, std::int64_t{s.period});
    use.bind(5, std::int64_t{s.homeScore});
    use.bind(6, std::int64_t{s.awayScore});
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: cannot store the tournament's score: ", database_->lastError());
    return false;
}

bool TournamentLog::finish(std::int64_t id) {
    auto use = finish_.start();
    use.bind(1, id);
    // An UPDATE that matches no row also ends in SQLITE_DONE, so true does not prove that the
    // tournament exists.
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: cannot mark the tournament finished: ", database_->lastError());
    return false;
}

std::optional<StoredTournament> TournamentLog::load(std::int64_t id) const {
    StoredTournament out;
    out.id = id;
    {
        auto use = select_.start();
        use.bind(1, id);
        if (use.step() != SQLITE_ROW) return std::nullopt;
        out.settings = use.columnText(0);
        out.finished = use.columnInt(1) != 0;
    }
    auto use = scores_.start();
    use.bind(1, id);
    // The columns arrive in the field order of StoredTournamentScore, which the braces rely on;
    // changing either order alone would swap values without an error.
    while (use.step() == SQLITE_ROW)
        out.scores.push_back({static_cast<int>(use.columnInt(0)), static_cast<int>(use.columnInt(1)),
                              static_cast<int>(use.columnInt(2)), static_cast<int>(use.columnInt(3)),
                              static_cast<int>(use.columnInt(4))});
    return out;
}

std::optional<StoredTournament> TournamentLog::latestUnfinished() const {
    std::int64_t id = 0;
    {
        // Ids come from an AUTOINCREMENT key and so rise with each begin, which makes the highest
        // unfinished id the latest one.
        auto use = latest_.start();
        if (use.step() != SQLITE_ROW) return std::nullopt;
        id = use.columnInt(0);
    }
    return load(id);
}

bool TournamentLog::remove(std::int64_t id) {
    // The scores first: a tournament left without them is only one that replays from the start.
    {
        auto use = removeScores_.start();
        use.bind(1, id);
        if (use.step() != SQLITE_DONE) return false;
    }
    // Reached only once the scores are gone; an unknown id passes both deletes and still gives
    // true.
    auto use = removeTournament_.start();
    use.bind(1, id);
    return use.step() == SQLITE_DONE;
}

}  // namespace eng
