#include "engine/render/trail_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace eng {

void TrailRenderer::onEnable() {
    world().systemOrAdd<Renderer>().trackTrail(*this);
}

void TrailRenderer::onDisable() {
    if (auto* r = world().system<Renderer>()) r->untrackTrail(*this);
}

float TrailRenderer::fraction(double age) const {
    if (time_ <= 0) return 1;
    return static_cast<float>(std::clamp(age / time_, 0.0, 1.0));
}

Color TrailRenderer::colorAt(double age) const {
    return lerp(startColor_, endColor_, fraction(age));
}

float TrailRenderer::widthAt(double age) const {
    return eng::lerp(startWidth_, endWidth_, fraction(age));
}

float TrailRenderer::length() const {
    if (points_.empty()) return 0;
    float total = 0;
    for (std::size_t i = 1; i < points_.size(); ++i)
        total += (points_[i].position - points_[i - 1].position).length();
    return total + (object().position().xy() - points_.back().position).length();
}

void TrailRenderer::record(double now) {
    now_ = now;
    while (!points_.empty() && now - points_.front().time > time_) points_.pop_front();
    if (!emitting_) return;
    // Measured from the last recorded point even after it aged away, so an object at rest
    // ends with no trail rather than a fresh point every `time` seconds.
    const Vec2 here = object().position().xy();
    if (!hasLast_ || (here - last_).length() >= minVertexDistance_) {
        points_.push_back({here, now});
        last_ = here;
        hasLast_ = true;
    }
}

void TrailRenderer::draw(DrawContext& context) {
    // Head first: the object now, then stored points from newest to oldest.
    auto& samples = samples_;
    samples.clear();
    samples.push_back({context.toScreen(object().position().xy()), 0});
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        const Vec2 s = context.toScreen(it->position);
        if ((s - samples.back().screen).lengthSquared() < 0.01f) continue;  // no direction to offset along
        samples.push_back({s, std::max(0.0, now_ - it->time)});
    }
    if (samples.size() < 2) return;

    // Four vertices per sample across the ribbon: a transparent fringe, the solid core, the
    // other fringe. The fringes fade over one pixel, which is the ribbon's anti-aliasing.
    const float k = context.pixelsPerUnit();
    GeometryBuffer& g = context.geometry();
    g.clear();
    auto& vertices = g.vertices;
    auto& indices = g.indices;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vec2 prev = samples[i == 0 ? 0 : i - 1].screen;
        const Vec2 next = samples[i + 1 < samples.size() ? i + 1 : i].screen;
        const Vec2 dir = (next - prev).normalized();
        const Vec2 normal{-dir.y, dir.x};
        const float half = widthAt(samples[i].age) * k * 0.5f;
        const float core = std::max(half - 0.5f, 0.0f), outer = half + 0.5f;
        const Rgba c = toRgba(colorAt(samples[i].age));
        const Rgba solid = c, clear{c.r, c.g, c.b, 0};
        const Vec2 p = samples[i].screen;
        auto add = [&](Vec2 at, Rgba color) { vertices.push_back({at, color, {}}); };
        add(p + normal * outer, clear);
        add(p + normal * core, solid);
        add(p - normal * core, solid);
        add(p - normal * outer, clear);
        if (i == 0) continue;
        const int a = static_cast<int>((i - 1) * 4), b = static_cast<int>(i * 4);
        for (int lane = 0; lane < 3; ++lane)
            indices.insert(indices.end(),
                           {a + lane, a + lane + 1, b + lane, a + lane + 1, b + lane + 1, b + lane});
    }
    context.drawTriangles(vertices, indices);
}

}  // namespace eng
