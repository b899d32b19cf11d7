// Test folders: two runs on one machine never share one, and none is left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/TestApp.h"

namespace decider {
namespace {

// Checks both ends of a test folder's life: its name, emptiness and separation from a folder of
// another name, then its removal with contents. The second test calls OnTestEnd on a sweeper of
// its own, since the installed one acts only after the test body has returned.
TEST(TestFolders, NamedForTheProcessAndEmpty) {
    const auto dir = testing::freshFolder("data");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_NE(dir.filename().string().find("-" + std::to_string(::getpid())), std::string::npos) << dir;
    EXPECT_NE(dir, testing::freshFolder("other"));
}

TEST(TestFolders, RemovedWhenTheTestEnds) {
    const auto dir = testing::freshFolder("swept");
    std::filesystem::create_directories(dir / "data" / "user");
    { testing::TestApp app(dir / "data"); }
    testing::detail::FolderSweeper sweeper;
    sweeper.add(dir);
    // The installed sweeper also holds this folder; its later removal finds nothing there, which
    // is not an error.
    sweeper.OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());
    EXPECT_FALSE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace decider
