// A helper process takes the user's settings while the app runs on the folder: it reads the
// store read-only and is not held up by the app's lock or its open transaction.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

namespace fs = std::filesystem;

class StorageReadOnlyCopy : public storage_test::StorageFixture {};

TEST_F(StorageReadOnlyCopy, CopiesWhatIsCommittedWhileTheAppHoldsTheFolder) {
    eng::FolderLock app(folder_);
    ASSERT_EQ(app.state(), eng::FolderLock::State::Held);
    eng::DataStore store = openStore();
    ASSERT_TRUE(store.saveFiles().saveJson("ES3_UDM_APP", {{"Time", 60}}));
    ASSERT_TRUE(store.preferences().setInt("PLAY_PREF_MUSIC_INDEX", 3));
    // Another writer in the middle of a change that has not been committed.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(databaseFile().c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(writer, "BEGIN IMMEDIATE; UPDATE preferences SET value = 9", nullptr, nullptr, nullptr),
        SQLITE_OK);

    const fs::path helper = folder_ / "helper";
    fs::create_directory(helper);
    EXPECT_TRUE(eng::DataStore::copyReadOnly(folder_, helper / eng::DataStore::kFileName));
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    std::optional<eng::DataStore> copy = eng::DataStore::open(helper);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->recovery(), eng::StoreRecovery::None);
    EXPECT_EQ(copy->saveFiles().loadJson("ES3_UDM_APP"), nlohmann::json({{"Time", 60}}));
    EXPECT_EQ(copy->preferences().getInt("PLAY_PREF_MUSIC_INDEX", 0), 3);
    EXPECT_EQ(eng::FolderLock(helper).state(), eng::FolderLock::State::Held)
        << "the copy is the helper's own";
}

TEST_F(StorageReadOnlyCopy, NoStoreToCopyIsRefused) {
    EXPECT_FALSE(eng::DataStore::copyReadOnly(folder_, folder_ / "copy.db"));
    // A damaged file beside a log: the app was running on it when it broke.
    storage_test::writeBytes(databaseFile(), "not a database");
    storage_test::writeBytes(folder_ / "decider.db-wal", "");
    EXPECT_FALSE(eng::DataStore::copyReadOnly(folder_, folder_ / "copy.db"));
    EXPECT_EQ(storage_test::readBytes(databaseFile()), "not a database") << "the user's file is left alone";
    EXPECT_FALSE(fs::exists(folder_ / "copy.db") && fs::file_size(folder_ / "copy.db") > 0);
}

// A closed store is copied without a connection, which would leave side files in the folder.
TEST_F(StorageReadOnlyCopy, AClosedStoreIsCopiedWithoutWritingToTheFolder) {
    {
        eng::DataStore store = openStore();
        ASSERT_TRUE(store.preferences().setInt("PLAY_PREF_MUSIC_INDEX", 3));
    }
    const std::vector<fs::path> before = filesStartingWith("");
    const fs::path helper = folder_ / "helper";
    fs::create_directory(helper);
    ASSERT_TRUE(eng::DataStore::copyReadOnly(folder_, helper / eng::DataStore::kFileName));
    std::vector<fs::path> after = filesStartingWith("");
    std::erase(after, helper);
    EXPECT_EQ(after, before);
    std::optional<eng::DataStore> copy = eng::DataStore::open(helper);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->preferences().getInt("PLAY_PREF_MUSIC_INDEX", 0), 3);
}

}  // namespace
