/*
 * Upgrades a store file's tables to the schema version this app is built for and tells the caller
 * how the file may be used. The version read from the file is also the index of the first step to
 * run; the remaining steps follow in order, and the new version is written last. Nothing here
 * begins, commits or rolls back, so a failure partway leaves the finished steps for the caller's
 * transaction to undo.
 */
#include "engine/storage/schema.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>

#include "engine/core/log.h"

namespace eng {
namespace {

// Step i brings a file from version i to version i + 1. Version 0 is a new file or one from
// before versions were kept; its preferences and records tables already exist by then.
constexpr std::array<const char*, kSchemaVersion> kSteps = {
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);",
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL,"
    " name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, PRIMARY KEY(leaderboard, player));",
    "CREATE TABLE IF NOT EXISTS tournaments(id INTEGER PRIMARY KEY AUTOINCREMENT, settings TEXT NOT NULL,"
    " finished INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS tournament_scores(tournament INTEGER NOT NULL, seq INTEGER NOT NULL,"
    " round_index INTEGER NOT NULL, match_index INTEGER NOT NULL, period INTEGER NOT NULL,"
    " home_score INTEGER NOT NULL, away_score INTEGER NOT NULL, PRIMARY KEY(tournament, seq));",
};

// user_version cannot take a bound parameter.
constexpr const char* kSetVersion = "PRAGMA user_version = 3";
// The version is spelled out inside a string, so raising kSchemaVersion alone would leave files
// marked 3; this stops the build until both agree.
static_assert(kSchemaVersion == 3, "kSetVersion names the current version");

}  // namespace

// A file whose version was never set reads as 0, so -1 is free to mean that the version could not
// be read.
int readSchemaVersion(Database& database) {
    Statement read;
    if (database.prepare("PRAGMA user_version", read) != SQLITE_OK) return -1;
    auto use = read.start();
    if (use.step() != SQLITE_ROW) return -1;
    return static_cast<int>(use.columnInt(0));
}

SchemaState upgradeSchema(Database& database) {
    const int version = readSchemaVersion(database);
    if (version < 0) return SchemaState::Failed;
    if (version > kSchemaVersion) {
        logWarning("storage: the store has schema version ", version, ", newer than this app's ",
                   kSchemaVersion, "; it is opened read-only and left as it is");
        return SchemaState::Newer;
    }
    if (version == kSchemaVersion) return SchemaState::Current;
    // A file at version 1 runs kSteps[1] and kSteps[2]; kSteps[0] is passed over.
    for (int step = version; step < kSchemaVersion; ++step) {
        if (database.exec(kSteps[static_cast<std::size_t>(step)]) != SQLITE_OK) {
            logError("storage: upgrading the store to version ", step + 1, " failed: ", database.lastError());
            return SchemaState::Failed;
        }
    }
    if (database.exec(kSetVersion) != SQLITE_OK) {
        logError("storage: upgrading the store failed: ", database.lastError());
        return SchemaState::Failed;
    }
    // A new file also starts at 0, so that case is not reported as an upgrade.
    if (version > 0)
        logInfo("storage: upgraded the store from schema version ", version, " to ", kSchemaVersion);
    return SchemaState::Current;
}

}  // namespace eng
