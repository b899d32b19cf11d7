#include "engine/storage/salvage.h"

#include <sqlite3.h>

#include <cstdint>

#include "engine/core/log.h"

namespace eng {
namespace {

struct Table {
    const char* select;
    const char* insert;
};

constexpr Table kPreferences{"SELECT rowid, key, value FROM preferences WHERE rowid >= ?1 ORDER BY rowid",
                             "INSERT OR IGNORE INTO preferences(key, value) VALUES(?1, ?2)"};
constexpr Table kRecords{"SELECT rowid, key, value FROM records WHERE rowid >= ?1 ORDER BY rowid",
                         "INSERT OR IGNORE INTO records(key, value) VALUES(?1, ?2)"};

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
            put.bindColumn(1, rows, 1);
            put.bindColumn(2, rows, 2);
            // A row that breaks our constraints (no key, no value) is damage, not data.
            if (put.step() == SQLITE_DONE && into.changes() > 0) ++copied;
        }
        if (rc == SQLITE_DONE) break;
        ++next;  // the seek landed on a damaged page: step past it row by row
    }
    return copied;
}

}  // namespace

SalvageCount salvageInto(Database& fresh, const std::filesystem::path& damaged) {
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
    if (fresh.exec("COMMIT") != SQLITE_OK) {
        logError("storage: the values read back from ", damaged, " could not be stored: ", fresh.lastError());
        fresh.exec("ROLLBACK");
        return {};
    }
    return count;
}

}  // namespace eng
