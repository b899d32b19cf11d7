/*
 * Scales a circle, ring, rounded rectangle or line from local units to screen pixels for the draw
 * context, and condenses what shapes the result into a key.
 */
#include "engine/render/shape_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture_key.h"

namespace eng {

void ShapeRenderer::draw(DrawContext& context) {
    const WorldPlacement at = placement();
    const float k = context.pixelsPerUnit();
    const Vec2 centre = context.toScreen(at.position);
    const Vec2 scale{std::fabs(at.scale.x), std::fabs(at.scale.y)};
    // The sign flips because the world's y axis points up and the screen's points down.
    const float angle = -at.rotation;
    switch (shape_) {
        case Shape::Circle:
            context.fillEllipse(centre, Vec2{scale.x, scale.y} * (radius_ * k), angle, color_);
            break;
        case Shape::Ring:
            // Uneven scale uses the larger factor: (2, 1) doubles the thickness. Corner radii
            // below use the smaller one.
            context.drawRing(centre, Vec2{scale.x, scale.y} * (radius_ * k),
                             thickness_ * k * std::max(scale.x, scale.y), angle, color_);
            break;
        case Shape::RoundedRect:
            context.fillRoundedRect(centre, {size_.x * scale.x * k, size_.y * scale.y * k},
                                    cornerRadius_ * k * std::min(scale.x, scale.y), angle, color_);
            break;
        case Shape::Line: {
            // Both ends go through the object's full transform, so `angle` is not needed here.
            const Object& o = object();
            const float width = thickness_ * k * std::max(scale.x, scale.y);
            context.drawLine(context.toScreen(o.transformPoint(from_)),
                             context.toScreen(o.transformPoint(to_)), width, color_, roundCaps_);
            break;
        }
    }
}

// Any new field that draw() reads must be added here, or a change to it would leave the key the
// same.
std::optional<std::uint64_t> ShapeRenderer::pictureKey() const {
    return PictureKey(1)
        .add(static_cast<int>(shape_))
        .add(radius_)
        .add(thickness_)
        .add(size_)
        .add(cornerRadius_)
        .add(from_)
        .add(to_)
        .add(roundCaps_)
        .add(color_)
        .add(object())
        .value();
}

}  // namespace eng
