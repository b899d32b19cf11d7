#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "engine/storage/move_aside.h"
#include "engine/storage/storage.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using storage_test::readBytes;
using storage_test::writeBytes;

class StorageRecovery : public storage_test::StorageFixture {
protected:
    // A closed store of several pages, so cutting it short leaves a real but partial file.
    void writeFullStore() {
        eng::DataStore store = openStore();
        store.preferences().setInt("first-play", 1);
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(
                store.saveFiles().save("record-" + std::to_string(i), std::string(500, 'a' + i % 26)));
        }
    }

    // After a damaged file: the store opened fresh with whatever could still be read (each
    // record it has is exactly the one written), the damaged bytes are kept beside it under a
    // stamped name, and the log says what happened.
    void expectMovedAside(const std::string& damagedBytes, eng::StoreRecovery expected) {
        std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->recovery(), expected);
        int kept = 0;
        for (int i = 0; i < 200; ++i) {
            std::optional<std::string> value =
                store->saveFiles().load<std::string>("record-" + std::to_string(i));
            if (!value) continue;
            ++kept;
            EXPECT_EQ(*value, std::string(500, 'a' + i % 26)) << "record-" << i;
        }
        if (expected == eng::StoreRecovery::Reset) {
            EXPECT_EQ(kept, 0);
            EXPECT_FALSE(store->preferences().hasKey("first-play"));
        }

        // The side files SQLite made while reading it go along; only the main file is compared.
        std::vector<fs::path> keptFiles = movedAsideFiles();
        ASSERT_EQ(keptFiles.size(), 1u);
        // Compared as a flag: printing a whole database on failure helps nobody.
        EXPECT_TRUE(readBytes(keptFiles[0]) == damagedBytes)
            << "moved-aside file differs from the damaged one";
        std::vector<std::string> logged = problems();
        ASSERT_FALSE(logged.empty());
        // Named among the lines (a salvaged record whose text was cut may be reported after it).
        const bool named = std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
            return line.find(keptFiles[0].filename().string()) != std::string::npos;
        });
        EXPECT_TRUE(named) << logged.back();

        // The fresh store keeps what it is given, and is not moved aside again.
        ASSERT_TRUE(store->preferences().setInt("after", 1));
        store.reset();
        store = eng::DataStore::open(folder_);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->preferences().getInt("after", 0), 1);
        EXPECT_EQ(movedAsideFiles().size(), 1u);
    }

    // The moved-aside databases, without their side files.
    std::vector<fs::path> movedAsideFiles() const {
        std::vector<fs::path> found;
        const std::regex name(R"(decider\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
        for (const fs::path& file : filesStartingWith("decider.db.corrupt-")) {
            if (std::regex_match(file.filename().string(), name)) found.push_back(file);
        }
        return found;
    }
};

TEST_F(StorageRecovery, DamagedFileIsMovedAsideAndWhatIsReadableIsKept) {
    using enum eng::StoreRecovery;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        eng::StoreRecovery expected;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& b : bytes) b = static_cast<char>(random());
             writeBytes(file, bytes);
         },
         Reset},
        {"text file", [](const fs::path& file) { writeBytes(file, "{\"not\": \"a database\"}\n"); }, Reset},
        {"cut to half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); },
         Salvaged},
        {"cut to one page", [](const fs::path& file) { fs::resize_file(file, 4096); }, Reset},
        {"cut inside the header", [](const fs::path& file) { fs::resize_file(file, 50); }, Reset},
        {"one page short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 4096); },
         Salvaged},
        {"page overwritten",
         [](const fs::path& file) {
             std::string bytes = readBytes(file);
             for (std::size_t i = 4096 * 3; i < 4096 * 4; ++i) bytes[i] = static_cast<char>(0x5a);
             writeBytes(file, bytes);
         },
         Salvaged},
        {"a database that is not ours",
         [](const fs::path& file) {
             fs::remove(file);
             storage_test::execRaw(
                 file, "CREATE TABLE preferences(name, data); INSERT INTO preferences VALUES(1, 2)");
         },
         Reset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
        ASSERT_NO_FATAL_FAILURE(writeFullStore());
        c.damage(databaseFile());
        ASSERT_NO_FATAL_FAILURE(expectMovedAside(readBytes(databaseFile()), c.expected));
    }
}

TEST_F(StorageRecovery, RepeatedDamageKeepsEveryMovedAsideFile) {
    writeBytes(databaseFile(), "first damaged file");
    ASSERT_TRUE(eng::DataStore::open(folder_));
    writeBytes(databaseFile(), "second damaged file");
    ASSERT_TRUE(eng::DataStore::open(folder_));

    std::vector<fs::path> kept = movedAsideFiles();
    ASSERT_EQ(kept.size(), 2u);
    std::set<std::string> contents{readBytes(kept[0]), readBytes(kept[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

// The side files belong to the damaged database: left behind, a fresh file would open with them.
TEST_F(StorageRecovery, SideFilesMoveWithTheDamagedFile) {
    writeBytes(databaseFile(), "damaged");
    writeBytes(folder_ / "decider.db-wal", "old log");
    writeBytes(folder_ / "decider.db-shm", std::string(32768, '\0'));
    ASSERT_TRUE(eng::DataStore::open(folder_));

    std::vector<fs::path> kept = filesStartingWith("decider.db.corrupt-");
    ASSERT_EQ(kept.size(), 3u);
    const fs::path& main = kept[0];
    EXPECT_EQ(readBytes(main), "damaged");
    EXPECT_TRUE(fs::exists(main.string() + "-shm"));  // an index SQLite rebuilds, not data
    EXPECT_EQ(readBytes(main.string() + "-wal"), "old log");
}

// A file we cannot reach is not a damaged file: it stays where it is and nothing is opened.
TEST_F(StorageRecovery, UnreachableFileIsAFailureNotMovedAside) {
    fs::create_directory(databaseFile());
    EXPECT_FALSE(eng::DataStore::open(folder_));
    EXPECT_TRUE(fs::is_directory(databaseFile()));
    EXPECT_FALSE(eng::DataStore::open(folder_ / "missing"));
    EXPECT_TRUE(filesStartingWith("decider.db.corrupt-").empty());
    EXPECT_EQ(problems().size(), 2u);
}

TEST(StorageMoveAside, StampIsUtcAndSortable) {
    using namespace std::chrono;
    const sys_seconds when = sys_days{2026y / December / 23} + 1h + 2min + 3s;
    EXPECT_EQ(eng::fileStamp(when), "20261223-010203");
}

}  // namespace
