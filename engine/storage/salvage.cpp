#include "engine/storage/salvage.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Table {
    const char* select;  // the row number, then the `columns` to copy
    const char* insert;  // takes them as ?1..?columns
    int columns;
};

constexpr Table kPreferences{"SELECT rowid, key, value FROM preferences WHERE rowid >= ?1 ORDER BY rowid",
                             "INSERT OR IGNORE INTO preferences(key, value) VALUES(?1, ?2)", 2};
constexpr Table kRecords{"SELECT rowid, key, value FROM records WHERE rowid >= ?1 ORDER BY rowid",
                         "INSERT OR IGNORE INTO records(key, value) VALUES(?1, ?2)", 2};
constexpr Table kScores{
    "SELECT rowid, leaderboard, player, score FROM scores WHERE rowid >= ?1 ORDER BY rowid",
    "INSERT OR IGNORE INTO scores(leaderboard, player, score) VALUES(?1, ?2, ?3)", 3};
// The ids are kept: the scores of a tournament name it by its id.
constexpr Table kTournaments{
    "SELECT rowid, id, settings, finished FROM tournaments WHERE rowid >= ?1 ORDER BY rowid",
    "INSERT OR IGNORE INTO tournaments(id, settings, finished) VALUES(?1, ?2, ?3)", 3};
constexpr Table kTournamentScores{
    "SELECT rowid, tournament, seq, round_index, match_index, period, home_score, away_score"
    " FROM tournament_scores WHERE rowid >= ?1 ORDER BY rowid",
    "INSERT OR IGNORE INTO tournament_scores(tournament, seq, round_index, match_index, period,"
    " home_score, away_score) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)",
    7};
constexpr Table kEvents{"SELECT rowid, id, time, name FROM events WHERE rowid >= ?1 ORDER BY rowid",
                        "INSERT OR IGNORE INTO events(id, time, name) VALUES(?1, ?2, ?3)", 3};

// A tournament is rebuilt by replaying its scores in order, so only an unbroken run of them from
// the first can be kept: a score after a lost one would be replayed as the wrong match. Scores
// of a tournament whose settings were lost cannot be replayed at all.
constexpr const char* kDropUnplayableScores =
    "DELETE FROM tournament_scores WHERE tournament NOT IN (SELECT id FROM tournaments);"
    "DELETE FROM tournament_scores WHERE seq >= ("
    " SELECT CASE WHEN NOT EXISTS(SELECT 1 FROM tournament_scores a"
    "   WHERE a.tournament = tournament_scores.tournament AND a.seq = 1) THEN 1"
    " ELSE (SELECT MIN(a.seq) + 1 FROM tournament_scores a WHERE a.tournament = tournament_scores.tournament"
    "   AND NOT EXISTS(SELECT 1 FROM tournament_scores b WHERE b.tournament = a.tournament"
    "   AND b.seq = a.seq + 1)) END)";

// Row numbers tried one by one past a damaged page before the rest of the table is given up.
// The stores hold a few dozen rows, numbered from 1 with few gaps.
constexpr int kGiveUpAfter = 4096;

int copyTable(Database& from, Database& into, const Table& table) {
    Statement select;
    Statement insert;
    if (from.prepare(table.select, select) != SQLITE_OK) return 0;
    if (into.prepare(table.insert, insert) != SQLITE_OK) return 0;
    int copied = 0;
    std::int64_t next = 0;
    for (int misses = 0; misses <= kGiveUpAfter; ++misses) {
        auto rows = select.start();
        rows.bind(1, next);
        int rc = SQLITE_OK;
        while ((rc = rows.step()) == SQLITE_ROW) {
            next = rows.columnInt(0) + 1;
            misses = 0;
            auto put = insert.start();
            for (int c = 1; c <= table.columns; ++c) put.bindColumn(c, rows, c);
            // A row that breaks our constraints (no key, no value) is damage, not data.
            if (put.step() == SQLITE_DONE && into.changes() > 0) ++copied;
        }
        if (rc == SQLITE_DONE) break;
        ++next;  // the seek landed on a damaged page: step past it row by row
    }
    return copied;
}

