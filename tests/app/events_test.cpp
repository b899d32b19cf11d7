// The events command: what it prints, what --clear does, and that printing never writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/events_command.h"

namespace {

// Runs the events command in-process against a real store in a folder of its own and checks its
// exit code and exact output. A test usually seeds the folder through record, calls run, then
// compares the printed text, the raw bytes of the database file, or what a reopened store holds.
// Every store a test opens itself is gone before the next run, so the command meets the folder as
// a separate launch would.
class AppEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name plus process id keep tests running in parallel out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("decider-app-events-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                   std::to_string(::getpid()));
        // An earlier process with the same id may have left files here if it died before TearDown.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void record(const std::vector<eng::StoredEvent>& events) {
        auto store = eng::DataStore::open(folder_);
        ASSERT_TRUE(store.has_value());
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(store->events()->append(events));
    }

    // Runs `decider events ARGS --data-dir FOLDER`; the exit code and what went to stdout.
    std::pair<int, std::string> run(std::vector<std::string> args, bool withFolder = true) {
        args.insert(args.begin(), "events");
        // Passing false lets a test name its own folder without a second --data-dir.
        if (withFolder) {
            args.push_back("--data-dir");
            args.push_back(folder_.string());
        }
        auto cl = app::parseCommandLine(args);
        // The parser accepts even the ArgumentErrors cases; their exit code 2 comes from
        // runEventsCommand.
        EXPECT_TRUE(bool(cl));
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = app::runEventsCommand(*cl);
        std::string out = ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        return {code, out};
    }

    // A missing database gives an empty string, as an empty one does.
    std::string bytes() const {
        std::ifstream in(folder_ / "decider.db", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

TEST_F(AppEvents, PrintsNewestLastAsTextAndJson) {
    // 86400.5 is one day and half a second after the epoch; it prints as 1970-01-02T00:00:00Z,
    // without the fraction.
    record({{0.0, "m_open_1"}, {86400.5, "m_play_1_1"}});
    auto [code, text] = run({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "1970-01-01T00:00:00Z  m_open_1\n1970-01-02T00:00:00Z  m_play_1_1\n");
    auto [jsonCode, json] = run({"--json"});
    EXPECT_EQ(jsonCode, 0);
    auto parsed = nlohmann::json::parse(json);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1]["name"], "m_play_1_1");
    EXPECT_EQ(parsed[1]["time"], "1970-01-02T00:00:00Z");
}

TEST_F(AppEvents, PrintingAFolderWithoutAStoreCreatesNothing) {
    auto [code, text] = run({});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "no events recorded\n");
    EXPECT_EQ(run({"--json"}).second, "[]\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(AppEvents, PrintingLeavesTheStoreAsItWas) {
    record({{5.0, "m_open_1"}});
    const std::string before = bytes();
    EXPECT_EQ(run({}).first, 0);
    EXPECT_EQ(bytes(), before);
}

TEST_F(AppEvents, ClearEmptiesTheRecordOnly) {
    record({{1.0, "m_open_1"}, {2.0, "m_open_2"}});
    {
        auto store = eng::DataStore::open(folder_);
        // An unrelated setting, there to show that --clear removes events and nothing else.
        store->preferences().setInt("volume", 4);
    }
    auto [code, text] = run({"--clear"});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "cleared 2 events\n");
    EXPECT_EQ(run({}).second, "no events recorded\n");
    auto store = eng::DataStore::open(folder_);
    // The fallback 0 differs from the stored 4, so a lost setting can't pass.
    EXPECT_EQ(store->preferences().getInt("volume", 0), 4);
}

TEST_F(AppEvents, ClearNeverRewritesAStoreOfANewerVersion) {
    record({{1.0, "m_open_1"}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "decider.db").c_str(), &db), SQLITE_OK);
    // Written through SQLite directly, so the events stay intact and just the version number is
    // ahead.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 50", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = bytes();
    // A refused store gives 1, where bad arguments give 2.
    EXPECT_EQ(run({"--clear"}).first, 1);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(run({}).second, "1970-01-01T00:00:01Z  m_open_1\n") << "still readable";
}

TEST_F(AppEvents, ArgumentErrors) {
    EXPECT_EQ(run({"--bogus"}).first, 2);
    EXPECT_EQ(run({"--json", "--clear"}).first, 2);
    EXPECT_EQ(run({"--data-dir", (folder_ / "missing").string()}, false).first, 2);
}

}  // namespace
