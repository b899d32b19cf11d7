// The frame rate the window loop aims for, kept on the world's clock (ticks stay at 1/60 s
// whatever it is), and the vertical-sync count beside it.
#pragma once

#include "engine/core/clock.h"

namespace eng {

class FrameRate {
public:
    static constexpr int kDefaultFrameRate = 60;

    // `clock` must outlive this.
    explicit FrameRate(Clock& clock) : clock_(&clock) {}

    // Frames per second; 0 or less asks for the platform's default (60 here).
    void setTargetFrameRate(int fps) { clock_->setTargetFrameRate(fps > 0 ? fps : kDefaultFrameRate); }
    int targetFrameRate() const { return clock_->targetFrameRate(); }

    // 0: vertical sync off (the target frame rate paces frames); n: wait for n vertical blanks
    // per frame. Negative is taken as 0.
    void setVSyncCount(int count) { vSyncCount_ = count > 0 ? count : 0; }
    int vSyncCount() const { return vSyncCount_; }

private:
    Clock* clock_;
    int vSyncCount_ = 0;
};

}  // namespace eng
