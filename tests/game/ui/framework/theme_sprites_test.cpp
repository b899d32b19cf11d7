// The theme's generated pictures are made the quick way (symmetry, corners worked out once):
// every pixel must still be what the plain per-pixel formula gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/image/image.h"
#include "game/ui/framework/ThemeSprites.h"

namespace decider {
namespace {

std::uint8_t alphaByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The shadow's alpha at one pixel, straight from its definition.
std::uint8_t shadowAlpha(int x, int y, int side, float radius, float blur) {
    const float c = static_cast<float>(side) / 2;
    const float h = c - blur;
    const float r = std::min(radius, h);
    const float sigma = std::max(blur / 2.6f, 0.5f);
    const float qx = std::fabs(static_cast<float>(x) + 0.5f - c) - (h - r);
    const float qy = std::fabs(static_cast<float>(y) + 0.5f - c) - (h - r);
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    return alphaByte(0.5f * std::erfc(d / (sigma * std::sqrt(2.0f))));
}

// Whether a point lies in the star, its corners worked out afresh for every point.
bool inStar(float x, float y, float side) {
    std::array<eng::Vec2, 10> p;
    const float cx = side / 2, cy = side * 0.53f, outer = side * 0.5f, inner = outer * 0.42f;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(M_PI) / 2 + static_cast<float>(i) * static_cast<float>(M_PI) / 5;
        const float rr = i % 2 == 0 ? outer : inner;
        p[static_cast<std::size_t>(i)] = {cx + rr * std::cos(a), cy - rr * std::sin(a)};
    }
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

const eng::Image& pixelsOf(const eng::Sprite& sprite) {
    return sprite.texture->image();
}

// The panel's own corner, round buttons of several sizes, a square one, a corner rounder than
// the panel, a faint blur.
constexpr std::array<std::pair<float, float>, 7> kShadows{
    {{48, 30}, {80, 30}, {21, 30}, {0, 30}, {200, 30}, {48, 4}, {6, 0.4f}}};

TEST(ThemeSprites, ShadowsHoldThePixelsOfTheirFormula) {
    eng::World world;
    ThemeSprites sprites(world);
    for (const auto& [radius, blur] : kShadows) {
        const eng::Image& image = pixelsOf(sprites.Shadow(radius, blur));
        const int side = static_cast<int>(2 * ThemeSprites::Border(radius, blur)) + 1;
        ASSERT_EQ(image.width(), side);
        ASSERT_EQ(image.height(), side);
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const eng::Rgba want{255, 255, 255, shadowAlpha(x, y, side, radius, blur)};
                if (image.at(x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << "radius " << radius << " blur " << blur << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << "radius " << radius << " blur " << blur;
    }
}

TEST(ThemeSprites, StarsHoldThePixelsOfTheirFormula) {
    eng::World world;
    ThemeSprites sprites(world);
    // The default, odd and tiny sides, and one where the corners land near pixel edges.
    for (const int side : {128, 37, 1, 2, 5, 64, 96, 255}) {
        const eng::Image& image = pixelsOf(sprites.Star(side));
        ASSERT_EQ(image.width(), side);
        int wrong = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inStar(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4,
                                       static_cast<float>(side))
                                    ? 1
                                    : 0;
                const eng::Rgba want{255, 255, 255, alphaByte(static_cast<float>(hits) / 16)};
                if (image.at(x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "side " << side;
    }
}

}  // namespace
}  // namespace decider
