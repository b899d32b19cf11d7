// Turns real time into fixed ticks for the window loop: real seconds accumulate and each full
// 1/60 s becomes a tick, so a frame runs zero, one or several ticks. After a stall (a dragged
// window, a breakpoint) at most maxTicksPerFrame run and the rest of the backlog is dropped:
// the game slows down for a moment instead of racing to catch up.
#pragma once

#include "engine/core/clock.h"

namespace eng {

class TickPacer {
public:
    static constexpr int kDefaultMaxTicksPerFrame = 4;

    explicit TickPacer(int maxTicksPerFrame = kDefaultMaxTicksPerFrame)
        : maxTicks_(maxTicksPerFrame > 0 ? maxTicksPerFrame : 1) {}

    // Adds `realSeconds` (negative counts as 0) and returns how many ticks are due.
    int advance(double realSeconds) {
        if (realSeconds > 0) pending_ += realSeconds;
        // The same hair of slack as the clock's physics steps: 1/60 s sums must not drift late.
        int due = 0;
        while (pending_ + 1e-9 >= Clock::kTickSeconds && due < maxTicks_) {
            pending_ -= Clock::kTickSeconds;
            ++due;
        }
        if (pending_ + 1e-9 >= Clock::kTickSeconds || pending_ < 0) pending_ = 0;  // backlog beyond the cap
        return due;
    }
    double pending() const { return pending_; }

private:
    int maxTicks_;
    double pending_ = 0;
};

}  // namespace eng
