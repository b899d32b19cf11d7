/*
 * Keeps a capped list of timed, named events in a database table. Appending writes a batch and
 * trims the oldest rows in one transaction, and listing returns rows in id order; these and
 * clearing run statements prepared once on the caller's connection. Reading from a file path works
 * apart from them, through a read-only connection of its own that is closed before returning.
 */
#include "engine/storage/event_log.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

// Preparing checks each statement against the schema, so a missing table or column shows up here
// as nullopt. The log keeps using the connection, which must outlive it.
std::optional<EventLog> EventLog::create(Database& database) {
    EventLog log(database);
    if (database.prepare("INSERT INTO events(time, name) VALUES(?1, ?2)", log.insert_) != SQLITE_OK ||
        database.prepare("DELETE FROM events WHERE id <= (SELECT MAX(id) FROM events) - ?1", log.trim_) !=
            SQLITE_OK ||
        database.prepare("SELECT time, name FROM events ORDER BY id", log.select_) != SQLITE_OK ||
        database.prepare("DELETE FROM events", log.remove_) != SQLITE_OK) {
        return std::nullopt;
    }
    return log;
}

eng::Result<std::vector<StoredEvent>> EventLog::readFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::vector<StoredEvent>{};
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto fail = [&](const std::string& what) {
        // Built before the close, because the error text belongs to the connection.
        std::string message = what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return eng::Error{message};
    };
    if (rc != SQLITE_OK) return fail("cannot open " + file.string());
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT time, name FROM events ORDER BY id", -1, &select, nullptr) !=
        SQLITE_OK) {
        // A store from before events were kept has none.
        if (std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos) {
            sqlite3_close(db);
            return std::vector<StoredEvent>{};
        }
        return fail("cannot read " + file.string());
    }
    std::vector<StoredEvent> events;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        events.push_back({sqlite3_column_double(select, 0), text ? text : ""});
    }
    // Finalized before either exit, as sqlite3_close refuses a connection that still has a
    // statement. rc keeps the code that ended the loop.
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail("cannot read " + file.string());
    sqlite3_close(db);
    return events;
}

bool EventLog::append(const std::vector<StoredEvent>& batch) {
    if (batch.empty()) return true;
    // Takes the write lock up front, so a locked database fails here before a row is inserted.
    if (database_->exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        logError("storage: cannot record events: ", database_->lastError());
        return false;
    }
    bool ok = true;
    for (const StoredEvent& event : batch) {
        auto use = insert_.start();
        use.bind(1, event.time);
        use.bind(2, event.name);
        if (use.step() != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (ok) {
        // Ids only grow, so the newest kCapacity are the ids within kCapacity of the largest.
        auto use = trim_.start();
        // If kCapacity were 100 and the largest id 250, ids up to 150 would go and 151 to 250
        // stay.
        use.bind(1, static_cast<std::int64_t>(kCapacity));
        ok = use.step() == SQLITE_DONE;
    }
    if (!ok || database_->exec("COMMIT") != SQLITE_OK) {
        // Logged before the ROLLBACK, which would replace the error text. The rollback drops the
        // whole batch, including rows already inserted.
        logError("storage: cannot record events: ", database_->lastError());
        database_->exec("ROLLBACK");
        return false;
    }
    ++commits_;
    return true;
}

std::vector<StoredEvent> EventLog::list() const {
    std::vector<StoredEvent> events;
    auto use = select_.start();
    while (use.step() == SQLITE_ROW) events.push_back({use.columnDouble(0), use.columnText(1)});
    return events;
}

bool EventLog::clear() {
    auto use = remove_.start();
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: cannot clear the events: ", database_->lastError());
    return false;
}

}  // namespace eng
