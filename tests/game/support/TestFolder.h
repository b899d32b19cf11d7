// Temporary folders for tests: unique to the test and the process, so two runs on one machine
// (both presets, or two checkouts) never share one, and removed when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace decider::testing {

namespace detail {

// Removes the folders made during a test once it has ended, after its fixture and locals (and
// the databases they held open) are gone.
class FolderSweeper : public ::testing::EmptyTestEventListener {
public:
    static FolderSweeper& installed() {
        static FolderSweeper* sweeper = [] {
            auto* s = new FolderSweeper;  // owned by gtest's listener list
            ::testing::UnitTest::GetInstance()->listeners().Append(s);
            return s;
        }();
        return *sweeper;
    }
    void add(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const auto& folder : folders_) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
        folders_.clear();
    }

private:
    std::vector<std::filesystem::path> folders_;
};

inline std::string fileSafe(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return text;
}

}  // namespace detail

// An empty folder named after the running test, `name` and this process; it is removed when
// the test ends. Outside a test it lives until the process removes it.
inline std::filesystem::path freshFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test =
        info ? std::string(info->test_suite_name()) + "-" + info->name() : std::string("no-test");
    auto dir = std::filesystem::temp_directory_path() /
               detail::fileSafe("decider-test-" + test + "-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (info) detail::FolderSweeper::installed().add(dir);
    return dir;
}

}  // namespace decider::testing