SalvageCount copyReadable(Database& fresh, const std::filesystem::path& damaged) {
    SalvageCount count;
    Database from;
    if (from.open(damaged, Database::Access::ReadOnly) != SQLITE_OK) return count;
    from.setCheckpointOnClose(false);
    // A file cut short is refused outright unless the schema is taken as it stands; the
    // connection is read-only, so nothing in the file can change by it.
    from.exec("PRAGMA writable_schema = ON");
    if (fresh.exec("BEGIN IMMEDIATE") != SQLITE_OK) return count;
    count.preferences = copyTable(from, fresh, kPreferences);
    count.records = copyTable(from, fresh, kRecords);
    // Tables of later versions are missing from an older file: then nothing is copied from them.
    count.scores = copyTable(from, fresh, kScores);
    count.tournaments = copyTable(from, fresh, kTournaments);
    count.tournamentScores = copyTable(from, fresh, kTournamentScores);
    count.events = copyTable(from, fresh, kEvents);
    if (count.tournamentScores > 0) {
        const int before = count.tournamentScores;
        if (fresh.exec(kDropUnplayableScores) != SQLITE_OK) {
            logError("storage: the tournament scores read back from ", damaged,
                     " could not be checked: ", fresh.lastError());
            fresh.exec("ROLLBACK");
            return {};
        }
        Statement left;
        if (fresh.prepare("SELECT COUNT(*) FROM tournament_scores", left) == SQLITE_OK) {
            auto use = left.start();
            if (use.step() == SQLITE_ROW) count.tournamentScores = static_cast<int>(use.columnInt(0));
        }
        if (count.tournamentScores < before)
            logWarning("storage: ", before - count.tournamentScores,
                       " tournament scores after a lost one could not be kept");
    }
    if (fresh.exec("COMMIT") != SQLITE_OK) {
        logError("storage: the values read back from ", damaged, " could not be stored: ", fresh.lastError());
        fresh.exec("ROLLBACK");
        return {};
    }
    return count;
}

std::filesystem::path withEnding(const std::filesystem::path& file, const char* ending) {
    std::filesystem::path result = file;
    result += ending;
    return result;
}

// The header fields that hold the same value in every store this app writes. Damage to them
// makes SQLite refuse the whole file although its pages are intact. False when the file is not
// even a database of ours.
bool mendHeader(std::string& bytes) {
    static constexpr char kMagic[] = "SQLite format 3";
    if (bytes.size() < 100 || bytes.compare(0, 16, std::string(kMagic, 16)) != 0) return false;
    auto put = [&bytes](std::size_t at, std::initializer_list<unsigned char> values) {
        for (unsigned char v : values) bytes[at++] = static_cast<char>(v);
    };
    const unsigned pageSize =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    if (pageSize != 1 && (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)) put(16, {0x10, 0x00});  // 4096
    for (std::size_t at : {18u, 19u})
        if (bytes[at] != 1 && bytes[at] != 2) put(at, {2});
    put(20, {0, 64, 32, 32});
    put(44, {0, 0, 0, 4});  // schema format 4, SQLite's own
    put(56, {0, 0, 0, 1});  // UTF-8
    return true;
}

// The damaged file with its header mended, copied beside it and read from there; the kept file
// stays as it was, and the copy goes once read.
SalvageCount copyFromMendedCopy(Database& fresh, const std::filesystem::path& damaged) {
    std::string bytes;
    {
        std::ifstream in(damaged, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!mendHeader(bytes)) return {};
    const std::filesystem::path mended = withEnding(damaged, ".mended");
    std::error_code ec;
    {
        std::ofstream out(mended, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return {};
    }
    if (std::filesystem::exists(withEnding(damaged, "-wal"), ec))
        std::filesystem::copy_file(withEnding(damaged, "-wal"), withEnding(mended, "-wal"), ec);
    SalvageCount count = copyReadable(fresh, mended);
    for (const char* ending : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(withEnding(mended, ending), ec);
    return count;
}

}  // namespace

SalvageCount salvageInto(Database& fresh, const std::filesystem::path& damaged) {
    SalvageCount count = copyReadable(fresh, damaged);
    if (count.total() == 0) count = copyFromMendedCopy(fresh, damaged);
    return count;
}

}  // namespace eng
