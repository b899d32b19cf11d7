#include "engine/device/vibration.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Horizontal offsets in pixels from where the window was, one per frame.
constexpr std::array<int, 9> kVibrateShake{8, -8, 6, -6, 4, -4, 2, -2, 0};
constexpr std::array<int, 3> kTapShake{3, -3, 0};

}  // namespace

void DesktopVibration::setWindow(SDL_Window* window) {
    window_ = window;
    pattern_ = {};
    step_ = 0;
}

void DesktopVibration::vibrate() {
    logInfo("device: vibrate");
    startShake(kVibrateShake);
}

void DesktopVibration::hapticTap() {
    logInfo("device: haptic tap");
    startShake(kTapShake);
}

void DesktopVibration::startShake(std::span<const int> pattern) {
    if (!window_) return;
    // A shake over a shake keeps the first origin, so the window ends where it started.
    if (!shaking()) SDL_GetWindowPosition(window_, &originX_, &originY_);
    pattern_ = pattern;
    step_ = 0;
}

void DesktopVibration::advanceFrame() {
    if (!window_ || !shaking()) return;
    SDL_SetWindowPosition(window_, originX_ + pattern_[step_], originY_);
    ++step_;
}

int RecordingVibration::count(Kind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.kind == kind; }));
}

void RecordingVibration::record(Kind kind) {
    calls_.push_back(Call{kind, clock_ ? clock_->tickCount() : 0});
}

}  // namespace eng
