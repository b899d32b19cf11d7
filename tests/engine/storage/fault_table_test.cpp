// What the user keeps and what the app is told when the store file meets a fault. Every
// damaged file is made from a real store written through the stores themselves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using storage_test::readBytes;
using storage_test::writeBytes;

constexpr int kPageSize = 4096;
constexpr int kPadding = 60;

// What opening the store told the app: the user is shown the repair, the reset, or that
// nothing will be kept this run.
enum class Seen { Nothing, Repaired, Reset, NotKept };

Seen seenAfter(const std::optional<eng::DataStore>& store) {
    if (!store) return Seen::NotKept;
    switch (store->recovery()) {
        case eng::StoreRecovery::None:
            return Seen::Nothing;
        case eng::StoreRecovery::Salvaged:
            return Seen::Repaired;
        case eng::StoreRecovery::Reset:
            return Seen::Reset;
    }
    return Seen::Nothing;
}

// The root page number of a table or index, read with SQLite directly.
int rootPage(const fs::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    int page = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &select,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) page = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return page;
}

void changeByte(const fs::path& file, std::size_t offset, char value) {
    std::string bytes = readBytes(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = value;
    writeBytes(file, bytes);
}

class StorageFaults : public storage_test::StorageFixture {
protected:
    // The user's settings as the game stores them: five pages, one per table and per index
    // (preferences, then records). `padding` more records spread the records over many pages.
    void writeUsersStore(int padding = 0) {
        eng::DataStore store = openStore();
        ASSERT_TRUE(store.preferences().setInt("PLAY_PREF_FIRST_PLAY", 1));
        ASSERT_TRUE(store.preferences().setInt("PLAY_PREF_MUSIC_INDEX", 3));
        ASSERT_TRUE(store.saveFiles().saveJson("ES3_UDM_APP", {{"Time", 60}, {"IsNightMode", true}}));
        for (int i = 0; i < padding; ++i) {
            ASSERT_TRUE(store.saveFiles().save("padding-" + std::to_string(i), std::string(1500, 'p')));
        }
    }

    // The user's match time as the store has it now; nullopt when the record is gone.
    static std::optional<int> storedTime(eng::DataStore& store) {
        std::optional<nlohmann::json> app = store.saveFiles().loadJson("ES3_UDM_APP");
        if (!app || !app->contains("Time")) return std::nullopt;
        return (*app)["Time"].get<int>();
    }
};

TEST_F(StorageFaults, EachFaultKeepsWhatCanBeReadAndSaysSo) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        Seen seen;
        bool keepsTime;   // the record of the user's app data comes back
        bool keepsMusic;  // the user's preferences come back
    };
    const Case cases[] = {
        // One byte of a key in the records index: the lookup would miss a row that is there.
        {"index damage",
         [](const fs::path& file) {
             const int page = rootPage(file, "sqlite_autoindex_records_1");
             ASSERT_GT(page, 0);
             const std::string bytes = readBytes(file);
             const std::size_t start = static_cast<std::size_t>(page - 1) * kPageSize;
             const std::size_t key = bytes.find("ES3_UDM_APP", start);
             ASSERT_LT(key, start + kPageSize);
             changeByte(file, key + 4, 'X');
         },
         Seen::Repaired, true, true},
        // Into the records index, the last page.
        {"truncated file", [](const fs::path& file) { fs::resize_file(file, 17000); }, Seen::Repaired, true,
         true},
        {"garbage pages",
         [](const fs::path& file) {
             const int page = rootPage(file, "preferences");
             ASSERT_GT(page, 0);
             std::string bytes = readBytes(file);
             for (int i = 0; i < kPageSize; ++i)
                 bytes[static_cast<std::size_t>(page - 1) * kPageSize + i] = '\x5a';
             writeBytes(file, bytes);
         },
         Seen::Repaired, true, false},
        // The schema format number, which SQLite refuses as "unsupported file format".
        {"damaged header", [](const fs::path& file) { changeByte(file, 47, '\x05'); }, Seen::Repaired, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
        ASSERT_NO_FATAL_FAILURE(writeUsersStore());
        ASSERT_NO_FATAL_FAILURE(c.damage(databaseFile()));
        const std::string damaged = readBytes(databaseFile());

        std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
        EXPECT_EQ(seenAfter(store), c.seen);
        ASSERT_TRUE(store);
        EXPECT_EQ(storedTime(*store), c.keepsTime ? std::optional<int>(60) : std::nullopt);
        EXPECT_EQ(store->preferences().getInt("PLAY_PREF_MUSIC_INDEX", 0), c.keepsMusic ? 3 : 0);
        // Each key is there once: a default stored now replaces the kept value.
        ASSERT_TRUE(store->saveFiles().saveJson("ES3_UDM_APP", {{"Time", 45}}));
        EXPECT_EQ(storedTime(*store), 45);
        store.reset();

        // The damaged file is kept as it was, and the repaired store is sound from then on.
        std::vector<fs::path> kept = filesStartingWith("decider.db.corrupt-");
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(readBytes(kept[0]) == damaged) << "the kept file differs from the damaged one";
        store = eng::DataStore::open(folder_);
        EXPECT_EQ(seenAfter(store), Seen::Nothing);
        ASSERT_TRUE(store);
        EXPECT_EQ(storedTime(*store), 45);
    }
}

