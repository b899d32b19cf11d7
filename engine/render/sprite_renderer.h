// Draws a sprite at its object's world transform (position, z rotation, lossy scale), tinted
// by a colour whose alpha fades it.
#pragma once

#include "engine/render/renderable.h"
#include "engine/render/sprite.h"
#include "engine/tween/alpha_target.h"

namespace eng {

class SpriteRenderer : public Renderable, public AlphaTarget {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // Size in world units with the object's scale.
    Vec2 worldSize() const;

    void draw(DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

private:
    Sprite sprite_;
    Color color_{1, 1, 1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
