// Saved pictures and videos go where the desktop keeps the user's own, and never over a file
// that is already there.
#include "engine/device/user_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game/support/TestFolder.h"

namespace {
namespace fs = std::filesystem;
using decider::testing::freshFolder;

// Tests where saved media goes: finding the user's picture or video folder, then claiming a file
// name in a folder. The lookup is run on a made-up home whose state grows step by step, from
// nothing, to the usual folder, to a user-dirs file that names another one. The claiming test
// starts with two names taken and checks that their contents survive.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(UserFolders, FoundTheXdgWayElseTheUsualNameElseNone) {
    struct Case {
        eng::UserFolder kind;
        const char* key;
        const char* fallback;
    };
    for (const Case c : {Case{eng::UserFolder::Pictures, "XDG_PICTURES_DIR", "Pictures"},
                         Case{eng::UserFolder::Videos, "XDG_VIDEOS_DIR", "Videos"}}) {
        SCOPED_TRACE(c.key);
        // Each kind starts from its own fresh home, so the first lookup finds neither a folder nor
        // a config file and has to return nothing.
        const fs::path home = freshFolder(c.fallback);
        const fs::path config = home / ".config";
        EXPECT_FALSE(eng::userFolder(c.kind, home, config));
        fs::create_directories(home / c.fallback);
        EXPECT_EQ(eng::userFolder(c.kind, home, config), home / c.fallback);
        fs::create_directories(config);
        fs::create_directories(home / "Eigene");
        // "$HOME" alone is how user-dirs says the folder is switched off: the usual name wins.
        std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 << c.key << "=\"$HOME\"\n";
        EXPECT_EQ(eng::userFolder(c.kind, home, config), home / c.fallback);
        // Opening the stream truncates the file, so this line replaces the "$HOME" one. The
        // temporary stream closes at the end of the statement, which puts the text on disk before
        // the lookup reads it.
        std::ofstream(config / "user-dirs.dirs") << c.key << "=\"$HOME/Eigene\"\n";
        EXPECT_EQ(eng::userFolder(c.kind, home, config), home / "Eigene");
    }
}

TEST(UserFolders, ClaimsTheFirstFreeNameAndLeavesTakenOnesAlone) {
    const fs::path dir = freshFolder("claims");
    std::ofstream(dir / "shot-1.png") << "mine";
    std::ofstream(dir / "shot-2.png") << "also mine";
    const auto name = [](int n) { return "shot-" + std::to_string(n) + ".png"; };

    const auto first = eng::claimNewFile(dir, name);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, dir / "shot-3.png");
    // Claiming creates the file, which is why the same call below moves on to shot-4.
    EXPECT_TRUE(fs::exists(*first));
    EXPECT_EQ(contents(dir / "shot-1.png"), "mine");
    EXPECT_EQ(contents(dir / "shot-2.png"), "also mine");
    EXPECT_EQ(eng::claimNewFile(dir, name), dir / "shot-4.png");

    // With a limit of 2 only shot-1 and shot-2 may be tried, and both are taken.
    EXPECT_FALSE(eng::claimNewFile(dir, name, 2)) << "every allowed name is taken";
    EXPECT_FALSE(eng::claimNewFile(dir / "missing", name)) << "no such folder";
}

}  // namespace
