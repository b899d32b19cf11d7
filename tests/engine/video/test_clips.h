// Small MP4 clips made for the tests with FFmpeg's encoders (libx264 when present, else
// MPEG-4 part 2): runs of solid colours at a known rate, so a frame's time tells its colour.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/image/image.h"

namespace video_test {

struct ClipRecipe {
    int width = 64;
    int height = 48;
    int fps = 10;
    int framesPerColour = 5;
    std::vector<eng::Rgba> colours;
    // Frames stored out of presentation order (B-frames).
    bool bFrames = false;
    // Index before the media data, so a file cut short still opens.
    bool faststart = false;
};

// Throws std::runtime_error when FFmpeg refuses.
void writeClip(const std::filesystem::path& path, const ClipRecipe& recipe);

// The encoder writeClip uses ("libx264" or "mpeg4").
std::string encoderName();

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline const eng::Rgba kRed{220, 30, 30, 255};
inline const eng::Rgba kGreen{30, 200, 60, 255};
inline const eng::Rgba kBlue{40, 50, 210, 255};

// A 10 fps clip of red 0-0.5 s, green 0.5-1.0 s, blue 1.0-1.5 s in a folder of its own, with
// the log lines written while the test runs.
class ThreeColourClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ =
            eng::setLogSink([this](eng::LogLevel, std::string_view line) { lines_.emplace_back(line); });
        clip_ = folder_ / "clip.mp4";
        writeClip(clip_, {.colours = {kRed, kGreen, kBlue}});
    }
    void TearDown() override { eng::setLogSink(previous_); }

    TempFolder folder_;
    std::filesystem::path clip_;
    std::vector<std::string> lines_;
    eng::LogSink previous_;
};

}  // namespace video_test
