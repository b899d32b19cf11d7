// The mapping between world units (y up) and screen pixels (origin top-left, y down) that a
// camera gives for a screen of a given size.
#pragma once

#include "engine/core/math.h"
#include "engine/render/pixel_types.h"

namespace eng {

struct ViewTransform {
    Vec2 centre;                 // world point at the middle of the screen
    float orthographicSize = 5;  // half the visible height, world units
    PixelSize screen{540, 960};

    float pixelsPerUnit() const {
        return orthographicSize > 0 ? static_cast<float>(screen.height) / (2 * orthographicSize) : 0;
    }
    Vec2 worldToScreen(Vec2 world) const {
        const float k = pixelsPerUnit();
        return {(world.x - centre.x) * k + static_cast<float>(screen.width) * 0.5f,
                static_cast<float>(screen.height) * 0.5f - (world.y - centre.y) * k};
    }
    Vec2 screenToWorld(Vec2 pixel) const {
        const float k = pixelsPerUnit();
        if (k == 0) return centre;
        return {centre.x + (pixel.x - static_cast<float>(screen.width) * 0.5f) / k,
                centre.y + (static_cast<float>(screen.height) * 0.5f - pixel.y) / k};
    }
    // Visible world width.
    float worldWidth() const {
        const float k = pixelsPerUnit();
        return k > 0 ? static_cast<float>(screen.width) / k : 0;
    }
};

}  // namespace eng
