// A sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale. Cheap to copy
// (the texture is shared). A sprite without a texture is "no sprite".
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/pixel_types.h"
#include "engine/render/texture.h"

namespace eng {

struct Sprite {
    static constexpr float kDefaultPixelsPerUnit = 100;

    std::shared_ptr<Texture> texture;
    PixelRect rect;  // texture pixels, origin top-left
    // The point placed at the object's position, as a fraction of the rect with (0, 0) at its
    // bottom-left corner and y up, like the world.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;

    // The whole texture.
    static Sprite whole(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                        float pixelsPerUnit = kDefaultPixelsPerUnit) {
        Sprite s;
        if (texture) s.rect = {0, 0, texture->width(), texture->height()};
        s.texture = std::move(texture);
        s.pivot = pivot;
        s.pixelsPerUnit = pixelsPerUnit;
        return s;
    }

    bool empty() const { return !texture || rect.w <= 0 || rect.h <= 0; }
    // Size in world units at scale 1.
    Vec2 worldSize() const {
        const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
        return {static_cast<float>(rect.w) / ppu, static_cast<float>(rect.h) / ppu};
    }
};

}  // namespace eng
