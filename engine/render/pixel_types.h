// Integer pixel sizes and rectangles, and the colour conversions every draw call needs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/image/image.h"

namespace eng {

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
    constexpr bool empty() const { return width <= 0 || height <= 0; }
};

// Texture pixels, origin at the top-left corner of the texture.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

inline std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

inline Rgba toRgba(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

inline Color lerp(Color a, Color b, float t) {
    return {eng::lerp(a.r, b.r, t), eng::lerp(a.g, b.g, t), eng::lerp(a.b, b.b, t), eng::lerp(a.a, b.a, t)};
}

}  // namespace eng
