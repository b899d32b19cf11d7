/*
 * Turns the arc's local units and y-up degrees into the pixels and y-down angles that drawArc
 * takes.
 */
#include "engine/render/arc_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture_key.h"

namespace eng {

void ArcRenderer::draw(DrawContext& context) {
    if (thickness_ <= 0 || to_ <= from_) return;
    const WorldPlacement at = placement();
    // The larger axis wins and mirroring is ignored, so the ring stays round: scale (2, -3) counts
    // as 3.
    const float k = context.pixelsPerUnit() * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    if (k <= 0) return;
    // Local counter-clockwise with y up is clockwise-negative on screen.
    const float span = std::min(to_ - from_, 360.0f);
    context.drawArc(context.toScreen(at.position), radius_ * k, std::min(thickness_, radius_) * k,
                    -(from_ + at.rotation), -span, color_, roundCaps_);
}

std::optional<std::uint64_t> ArcRenderer::pictureKey() const {
    // Whatever draw() reads from the fields must be added here, or a change would leave the key as
    // it was.
    return PictureKey(2)
        .add(radius_)
        .add(thickness_)
        .add(from_)
        .add(to_)
        .add(roundCaps_)
        .add(color_)
        .add(object())
        .value();
}

}  // namespace eng
