/*
 * Hands a sprite with its tint and flips to the draw context, and condenses what decides the
 * picture into a key.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <cstdint>

#include "engine/render/picture_key.h"

namespace eng {

Vec2 SpriteRenderer::worldSize() const {
    const Vec2 s = sprite_.worldSize();
    // A negative scale mirrors the sprite but must not make its size negative.
    const Vec3 scale = object().lossyScale();
    return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

void SpriteRenderer::draw(DrawContext& context) {
    context.drawSprite(sprite_, placement(), color_, flipX_, flipY_);
}

// The texture's address alone would miss setImage(), which swaps the pixels behind the same
// pointer; the version catches that.
std::optional<std::uint64_t> SpriteRenderer::pictureKey() const {
    const Texture* t = sprite_.texture.get();
    return PictureKey(4)
        .add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t)))
        .add(t ? t->version() : 0)
        .add(sprite_.rect.x)
        .add(sprite_.rect.y)
        .add(sprite_.rect.w)
        .add(sprite_.rect.h)
        .add(sprite_.pivot)
        .add(sprite_.pixelsPerUnit)
        .add(color_)
        .add(flipX_)
        .add(flipY_)
        .add(object())
        .value();
}

}  // namespace eng
