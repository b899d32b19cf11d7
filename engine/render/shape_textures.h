// Anti-aliased shapes as textures. SDL's geometry has hard edges, so each shape is drawn from
// a texture whose alpha is the shape's exact coverage of each pixel, generated at the size the
// shape covers on screen and drawn with linear filtering. Sizes are rounded to fine steps
// (quarter pixels up to 16 px, then 1 % apart), so a shape that changes size now and then
// reuses textures and is never stretched by more than half a step, which keeps its edge about
// one pixel wide. Glows (a radial blend of two colours) are cached the same way, per size and
// colours. Least recently used textures are dropped past a fixed count.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class ShapeKind : std::uint8_t { Disc, Ring, RoundedRect };

// Sizes in pixels. Disc: a = radius. Ring: a = outer radius, b = thickness. RoundedRect:
// a = width, b = height, c = corner radius.
struct ShapeParams {
    ShapeKind kind = ShapeKind::Disc;
    float a = 0, b = 0, c = 0;
    // Texture pixels per screen pixel: 2 for shapes drawn turned, which are sampled without
    // filtering, so the anti-aliased edge stays one screen pixel wide and lands within half
    // a pixel of its place.
    int fineness = 1;
    // The shape's colour, alpha aside: SDL blends an untinted texture in its fastest way.
    Rgba color{255, 255, 255, 255};
};

// Light falling off from `inner` within `innerRadius` to `outer` at `radius` (pixels), on a
// smooth curve; nothing beyond `radius`, or (`beyond`) `outer` out to the texture's edge
// without a rim, so that the rest of the screen can be filled with it seamlessly.
struct GlowParams {
    float radius = 0, innerRadius = 0;
    Rgba inner, outer;
    bool beyond = false;
};

// A generated texture and where the shape sits in it: the shape's nominal box (2a x 2a for
// discs and rings, a x b for rectangles) is `shapeSize` pixels, centred in the texture.
struct ShapeTexture {
    std::shared_ptr<Texture> texture;
    Vec2 shapeSize;
};

class ShapeTextures {
public:
    static constexpr std::size_t kMaxEntries = 384;
    // Textures are capped at this side; larger shapes are stretched (softer edge, still smooth).
    static constexpr int kMaxSide = 2048;

    // The texture for `params` rounded to the nearest step; shapes smaller than a quarter pixel
    // give an empty result.
    ShapeTexture get(const ShapeParams& params);
    // The glow's texture for `params` with the radius rounded to the nearest step; its
    // `shapeSize` is the glow's diameter in texture pixels.
    ShapeTexture glow(const GlowParams& params);
    // Plain white, for flat-coloured triangles: SDL's software renderer blends untextured
    // triangles through a temporary surface each, textured ones in place.
    Texture& white();
    std::size_t size() const { return entries_.size() + glows_.size(); }
    void clear() {
        entries_.clear();
        glows_.clear();
    }

    // Glows are drawn at their own size (a blit, no filtering), so they may be larger.
    static constexpr int kMaxGlowSide = 4096;

    // Exposed for tests: the coverage picture of a shape of exactly these sizes.
    static Image generate(const ShapeParams& params);
    static Image generate(const GlowParams& params);
    static float quantize(float pixels);

private:
    using Key = std::tuple<std::uint8_t, int, int, int, int, std::uint32_t>;
    struct Entry {
        ShapeTexture shape;
        std::uint64_t lastUse = 0;
    };
    using GlowKey = std::tuple<int, int, std::uint32_t, std::uint32_t, bool>;
    std::map<Key, Entry> entries_;
    std::map<GlowKey, Entry> glows_;
    std::shared_ptr<Texture> white_;
    std::uint64_t uses_ = 0;
};

}  // namespace eng
