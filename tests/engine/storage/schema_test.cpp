/*
 * Checks how a store treats files of different schema versions, and how its event log and score
 * table behave on top of that schema. Older or foreign files are planted with raw SQL before the
 * store opens them, and the version is read back with SQLite directly after it closes. A file from
 * a newer version must come through byte for byte the same, which is tested both without and with
 * an events table. The inner scopes matter: they close the store, so the later checks see the
 * finished file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

using storage_test::StorageFixture;

class StorageSchema : public StorageFixture {};

// Reads the version from the database file without going through a store. Failure needs no
// separate handling: if preparing fails the statement stays null, stepping it does not give a row,
// and the result is -1, which no test expects. Finalizing a null statement does nothing.
int rawVersion(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr);
    int version = sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : -1;
    sqlite3_finalize(read);
    sqlite3_close(db);
    return version;
}

TEST_F(StorageSchema, NewStoreIsAtTheCurrentVersionWithEveryTable) {
    {
        eng::DataStore store = openStore();
        EXPECT_FALSE(store.readOnly());
        ASSERT_NE(store.events(), nullptr);
        ASSERT_NE(store.scores(), nullptr);
    }
    EXPECT_EQ(rawVersion(databaseFile()), eng::kSchemaVersion);
}

// Opening alone must do the upgrade: the old value 7 is still there, the missing events and scores
// tables are usable at once, and the file ends at the current version without a warning.
TEST_F(StorageSchema, OlderStoreIsUpgradedKeepingItsData) {
    // A store from before versions were kept: version 0, only preferences and records.
    storage_test::execRaw(databaseFile(),
                          "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                          "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                          "INSERT INTO preferences VALUES('volume', 7);");
    {
        eng::DataStore store = openStore();
        EXPECT_EQ(store.preferences().getInt("volume", 0), 7);
        ASSERT_NE(store.events(), nullptr);
        EXPECT_TRUE(store.events()->append({{1.0, "m_open_1"}}));
        ASSERT_NE(store.scores(), nullptr);
    }
    EXPECT_EQ(rawVersion(databaseFile()), eng::kSchemaVersion);
    EXPECT_TRUE(problems().empty());
}

TEST_F(StorageSchema, NewerStoreIsReadButNeverRewritten) {
    storage_test::execRaw(databaseFile(),
                          "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                          "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                          "CREATE TABLE tournaments(id INTEGER PRIMARY KEY);"
                          "INSERT INTO preferences VALUES('volume', 7);"
                          "PRAGMA user_version = 99;");
    // Taken after the raw connection has closed and before the store opens, so any byte the store
    // writes shows up in the comparison below, header and schema changes included.
    const std::string before = storage_test::readBytes(databaseFile());
    {
        eng::DataStore store = openStore();
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.preferences().getInt("volume", 0), 7);
        // The result is not checked here; reading 7 again on the next line proves that the write
        // had no effect, in the file or in memory.
        store.preferences().setInt("volume", 3);
        EXPECT_EQ(store.preferences().getInt("volume", 0), 7);
        // Its events table is missing, and may not be added.
        EXPECT_EQ(store.events(), nullptr);
    }
    EXPECT_EQ(storage_test::readBytes(databaseFile()), before);
    EXPECT_EQ(rawVersion(databaseFile()), 99);
    bool noticed = false;
    // Other warnings may be logged too, so one line mentioning read-only is enough.
    for (const auto& line : problems()) noticed = noticed || line.find("read-only") != std::string::npos;
    EXPECT_TRUE(noticed);
}

class StorageEvents : public StorageFixture {};

TEST_F(StorageEvents, BatchIsOneCommitAndKeepsOrder) {
    eng::DataStore store = openStore();
    eng::EventLog& log = *store.events();
    EXPECT_TRUE(log.append({{1.0, "m_a"}, {2.0, "m_b"}, {3.0, "m_c"}}));
    // An empty batch succeeds without a commit of its own, which is why the count below stays at 1
    // after two appends.
    EXPECT_TRUE(log.append({}));
    EXPECT_EQ(log.commits(), 1);
    auto events = log.list();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "m_a");
    EXPECT_EQ(events[2].name, "m_c");
    EXPECT_DOUBLE_EQ(events[1].time, 2.0);
    EXPECT_TRUE(log.clear());
    EXPECT_TRUE(log.list().empty());
}

TEST_F(StorageEvents, KeepsOnlyTheNewestTenThousand) {
    eng::DataStore store = openStore();
    eng::EventLog& log = *store.events();
    std::vector<eng::StoredEvent> batch;
    // Events 0 to 10004 plus m_last make 10006. With room for 10000 the six oldest, m_e0 to m_e5,
    // are dropped, so the list starts at m_e6. The first batch alone is already over the limit.
    for (int i = 0; i < 10005; ++i) batch.push_back({static_cast<double>(i), "m_e" + std::to_string(i)});
    ASSERT_TRUE(log.append(batch));
    ASSERT_TRUE(log.append({{20000.0, "m_last"}}));
    auto events = log.list();
    ASSERT_EQ(events.size(), eng::EventLog::kCapacity);
    EXPECT_EQ(events.front().name, "m_e6");
    EXPECT_EQ(events.back().name, "m_last");
}

// The events commit through a connection of their own beside the user's data.
TEST_F(StorageEvents, InterleavedWithSavesAndKeptAfterAClose) {
    {
        eng::DataStore store = openStore();
        eng::EventLog& log = *store.events();
        // Alternating the writers makes each commit follow one from the other side, so a lock held
        // too long by either would fail an assertion at that step.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store.preferences().setInt("n", i)) << i;
            ASSERT_TRUE(log.append({{static_cast<double>(i), "m_e" + std::to_string(i)}})) << i;
            ASSERT_TRUE(store.saveFiles().save("r" + std::to_string(i), nlohmann::json{{"n", i}})) << i;
        }
        // The event log must still work after its store is moved. The reference taken above came
        // from the old object and is not used again; the log is fetched anew from the new one.
        eng::DataStore moved = std::move(store);
        EXPECT_EQ(moved.events()->list().size(), 20u);
    }
    // The close folded the log into the file; a reader that ignores it sees every event.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "decider.db-wal"));
    // Reads the database file with no store open, so the events must already be in the main file.
    auto events = eng::EventLog::readFile(databaseFile());
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 20u);
    EXPECT_EQ(events->back().name, "m_e19");
    eng::DataStore store = openStore();
    EXPECT_EQ(store.preferences().getInt("n", -1), 19);
    EXPECT_TRUE(store.saveFiles().loadJson("r19"));
    EXPECT_TRUE(problems().empty());
}

TEST_F(StorageEvents, NewerStoreWithAnEventsTableIsNotWrittenByThem) {
    // In the log's mode, where the events would have a connection of their own.
    storage_test::execRaw(databaseFile(),
                          "PRAGMA journal_mode = WAL;"
                          "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);"
                          "CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                          "CREATE TABLE events(id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL,"
                          " name TEXT NOT NULL);"
                          "INSERT INTO events(time, name) VALUES(1, 'm_open_1');"
                          "PRAGMA user_version = 99;");
    // WAL mode is recorded in the file itself. The raw connection was the last one and its close
    // checkpointed the log, so these bytes hold the complete database.
    const std::string before = storage_test::readBytes(databaseFile());
    {
        eng::DataStore store = openStore();
        ASSERT_TRUE(store.readOnly());
        ASSERT_NE(store.events(), nullptr);
        EXPECT_EQ(store.events()->list().size(), 1u);
        // Unlike the newer store without an events table, this one offers its log for reading, so
        // append and clear must each refuse by returning false.
        EXPECT_FALSE(store.events()->append({{2.0, "m_open_2"}}));
        EXPECT_FALSE(store.events()->clear());
    }
    EXPECT_EQ(storage_test::readBytes(databaseFile()), before);
}

class StorageScores : public StorageFixture {};

// The later report of 20 does not lower the 50 of "me", and the 999 on the other board stays out
// of this ranking. "bob" and "me" tie at 50 and share rank 2, with "bob" listed first although
// "me" reported earlier.
TEST_F(StorageScores, KeepsTheBestScoreAndRanksHighestFirst) {
    eng::DataStore store = openStore();
    eng::ScoreTable& scores = *store.scores();
    EXPECT_FALSE(scores.score("board", "me").has_value());
    EXPECT_TRUE(scores.report("board", "me", 50));
    EXPECT_TRUE(scores.report("board", "me", 20));
    EXPECT_TRUE(scores.report("board", "ann", 70));
    EXPECT_TRUE(scores.report("board", "bob", 50));
    EXPECT_TRUE(scores.report("other", "me", 999));
    EXPECT_EQ(scores.score("board", "me"), 50);
    auto top = scores.top("board", 10);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].player, "ann");
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].player, "bob");
    EXPECT_EQ(top[1].rank, 2);
    EXPECT_EQ(top[2].player, "me");
    EXPECT_EQ(top[2].rank, 2);
    EXPECT_EQ(scores.top("board", 1).size(), 1u);
}

}  // namespace
