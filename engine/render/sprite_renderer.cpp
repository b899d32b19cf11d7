#include "engine/render/sprite_renderer.h"

#include <cmath>

namespace eng {

Vec2 SpriteRenderer::worldSize() const {
    const Vec2 s = sprite_.worldSize();
    const Vec3 scale = object().lossyScale();
    return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

void SpriteRenderer::draw(DrawContext& context) {
    context.drawSprite(sprite_, placement(), color_, flipX_, flipY_);
}

}  // namespace eng
