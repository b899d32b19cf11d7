#include "engine/storage/data_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/storage/move_aside.h"
#include "engine/storage/salvage.h"
#include "engine/storage/schema.h"

namespace eng {
namespace {

enum class Outcome { Ready, Unreadable, Failed };

// Reads every page and cross-checks every index against its table. The store is a few
// kilobytes, and this is what finds a file cut short or overwritten in the middle, which SQLite
// would otherwise only notice at the first read of a damaged page, and a damaged index, which
// SQLite would never notice: a lookup through it misses a row that is there, and the key's
// default is then stored as a second row beside the user's.
int checkWholeFile(Database& database, std::string& problem) {
    Statement check;
    int rc = database.prepare("PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) return rc;
    auto use = check.start();
    rc = use.step();
    if (rc != SQLITE_ROW) return rc;
    std::string first = use.columnText(0);
    if (first == "ok") return SQLITE_OK;
    problem = first;
    return SQLITE_CORRUPT;
}

int useWriteAheadLog(Database& database) {
    Statement mode;
    int rc = database.prepare("PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return rc;
    auto use = mode.start();
    rc = use.step();
    if (rc != SQLITE_ROW) return rc;
    // A file system without shared memory keeps the rollback journal, durable with FULL too.
    if (std::string chosen = use.columnText(0); chosen != "wal") {
        logInfo("storage: write-ahead log not available, using journal mode ", chosen);
    }
    return SQLITE_OK;
}

// A new file's name is only durable once its folder is flushed as well.
void flushFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

struct DataStoreOpener {
    std::string reason;
    std::optional<DataStore> store;

    Outcome fail(int rc, std::string why) {
        // A header naming a format SQLite does not know is damage too: nothing else writes here.
        const bool unknownFormat = (rc & 0xff) == SQLITE_ERROR && why == "unsupported file format";
        reason = std::move(why);
        return isUnreadableContent(rc) || unknownFormat ? Outcome::Unreadable : Outcome::Failed;
    }

    // Nothing in the file changes until it has passed the check and its tables are known to
    // be ours, so a file that is moved aside keeps the bytes it had.
    Outcome openFile(const std::filesystem::path& file) {
        auto database = std::make_unique<Database>();
        if (int rc = database->open(file); rc != SQLITE_OK) return fail(rc, database->lastError());
        database->setCheckpointOnClose(false);
        std::string problem;
        if (int rc = checkWholeFile(*database, problem); rc != SQLITE_OK) {
            return fail(rc, problem.empty() ? database->lastError() : problem);
        }
        if (int rc = database->exec("PRAGMA synchronous = FULL"); rc != SQLITE_OK) {
            return fail(rc, database->lastError());
        }

        // The schema is upgraded in one transaction with the preparing of the statements, so a
        // file whose tables turn out not to be ours is rolled back to exactly what it was.
        if (int rc = database->exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
            return fail(rc, database->lastError());
        const SchemaState schema = upgradeSchema(*database);
        if (schema == SchemaState::Failed) {
            Outcome outcome = fail(SQLITE_ERROR, database->lastError());
            database->exec("ROLLBACK");
            return outcome;
        }
        std::optional<Preferences> preferences = Preferences::create(*database);
        std::optional<SaveFiles> saveFiles;
        if (preferences) saveFiles = SaveFiles::create(*database);
        if (!saveFiles) {
            // A sound database, but its tables of these names have other columns.
            reason = "its tables are not ours: " + database->lastError();
            database->exec("ROLLBACK");
            return Outcome::Unreadable;
        }
        if (int rc = database->exec("COMMIT"); rc != SQLITE_OK) {
            Outcome outcome = fail(rc, database->lastError());
            database->exec("ROLLBACK");
            return outcome;
        }

        // A newer app's file is read but never written, not even its journal mode.
        const bool readOnly = schema == SchemaState::Newer;
        if (readOnly) {
            if (int rc = database->exec("PRAGMA query_only = ON"); rc != SQLITE_OK)
                return fail(rc, database->lastError());
        } else if (int rc = useWriteAheadLog(*database); rc != SQLITE_OK) {
            return fail(rc, database->lastError());
        }
        database->setCheckpointOnClose(!readOnly);
        store.emplace(DataStore(file, std::move(database), std::move(*preferences), std::move(*saveFiles)));
        store->readOnly_ = readOnly;
        return Outcome::Ready;
    }
};

DataStore::DataStore(std::filesystem::path file, std::unique_ptr<Database> database, Preferences preferences,
                     SaveFiles saveFiles)
    : file_(std::move(file)),
      database_(std::move(database)),
      preferences_(std::move(preferences)),
      saveFiles_(std::move(saveFiles)) {}

std::optional<DataStore> DataStore::open(const std::filesystem::path& dataFolder) {
    std::filesystem::path file = dataFolder / kFileName;
    DataStoreOpener first;
    Outcome outcome = first.openFile(file);
    if (outcome == Outcome::Ready) {
        flushFolder(dataFolder);
        return std::move(first.store);
    }
    if (outcome == Outcome::Failed) {
        logError("storage: cannot open ", file, ": ", first.reason);
        return std::nullopt;
    }

    // The stamp only names the kept file; nothing else depends on the time.
    std::optional<std::filesystem::path> kept = moveAside(file, fileStamp(std::chrono::system_clock::now()));
    if (!kept) {
        logError("storage: ", file, " cannot be read (", first.reason, ") and could not be moved aside");
        return std::nullopt;
    }
    DataStoreOpener fresh;
    if (fresh.openFile(file) != Outcome::Ready) {
        logError("storage: cannot create a fresh ", file, ": ", fresh.reason);
        return std::nullopt;
    }
    DataStore& store = *fresh.store;
    const SalvageCount saved = salvageInto(*store.database_, *kept);
    store.recovery_ = saved.total() > 0 ? StoreRecovery::Salvaged : StoreRecovery::Reset;
    if (saved.total() > 0) {
        logWarning("storage: ", file, " cannot be read (", first.reason, "); moved it to ", *kept,
                   " and kept what could still be read: ", saved.preferences, " preferences, ", saved.records,
                   " records, ", saved.scores, " leaderboard scores, ", saved.tournaments,
                   " tournaments with ", saved.tournamentScores, " scores, ", saved.events, " usage events");
    } else {
        logWarning("storage: ", file, " cannot be read (", first.reason, "); moved it to ", *kept,
                   " and starting from defaults");
    }
    flushFolder(dataFolder);
    return std::move(fresh.store);
}

bool DataStore::copyReadOnly(const std::filesystem::path& dataFolder, const std::filesystem::path& copy) {
    const std::filesystem::path file = dataFolder / kFileName;
    // Without a log beside it the file is whole, and the app is not running on it (the app
    // keeps one open while it runs, and its writes go there, not into this file). Copied as
    // it is: a reading connection would make the side files it needs in the user's folder.
    std::error_code ec;
    const auto present = [&ec](const std::filesystem::path& f) {
        return std::filesystem::exists(std::filesystem::symlink_status(f, ec));
    };
    std::filesystem::path log = file;
    log += "-wal";
    std::filesystem::path shared = file;
    shared += "-shm";
    if (present(file) && !present(log) && !present(shared)) {
        if (std::filesystem::copy_file(file, copy, ec)) return true;
        logWarning("storage: cannot copy ", file, " to ", copy, ": ", ec.message());
        return false;
    }
    Database source;
    Statement vacuum;
    int rc = source.open(file, Database::Access::ReadOnly);
    if (rc == SQLITE_OK) {
        source.setCheckpointOnClose(false);
        rc = source.prepare("VACUUM INTO ?1", vacuum);
    }
    if (rc == SQLITE_OK) {
        auto use = vacuum.start();
        use.bind(1, copy.string());
        rc = use.step();
        if (rc == SQLITE_DONE) return true;
    }
    logWarning("storage: cannot copy ", file, " to ", copy, ": ", source.lastError());
    return false;
}

}  // namespace eng

namespace eng {

EventLog* DataStore::events() {
    if (!events_) events_ = EventLog::create(eventsConnection());
    return events_ ? &*events_ : nullptr;
}

ScoreTable* DataStore::scores() {
    if (!scores_) scores_ = ScoreTable::create(*database_);
    return scores_ ? &*scores_ : nullptr;
}

TournamentLog* DataStore::tournaments() {
    if (!tournaments_) tournaments_ = TournamentLog::create(*database_);
    return tournaments_ ? &*tournaments_ : nullptr;
}

Database& DataStore::eventsConnection() {
    // A newer app's file keeps its one query-only connection.
    if (readOnly_) return *database_;
    if (eventsDatabase_) return *eventsDatabase_;
    auto database = std::make_unique<Database>();
    const auto journalMode = [&database]() -> std::optional<std::string> {
        Statement mode;
        if (database->prepare("PRAGMA journal_mode", mode) != SQLITE_OK) return std::nullopt;
        auto use = mode.start();
        if (use.step() != SQLITE_ROW) return std::nullopt;
        return use.columnText(0);
    };
    std::string problem;
    std::optional<std::string> mode;
    if (database->open(file_, Database::Access::ReadWriteExisting) != SQLITE_OK || !(mode = journalMode())) {
        problem = database->lastError();
    } else if (*mode != "wal") {
        // Only the log keeps a NORMAL commit from damaging the file at a power loss.
        problem = "no write-ahead log";
    } else if (database->exec("PRAGMA synchronous = NORMAL") != SQLITE_OK) {
        problem = database->lastError();
    }
    if (!problem.empty()) {
        logInfo("storage: usage events are written with the rest of the store (", problem, ")");
        return *database_;
    }
    eventsDatabase_ = std::move(database);
    return *eventsDatabase_;
}

}  // namespace eng
