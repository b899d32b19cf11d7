/*
 * Tests a clip player that decodes on a worker, using a small clip of three plain colours, so that
 * the colour on show tells which part of the clip is playing. The tests move the player's time by
 * hand with advance, then call waitUntilCurrent before looking at the picture, because the frame
 * for the new time may not be decoded yet. They cover opening, looping, long jumps, scaling, bad
 * files and destruction in the middle of work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/video/video.h"
#include "test_clips.h"

namespace {

namespace fs = std::filesystem;
using eng::Rgba;
using eng::video::ClipPlayer;

using video_test::kBlue;
using video_test::kGreen;
using video_test::kRed;

// Video coding is lossy, so each channel may be off by up to 12: 243 passes for 255, 242 does not.
// Alpha is not compared.
bool near(Rgba got, Rgba want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
}

// Needs a frame texture, so call it after waitUntilCurrent has succeeded. One pixel from the
// middle is enough because a frame has a single colour.
Rgba shown(const ClipPlayer& player) {
    const eng::Image& image = player.frameTexture()->image();
    return image.at(image.width() / 2, image.height() / 2);
}

// Red 0-0.5 s, green 0.5-1.0 s, blue 1.0-1.5 s, then again.
Rgba expectedAt(double seconds) {
    // Folds the time into one pass: 1.6 s becomes 0.1 s, which is red. A border belongs to the
    // later colour, so exactly 0.5 is green.
    const double inClip = std::fmod(seconds, 1.5);
    return inClip < 0.5 ? kRed : inClip < 1.0 ? kGreen : kBlue;
}

using ClipPlayerTest = video_test::ThreeColourClipTest;

TEST_F(ClipPlayerTest, OpensWithoutBlockingAndReportsTheClip) {
    ClipPlayer player;
    EXPECT_EQ(player.state(), ClipPlayer::State::Closed);
    player.open(clip_);
    // Read before any wait: open must return while the file is still being opened.
    EXPECT_EQ(player.state(), ClipPlayer::State::Opening);
    EXPECT_EQ(player.frameTexture(), nullptr);
    ASSERT_TRUE(player.waitUntilCurrent());
    EXPECT_EQ(player.state(), ClipPlayer::State::Playing);
    EXPECT_EQ(player.size(), (eng::PixelSize{64, 48}));
    ASSERT_TRUE(player.info());
    // 10 frames a second for 1.5 s makes 15 frames, five for each colour.
    EXPECT_DOUBLE_EQ(player.info()->frameRate, 10);
    EXPECT_NEAR(player.info()->duration, 1.5, 1e-6);
    EXPECT_EQ(player.frameTexture()->width(), 64);
    EXPECT_TRUE(near(shown(player), kRed));
}

// Ticks of 1/60 s through two and a half passes: every tick shows the frame of its time,
// and the clip starts again after its last frame.
TEST_F(ClipPlayerTest, FollowsTheClockAndLoops) {
    ClipPlayer player;
    player.open(clip_);
    const eng::Texture* texture = nullptr;
    for (int tick = 0; tick <= 225; ++tick) {
        player.advance(tick == 0 ? 0.0 : 1.0 / 60);
        ASSERT_TRUE(player.waitUntilCurrent()) << player.error();
        // Remembers the first texture's address; later frames must go into that same texture, also
        // after the clip loops.
        if (!texture) texture = player.frameTexture().get();
        ASSERT_EQ(player.frameTexture().get(), texture) << "one texture for the whole clip";
        const double now = player.time();
        // Frame boundaries fall on tick boundaries every 0.1 s; keep clear of rounding there.
        const double sinceFrame = std::fmod(now + 1e-9, 0.1);
        if (sinceFrame < 1e-6) continue;
        ASSERT_TRUE(near(shown(player), expectedAt(now))) << "at " << now;
        // Together these two say that now lies within the 0.1 s the shown frame covers.
        ASSERT_LE(player.frameTime(), now);
        ASSERT_GT(player.frameTime() + 0.1 + 1e-9, now);
    }
    // The message is built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(ClipPlayerTest, LongStepsLandOnTheFrameOfTheirTime) {
    ClipPlayer player;
    player.open(clip_);
    double now = 0;
    // From no step at all to hundreds of passes: 1.25 s is blue, 0.3 more makes 1.55, which wraps
    // to 0.05 and red, and 600 s is exactly 400 passes, so the colour must stay the same.
    for (const double step : {0.0, 1.25, 0.3, 30.0, 0.05, 600.0, 1.0, 0.0}) {
        player.advance(step);
        now += step;
        ASSERT_TRUE(player.waitUntilCurrent());
        // The running sum can end a rounding error short of a border; 0.01 s, a tenth of a frame,
        // carries it over.
        EXPECT_TRUE(near(shown(player), expectedAt(now + 0.01))) << "at " << now;
    }
}

TEST_F(ClipPlayerTest, ScalesLargeFramesDownToTheTextureLimit) {
    ClipPlayer::Options options;
    options.maxTextureSide = 32;
    ClipPlayer player(options);
    player.open(clip_);
    ASSERT_TRUE(player.waitUntilCurrent());
    // size() keeps reporting the clip's own size. The texture alone shrinks, by half on both
    // sides, so 64 x 48 becomes 32 x 24 and keeps its shape.
    EXPECT_EQ(player.size(), (eng::PixelSize{64, 48}));
    EXPECT_EQ(player.frameTexture()->width(), 32);
    EXPECT_EQ(player.frameTexture()->height(), 24);
}

TEST_F(ClipPlayerTest, BadFilesFailVisibly) {
    std::ifstream in(clip_, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::pair<const char*, std::string> cases[] = {
        {"cut.mp4", whole.substr(0, whole.size() / 3)},
        {"empty.mp4", ""},
        {"text.mp4", "not a video\n"},
    };
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a player opens the file.
    for (const auto& [name, bytes] : cases) std::ofstream(folder_ / name, std::ios::binary) << bytes;
    // missing.mp4 is not among the files written above.
    for (const char* name : {"cut.mp4", "empty.mp4", "text.mp4", "missing.mp4"}) {
        ClipPlayer player;
        player.open(folder_ / name);
        EXPECT_FALSE(player.waitUntilCurrent()) << name;
        EXPECT_TRUE(player.failed()) << name;
        EXPECT_NE(player.error().find(name), std::string::npos) << player.error();
        EXPECT_EQ(player.frameTexture(), nullptr);
        player.advance(1.0);  // stays failed, quietly
        EXPECT_TRUE(player.failed());
    }
}

// Destroyed while opening, while decoding ahead and with frames queued: the worker stops and
// is joined (the sanitizer build checks nothing is touched or leaked after).
TEST_F(ClipPlayerTest, StopsItsWorkerWhenDestroyedMidDecode) {
    const fs::path big = folder_ / "big.mp4";
    video_test::writeClip(
        big,
        {.width = 640, .height = 360, .fps = 30, .framesPerColour = 20, .colours = {kRed, kGreen, kBlue}});
    // Each round destroys the player at a later stage: right after open, after an advance without
    // waiting, with a current frame at 1.0 s, and just after a second open has replaced the clip
    // at 1.5 s.
    for (int i = 0; i < 4; ++i) {
        ClipPlayer player;
        player.open(big);
        if (i >= 1) player.advance(0.5 * i);
        if (i >= 2) {
            ASSERT_TRUE(player.waitUntilCurrent());
        }
        if (i == 3) player.open(clip_);  // replaced mid-clip
    }
    ClipPlayer reused;
    reused.open(big);
    // Closes before any frame was waited for; the same player must then open and play another
    // clip.
    reused.close();
    EXPECT_EQ(reused.state(), ClipPlayer::State::Closed);
    reused.open(clip_);
    EXPECT_TRUE(reused.waitUntilCurrent());
}

}  // namespace
