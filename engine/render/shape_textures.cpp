/*
 * Computes discs, rings, rounded rectangles and glows pixel by pixel and caches them as textures.
 * get() and glow() round sizes to integer levels that form the map key, so nearly equal sizes
 * share an entry. On a miss they make room if the map is full, generate the picture from the
 * rounded sizes and store it. Both maps stamp their entries from the one counter `uses_`.
 * generate() and its callers each work out how far a capped shape shrinks, and the two must agree
 * for `shapeSize` to match the picture.
 */
#include "engine/render/shape_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_types.h"

namespace eng {
namespace {

constexpr float kFineLimit = 16;     // below: quarter-pixel steps
constexpr float kRatioStep = 1.01f;  // above: 1 % steps
constexpr int kMargin = 2;           // transparent pixels around the shape for the soft edge

// Maps a size to a step number: 3.1 px gives level 12, and 32 px gives 64 + 70 = 134. Sizes under
// an eighth of a pixel round to level 0, which get() and glow() answer with an empty result.
int levelOf(float pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= kFineLimit) return static_cast<int>(std::lround(pixels * 4));
    return static_cast<int>(kFineLimit * 4) +
           static_cast<int>(std::lround(std::log(pixels / kFineLimit) / std::log(kRatioStep)));
}

// Undoes levelOf() up to rounding: level 12 is 3 px, level 134 about 32.1 px. The branches meet at
// level 64, which is 16 px.
float valueOf(int level) {
    const int fine = static_cast<int>(kFineLimit * 4);
    if (level <= fine) return static_cast<float>(level) / 4;
    return kFineLimit * std::pow(kRatioStep, static_cast<float>(level - fine));
}

// Signed distance from the pixel centre to the shape's edge, negative inside.
float signedDistance(const ShapeParams& s, float x, float y) {
    switch (s.kind) {
        case ShapeKind::Disc:
            return std::sqrt(x * x + y * y) - s.a;
        case ShapeKind::Ring: {
            // Distance is taken from the band's middle line: with a = 10 and b = 4 that is radius
            // 8, and the edges fall at 6 and 10.
            const float mid = s.a - s.b * 0.5f;
            return std::fabs(std::sqrt(x * x + y * y) - mid) - s.b * 0.5f;
        }
        case ShapeKind::RoundedRect: {
            // The radius cannot exceed half the shorter side. Distance is then taken to the
            // rectangle shrunk by r, and subtracting r at the end rounds the corners.
            const float r = std::clamp(s.c, 0.0f, std::min(s.a, s.b) * 0.5f);
            const float qx = std::fabs(x) - (s.a * 0.5f - r);
            const float qy = std::fabs(y) - (s.b * 0.5f - r);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }
    }
    return 1;
}

Vec2 nominalSize(const ShapeParams& s) {
    if (s.kind == ShapeKind::RoundedRect) return {s.a, s.b};
    return {2 * s.a, 2 * s.a};
}

}  // namespace

float ShapeTextures::quantize(float pixels) {
    return valueOf(levelOf(pixels));
}

Image ShapeTextures::generate(const ShapeParams& params) {
    const Vec2 box = nominalSize(params);
    const int fine = std::max(1, params.fineness), margin = kMargin * fine;
    // A disc of radius 1500 at fineness 1 wants 3004 px, is capped at 2048 and so shrinks by 2044
    // / 3000, about 0.68.
    const int w = std::min(kMaxSide, static_cast<int>(std::ceil(box.x)) + 2 * margin);
    const int h = std::min(kMaxSide, static_cast<int>(std::ceil(box.y)) + 2 * margin);
    // Capped textures draw the shape smaller and are stretched back up by the caller.
    const float shrink = std::min({1.0f, static_cast<float>(w - 2 * margin) / std::max(box.x, 1.0f),
                                   static_cast<float>(h - 2 * margin) / std::max(box.y, 1.0f)});
    ShapeParams scaled = params;
    scaled.a *= shrink;
    scaled.b *= shrink;
    scaled.c *= shrink;
    // White everywhere, so linear filtering never blends a dark fringe in from transparent pixels.
    Image image(w, h, Rgba{params.color.r, params.color.g, params.color.b, 0});
    const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at pixel centres, relative to the middle of the texture. Dividing by the
            // fineness below spreads the edge over that many texture pixels.
            const float d =
                signedDistance(scaled, static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Coverage of a pixel by an edge at distance d is close to 0.5 - d.
            image.at(x, y).a = toByte(0.5f - d / static_cast<float>(fine));
        }
    return image;
}

namespace {

// Runs before each insertion, which keeps a map at `limit` entries at most. The scan is linear but
// happens only on a cache miss. A dropped texture lives on while a returned ShapeTexture still
// shares it.
template <class Map>
void dropOldest(Map& entries, std::size_t limit) {
    if (entries.size() < limit) return;
    auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& l, const auto& r) {
        return l.second.lastUse < r.second.lastUse;
    });
    entries.erase(oldest);
}

}  // namespace

