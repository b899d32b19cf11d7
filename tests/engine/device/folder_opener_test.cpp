// Showing a saved picture's folder: only an existing absolute folder reaches the file manager,
// as the single argument of its opener, never through a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "stand_in_opener.h"

namespace {

class FolderOpener : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    }
    void TearDown() override { eng::setLogSink(previous_); }

private:
    eng::LogSink previous_;
};

TEST_F(FolderOpener, OnlyExistingAbsoluteFoldersWithoutControlCharactersAreShown) {
    eng::testing::StandInOpener place;  // only for its folder
    ASSERT_TRUE(place.ready());
    const std::filesystem::path folder = place.dir() / "Pictures";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "shot.png") << "x";
    // This folder exists and its path is absolute, so only the newline in its name can get it
    // refused.
    std::filesystem::create_directories(place.dir() / "two\nlines");

    std::vector<std::filesystem::path> launched;
    // The callback reports success, so a failed openFolder below comes from the opener's own
    // check.
    eng::DesktopFolderOpener opener([&](const std::filesystem::path& f) {
        launched.push_back(f);
        return true;
    });
    const std::vector<std::filesystem::path> refused{
        "",
        "Pictures",
        "-h",
        "./Pictures",
        folder / "shot.png",
        folder / "missing",
        place.dir() / "two\nlines",
    };
    for (const auto& f : refused) EXPECT_FALSE(opener.openFolder(f)) << f;
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(opener.openFolder(folder));
    EXPECT_EQ(launched, std::vector<std::filesystem::path>{folder});

    // A launcher that fails makes the call fail too, even for a good folder.
    eng::DesktopFolderOpener failing([](const std::filesystem::path&) { return false; });
    EXPECT_FALSE(failing.openFolder(folder));

    eng::RecordingFolderOpener recording;
    EXPECT_FALSE(recording.openFolder("relative"));
    EXPECT_TRUE(recording.openFolder(folder));
    recording.unavailable = true;
    EXPECT_FALSE(recording.openFolder(folder));
    // Neither the relative path nor the call made while unavailable is recorded, which leaves one
    // entry.
    EXPECT_EQ(recording.opened(), std::vector<std::filesystem::path>{folder});
}

// The folder's name may hold anything a shell would act on; the opener still gets it whole.
TEST_F(FolderOpener, TheSystemOpenerGetsTheFolderAsOneArgumentWithoutAShell) {
    eng::testing::StandInOpener standIn;
    ASSERT_TRUE(standIn.ready());
    const std::filesystem::path folder = standIn.dir() / "My Pictures; $(id) 'q' * &";
    std::filesystem::create_directories(folder);
    eng::DesktopFolderOpener opener;
    const bool opened = opener.openFolder(folder).ok();
    EXPECT_TRUE(opened);
    // received() can wait ten seconds for output, so it is asked only after a successful launch.
    // The leading 1 is the argument count.
    EXPECT_EQ(opened ? standIn.received() : "", "1\n" + folder.string() + "\n");
}

}  // namespace
