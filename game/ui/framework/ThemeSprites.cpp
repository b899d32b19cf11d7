#include "game/ui/framework/ThemeSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/image/image.h"
#include "engine/render/texture.h"
#include "game/ui/framework/Theme.h"

namespace decider {
namespace {

// The bitmap strike the emoji font carries.
constexpr int kEmojiStrike = 109;

eng::Sprite spriteOf(eng::Image image) {
    return eng::Sprite::whole(std::make_shared<eng::Texture>(std::move(image)), {0.5f, 0.5f}, 1);
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Signed distance from a pixel centre to a rounded square of half-side h and corner r,
// centred at c: negative inside.
float roundedSquareDistance(float x, float y, float c, float h, float r) {
    const float qx = std::fabs(x - c) - (h - r);
    const float qy = std::fabs(y - c) - (h - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

using StarCorners = std::array<eng::Vec2, 10>;

// The ten corners of a star filling a `side` square, point up.
StarCorners starCorners(float side) {
    StarCorners p;
    const float cx = side / 2, cy = side * 0.53f, outer = side * 0.5f, inner = outer * 0.42f;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(M_PI) / 2 + static_cast<float>(i) * static_cast<float>(M_PI) / 5;
        const float rr = i % 2 == 0 ? outer : inner;
        p[static_cast<std::size_t>(i)] = {cx + rr * std::cos(a), cy - rr * std::sin(a)};
    }
    return p;
}

// Where one horizontal line at height y enters and leaves the star: the sorted x of every
// edge it crosses, each worked out exactly as the even-odd test would. A point on the line
// lies inside iff an odd number of these are right of it, i.e. within [c0, c1), [c2, c3), ...
int starCrossings(float y, const StarCorners& p, std::array<float, 10>& out) {
    int n = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y))
            out[static_cast<std::size_t>(n++)] =
                (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x;
    std::sort(out.begin(), out.begin() + n);
    return n;
}

}  // namespace

float ThemeSprites::Border(float radius, float blur) {
    return std::ceil(radius + blur);
}

const eng::Sprite& ThemeSprites::Shadow(float radius, float blur) {
    const auto key =
        std::make_pair(static_cast<int>(std::lround(radius)), static_cast<int>(std::lround(blur)));
    if (auto it = shadows_.find(key); it != shadows_.end()) return it->second;
    const float b = Border(radius, blur);
    const int side = static_cast<int>(2 * b) + 1;
    eng::Image image(side, side);
    const float c = static_cast<float>(side) / 2;
    // The panel itself ends `blur` inside the picture's edge; the shadow falls off as a
    // Gaussian of the distance to it.
    const float h = c - blur;
    const float sigma = std::max(blur / 2.6f, 0.5f);
    // The picture is mirror-symmetric about both centre lines and, being square, about its
    // diagonals: work out one eighth (erfc per pixel is what a first match pays for) and
    // mirror it; the mirrored offsets are exact.
    const int half = (side + 1) / 2;
    const float corner = std::min(radius, h);
    const float spread = sigma * std::sqrt(2.0f);
    const std::span<eng::Rgba> pixels = image.pixels();
    const auto put = [&](int x, int y, eng::Rgba pixel) {
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] =
            pixel;
    };
    for (int y = 0; y < half; ++y)
        for (int x = 0; x <= y; ++x) {
            const float d = roundedSquareDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                                  c, h, corner);
            const eng::Rgba pixel{255, 255, 255, byte(0.5f * std::erfc(d / spread))};
            const int mx = side - 1 - x, my = side - 1 - y;
            for (const auto& [px, py] :
                 {std::pair{x, y}, std::pair{mx, y}, std::pair{x, my}, std::pair{mx, my}}) {
                put(px, py, pixel);
                put(py, px, pixel);
            }
        }
    return shadows_[key] = spriteOf(std::move(image));
}

const eng::Sprite& ThemeSprites::Star(int side) {
    if (auto it = stars_.find(side); it != stars_.end()) return it->second;
    eng::Image image(side, side);
    const StarCorners corners = starCorners(static_cast<float>(side));
    constexpr int kSamples = 4;
    const auto offset = [](int s) { return (static_cast<float>(s) + 0.5f) / kSamples; };
    // Each pixel takes kSamples x kSamples samples; only the pixels a crossing falls in are
    // sampled one by one, the runs between them are wholly in or out.
    std::vector<int> hits(static_cast<std::size_t>(side));
    std::array<float, 10> crossings{};
    for (int y = 0; y < side; ++y) {
        std::fill(hits.begin(), hits.end(), 0);
        for (int sy = 0; sy < kSamples; ++sy) {
            const int n = starCrossings(static_cast<float>(y) + offset(sy), corners, crossings);
            for (int k = 0; k + 1 < n; k += 2) {
                const float from = crossings[static_cast<std::size_t>(k)];
                const float to = crossings[static_cast<std::size_t>(k + 1)];
                const int first = static_cast<int>(std::floor(from)), last = static_cast<int>(std::floor(to));
                for (int x = std::max(first, 0); x <= std::min(last, side - 1); ++x) {
                    int& h = hits[static_cast<std::size_t>(x)];
                    if (x != first && x != last) {
                        h += kSamples;
                        continue;
                    }
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float px = static_cast<float>(x) + offset(sx);
                        h += from <= px && px < to ? 1 : 0;
                    }
                }
            }
        }
        for (int x = 0; x < side; ++x)
            image.at(x, y) = {
                255, 255, 255,
                byte(static_cast<float>(hits[static_cast<std::size_t>(x)]) / (kSamples * kSamples))};
    }
    return stars_[side] = spriteOf(std::move(image));
}

const eng::Sprite& ThemeSprites::Emoji(const std::string& utf8, int side) {
    const auto key = std::make_pair(utf8, side);
    if (auto it = emoji_.find(key); it != emoji_.end()) return it->second;
    eng::Sprite& out = emoji_[key];
    auto drawn = fonts_.rasterize(theme::kEmojiFont, kEmojiStrike, utf8);
    if (!drawn || drawn->empty()) return out;
    const float k = static_cast<float>(side) / static_cast<float>(std::max(drawn->width(), drawn->height()));
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawn->width()) * k)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(drawn->height()) * k)));
    out = spriteOf(k < 1 ? eng::resize(*drawn, w, h) : std::move(*drawn));
    return out;
}

}  // namespace decider
