// A small anti-aliased painter for the pictures the tools draw in code (menu pictures, the
// placeholder icon, the contact sheet). Shapes are signed-distance functions in pixels; a
// pixel's coverage is how far its centre lies inside the edge, clamped to one pixel, which is
// a close and deterministic stand-in for true area coverage.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/image/image.h"

namespace icons {

// Straight alpha, 0..1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    static Colour rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
    static Colour from(eng::Rgba p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f}; }
    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    Colour mix(const Colour& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

struct Point {
    float x = 0, y = 0;
};

// Signed distances: negative inside.
namespace sdf {
inline float circle(Point p, Point c, float r) {
    return std::hypot(p.x - c.x, p.y - c.y) - r;
}
inline float ring(Point p, Point c, float r, float width) {
    return std::abs(circle(p, c, r)) - width / 2;
}
inline float roundedBox(Point p, Point c, float halfW, float halfH, float radius) {
    const float qx = std::abs(p.x - c.x) - (halfW - radius);
    const float qy = std::abs(p.y - c.y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float segment(Point p, Point a, Point b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) - width / 2;
}
// Part of a ring from angle `from` to `to` (radians, clockwise on screen from +x), round ends.
float arc(Point p, Point c, float r, float width, float from, float to);
// Convex polygon, points in either winding.
float convex(Point p, const std::vector<Point>& points);
}  // namespace sdf

class Canvas {
public:
    Canvas(int width, int height);
    // Drawn in design units, `pixelsPerUnit` pixels each: a picture laid out on a 256-unit
    // grid comes out at the size it is shown (360 px: 360 / 256), not scaled up afterwards.
    Canvas(int width, int height, float pixelsPerUnit);

    // Design units.
    int width() const { return designWidth_; }
    int height() const { return designHeight_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Paints `colour` wherever `shape(p)` (a signed distance) is inside, over [x0, x1) x [y0, y1).
    template <class Shape>
    void fill(Shape&& shape, const Colour& colour, float x0, float y0, float x1, float y1) {
        paint(
            std::forward<Shape>(shape), [&](Point) { return colour; }, x0, y0, x1, y1);
    }
    template <class Shape>
    void fill(Shape&& shape, const Colour& colour) {
        fill(std::forward<Shape>(shape), colour, 0, 0, static_cast<float>(designWidth_),
             static_cast<float>(designHeight_));
    }
    // As fill, with the colour chosen per pixel (gradients).
    template <class Shape, class Paint>
    void paint(Shape&& shape, Paint&& colourAt, float x0, float y0, float x1, float y1) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0 * unit_)) - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0 * unit_)) - 1);
        const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1 * unit_)) + 1);
        const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1 * unit_)) + 1);
        for (int y = iy0; y < iy1; ++y) {
            for (int x = ix0; x < ix1; ++x) {
                const Point p = designPoint(x, y);
                // The distance in units, the coverage in pixels.
                const float coverage = std::clamp(0.5f - shape(p) * unit_, 0.0f, 1.0f);
                if (coverage > 0.0f) blend(x, y, colourAt(p), coverage);
            }
        }
    }

    void fillRect(float x0, float y0, float x1, float y1, const Colour& colour);
    void fillCircle(Point centre, float radius, const Colour& colour);
    void strokeCircle(Point centre, float radius, float width, const Colour& colour);
    void line(Point a, Point b, float width, const Colour& colour);
    void roundedRect(float x0, float y0, float x1, float y1, float radius, const Colour& colour);

    // Source-over at an integer offset (pixels), pixels as they are.
    void drawImage(const eng::Image& image, int x, int y, float opacity = 1.0f);
    // Scaled to w x h design units (good-quality resampling) first, at (x, y) in units.
    void drawImage(const eng::Image& image, int x, int y, int w, int h, float opacity = 1.0f);

    // Clears everything outside `shape` (coverage multiplies alpha): rounded cards, discs.
    template <class Shape>
    void mask(Shape&& shape) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const float coverage = std::clamp(0.5f - shape(designPoint(x, y)) * unit_, 0.0f, 1.0f);
                float* p = &pixels_[index(x, y)];
                for (int c = 0; c < 4; ++c) p[c] *= coverage;
            }
        }
    }

    eng::Image toImage() const;

private:
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }
    void blend(int x, int y, const Colour& colour, float coverage);
    Point designPoint(int x, int y) const { return {(x + 0.5f) / unit_, (y + 0.5f) / unit_}; }

    int width_;
    int height_;
    int designWidth_;
    int designHeight_;
    float unit_ = 1;
    std::vector<float> pixels_;  // premultiplied RGBA, 0..1
};

}  // namespace icons
