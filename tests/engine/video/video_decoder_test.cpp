/*
 * Checks VideoDecoder against clips whose content is known: the fixture's clip shows red, green
 * and blue for five frames each at 10 fps, so a frame's number gives both its time and its colour.
 * A test opens a clip, may seek, then calls decodeNext() and asks image() for the picture of that
 * frame. decodeNext() has three outcomes that the tests keep apart: an error, a frame, and a
 * success without a frame at the end of the clip. The fixture also collects log lines, which lets
 * tests demand silence or at most one line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/video/video.h"
#include "test_clips.h"

namespace {

namespace fs = std::filesystem;
using eng::Rgba;
using eng::video::VideoDecoder;
using eng::video::VideoLimits;

using video_test::kBlue;
using video_test::kGreen;
using video_test::kRed;

// Solid colours survive YUV 4:2:0 and the codec to within a few steps per channel.
::testing::AssertionResult near(Rgba got, Rgba want) {
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    // Alpha has no tolerance: the pictures must come back fully opaque.
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) && got.a == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a) << " want "
           << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

// For the 64x48 clip this is pixel (32, 24).
Rgba centre(const eng::Image& image) {
    return image.at(image.width() / 2, image.height() / 2);
}

using VideoDecoderTest = video_test::ThreeColourClipTest;

TEST_F(VideoDecoderTest, ReportsSizeRateLengthAndFramesInOrder) {
    auto decoder = VideoDecoder::open(clip_);
    ASSERT_TRUE(decoder) << decoder.error().message;
    const auto& info = (*decoder)->info();
    EXPECT_EQ(info.size, (eng::PixelSize{64, 48}));
    EXPECT_DOUBLE_EQ(info.frameRate, 10);
    EXPECT_NEAR(info.duration, 1.5, 1e-6);
    // Three colours of five frames are 15 frames, which last 1.5 s at 10 fps.
    EXPECT_EQ(info.frameCount, 15);

    for (int i = 0; i < 15; ++i) {
        auto frame = (*decoder)->decodeNext();
        ASSERT_TRUE(frame && *frame) << "frame " << i << " with " << video_test::encoderName();
        EXPECT_NEAR((*frame)->time, i * 0.1, 1e-6);
        EXPECT_NEAR((*frame)->duration, 0.1, 1e-6);
        auto image = (*decoder)->image();
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(centre(*image), i < 5 ? kRed : i < 10 ? kGreen : kBlue)) << "frame " << i;
    }
    // The end of the clip is a success that holds no frame, not an error.
    auto end = (*decoder)->decodeNext();
    ASSERT_TRUE(end);
    EXPECT_FALSE(*end);
    // front() is reached only when the expectation fails, and then there is at least one line.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(VideoDecoderTest, ReordersFramesStoredOutOfOrder) {
    const fs::path reordered = folder_ / "reordered.mp4";
    video_test::writeClip(reordered, {.colours = {kRed, kGreen, kBlue}, .bFrames = true});
    auto decoder = VideoDecoder::open(reordered);
    ASSERT_TRUE(decoder) << decoder.error().message;
    const auto& info = (*decoder)->info();
    EXPECT_EQ(info.frameCount, 15);
    EXPECT_NEAR(info.duration, 1.5, 1e-6);
    int frames = 0;
    // The loop ends only at the clip's end or at a failed assertion, so the count checked after it
    // shows that no frame was lost or repeated.
    for (;; ++frames) {
        auto frame = (*decoder)->decodeNext();
        ASSERT_TRUE(frame);
        if (!*frame) break;
        // Times must rise in steps of 0.1 s even though the packets lie in the file in another
        // order.
        EXPECT_NEAR((*frame)->time, frames * 0.1, 1e-6);
        auto image = (*decoder)->image();
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(centre(*image), frames < 5    ? kRed
                                         : frames < 10 ? kGreen
                                                       : kBlue))
            << "frame " << frames;
    }
    EXPECT_EQ(frames, 15);
}

TEST_F(VideoDecoderTest, SeeksToTheFrameShownAtATime) {
    auto decoder = VideoDecoder::open(clip_);
    ASSERT_TRUE(decoder);
    struct Case {
        double at;
        double frameTime;
        Rgba colour;
    };
    // Backwards and forwards, between key frames (every 12th frame) and on them.
    for (const Case c : {Case{1.25, 1.2, kBlue}, Case{0.55, 0.5, kGreen}, Case{0.0, 0.0, kRed},
                         Case{0.99, 0.9, kGreen}, Case{1.49, 1.4, kBlue}, Case{0.45, 0.4, kRed}}) {
        // The frame wanted is the last one that starts at or before the given time, not the
        // nearest one: 0.99 s belongs to the green frame at 0.9 s, although the blue one at 1.0 s
        // is closer. One decoder serves all cases, so each seek starts from wherever the case
        // before left it.
        ASSERT_TRUE((*decoder)->seek(c.at));
        auto frame = (*decoder)->decodeNext();
        ASSERT_TRUE(frame && *frame) << c.at;
        EXPECT_NEAR((*frame)->time, c.frameTime, 1e-6) << c.at;
        // Asks for a quarter of the clip's size in each direction, so scaling is tested after a
        // seek too.
        auto image = (*decoder)->image({16, 12});
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), 16);
        EXPECT_TRUE(near(centre(*image), c.colour)) << c.at;
    }
}

// Widths whose rows are no whole number of swscale's blocks: it writes blocks past a row's end,
// which past the picture's last row is someone else's memory (the sanitizer build sees it).
TEST_F(VideoDecoderTest, PicturesOfAnyWidthStayInsideTheirPixels) {
    const std::filesystem::path wide = folder_ / "wide.mp4";
    video_test::writeClip(wide, {.width = 360, .height = 320, .framesPerColour = 1, .colours = {kRed}});
    // The sizes cover the clip's own size, shrinking, stretching the width while squeezing the
    // height, and a single pixel.
    for (const auto& [path, size] :
         {std::pair{wide, eng::PixelSize{360, 320}}, std::pair{wide, eng::PixelSize{90, 7}},
          std::pair{clip_, eng::PixelSize{333, 3}}, std::pair{clip_, eng::PixelSize{1, 1}}}) {
        auto decoder = VideoDecoder::open(path);
        ASSERT_TRUE(decoder);
        ASSERT_TRUE((*decoder)->decodeNext());
        auto image = (*decoder)->image(size);
        ASSERT_TRUE(image) << size.width;
        EXPECT_EQ(image->width(), size.width);
        // The bottom right pixel is the last one written, so a row that stops short shows here.
        EXPECT_TRUE(near(image->at(size.width - 1, size.height - 1), kRed)) << size.width;
    }
}

TEST_F(VideoDecoderTest, RefusesClipsOutsideTheLimits) {
    struct Case {
        const char* name;
        VideoLimits limits;
    };
    // Each case tightens one limit below what the 64x48, 1.5 s, 10 fps clip needs and leaves the
    // others at their defaults, so a refusal can only come from the limit it names.
    const Case cases[] = {
        {"width", {.maxWidth = 32}},        {"height", {.maxHeight = 32}},
        {"length", {.maxDuration = 1.0}},   {"frame rate", {.maxFrameRate = 5}},
        {"bit rate", {.maxBitRate = 1000}}, {"file size", {.maxFileBytes = 100}},
    };
    for (const Case& c : cases) {
        auto decoder = VideoDecoder::open(clip_, c.limits);
        ASSERT_FALSE(decoder) << c.name;
        // The message must name the file, so that a refusal can be traced to its clip.
        EXPECT_NE(decoder.error().message.find(clip_.string()), std::string::npos) << decoder.error().message;
    }
}

TEST_F(VideoDecoderTest, ACancelledOpenEndsInAnError) {
    // The flag is already set when the open begins. The same clip opens once the flag is cleared,
    // which shows that the flag caused the error and not the file.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(VideoDecoder::open(clip_, {}, &cancel));
    cancel = false;
    EXPECT_TRUE(VideoDecoder::open(clip_, {}, &cancel));
}

TEST_F(VideoDecoderTest, RefusesPicturesWiderThan4096) {
    const fs::path wide = folder_ / "wide.mp4";
    // 4112 is 4096 + 16, just past the bound, and no limits are passed to open(), so the defaults
    // have to refuse it.
    video_test::writeClip(wide, {.width = 4112, .height = 16, .framesPerColour = 2, .colours = {kRed}});
    auto decoder = VideoDecoder::open(wide);
    ASSERT_FALSE(decoder);
    EXPECT_NE(decoder.error().message.find("4112x16"), std::string::npos) << decoder.error().message;
}

// Every way a file can be wrong, each an error within bounded work; FFmpeg says at most one
// line about each.
TEST_F(VideoDecoderTest, BadFilesAreErrors) {
    std::ifstream in(clip_, std::ios::binary);
    // Written without faststart, this clip has its index at the end, so cutting it in half loses
    // the index. The faststart copy below keeps it in front and still has it after losing its last
    // third, which moves the failure from opening to decoding.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path fast = folder_ / "fast.mp4";
    video_test::writeClip(fast, {.colours = {kRed, kGreen, kBlue}, .faststart = true});
    std::ifstream fastIn(fast, std::ios::binary);
    const std::string fastWhole((std::istreambuf_iterator<char>(fastIn)), std::istreambuf_iterator<char>());

    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(15);
    std::string noise(8192, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string scrambled = fastWhole;  // index intact, pictures overwritten
    for (std::size_t i = scrambled.size() / 2; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>(random());

    struct Case {
        const char* name;
        std::string bytes;
        bool create = true;
    };
    const Case cases[] = {
        {"cut.mp4", whole.substr(0, whole.size() / 2)},
        {"cut-fast.mp4", fastWhole.substr(0, fastWhole.size() * 2 / 3)},
        {"cut-header.mp4", fastWhole.substr(0, 40)},
        {"noise.mp4", noise},
        {"scrambled.mp4", scrambled},
        {"empty.mp4", ""},
        {"text.mp4", "These are not the frames you are looking for.\n"},
        {"missing.mp4", "", false},
    };
    for (const Case& c : cases) {
        const fs::path path = folder_ / c.name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the decoder opens it. The missing case skips this and has no file at all.
        if (c.create) std::ofstream(path, std::ios::binary) << c.bytes;
        // Drops the lines of the cases before, so the count below belongs to this file alone.
        lines_.clear();
        auto decoder = VideoDecoder::open(path);
        // A bad file may fail at opening, at decoding or at making the picture, and any of these
        // counts. Reaching the end without an error leaves this false, so a damaged clip that
        // passes for a shorter one fails the test.
        bool failed = !decoder;
        // The bound of 100 is well above the 15 frames of the clip, so a decoder that never came
        // to an end would still stop here.
        for (int i = 0; !failed && i < 100; ++i) {
            auto frame = (*decoder)->decodeNext();
            if (!frame)
                failed = true;
            else if (!*frame)
                break;
            else if (!(*decoder)->image())
                failed = true;
        }
        EXPECT_TRUE(failed) << c.name;
        EXPECT_LE(lines_.size(), 1u) << c.name << ": " << lines_.back();
    }
}

}  // namespace
