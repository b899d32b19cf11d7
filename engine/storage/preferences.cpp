#include "engine/storage/preferences.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace eng {
namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class
// (INTEGER, REAL, TEXT): that class is the type the value was written with.
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM preferences";

// Runs `select` for `key` and hands the row to `take` when the stored value has `wantedType`.
// Anything else (no row, another type, a read error) leaves the caller at its fallback.
template <class Take>
void readTyped(const Database& database, const Statement& select, std::string_view key, int wantedType,
               Take take) {
    auto use = select.start();
    use.bind(1, key);
    int rc = use.step();
    if (rc == SQLITE_ROW) {
        if (use.columnType(0) == wantedType) take(use);
        return;
    }
    if (rc != SQLITE_DONE) logError("storage: reading preference '", key, "' failed: ", database.lastError());
}

}  // namespace

std::optional<Preferences> Preferences::create(Database& database) {
    Preferences preferences(database);
    if (database.prepare(kSelect, preferences.select_) != SQLITE_OK ||
        database.prepare(kUpsert, preferences.upsert_) != SQLITE_OK ||
        database.prepare(kRemove, preferences.remove_) != SQLITE_OK ||
        database.prepare(kRemoveAll, preferences.removeAll_) != SQLITE_OK) {
        return std::nullopt;
    }
    return preferences;
}

bool Preferences::finishWrite(std::string_view key, const char* action, int rc) {
    if (rc == SQLITE_DONE) return true;
    logError("storage: ", action, " preference '", key, "' failed: ", database_->lastError());
    return false;
}

bool Preferences::setInt(std::string_view key, int value) {
    auto use = upsert_.start();
    use.bind(1, key);
    use.bind(2, static_cast<std::int64_t>(value));
    return finishWrite(key, "writing", use.step());
}

bool Preferences::setFloat(std::string_view key, float value) {
    // SQLite turns a NaN into NULL, which would read back as a different value.
    if (std::isnan(value)) {
        logError("storage: preference '", key, "' not written: the value is NaN");
        return false;
    }
    auto use = upsert_.start();
    use.bind(1, key);
    use.bind(2, static_cast<double>(value));  // every float is exact as a double
    return finishWrite(key, "writing", use.step());
}

bool Preferences::setString(std::string_view key, std::string_view value) {
    auto use = upsert_.start();
    use.bind(1, key);
    use.bind(2, value);
    return finishWrite(key, "writing", use.step());
}

int Preferences::getInt(std::string_view key, int fallback) const {
    int result = fallback;
    readTyped(*database_, select_, key, SQLITE_INTEGER, [&](const Statement::Use& row) {
        std::int64_t stored = row.columnInt(0);
        // Only an edited file holds a wider number; it is not an int that was written.
        if (stored < std::numeric_limits<int>::min() || stored > std::numeric_limits<int>::max()) {
            logWarning("storage: preference '", key, "' holds ", stored, ", outside int; using the default");
            return;
        }
        result = static_cast<int>(stored);
    });
    return result;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    float result = fallback;
    readTyped(*database_, select_, key, SQLITE_FLOAT,
              [&](const Statement::Use& row) { result = static_cast<float>(row.columnDouble(0)); });
    return result;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    std::string result(fallback);
    readTyped(*database_, select_, key, SQLITE_TEXT,
              [&](const Statement::Use& row) { result = row.columnText(0); });
    return result;
}

bool Preferences::hasKey(std::string_view key) const {
    auto use = select_.start();
    use.bind(1, key);
    int rc = use.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logError("storage: reading preference '", key, "' failed: ", database_->lastError());
    }
    return rc == SQLITE_ROW;
}

bool Preferences::deleteKey(std::string_view key) {
    auto use = remove_.start();
    use.bind(1, key);
    return finishWrite(key, "deleting", use.step());
}

bool Preferences::deleteAll() {
    auto use = removeAll_.start();
    int rc = use.step();
    if (rc == SQLITE_DONE) return true;
    logError("storage: deleting all preferences failed: ", database_->lastError());
    return false;
}

}  // namespace eng
