/*
 * Splits playback between a worker that decodes and converts frames and a main thread that uploads
 * them. The two meet in Shared: the main thread publishes its clock there and takes frames off the
 * front of the queue, while the worker appends at the back and sleeps when the queue is full. Each
 * open() builds a new Shared and thread, and close() joins the thread before freeing what it
 * refers to. Failures reach the main thread as a state that takeDueFrames() copies.
 */
#include "engine/video/clip_player.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/log.h"
#include "engine/video/video_decoder.h"

namespace eng::video {

namespace {

// Both times are on the player's clock, not the clip's, so they keep growing from one loop to the
// next.
struct DecodedFrame {
    double time = 0;
    double end = 0;
    Image image;
};

// A maxSide of 0 or less means no limit. With 1920, 3840 x 2160 becomes 1920 x 1080; the floor of
// 1 keeps a very thin frame from rounding to an empty side.
PixelSize fitInside(PixelSize size, int maxSide) {
    const int longest = std::max(size.width, size.height);
    if (maxSide <= 0 || longest <= maxSide) return size;
    const double scale = static_cast<double>(maxSide) / longest;
    return {std::max(1, static_cast<int>(std::lround(size.width * scale))),
            std::max(1, static_cast<int>(std::lround(size.height * scale)))};
}

}  // namespace

// What the worker and the main thread share; every field under `mutex`.
struct ClipPlayer::Shared {
    std::mutex mutex;
    std::condition_variable roomOrStop;  // the worker waits on it
    std::condition_variable frameReady;  // waitUntilCurrent waits on it
    bool stop = false;
    std::atomic<bool> cancel{false};  // stop, readable without the lock: ends a long open early
    double target = 0;                // the main thread's clock
    ClipPlayer::State state = ClipPlayer::State::Opening;
    std::string error;
    std::optional<VideoInfo> info;
    std::deque<DecodedFrame> frames;
};

namespace {

// The notify lets waitUntilCurrent() give up. Frames already queued stay and can still be shown.
void fail(ClipPlayer::Shared& shared, const Error& error) {
    std::lock_guard lock(shared.mutex);
    shared.state = ClipPlayer::State::Failed;
    shared.error = error.message;
    shared.frameReady.notify_all();
}

// Decodes ahead of the main thread's clock, `depth` frames at most. Frames are stamped on the
// player's clock: each pass over the clip adds one clip length.
void decodeClip(ClipPlayer::Shared& shared, std::filesystem::path path, ClipPlayer::Options options) {
    auto opened = VideoDecoder::open(path, options.limits, &shared.cancel);
    if (!opened) return fail(shared, opened.error());
    VideoDecoder& decoder = **opened;
    const VideoInfo info = decoder.info();
    const PixelSize outSize = fitInside(info.size, options.maxTextureSide);
    const auto depth = static_cast<std::size_t>(std::max(1, options.bufferedFrames));
    {
        std::lock_guard lock(shared.mutex);
        shared.info = info;
        shared.state = ClipPlayer::State::Playing;
    }

    const double period = info.duration;
    double offset = 0;
    bool framesThisPass = false;
    bool passFromStart = true;  // only a whole pass that shows nothing means a broken clip
    for (;;) {
        double target = 0;
        {
            std::unique_lock lock(shared.mutex);
            // Only this thread adds frames, so the room found here is still there at the push
            // below.
            shared.roomOrStop.wait(lock, [&] { return shared.stop || shared.frames.size() < depth; });
            if (shared.stop) return;
            target = shared.target;
        }
        // A clock that ran whole clip lengths ahead (a long step) skips the passes in between.
        if (target - offset >= period) {
            // With a 2 s clip, offset 0 and target 7.5, three whole passes are skipped: offset
            // becomes 6 and decoding resumes at 1.5 s.
            offset += std::floor((target - offset) / period) * period;
            if (auto r = decoder.seek(target - offset); !r) return fail(shared, r.error());
            framesThisPass = false;
            passFromStart = false;
        }
        auto next = decoder.decodeNext();
        if (!next) return fail(shared, next.error());
        if (!*next) {
            if (!framesThisPass && passFromStart)
                return fail(shared, Error{path.string() + ": the clip gave no frames"});
            offset += period;
            if (auto r = decoder.seek(0); !r) return fail(shared, r.error());
            framesThisPass = false;
            passFromStart = true;
            continue;
        }
        framesThisPass = true;
        // The end is cut at the clip length so that a pass's last frame can't overlap the next
        // pass. With a 2 s clip at offset 4, a frame spanning 1.96 to 2.04 is queued as 5.96 to 6.
        const double time = offset + (*next)->time;
        const double end = offset + std::min((*next)->end(), period);
        {
            std::lock_guard lock(shared.mutex);
            if (shared.stop) return;
            if (end <= shared.target) continue;  // its time has passed: never shown, never converted
        }
        // Converted without the lock, so the main thread isn't held up meanwhile.
        auto image = decoder.image(outSize);
        if (!image) return fail(shared, image.error());
        std::lock_guard lock(shared.mutex);
        shared.frames.push_back({time, end, std::move(*image)});
        shared.frameReady.notify_all();
    }
}

}  // namespace

ClipPlayer::ClipPlayer() : ClipPlayer(Options{}) {}

ClipPlayer::ClipPlayer(Options options) : options_(options) {}

ClipPlayer::~ClipPlayer() {
    close();
}

void ClipPlayer::open(const std::filesystem::path& path) {
    close();
    shared_ = std::make_unique<Shared>();
    state_ = State::Opening;
    worker_ = std::thread(decodeClip, std::ref(*shared_), path, options_);
}

void ClipPlayer::close() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(shared_->mutex);
            // Set under the mutex so the worker can't miss it between testing its condition and
            // falling asleep.
            shared_->stop = true;
        }
        shared_->cancel = true;
        shared_->roomOrStop.notify_all();
        worker_.join();
    }
    shared_.reset();
    clock_ = 0;
    shownTime_ = shownEnd_ = -1;
    texture_.reset();
    state_ = State::Closed;
    error_.clear();
    info_.reset();
}

