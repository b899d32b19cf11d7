// Shared by the storage tests: a fresh folder per test (removed afterwards), the log lines the
// test produced, and raw access to the database file for tests that plant what the app
// itself never writes.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/storage.h"

namespace storage_test {

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs fixed SQL on a database file with SQLite directly, bypassing the stores.
inline void execRaw(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The text stored under key in the records table, read with SQLite directly.
inline std::optional<std::string> rawRecord(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                result = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return result;
}

class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        folder_ =
            std::filesystem::temp_directory_path() / ("decider-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previousSink_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            std::lock_guard lock(linesMutex_);
            if (level >= eng::LogLevel::Warning) problems_.emplace_back(line);
        });
    }

    void TearDown() override {
        eng::setLogSink(std::move(previousSink_));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Opening a store in a clean folder is a precondition of most tests, not their subject.
    eng::DataStore openStore() {
        std::optional<eng::DataStore> store = eng::DataStore::open(folder_);
        if (!store) throw std::runtime_error("the store did not open");
        return std::move(*store);
    }

    std::filesystem::path databaseFile() const { return folder_ / eng::DataStore::kFileName; }

    // Files in the folder whose names start with prefix.
    std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    std::vector<std::string> problems() {
        std::lock_guard lock(linesMutex_);
        return problems_;
    }

    std::filesystem::path folder_;

private:
    eng::LogSink previousSink_;
    std::mutex linesMutex_;
    std::vector<std::string> problems_;  // warnings and errors logged during the test
};

}  // namespace storage_test
