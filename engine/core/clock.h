// Game time. One tick is 1/60 s of unscaled time; scaled time advances by that times the time
// scale. Physics accumulates scaled time and steps in fixed 0.02 s steps.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
public:
    static constexpr double kTickSeconds = 1.0 / 60.0;
    static constexpr double kPhysicsStepSeconds = 0.02;

    float timeScale() const { return timeScale_; }
    // 0 freezes scaled time, physics, scaled waits and scaled tweens. Negative is clamped to 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Of the current tick.
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(kTickSeconds); }
    // Totals since the world started, in seconds.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Ticks begun so far; the first tick is number 1.
    std::uint64_t tickCount() const { return tickCount_; }

    // Frames per second the window loop aims for; ticks stay at 1/60 s regardless.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Begins a tick: advances the totals and fills the physics accumulator.
    void beginTick() {
        ++tickCount_;
        delta_ = kTickSeconds * timeScale_;
        time_ += delta_;
        unscaledTime_ += kTickSeconds;
        accumulator_ += delta_;
    }
    // Takes one physics step's worth of time from the accumulator when there is enough.
    bool takePhysicsStep() {
        // A hair of slack so that 0.02 s made of float-ish sums does not drift a step late.
        if (accumulator_ + 1e-9 < kPhysicsStepSeconds) return false;
        accumulator_ -= kPhysicsStepSeconds;
        return true;
    }
    double physicsAccumulator() const { return accumulator_; }
    // Empties the accumulator, so the next physics steps fall on the same ticks from here on
    // whatever came before (a match starts on the same step phase however long its set-up took).
    void restartPhysicsPhase() { accumulator_ = 0; }

private:
    float timeScale_ = 1;
    double delta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    std::uint64_t tickCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace eng
