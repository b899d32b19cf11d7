// Plays an MP4 clip into a texture: looping, silent, decoded on a worker thread of its own.
//
//   eng::video::ClipPlayer player;
//   player.open(path);                        // returns at once; the worker opens the file
//   every tick: player.advance(tickSeconds);  // main thread: moves the clock, uploads a frame
//   if (player.failed()) ...                  // treat as a missing clip (player.error() says why)
//   if (auto t = player.frameTexture()) draw t (its size stays fixed while the clip plays)
//
// The clock is the caller's: it moves only by advance(), so playback follows game time (a
// paused game passes 0) and the same steps give the same frames on every run. The frame shown
// is the one whose time span holds the clock, or the newest one the worker has ready when it
// is behind; the main thread never waits for the worker, except in waitUntilCurrent().
// Everything but the worker is main thread only.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/image/image.h"
#include "engine/render/texture.h"
#include "engine/video/video_info.h"

namespace eng::video {

class ClipPlayer {
public:
    struct Options {
        VideoLimits limits;
        // Frames larger than this on either side are scaled down (aspect kept) before upload.
        int maxTextureSide = 1920;
        // Decoded frames waiting for their time; each costs width x height x 4 bytes.
        int bufferedFrames = 3;
    };
    enum class State { Closed, Opening, Playing, Failed };

    ClipPlayer();
    explicit ClipPlayer(Options options);
    // Stops the worker and waits for it: an open in progress ends at its next read, a frame in
    // hand after its decode (one frame's work at most).
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    // Starts playing `path` from time 0, replacing what played before. Returns at once.
    void open(const std::filesystem::path& path);
    void close();

    // Moves the clock by `seconds` (negative or not finite counts as 0) and shows the frame due.
    void advance(double seconds);
    double time() const { return clock_; }

    // Blocks until the frame for the current time is in the texture, or the clip failed; true
    // for the former. For tests and offline rendering, never for a frame loop.
    bool waitUntilCurrent();

    // As of the last advance() or waitUntilCurrent().
    State state() const { return state_; }
    bool failed() const { return state_ == State::Failed; }
    const std::string& error() const { return error_; }
    // Known once the worker has opened the clip.
    const std::optional<VideoInfo>& info() const { return info_; }
    // The clip's own size; 0 x 0 until it has opened.
    PixelSize size() const { return info_ ? info_->size : PixelSize{}; }

    // Null until the first frame; then one texture for the whole clip, whose pixels each new
    // frame replaces. Shared so sprites and images can hold it.
    const std::shared_ptr<Texture>& frameTexture() const { return texture_; }
    // Time span of the frame in the texture, on the player's clock.
    double frameTime() const { return shownTime_; }

    struct Shared;

private:
    // Moves due frames out of the worker's queue into the texture. Returns true when a frame
    // later than the clock is queued (so the one shown is current).
    bool takeDueFrames();

    Options options_;
    std::unique_ptr<Shared> shared_;
    std::thread worker_;

    double clock_ = 0;
    double shownTime_ = -1;
    double shownEnd_ = -1;
    std::shared_ptr<Texture> texture_;
    State state_ = State::Closed;
    std::string error_;
    std::optional<VideoInfo> info_;
};

}  // namespace eng::video
