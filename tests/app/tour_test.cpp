// The tour harness: a stage's picture is written at the tour's size; a stage that throws, a
// file name that leaves the folder and a repeated file name are failures, not crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/tour/tour_command.h"
#include "boot/command_line.h"
#include "engine/image/image.h"
#include "tests/game/support/TestFolder.h"

namespace {

// Each test passes its own folder name, so the pictures of one are not found by the checks of
// another.
std::filesystem::path freshOut(const std::string& name) {
    return decider::testing::freshFolder(name);
}

TEST(AppTour, AStageIsBootedRunAndSaved) {
    app::tour::TourOptions o;
    o.out = freshOut("saved");
    o.size = {180, 320};
    int ticksSeen = 0;
    // The lambda writes ticksSeen by reference, so its value is good only once runStage has
    // returned.
    app::tour::Stage stage{"boot.png", "the first frames", [&](app::tour::Context& c) {
                               const auto before = c.world().clock().tickCount();
                               c.advance(0.5);
                               ticksSeen = static_cast<int>(c.world().clock().tickCount() - before);
                           }};
    auto ran = app::tour::runStage(stage, o);
    ASSERT_TRUE(ran.ok()) << ran.error().message;
    // Half a second at 60 ticks a second is 30 ticks.
    EXPECT_EQ(ticksSeen, 30);
    auto picture = eng::loadImage(o.out / "boot.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 180);
    EXPECT_EQ(picture->height(), 320);
    std::filesystem::remove_all(o.out);
}

TEST(AppTour, FailuresAreReportedWithTheirReason) {
    app::tour::TourOptions o;
    o.out = freshOut("failures");
    o.size = {90, 160};
    struct Case {
        app::tour::Stage stage;
        const char* says;
    };
    // The first stage has an acceptable name, so its own exception must come back as the message.
    // The other three carry no function at all: the name has to be refused before the stage is
    // run, or a different message would come out.
    const Case cases[] = {
        {{"throws.png", "", [](app::tour::Context&) { throw std::runtime_error("no such popup"); }},
         "no such popup"},
        {{"../escape.png", "", nullptr}, "not a plain .png file name"},
        {{"sub/dir.png", "", nullptr}, "not a plain .png file name"},
        {{"picture.jpg", "", nullptr}, "not a plain .png file name"},
    };
    for (const Case& c : cases) {
        auto ran = app::tour::runStage(c.stage, o);
        ASSERT_FALSE(ran.ok()) << c.stage.file;
        EXPECT_NE(ran.error().message.find(c.says), std::string::npos) << ran.error().message;
    }
    // "../escape.png" joined to the output folder lands in the parent folder, so that is where a
    // leaked picture would be.
    EXPECT_FALSE(std::filesystem::exists(o.out.parent_path() / "escape.png"));
    std::filesystem::remove_all(o.out);
}

TEST(AppTour, AnOnlyThatMatchesNoPictureIsAnError) {
    const auto out = freshOut("only");
    // Parsing accepts the unknown picture name; it is the tour command itself that refuses it,
    // with exit code 2 and the name on stderr.
    auto cl = app::parseCommandLine({"tour", "--out", out.string(), "--only", "no-such-picture"});
    ASSERT_TRUE(cl.ok());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app::tour::runTourCommand(*cl), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no-such-picture"), std::string::npos);
    std::filesystem::remove_all(out);
}

}  // namespace
