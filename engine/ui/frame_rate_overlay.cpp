/*
 * Stamps a clock each time the renderer draws it, keeps the stamps in a ring and turns their
 * differences into average, worst and rate figures. Enabling registers draw with the renderer and
 * disabling removes it. draw feeds the meter, renews the text at intervals, rasterises it when the
 * text or size changed or no texture is held, and paints it on a panel.
 */
#include "engine/ui/frame_rate_overlay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/render/draw_context.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng::ui {

void FrameTimeMeter::addFrame(double seconds) {
    // Dropping the count is enough to start over: the old slots are not read, since intervals
    // comes from the count.
    if (count_ > 0 && seconds < at(0)) count_ = 0;
    times_[static_cast<std::size_t>(next_)] = seconds;
    next_ = (next_ + 1) % static_cast<int>(times_.size());
    count_ = std::min(count_ + 1, static_cast<int>(times_.size()));
}

double FrameTimeMeter::at(int back) const {
    const int n = static_cast<int>(times_.size());
    // The remainder of a negative number is negative in C++, hence the second step: with next_ at
    // 0 and 61 slots, the newest is -1, which becomes slot 60.
    return times_[static_cast<std::size_t>(((next_ - 1 - back) % n + n) % n)];
}

double FrameTimeMeter::averageMs() const {
    const int k = intervals();
    // The intervals between add up to the span from oldest to newest, so two reads do: 60
    // intervals over one second give 16.7 ms.
    return k > 0 ? (at(0) - at(k)) * 1000.0 / k : 0.0;
}

double FrameTimeMeter::worstMs() const {
    double worst = 0;
    for (int i = 0; i < intervals(); ++i) worst = std::max(worst, (at(i) - at(i + 1)) * 1000.0);
    return worst;
}

double FrameTimeMeter::fps() const {
    const double ms = averageMs();
    return ms > 0 ? 1000.0 / ms : 0.0;
}

FrameRateOverlay::FrameRateOverlay() {
    // An empty function selects the steady clock.
    setClock({});
}

FrameRateOverlay::~FrameRateOverlay() = default;

void FrameRateOverlay::setClock(std::function<double()> now) {
    if (now) {
        now_ = std::move(now);
    } else {
        now_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    // Stamps from two clocks cannot be compared, so the measure restarts, and -1 makes the next
    // draw renew the text.
    meter_.reset();
    shownAt_ = -1;
}

std::string FrameRateOverlay::text() const {
    char line[128];
    if (meter_.intervals() == 0)
        std::snprintf(line, sizeof line, "-- fps  -- ms");
    else
        std::snprintf(line, sizeof line, "%.0f fps  %.1f ms (worst %.1f)", meter_.fps(), meter_.averageMs(),
                      meter_.worstMs());
    const int target = rate_ ? rate_->targetFrameRate() : world().clock().targetFrameRate();
    const int vsync = rate_ ? rate_->vSyncCount() : 0;
    return std::string(line) + "\ntarget " + std::to_string(target) + " fps, vsync " + std::to_string(vsync);
}

void FrameRateOverlay::onEnable() {
    if (overlay_) return;
    Renderer& renderer = world().systemOrAdd<Renderer>();
    overlay_ = renderer.addOverlay(kOverlayOrder, [this](DrawContext& context) { draw(context); });
    meter_.reset();
    shownAt_ = -1;
}

void FrameRateOverlay::onDisable() {
    if (!overlay_) return;
    // Looked up without adding, so that disabling does not create a renderer.
    if (Renderer* renderer = world().system<Renderer>()) renderer->removeOverlay(overlay_);
    overlay_ = 0;
}

void FrameRateOverlay::draw(DrawContext& context) {
    const double now = now_();
    meter_.addFrame(now);
    // Renews on the first draw, after half a second, or when the clock has gone backwards.
    if (shownAt_ < 0 || now - shownAt_ >= kRefreshSeconds || now < shownAt_) {
        shownAt_ = now;
        shown_ = text();
    }
    const PixelSize screen = context.size();
    const int shorter = std::min(screen.width, screen.height);
    // A 1080-pixel shorter side gives size 30; below 396 the floor of 10 holds.
    const int pointSize = std::max(10, shorter / 36);
    if (shown_ != rasterised_ || pointSize != rasterisedSize_ || !texture_) {
        rasterised_ = shown_;
        rasterisedSize_ = pointSize;
        auto image = context.fonts().rasterize(kDefaultBoldFontPath, pointSize, shown_);
        // A failed rasterise leaves no texture, so the next draw tries again.
        texture_ = image ? std::make_shared<Texture>(std::move(*image)) : nullptr;
    }
    if (!texture_) return;
    const float pad = static_cast<float>(pointSize) * 0.6f;
    const Vec2 textSize{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
    const Vec2 box = textSize + Vec2{pad * 2, pad * 2};
    const float margin = static_cast<float>(pointSize);
    // Pixel y grows downwards, so the lower edge is the screen height less the margin.
    const Vec2 centre{margin + box.x * 0.5f, static_cast<float>(screen.height) - margin - box.y * 0.5f};
    context.fillRoundedRect(centre, box, pad, 0, Color{0.02f, 0.08f, 0.05f, 0.78f});
    ScreenQuad quad;
    quad.anchor = centre;
    quad.size = textSize;
    context.drawTexture(*texture_, PixelRect{0, 0, texture_->width(), texture_->height()}, quad,
                        Color{0.75f, 1.0f, 0.8f, 1});
}

}  // namespace eng::ui
