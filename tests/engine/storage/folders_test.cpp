/*
 * Checks how a FolderSource becomes a data folder and a cache folder. A table runs resolveFolders
 * over combinations of override, base folders and home, and compares paths only. The remaining
 * tests call prepareFolders inside the fixture's folder_ and look at the disk: missing folders get
 * made, a file in the way of the data folder fails the call, and one in the way of the cache is
 * only reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/folders.h"
#include "tests/engine/storage/storage_test_support.h"

namespace {

using eng::FolderSource;
namespace fs = std::filesystem;

struct ResolveCase {
    const char* name;
    FolderSource source;
    fs::path data;  // empty: no folders
    fs::path cache;
};

// The data and cache bases fall back separately: with only /x/data set, data is /x/data/decider
// while the cache comes from home as /home/u/.cache/decider. The override gets no decider suffix,
// and an empty one yields no folders instead of falling through to the other bases.
TEST(StorageFolders, ResolvesFromFlagThenXdgThenHome) {
    const ResolveCase cases[] = {
        {"xdg both", {std::nullopt, "/x/data", "/x/cache", "/home/u"}, "/x/data/decider", "/x/cache/decider"},
        {"home only",
         {std::nullopt, "", "", "/home/u"},
         "/home/u/.local/share/decider",
         "/home/u/.cache/decider"},
        {"xdg data only",
         {std::nullopt, "/x/data", "", "/home/u"},
         "/x/data/decider",
         "/home/u/.cache/decider"},
        {"relative xdg ignored",
         {std::nullopt, "rel/data", "rel/cache", "/home/u"},
         "/home/u/.local/share/decider",
         "/home/u/.cache/decider"},
        {"flag wins", {fs::path("/d"), "/x/data", "/x/cache", "/home/u"}, "/d", "/d/cache"},
        {"flag relative",
         {fs::path("rel"), "", "", ""},
         fs::current_path() / "rel",
         fs::current_path() / "rel/cache"},
        {"no base", {std::nullopt, "", "", ""}, "", ""},
        {"relative xdg and no home", {std::nullopt, "rel", "rel", ""}, "", ""},
        {"empty flag", {fs::path(""), "/x/data", "/x/cache", "/home/u"}, "", ""},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<eng::Folders> folders = eng::resolveFolders(c.source);
        if (c.data.empty()) {
            EXPECT_FALSE(folders);
            continue;
        }
        // Stops the whole test on an empty result, since the next lines dereference it.
        ASSERT_TRUE(folders);
        EXPECT_EQ(folders->data, c.data);
        EXPECT_EQ(folders->cache, c.cache);
    }
}

class StorageFoldersOnDisk : public storage_test::StorageFixture {};

TEST_F(StorageFoldersOnDisk, CreatesMissingFolders) {
    FolderSource source{std::nullopt, (folder_ / "a/b/data").string(), (folder_ / "c/cache").string(), ""};
    std::optional<eng::Folders> folders = eng::prepareFolders(source);
    ASSERT_TRUE(folders);
    EXPECT_TRUE(fs::is_directory(folder_ / "a/b/data/decider"));
    EXPECT_TRUE(fs::is_directory(folder_ / "c/cache/decider"));

    // Existing folders are fine, and a data-dir override gets its cache inside it.
    EXPECT_TRUE(eng::prepareFolders(source));
    std::optional<eng::Folders> overridden = eng::prepareFolders({folder_ / "dir", "", "", ""});
    ASSERT_TRUE(overridden);
    EXPECT_TRUE(fs::is_directory(folder_ / "dir/cache"));
}

TEST_F(StorageFoldersOnDisk, FileInTheWayIsAFailure) {
    std::ofstream(folder_ / "taken") << "a file";
    EXPECT_FALSE(eng::prepareFolders({folder_ / "taken", "", "", ""}));
    // A path below a regular file cannot be created either; each of the two failures adds one
    // entry to problems().
    EXPECT_FALSE(eng::prepareFolders({folder_ / "taken/below", "", "", ""}));
    EXPECT_EQ(problems().size(), 2u);
}

// The cache is a convenience: without it the app still has its data.
TEST_F(StorageFoldersOnDisk, ACacheThatCannotBeMadeIsNoFailure) {
    // A regular file sits where the cache base belongs, so cache/decider cannot be created under
    // it.
    std::ofstream(folder_ / "cache") << "a file";
    FolderSource source{std::nullopt, (folder_ / "data").string(), (folder_ / "cache").string(), ""};
    std::optional<eng::Folders> folders = eng::prepareFolders(source);
    ASSERT_TRUE(folders);
    EXPECT_TRUE(fs::is_directory(folders->data));
    EXPECT_FALSE(problems().empty()) << "says why there is no cache";
}

}  // namespace
