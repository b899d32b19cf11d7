/*
 * Draws a round glow at the object's position, with its radii turned from local units into pixels.
 */
#include "engine/render/glow_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture_key.h"

namespace eng {

void GlowRenderer::draw(DrawContext& context) {
    const WorldPlacement at = placement();
    // The larger axis scale counts, without its sign: scale (2, -3) at 10 pixels per unit gives k
    // = 30.
    const float k = context.pixelsPerUnit() * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    if (k <= 0 || radius_ <= 0) return;
    context.fillGlow(context.toScreen(at.position), radius_ * k, std::clamp(innerRadius_, 0.0f, radius_) * k,
                     inner_, outer_, fillsBeyond_);
}

std::optional<std::uint64_t> GlowRenderer::pictureKey() const {
    return PictureKey(3)
        .add(radius_)
        .add(innerRadius_)
        .add(inner_)
        .add(outer_)
        .add(fillsBeyond_)
        .add(object())
        .value();
}

}  // namespace eng