bool ClipPlayer::takeDueFrames() {
    if (!shared_) return false;
    std::optional<DecodedFrame> due;
    bool later = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->target = clock_;
        auto& frames = shared_->frames;
        // The last due frame wins and earlier ones are dropped without an upload. At clock 0.10
        // with 0.04, 0.08 and 0.12 queued, 0.08 is shown and 0.12 stays.
        while (!frames.empty() && frames.front().time <= clock_) {
            due = std::move(frames.front());
            frames.pop_front();
        }
        later = !frames.empty();
        if (shared_->state == State::Failed && state_ != State::Failed) {
            error_ = shared_->error;
            logWarning("video: cannot play ", error_);
        }
        state_ = shared_->state;
        if (!info_) info_ = shared_->info;
    }
    shared_->roomOrStop.notify_one();
    if (due) {
        // Refilling the same texture keeps the pointers held by others showing the current frame.
        if (texture_)
            texture_->setImage(std::move(due->image));
        else
            texture_ = std::make_shared<Texture>(std::move(due->image));
        shownTime_ = due->time;
        shownEnd_ = due->end;
    }
    return later;
}

void ClipPlayer::advance(double seconds) {
    // Infinity passes the first test, and once added it would never leave the clock.
    if (seconds > 0 && std::isfinite(seconds)) clock_ += seconds;
    takeDueFrames();
}

bool ClipPlayer::waitUntilCurrent() {
    for (;;) {
        const bool later = takeDueFrames();
        if (state_ == State::Failed || state_ == State::Closed) return false;
        // A queued later frame also settles it: frames come in time order, so nothing closer to
        // the clock can follow.
        if (texture_ && shownTime_ <= clock_ && (clock_ < shownEnd_ || later)) return true;
        std::unique_lock lock(shared_->mutex);
        shared_->frameReady.wait(lock,
                                 [&] { return !shared_->frames.empty() || shared_->state == State::Failed; });
    }
}

}  // namespace eng::video
