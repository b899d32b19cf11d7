// The frame-rate overlay: frame time and frames per second over the last second of frames,
// with the target frame rate and vertical-sync count beside them, drawn by the renderer over
// everything else in the screen's lower-left corner. It measures the time between the frames
// it is drawn in on its clock (the steady clock unless set; tests and the tour set one).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/device/frame_rate.h"

namespace eng {
class DrawContext;
class Texture;
}  // namespace eng

namespace eng::ui {

// Frame start times in a ring: the figures of the last kWindow frames.
class FrameTimeMeter {
public:
    static constexpr int kWindow = 60;

    // The time a frame started, seconds on any steady origin; a time before the previous one
    // starts the measure again.
    void addFrame(double seconds);
    void reset() { count_ = 0; }
    // Frame intervals measured (at most kWindow).
    int intervals() const { return count_ > 0 ? count_ - 1 : 0; }
    // Milliseconds per frame on average and at worst, frames per second; 0 without intervals.
    double averageMs() const;
    double worstMs() const;
    double fps() const;

private:
    double at(int back) const;  // 0: the newest

    std::array<double, kWindow + 1> times_{};
    int count_ = 0;  // times held
    int next_ = 0;
};

class FrameRateOverlay : public Component {
public:
    // Drawn after every canvas up to this sorting order.
    static constexpr int kOverlayOrder = 29500;
    // How often the shown figures change, seconds on the overlay's clock.
    static constexpr double kRefreshSeconds = 0.5;

    FrameRateOverlay();
    ~FrameRateOverlay() override;
    const char* typeName() const override { return "FrameRateOverlay"; }

    // The target frame rate and vertical-sync count shown; none shows the world clock's target.
    void setFrameRate(const FrameRate* rate) { rate_ = rate; }
    void setClock(std::function<double()> now);
    const FrameTimeMeter& meter() const { return meter_; }
    // What it shows now: "60 fps  16.7 ms (worst 18.0)\ntarget 60 fps, vsync 0".
    std::string text() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void draw(DrawContext& context);

    FrameTimeMeter meter_;
    const FrameRate* rate_ = nullptr;
    std::function<double()> now_;
    int overlay_ = 0;
    double shownAt_ = -1;
    std::string shown_;
    std::string rasterised_;
    int rasterisedSize_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace eng::ui
