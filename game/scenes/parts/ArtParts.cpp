/*
 * Hands the template's plain fields to the engine's renderers once, when each part is created, and
 * draws the goal net itself. The net differs from the rest: its draw reads the fields on each
 * call, so a changed size, spacing, line width or colour shows in the next drawing, while the
 * sorting order is still applied at creation.
 */
#include "game/scenes/parts/ArtParts.h"

#include <algorithm>
#include <cmath>

namespace decider {
namespace {

// A line has a single width, so under uneven scaling the larger axis decides, and mirroring is
// ignored: a scale of (-2, 1) gives 2.
float worldScale(const eng::Object& o) {
    const eng::Vec3 s = o.lossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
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

void ArcArt::onCreate() {
    setArc(radius, thickness, fromDegrees, toDegrees);
    setRoundCaps(roundCaps);
    setColor(color);
    setSortingOrder(order);
}

void GlowArt::onCreate() {
    setRadii(radius, innerRadius);
    setColors(inner, outer);
    setFillsBeyond(fillOutside);
    setSortingOrder(order);
}

void NetArt::draw(eng::DrawContext& context) {
    const eng::Object& o = object();
    const float k = context.pixelsPerUnit() * worldScale(o);
    // Besides skipping an invisible net, this keeps the divisions by spacing below from dividing
    // by zero.
    if (k <= 0 || spacing <= 0) return;
    const float w = lineWidth * k;
    const eng::Vec2 half = size * 0.5f;
    auto line = [&](eng::Vec2 a, eng::Vec2 b) {
        context.drawLine(context.toScreen(o.transformPoint(a)), context.toScreen(o.transformPoint(b)), w,
                         color, false);
    };
    // Only whole cells count, centred on the object: a width of 2 at spacing 0.3 gives 6 columns,
    // so 7 lines from x = -0.9 to 0.9, and 0.1 is left over at each side.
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

// Covers the fields draw reads and the object itself; a new field that alters the drawing has to
// be added here too, or the key would not reflect it.
std::optional<std::uint64_t> NetArt::pictureKey() const {
    return eng::PictureKey(0x4E6574).add(size).add(spacing).add(lineWidth).add(color).add(object()).value();
}

}  // namespace decider