// Every record that can still be read comes back, whichever page was lost.
TEST_F(StorageFaults, SalvageKeepsEveryReadableRecord) {
    ASSERT_NO_FATAL_FAILURE(writeUsersStore(kPadding));
    const std::size_t pages = fs::file_size(databaseFile()) / kPageSize;
    for (std::size_t lost : {pages / 3, pages / 2, pages - 1}) {
        SCOPED_TRACE("page " + std::to_string(lost + 1) + " of " + std::to_string(pages));
        std::string bytes = readBytes(databaseFile());
        for (std::size_t i = lost * kPageSize; i < (lost + 1) * kPageSize; ++i) bytes[i] = '\0';
        const fs::path probe = folder_ / "probe";
        fs::create_directory(probe);
        writeBytes(probe / eng::DataStore::kFileName, bytes);

        // What SQLite itself still finds in the damaged file, key by key.
        std::vector<bool> readable(kPadding);
        for (int i = 0; i < kPadding; ++i) {
            readable[i] =
                storage_test::rawRecord(probe / eng::DataStore::kFileName, "padding-" + std::to_string(i))
                    .has_value();
        }
        std::optional<eng::DataStore> store = eng::DataStore::open(probe);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->recovery(), eng::StoreRecovery::Salvaged);
        for (int i = 0; i < kPadding; ++i) {
            std::optional<std::string> value =
                store->saveFiles().load<std::string>("padding-" + std::to_string(i));
            if (readable[i]) {
                EXPECT_TRUE(value) << "padding-" << i << " was readable and is lost";
            }
            if (value) {
                EXPECT_EQ(*value, std::string(1500, 'p')) << "padding-" << i;
            }
        }
        EXPECT_EQ(storedTime(*store), 60);
        store.reset();
        fs::remove_all(probe);
    }
}

// A file another process holds locked is not damaged: nothing is kept this run, the file is
// left alone, and the next open has everything.
TEST_F(StorageFaults, LockedFileIsLeftAloneAndOpensNextTime) {
    ASSERT_NO_FATAL_FAILURE(writeUsersStore());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
    EXPECT_EQ(seenAfter(store), Seen::NotKept);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(filesStartingWith("decider.db.corrupt-").empty());

    store = eng::DataStore::open(folder_);
    EXPECT_EQ(seenAfter(store), Seen::Nothing);
    ASSERT_TRUE(store);
    EXPECT_EQ(storedTime(*store), 60);
}

TEST_F(StorageFaults, ReadOnlyFolderKeepsNothingThisRunAndOpensNextTime) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    ASSERT_NO_FATAL_FAILURE(writeUsersStore());
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(seenAfter(store), Seen::NotKept);
    store.reset();
    EXPECT_TRUE(filesStartingWith("decider.db.corrupt-").empty());

    store = eng::DataStore::open(folder_);
    EXPECT_EQ(seenAfter(store), Seen::Nothing);
    ASSERT_TRUE(store);
    EXPECT_EQ(storedTime(*store), 60);
}

}  // namespace

// Leaderboard scores, tournaments and usage events come back with the user's settings. A
// tournament replays its scores in order, so it keeps them only up to the first one lost.
TEST_F(StorageFaults, SalvageKeepsScoresTournamentsAndEventsUpToALostScore) {
    std::int64_t whole = 0, broken = 0;
    {
        eng::DataStore store = openStore();
        ASSERT_TRUE(store.saveFiles().saveJson("ES3_UDM_APP", {{"Time", 60}}));
        ASSERT_TRUE(store.scores() && store.tournaments() && store.events());
        ASSERT_TRUE(store.scores()->report("goals", "Ann", 12));
        whole = store.tournaments()->begin("whole").value_or(0);
        broken = store.tournaments()->begin("broken").value_or(0);
        ASSERT_GT(whole, 0);
        ASSERT_GT(broken, 0);
        for (int m = 0; m < 4; ++m) {
            ASSERT_TRUE(store.tournaments()->append(whole, {0, m, 0, m, 1}));
            ASSERT_TRUE(store.tournaments()->append(broken, {0, m, 0, 1, m}));
        }
        ASSERT_TRUE(store.events()->append({{1.5, "match_start"}, {2.5, "match_end"}}));
    }
    ASSERT_NO_FATAL_FAILURE(storage_test::execRaw(
        databaseFile(),
        "DELETE FROM tournament_scores WHERE tournament = " + std::to_string(broken) + " AND seq = 3"));
    ASSERT_NO_FATAL_FAILURE(changeByte(databaseFile(), 47, '\x05'));

    std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
    ASSERT_TRUE(store);
    EXPECT_EQ(seenAfter(store), Seen::Repaired);
    EXPECT_EQ(storedTime(*store), 60);
    ASSERT_TRUE(store->scores() && store->tournaments() && store->events());
    EXPECT_EQ(store->scores()->score("goals", "Ann"), std::optional<std::int64_t>(12));
    const auto kept = store->tournaments()->load(whole);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->settings, "whole");
    ASSERT_EQ(kept->scores.size(), 4u);
    EXPECT_EQ(kept->scores[3].match, 3);
    EXPECT_EQ(kept->scores[3].homeScore, 3);
    const auto cut = store->tournaments()->load(broken);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->scores.size(), 2u) << "the scores after the lost third one are replayable no more";
    EXPECT_EQ(cut->scores[1].awayScore, 1);
    EXPECT_EQ(store->tournaments()->latestUnfinished()->id, broken);
    const std::vector<eng::StoredEvent> events = store->events()->list();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "match_end");
    // The next tournament and score follow the kept ones.
    const auto next = store->tournaments()->begin("next");
    ASSERT_TRUE(next);
    EXPECT_GT(*next, broken);
    ASSERT_TRUE(store->tournaments()->append(broken, {1, 0, 0, 2, 2}));
    EXPECT_EQ(store->tournaments()->load(broken)->scores.size(), 3u);
}
