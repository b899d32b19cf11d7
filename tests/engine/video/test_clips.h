// Small MP4 clips made for the tests with FFmpeg's encoders (libx264 when present, else
// MPEG-4 part 2): runs of solid colours at a known rate, so a frame's time tells its colour.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace video_test {

struct ClipSpec {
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
void writeClip(const std::filesystem::path& path, const ClipSpec& spec);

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

}  // namespace video_test
