/*
 * Paints shapes and images onto a float RGBA buffer and converts the result to an 8-bit image.
 * Shapes are described by signed distances, negative inside, and handed to fill with a colour and
 * a bounding box. The buffer holds colour premultiplied by alpha, which blend relies on and
 * toImage undoes at the end. Later drawing composites over earlier drawing, so call order decides
 * what is on top.
 */
#include "tools/icons/canvas.h"

#include <numbers>

namespace icons {

namespace sdf {

// Angles are in radians and the arc runs from the first towards larger angles, through zero if
// need be. In degrees, 270 to 45 gives a span of 135, and a point at 10 has a relative angle of
// 100, so it lies on the arc.
float arc(Point p, Point c, float r, float width, float from, float to) {
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    float angle = std::atan2(p.y - c.y, p.x - c.x);
    float span = to - from;
    while (span < 0) span += twoPi;
    float rel = angle - from;
    while (rel < 0) rel += twoPi;
    while (rel >= twoPi) rel -= twoPi;
    if (rel <= span) return ring(p, c, r, width);
    // Outside the sweep the nearer end point counts, less half the width, which gives the stroke
    // round caps.
    const Point a{c.x + r * std::cos(from), c.y + r * std::sin(from)};
    const Point b{c.x + r * std::cos(to), c.y + r * std::sin(to)};
    return std::min(std::hypot(p.x - a.x, p.y - a.y), std::hypot(p.x - b.x, p.y - b.y)) - width / 2;
}

// Takes the largest signed distance to any edge line, so the points must form a convex outline.
// For a square from (0,0) to (10,10), the point (5,2) gives -2 from the nearest edge. Outside a
// corner the value can be smaller than the true distance.
float convex(Point p, const std::vector<Point>& points) {
    // Signed area decides which side is inside, so either winding works.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        // The sum is twice the signed area, but only its sign is used.
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area > 0 ? 1.0f : -1.0f;
    float distance = -1e9f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::hypot(ex, ey);
        // Repeated points make an edge of no length, which has no normal and would divide by zero.
        if (len <= 0) continue;
        // Outward normal for a positive (clockwise on screen) winding is (ey, -ex).
        const float d = sign * ((p.x - a.x) * ey - (p.y - a.y) * ex) / len;
        distance = std::max(distance, d);
    }
    return distance;
}

}  // namespace sdf

Canvas::Canvas(int width, int height) : Canvas(width, height, 1.0f) {}

// A 100 by 50 design at 2 pixels per unit gets a 200 by 100 buffer. The buffer is sized from
// width_ and height_, so those members must be declared before pixels_. It starts fully
// transparent.
Canvas::Canvas(int width, int height, float pixelsPerUnit)
    : width_(static_cast<int>(std::lround(width * pixelsPerUnit))),
      height_(static_cast<int>(std::lround(height * pixelsPerUnit))),
      designWidth_(width),
      designHeight_(height),
      unit_(pixelsPerUnit),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// Source-over blending: the incoming colour is multiplied by its alpha here, while the stored one
// already has been. White at half coverage on an empty pixel stores 0.5 in all four channels.
// Coordinates are not checked, so callers must keep them inside the buffer.
void Canvas::blend(int x, int y, const Colour& colour, float coverage) {
    const float a = colour.a * coverage;
    float* p = &pixels_[index(x, y)];
    p[0] = colour.r * a + p[0] * (1 - a);
    p[1] = colour.g * a + p[1] * (1 - a);
    p[2] = colour.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, const Colour& colour) {
    const Point c{(x0 + x1) / 2, (y0 + y1) / 2};
    fill([&](Point p) { return sdf::roundedBox(p, c, (x1 - x0) / 2, (y1 - y0) / 2, 0); }, colour, x0, y0, x1,
         y1);
}

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float radius, const Colour& colour) {
    const Point c{(x0 + x1) / 2, (y0 + y1) / 2};
    fill([&](Point p) { return sdf::roundedBox(p, c, (x1 - x0) / 2, (y1 - y0) / 2, radius); }, colour, x0, y0,
         x1, y1);
}

void Canvas::fillCircle(Point centre, float radius, const Colour& colour) {
    fill([&](Point p) { return sdf::circle(p, centre, radius); }, colour, centre.x - radius,
         centre.y - radius, centre.x + radius, centre.y + radius);
}

void Canvas::strokeCircle(Point centre, float radius, float width, const Colour& colour) {
    // Half the stroke lies outside the radius, so the bounds must include it: radius 10 with width
    // 4 reaches 12.
    const float outer = radius + width / 2;
    fill([&](Point p) { return sdf::ring(p, centre, radius, width); }, colour, centre.x - outer,
         centre.y - outer, centre.x + outer, centre.y + outer);
}

void Canvas::line(Point a, Point b, float width, const Colour& colour) {
    // Without this margin the box of a horizontal or vertical line would have no thickness.
    const float h = width / 2;
    fill([&](Point p) { return sdf::segment(p, a, b, width); }, colour, std::min(a.x, b.x) - h,
         std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
}

// Position and size are in buffer pixels here, with no scaling. The image may hang over any side,
// as pixels that fall outside are skipped before blend is called.
void Canvas::drawImage(const eng::Image& image, int x, int y, float opacity) {
    for (int sy = 0; sy < image.height(); ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < image.width(); ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            const eng::Rgba p = image.at(sx, sy);
            if (p.a == 0) continue;
            blend(tx, ty, Colour::from(p), opacity);
        }
    }
}

void Canvas::drawImage(const eng::Image& image, int x, int y, int w, int h, float opacity) {
    // This overload takes design units: a width of 24 at 1.5 pixels per unit covers 36 pixels. An
    // image already at that size is drawn without resampling.
    const int pw = static_cast<int>(std::lround(w * unit_)), ph = static_cast<int>(std::lround(h * unit_));
    if (image.empty() || pw < 1 || ph < 1) return;
    drawImage(image.width() == pw && image.height() == ph ? image : eng::resize(image, pw, ph),
              static_cast<int>(std::lround(x * unit_)), static_cast<int>(std::lround(y * unit_)), opacity);
}

eng::Image Canvas::toImage() const {
    eng::Image image(width_, height_);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float* p = &pixels_[index(x, y)];
            const std::uint8_t a = byte(p[3]);
            // Testing the rounded alpha also keeps an empty pixel from dividing by zero. Elsewhere
            // the division restores the plain colour: 0.25 stored with alpha 0.5 gives 0.5,
            // written as 128.
            image.at(x, y) = a == 0 ? eng::kTransparent
                                    : eng::Rgba{byte(p[0] / p[3]), byte(p[1] / p[3]), byte(p[2] / p[3]), a};
        }
    }
    return image;
}

}  // namespace icons