Image ShapeTextures::generate(const GlowParams& params) {
    const int side = std::min(kMaxGlowSide, static_cast<int>(std::ceil(2 * params.radius)) + 2 * kMargin);
    const float scale =
        std::min(1.0f, static_cast<float>(side - 2 * kMargin) / std::max(2 * params.radius, 1.0f));
    const float r1 = params.radius * scale, r0 = std::min(params.innerRadius * scale, r1);
    Image image(side, side, Rgba{params.outer.r, params.outer.g, params.outer.b, 0});
    const float c = static_cast<float>(side) * 0.5f;
    auto channel = [](std::uint8_t a, std::uint8_t b, float s) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * s));
    };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            // `t` runs from 0 at r0 to 1 at r1; equal radii would divide by zero, so they make a
            // hard step. The cubic flattens both ends: r0 = 10, r1 = 30, d = 15 gives t = 0.25 and
            // s of about 0.16.
            const float t = r1 > r0 ? std::clamp((d - r0) / (r1 - r0), 0.0f, 1.0f) : (d < r1 ? 0.0f : 1.0f);
            const float s = t * t * (3 - 2 * t);
            Rgba p{channel(params.inner.r, params.outer.r, s), channel(params.inner.g, params.outer.g, s),
                   channel(params.inner.b, params.outer.b, s), channel(params.inner.a, params.outer.a, s)};
            // The rim: the last pixel fades out instead of ending hard.
            if (!params.beyond)
                p.a = static_cast<std::uint8_t>(
                    std::lround(static_cast<float>(p.a) * std::clamp(r1 - d + 0.5f, 0.0f, 1.0f)));
            image.at(x, y) = p;
        }
    return image;
}

// Made on first use; clear() leaves it in place.
Texture& ShapeTextures::white() {
    if (!white_)
        white_ = std::make_shared<Texture>(Image(4, 4, Rgba{255, 255, 255, 255}), TextureFilter::Nearest);
    return *white_;
}

ShapeTexture ShapeTextures::glow(const GlowParams& params) {
    const int lr = levelOf(params.radius);
    if (lr == 0) return {};
    const float radius = valueOf(lr);
    // The inner radius is scaled by the same ratio as the outer before its own rounding, which
    // keeps the falloff's proportions. A nonzero `lr` means params.radius is positive, so the
    // division is defined.
    const int li = levelOf(std::min(params.innerRadius, params.radius) * radius / params.radius);
    auto pack = [](Rgba c) {
        return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
               static_cast<std::uint32_t>(c.b) << 8 | c.a;
    };
    const GlowKey key{lr, li, pack(params.inner), pack(params.outer), params.beyond};
    ++uses_;
    if (auto it = glows_.find(key); it != glows_.end()) {
        it->second.lastUse = uses_;
        return it->second.shape;
    }
    dropOldest(glows_, kMaxEntries);
    Image image = generate(GlowParams{radius, valueOf(li), params.inner, params.outer, params.beyond});
    const float shrink =
        std::min(1.0f, static_cast<float>(image.width() - 2 * kMargin) / std::max(2 * radius, 1.0f));
    ShapeTexture shape{std::make_shared<Texture>(std::move(image)), Vec2{2 * radius, 2 * radius} * shrink};
    glows_[key] = {shape, uses_};
    return shape;
}

ShapeTexture ShapeTextures::get(const ShapeParams& params) {
    const int la = levelOf(params.a), lb = levelOf(params.b), lc = levelOf(params.c);
    if (la == 0 || (params.kind != ShapeKind::Disc && lb == 0)) return {};
    const int fine = std::max(1, params.fineness);
    // Sizes the kind ignores are zeroed so that they cannot split the cache: discs of equal radius
    // share an entry whatever their b and c. Alpha is left out because it does not reach the
    // picture.
    const Key key{static_cast<std::uint8_t>(params.kind),
                  la,
                  params.kind == ShapeKind::Disc ? 0 : lb,
                  params.kind == ShapeKind::RoundedRect ? lc : 0,
                  fine,
                  static_cast<std::uint32_t>(params.color.r) << 16 |
                      static_cast<std::uint32_t>(params.color.g) << 8 | params.color.b};
    ++uses_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = uses_;
        return it->second.shape;
    }
    dropOldest(entries_, kMaxEntries);
    ShapeParams rounded{params.kind, valueOf(la), valueOf(lb),
                        valueOf(lc), fine,        {params.color.r, params.color.g, params.color.b, 255}};
    // A thickness beyond the radius is cut to it, which puts the inner edge at the centre.
    if (params.kind == ShapeKind::Ring) rounded.b = std::min(rounded.b, rounded.a);
    Image image = generate(rounded);
    const Vec2 box = nominalSize(rounded);
    // 4 * fine is the margin on both sides, as in generate().
    const float shrink = std::min({1.0f, static_cast<float>(image.width() - 4 * fine) / std::max(box.x, 1.0f),
                                   static_cast<float>(image.height() - 4 * fine) / std::max(box.y, 1.0f)});
    ShapeTexture shape{std::make_shared<Texture>(std::move(image)), box * shrink};
    entries_[key] = {shape, uses_};
    return shape;
}

}  // namespace eng
