#include "game/scenes/parts/ArtParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace decider {
namespace {

SDL_Color toSdl(eng::Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

SDL_Vertex vertex(eng::Vec2 at, SDL_Color c) {
    SDL_Vertex v{};
    v.position = {at.x, at.y};
    v.color = c;
    return v;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

float worldScale(const eng::Object& o) {
    const eng::Vec3 s = o.lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

// Adds the quad strip between two rows of vertices (a and b, same length) as triangles.
void stitch(std::vector<int>& indices, int a, int b, int count) {
    for (int i = 0; i + 1 < count; ++i) {
        indices.insert(indices.end(), {a + i, b + i, a + i + 1, a + i + 1, b + i, b + i + 1});
    }
}

}  // namespace

void ShapeArt::onCreate() {
    switch (shape) {
        case eng::Shape::Circle:
            setCircle(radius);
            break;
        case eng::Shape::Ring:
            setRing(radius, thickness);
            break;
        case eng::Shape::RoundedRect:
            setRoundedRect(size, cornerRadius);
            break;
        case eng::Shape::Line:
            setLine(from, to, width, roundCaps);
            break;
    }
    setColor(color);
    setSortingOrder(order);
}

void SpriteArt::onCreate() {
    if (sprite.resource) setSprite(*sprite.resource);
    setColor(color);
    setSortingOrder(order);
}

void TextArt::onCreate() {
    setFontPath(bold ? eng::kDefaultBoldFontPath : eng::kDefaultFontPath);
    setFontSize(fontSize);
    setAlignment(align);
    setPixelsPerUnit(pixelsPerUnit);
    setColor(color);
    setText(text);
    setSortingOrder(order);
}

void TrailArt::onCreate() {
    setTime(time);
    setWidth(startWidth, endWidth);
    setColors(startColor, endColor);
    setMinVertexDistance(minVertexDistance);
    setSortingOrder(order);
}

void CameraArt::onCreate() {
    setOrthographicSize(orthographicSize);
    setBackgroundColor(background);
}

void ArcArt::draw(eng::DrawContext& context) {
    const eng::Object& o = object();
    const float k = context.pixelsPerUnit() * worldScale(o);
    if (k <= 0 || thickness <= 0 || toDegrees <= fromDegrees) return;
    const float fringe = 1.0f / k;  // one pixel, in local units
    const float outer = radius, inner = std::max(0.0f, radius - thickness);
    const float span = std::min(toDegrees - fromDegrees, 360.0f);
    const int steps = std::clamp(static_cast<int>(span * eng::kDegToRad * outer * k / 4.0f), 8, 360);
    const SDL_Color solid = toSdl(color);
    SDL_Color clear = solid;
    clear.a = 0;
    const float radii[4] = {outer + fringe * 0.5f, outer - fringe * 0.5f, inner + fringe * 0.5f,
                            std::max(0.0f, inner - fringe * 0.5f)};
    const SDL_Color colours[4] = {clear, solid, solid, clear};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(4 * (steps + 1));
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i <= steps; ++i) {
            const float a =
                (fromDegrees + span * static_cast<float>(i) / static_cast<float>(steps)) * eng::kDegToRad;
            const eng::Vec2 local{std::cos(a) * radii[row], std::sin(a) * radii[row]};
            vertices.push_back(vertex(context.toScreen(o.transformPoint(local)), colours[row]));
        }
    std::vector<int> indices;
    const int n = steps + 1;
    for (int row = 0; row < 3; ++row) stitch(indices, row * n, (row + 1) * n, n);
    context.drawTriangles(vertices, indices);
    if (roundCaps && span < 360.0f) {
        const float mid = (outer + inner) * 0.5f;
        for (float deg : {fromDegrees, fromDegrees + span}) {
            const float a = deg * eng::kDegToRad;
            const eng::Vec2 at = o.transformPoint({std::cos(a) * mid, std::sin(a) * mid});
            context.fillCircle(context.toScreen(at), (outer - inner) * 0.5f * k, color);
        }
    }
}

void GlowArt::draw(eng::DrawContext& context) {
    const eng::Object& o = object();
    const float k = context.pixelsPerUnit() * worldScale(o);
    if (k <= 0 || radius <= 0) return;
    // Colours only blend linearly across each triangle, so a few wide rings would show their
    // seams; many narrow ones on a smooth falloff do not.
    constexpr int kSteps = 96, kRings = 16;
    const float r0 = std::clamp(innerRadius, 0.0f, radius);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(1 + (kRings + 1) * (kSteps + 1));
    vertices.push_back(vertex(context.toScreen(o.transformPoint({0, 0})), toSdl(inner)));
    for (int ring = 0; ring <= kRings; ++ring) {
        const float t = static_cast<float>(ring) / kRings;
        const float s = t * t * (3 - 2 * t);
        const eng::Color c{lerp(inner.r, outer.r, s), lerp(inner.g, outer.g, s), lerp(inner.b, outer.b, s),
                           lerp(inner.a, outer.a, s)};
        const float r = lerp(r0, radius, t);
        for (int i = 0; i <= kSteps; ++i) {
            const float a = 2.0f * eng::kPi * static_cast<float>(i) / kSteps;
            vertices.push_back(
                vertex(context.toScreen(o.transformPoint({std::cos(a) * r, std::sin(a) * r})), toSdl(c)));
        }
    }
    std::vector<int> indices;
    for (int i = 0; i < kSteps; ++i) indices.insert(indices.end(), {0, 1 + i, 2 + i});
    for (int ring = 0; ring < kRings; ++ring)
        stitch(indices, 1 + ring * (kSteps + 1), 1 + (ring + 1) * (kSteps + 1), kSteps + 1);
    context.drawTriangles(vertices, indices);
}

void NetArt::draw(eng::DrawContext& context) {
    const eng::Object& o = object();
    const float k = context.pixelsPerUnit() * worldScale(o);
    if (k <= 0 || spacing <= 0) return;
    const float w = lineWidth * k;
    const eng::Vec2 half = size * 0.5f;
    auto line = [&](eng::Vec2 a, eng::Vec2 b) {
        context.drawLine(context.toScreen(o.transformPoint(a)), context.toScreen(o.transformPoint(b)), w,
                         color, false);
    };
    const int columns = static_cast<int>(std::floor(size.x / spacing));
    const float x0 = -spacing * static_cast<float>(columns) * 0.5f;
    for (int i = 0; i <= columns; ++i) {
        const float x = x0 + spacing * static_cast<float>(i);
        line({x, -half.y}, {x, half.y});
    }
    const int rows = static_cast<int>(std::floor(size.y / spacing));
    const float y0 = -spacing * static_cast<float>(rows) * 0.5f;
    for (int i = 0; i <= rows; ++i) {
        const float y = y0 + spacing * static_cast<float>(i);
        line({-half.x, y}, {half.x, y});
    }
}

}  // namespace decider
