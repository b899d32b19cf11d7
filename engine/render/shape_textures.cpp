#include "engine/render/shape_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_types.h"

namespace eng {
namespace {

constexpr float kFineLimit = 16;     // below: quarter-pixel steps
constexpr float kRatioStep = 1.01f;  // above: 1 % steps
constexpr int kMargin = 2;           // transparent pixels around the shape for the soft edge

int levelOf(float pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= kFineLimit) return static_cast<int>(std::lround(pixels * 4));
    return static_cast<int>(kFineLimit * 4) +
           static_cast<int>(std::lround(std::log(pixels / kFineLimit) / std::log(kRatioStep)));
}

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
            const float mid = s.a - s.b * 0.5f;
            return std::fabs(std::sqrt(x * x + y * y) - mid) - s.b * 0.5f;
        }
        case ShapeKind::RoundedRect: {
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
    const int w = std::min(kMaxSide, static_cast<int>(std::ceil(box.x)) + 2 * kMargin);
    const int h = std::min(kMaxSide, static_cast<int>(std::ceil(box.y)) + 2 * kMargin);
    // Capped textures draw the shape smaller and are stretched back up by the caller.
    const float shrink = std::min({1.0f, static_cast<float>(w - 2 * kMargin) / std::max(box.x, 1.0f),
                                   static_cast<float>(h - 2 * kMargin) / std::max(box.y, 1.0f)});
    ShapeParams scaled = params;
    scaled.a *= shrink;
    scaled.b *= shrink;
    scaled.c *= shrink;
    // White everywhere, so linear filtering never blends a dark fringe in from transparent pixels.
    Image image(w, h, Rgba{255, 255, 255, 0});
    const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d =
                signedDistance(scaled, static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Coverage of a pixel by an edge at distance d is close to 0.5 - d.
            image.at(x, y).a = toByte(0.5f - d);
        }
    return image;
}

ShapeTexture ShapeTextures::get(const ShapeParams& params) {
    const int la = levelOf(params.a), lb = levelOf(params.b), lc = levelOf(params.c);
    if (la == 0 || (params.kind != ShapeKind::Disc && lb == 0)) return {};
    const Key key{static_cast<std::uint8_t>(params.kind), la, params.kind == ShapeKind::Disc ? 0 : lb,
                  params.kind == ShapeKind::RoundedRect ? lc : 0};
    ++uses_;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = uses_;
        return it->second.shape;
    }
    if (entries_.size() >= kMaxEntries) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& l, const auto& r) {
            return l.second.lastUse < r.second.lastUse;
        });
        entries_.erase(oldest);
    }
    ShapeParams rounded{params.kind, valueOf(la), valueOf(lb), valueOf(lc)};
    if (params.kind == ShapeKind::Ring) rounded.b = std::min(rounded.b, rounded.a);
    Image image = generate(rounded);
    const Vec2 box = nominalSize(rounded);
    const float shrink =
        std::min({1.0f, static_cast<float>(image.width() - 2 * kMargin) / std::max(box.x, 1.0f),
                  static_cast<float>(image.height() - 2 * kMargin) / std::max(box.y, 1.0f)});
    ShapeTexture shape{std::make_shared<Texture>(std::move(image)), box * shrink};
    entries_[key] = {shape, uses_};
    return shape;
}

}  // namespace eng
