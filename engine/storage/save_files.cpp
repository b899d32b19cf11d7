/*
 * Keeps JSON documents as text under string keys in the records table, using statements that are
 * prepared once and then reused by each call. Writing encodes the document before it touches the
 * database, and reading copies the text out before parsing it. Renaming combines the existence
 * check, a copy and a delete. Failed reads and writes are logged and reach the caller as false or
 * nullopt.
 */
#include "engine/storage/save_files.h"

#include <sqlite3.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace eng {
namespace {

constexpr const char* kSelect = "SELECT value FROM records WHERE key = ?1";
// On a known key this updates the row in place, so the record keeps its row number.
constexpr const char* kUpsert =
    "INSERT INTO records(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kRemove = "DELETE FROM records WHERE key = ?1";
// Replaces whatever the new key held; one statement, so one transaction.
constexpr const char* kRename =
    "INSERT OR REPLACE INTO records(key, value) SELECT ?2, value FROM records WHERE key = ?1";

}  // namespace

std::optional<SaveFiles> SaveFiles::create(Database& database) {
    SaveFiles files(database);
    if (database.prepare(kSelect, files.select_) != SQLITE_OK ||
        database.prepare(kUpsert, files.upsert_) != SQLITE_OK ||
        database.prepare(kRemove, files.remove_) != SQLITE_OK ||
        database.prepare(kRename, files.copy_) != SQLITE_OK) {
        return std::nullopt;
    }
    return files;
}

// A read error is logged but also gives false, so false alone does not prove that the key is
// absent.
bool SaveFiles::keyExists(std::string_view key) const {
    auto use = select_.start();
    use.bind(1, key);
    int rc = use.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logError("storage: reading record '", key, "' failed: ", database_->lastError());
    }
    return rc == SQLITE_ROW;
}

bool SaveFiles::saveJson(std::string_view key, const nlohmann::json& document) {
    std::string text;
    try {
        // dump() throws on a string that is not valid UTF-8. No statement has started by then, so
        // a record already stored under the key stays as it was.
        text = document.dump();
    } catch (const nlohmann::json::exception& error) {
        reportUnencodable(key, error.what());
        return false;
    }
    auto use = upsert_.start();
    use.bind(1, key);
    use.bind(2, text);
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: writing record '", key, "' failed: ", database_->lastError());
    return false;
}

std::optional<nlohmann::json> SaveFiles::loadJson(std::string_view key) const {
    std::string text;
    {
        auto use = select_.start();
        use.bind(1, key);
        int rc = use.step();
        // No row simply means the key was never stored or was deleted, so nothing is logged.
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            logError("storage: reading record '", key, "' failed: ", database_->lastError());
            return std::nullopt;
        }
        text = use.columnText(0);
    }
    // With exceptions off, a parse failure comes back as a discarded value, which the checks below
    // test for.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A damaged byte inside a name would lose the whole record: its text is read with
    // replacement characters instead, and the stored text stays as it is.
    if (document.is_discarded() && !utf8::isValid(text)) {
        document = nlohmann::json::parse(utf8::repaired(text), nullptr, /*allow_exceptions=*/false);
        if (!document.is_discarded())
            logWarning("storage: record '", key,
                       "' holds text that is not UTF-8; read with replacement characters");
    }
    if (document.is_discarded()) {
        reportUndecodable(key, "the stored text is not JSON");
        return std::nullopt;
    }
    return document;
}

// Equal names are refused because the copy would change nothing and the delete would then remove
// the only record. The copy runs before the delete, so a failure between them leaves the record
// under both keys, not lost.
bool SaveFiles::renameKey(std::string_view from, std::string_view to) {
    if (from == to || !keyExists(from)) return false;
    {
        auto use = copy_.start();
        use.bind(1, from);
        use.bind(2, to);
        if (use.step() != SQLITE_DONE) {
            logError("storage: keeping record '", from, "' as '", to, "' failed: ", database_->lastError());
            return false;
        }
    }
    return deleteKey(from);
}

// Deleting a key that has no row also finishes with SQLITE_DONE, so it returns true.
bool SaveFiles::deleteKey(std::string_view key) {
    auto use = remove_.start();
    use.bind(1, key);
    if (use.step() == SQLITE_DONE) return true;
    logError("storage: deleting record '", key, "' failed: ", database_->lastError());
    return false;
}

void SaveFiles::reportUnencodable(std::string_view key, const char* reason) {
    logError("storage: record '", key, "' not written, it cannot be encoded: ", reason);
}

void SaveFiles::reportUndecodable(std::string_view key, const char* reason) {
    logWarning("storage: record '", key, "' cannot be decoded (", reason, "); treated as absent and kept");
}

}  // namespace eng
