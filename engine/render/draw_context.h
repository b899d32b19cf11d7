// The drawing code both targets share. Renderables and overlays get one DrawContext per frame;
// it knows the target, the camera's view and the renderer's caches, and offers screen-space
// primitives (pixels, origin top-left, y down, angles in degrees clockwise on screen) plus
// world-space helpers that go through the view.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "engine/render/pixel_types.h"
#include "engine/render/render_target.h"
#include "engine/render/shape_textures.h"
#include "engine/render/sprite.h"
#include "engine/render/vertex.h"
#include "engine/render/view_transform.h"

namespace eng {

class FontCache;

// Where a textured rectangle lands on screen.
struct ScreenQuad {
    Vec2 anchor;             // where the pivot lands
    Vec2 size;               // pixels
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rectangle from its top-left corner
    float angle = 0;         // about the pivot, clockwise on screen
    bool flipX = false;
    bool flipY = false;
};

// A world placement: position, rotation (degrees, counter-clockwise, y up) and scale.
struct WorldPlacement {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

class DrawContext {
public:
    // `frame` numbers the frame (from 1) for the caches that keep what two frames ask for;
    // 0: every draw counts as a frame of its own.
    DrawContext(RenderTarget& target, const ViewTransform& view, ShapeTextures& shapes, FontCache& fonts,
                GeometryBuffer& geometry, std::uint64_t frame = 0)
        : target_(target), view_(view), shapes_(shapes), fonts_(fonts), geometry_(geometry), frame_(frame) {}

    RenderTarget& target() { return target_; }
    const ViewTransform& view() const { return view_; }
    PixelSize size() const { return view_.screen; }
    FontCache& fonts() { return fonts_; }
    ShapeTextures& shapes() { return shapes_; }
    int drawCalls() const { return drawCalls_; }
    // While set, what is drawn is kept (the picture of the still renderables): stretched
    // textures are resampled at once instead of after a few frames at that size.
    void setDrawingKept(bool kept) { kept_ = kept; }
    // The frame's buffer for building a batch: clear it, fill it, draw it.
    GeometryBuffer& geometry() { return geometry_; }

    // --- screen space ---
    void drawTexture(Texture& texture, const PixelRect& source, const ScreenQuad& quad, Color tint);
    // Flat-coloured triangles; colours interpolate across each triangle (no anti-aliasing:
    // feather edges with a fringe of vertices at alpha 0).
    void drawTriangles(std::span<const Vertex> vertices, std::span<const int> indices);
    // Triangles of a texture (uv in fractions of it), each vertex's colour tinting it.
    // Sampled without filtering: draw textures at about their own size.
    void drawTriangles(Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Anti-aliased shapes. `radii` may differ for an ellipse; `angle` turns it about its centre.
    void fillEllipse(Vec2 centre, Vec2 radii, float angle, Color color);
    void fillCircle(Vec2 centre, float radius, Color color) {
        fillEllipse(centre, {radius, radius}, 0, color);
    }
    // A ring whose outer edge is at `radii`; `thickness` is measured along the larger radius.
    void drawRing(Vec2 centre, Vec2 radii, float thickness, float angle, Color color);
    void fillRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float angle, Color color);
    // Round caps reach width / 2 beyond the ends.
    void drawLine(Vec2 from, Vec2 to, float width, Color color, bool roundCaps = true);
    // A piece of a ring whose outer edge is at `radius`, from `startDegrees` over
    // `sweepDegrees` (negative: the other way), ends cut square or capped round.
    void drawArc(Vec2 centre, float radius, float thickness, float startDegrees, float sweepDegrees,
                 Color color, bool roundCaps);
    // Light falling off from `inner` within `innerRadius` to `outer` at `radius`; `outer`
    // goes on beyond it to the target's edges when `fillBeyond` (a vignette at any shape).
    void fillGlow(Vec2 centre, float radius, float innerRadius, Color inner, Color outer,
                  bool fillBeyond = false);

    // --- world space ---
    void drawSprite(const Sprite& sprite, const WorldPlacement& at, Color tint, bool flipX = false,
                    bool flipY = false);
    float pixelsPerUnit() const { return view_.pixelsPerUnit(); }
    Vec2 toScreen(Vec2 world) const { return view_.worldToScreen(world); }

private:
    void drawShape(const ShapeParams& params, Vec2 centre, Vec2 drawnBox, float angle, Color color);
    // A texture copied to `at` except where it would cover `hole` (which lies inside `at`).
    void blitAround(SDL_Texture* texture, const SDL_Rect& at, const SDL_Rect& hole);
    // A turned or mirrored quad as two textured triangles: SDL's software renderer turns a
    // copy through temporary surfaces on every call.
    void drawTurnedTexture(Texture& texture, const PixelRect& source, const ScreenQuad& quad, Rgba tint);

    RenderTarget& target_;
    ViewTransform view_;
    ShapeTextures& shapes_;
    FontCache& fonts_;
    GeometryBuffer& geometry_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
    bool kept_ = false;
};

}  // namespace eng
