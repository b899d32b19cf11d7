#include "engine/storage/event_log.h"

#include <sqlite3.h>

#include "engine/core/log.h"

namespace eng {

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

bool EventLog::append(const std::vector<StoredEvent>& batch) {
    if (batch.empty()) return true;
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
        use.bind(1, static_cast<std::int64_t>(kCapacity));
        ok = use.step() == SQLITE_DONE;
    }
    if (!ok || database_->exec("COMMIT") != SQLITE_OK) {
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
