/*
 * Writes clips with VideoEncoder and checks them by reading them back with VideoDecoder or by
 * looking at what is left in the folder. The calls go in a fixed order: create(), addFrame() for
 * each picture, then finish(), and the file appears at its path only with the last one. Every test
 * has a temporary folder of its own, so any stray file in it counts as a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/video/video.h"
#include "test_clips.h"

namespace {

namespace fs = std::filesystem;
using eng::Image;
using eng::Rgba;
using eng::video::VideoDecoder;
using eng::video::VideoEncoder;

// Allows 12 steps per channel for the loss in colour conversion and coding; alpha is not compared.
bool near(Rgba got, Rgba want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Swallows the log lines of failures that the tests cause on purpose. The sink that was
        // there before is kept, and TearDown() must put it back because it is shared by the whole
        // program.
        previous_ = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    }
    void TearDown() override { eng::setLogSink(previous_); }

    video_test::TempFolder folder_;
    eng::LogSink previous_;
};

// A picture whose left half and right half differ, so a mirrored or shifted frame shows.
Image halves(Rgba left, Rgba right) {
    Image image(96, 64, left);
    // Columns 0 to 47 keep the left colour and 48 to 95 get the right one.
    for (int y = 0; y < 64; ++y)
        for (int x = 48; x < 96; ++x) image.at(x, y) = right;
    return image;
}

// Saturated colours: a decoder that read the clip's BT.709 matrix as BT.601 would miss them.
TEST_F(VideoEncoderTest, WritesAClipTheDecoderReadsBack) {
    if (video_test::encoderName() != "libx264") GTEST_SKIP() << "no libx264 in this FFmpeg";
    const fs::path path = folder_ / "out.mp4";
    const Rgba red{220, 30, 30, 255}, blue{40, 50, 210, 255}, white{235, 235, 235, 255};
    {
        auto encoder = VideoEncoder::create(path, {.size = {96, 64}, .frameRate = 20});
        ASSERT_TRUE(encoder) << encoder.error().message;
        for (int i = 0; i < 30; ++i) {
            // At 20 fps the first ten frames last 0.5 s and the other twenty 1.0 s, which makes
            // the 1.5 s checked below.
            auto added = (*encoder)->addFrame(i < 10 ? halves(red, blue) : halves(white, red));
            ASSERT_TRUE(added) << added.error().message;
        }
        EXPECT_FALSE(fs::exists(path)) << "nothing at the target before finish()";
        auto finished = (*encoder)->finish();
        ASSERT_TRUE(finished) << finished.error().message;
    }
    auto decoder = VideoDecoder::open(path);
    ASSERT_TRUE(decoder) << decoder.error().message;
    EXPECT_EQ((*decoder)->info().size, (eng::PixelSize{96, 64}));
    EXPECT_DOUBLE_EQ((*decoder)->info().frameRate, 20);
    EXPECT_EQ((*decoder)->info().frameCount, 30);
    EXPECT_NEAR((*decoder)->info().duration, 1.5, 1e-6);
    // One time from each run of pictures: 0.2 s is frame 4 and 1.0 s is frame 20.
    for (const auto& [at, left, right] : {std::tuple{0.2, red, blue}, std::tuple{1.0, white, red}}) {
        ASSERT_TRUE((*decoder)->seek(at));
        ASSERT_TRUE((*decoder)->decodeNext());
        auto image = (*decoder)->image();
        ASSERT_TRUE(image);
        // Both probes lie 38 pixels from the seam at column 48, where coding may blend the
        // colours.
        EXPECT_TRUE(near(image->at(10, 32), left)) << at;
        EXPECT_TRUE(near(image->at(86, 32), right)) << at;
    }
    for (const auto& entry : fs::directory_iterator(folder_.path()))
        EXPECT_EQ(entry.path().filename(), "out.mp4") << "no partial file left";
}

TEST_F(VideoEncoderTest, FailuresLeaveNothingAtTheTarget) {
    if (video_test::encoderName() != "libx264") GTEST_SKIP() << "no libx264 in this FFmpeg";
    const fs::path path = folder_ / "out.mp4";
    // Odd width, zero width, zero frame rate and a missing folder must each be refused by create()
    // itself.
    EXPECT_FALSE(VideoEncoder::create(path, {.size = {95, 64}}));
    EXPECT_FALSE(VideoEncoder::create(path, {.size = {0, 64}}));
    EXPECT_FALSE(VideoEncoder::create(path, {.size = {96, 64}, .frameRate = 0}));
    EXPECT_FALSE(VideoEncoder::create(folder_ / "no-such-folder" / "out.mp4", {.size = {96, 64}}));
    {
        auto encoder = VideoEncoder::create(path, {.size = {96, 64}});
        ASSERT_TRUE(encoder);
        // The good frame after this one must still be accepted, so a refused picture does not end
        // the clip.
        EXPECT_FALSE((*encoder)->addFrame(Image(64, 64)));  // wrong size: refused, the rest goes on
        ASSERT_TRUE((*encoder)->addFrame(Image(96, 64)));
        // dropped without finish()
    }
    {
        auto encoder = VideoEncoder::create(path, {.size = {96, 64}});
        ASSERT_TRUE(encoder);
        // Even a finish() that is called must not leave a file when there is nothing to put in it.
        EXPECT_FALSE((*encoder)->finish()) << "no frames";
    }
    // Looks at the whole folder and not just the target, so leftover partial files and a folder
    // created along the way are caught too.
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
