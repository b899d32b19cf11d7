// Device vibration: the standard vibration and one light haptic tap.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Window;

namespace eng {

class Clock;

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void vibrate() = 0;
    virtual void hapticTap() = 0;
};

// Desktops cannot vibrate: each call is a log line and, when a window is set, a short shake
// of the window (a few pixels side to side over a few frames, then back where it was).
class DesktopVibration : public Vibration {
public:
    explicit DesktopVibration(SDL_Window* window = nullptr) : window_(window) {}
    // The window to shake, or null once it is gone; a shake in progress is dropped.
    void setWindow(SDL_Window* window);

    void vibrate() override;
    void hapticTap() override;

    // One step of a running shake; the window loop calls it once per frame.
    void advanceFrame();
    bool shaking() const { return step_ < pattern_.size(); }

private:
    void startShake(std::span<const int> pattern);

    SDL_Window* window_;
    std::span<const int> pattern_;
    std::size_t step_ = 0;
    int originX_ = 0;
    int originY_ = 0;
};

class RecordingVibration : public Vibration {
public:
    enum class Kind { Vibrate, HapticTap };
    struct Call {
        Kind kind;
        std::uint64_t tick;  // Clock::tickCount() at the call, 0 without a clock
    };

    explicit RecordingVibration(const Clock* clock = nullptr) : clock_(clock) {}
    void vibrate() override { record(Kind::Vibrate); }
    void hapticTap() override { record(Kind::HapticTap); }

    const std::vector<Call>& calls() const { return calls_; }
    int count(Kind kind) const;

private:
    void record(Kind kind);
    const Clock* clock_;
    std::vector<Call> calls_;
};

}  // namespace eng
