/*
 * Draws rectangles, textures and rounded panels given in a graphic's own space, where y points up,
 * onto a screen whose y points down. Unturned placements snap to whole pixels and mostly use plain
 * SDL rectangle fills, while turned ones go through rotated quads or triangles. Clips form a
 * stack: a push saves the renderer's clip and narrows it, and the matching pop restores it.
 * Drawing calls return early while an empty clip is on that stack, so pushes and pops must pair
 * up.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/detail/corner_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::ui {
namespace {

// An opaque fill is a plain copy: the software renderer fills it many times faster than it
// blends, and the result is the same.
void setFillColor(SDL_Renderer* r, Color color) {
    // The blend mode is chosen from the converted byte, not the float, so it agrees with the alpha
    // SDL receives.
    const std::uint8_t a = toByte(color.a);
    SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, toByte(color.r), toByte(color.g), toByte(color.b), a);
}

}  // namespace

void PaintContext::drawTexture(Texture& texture, const PixelRect& source, const Rect& where, Color color) {
    if (clippedOut() || color.a <= 0 || where.size.x == 0 || where.size.y == 0) return;
    ScreenQuad quad;
    if (axisAligned()) {
        const Vec2 a = toScreen(where.min), b = toScreen(where.max());
        // Each edge is rounded by itself and the size is their difference, so neighbours sharing
        // an edge leave no gap. Edges 10.4 and 20.6 become 10 and 21, and the next rectangle
        // starts at 21.
        const float x0 = std::round(a.x), x1 = std::round(b.x), y0 = std::round(b.y), y1 = std::round(a.y);
        quad.anchor = {x0, y0};
        quad.size = {x1 - x0, y1 - y0};
        quad.pivot = {0, 0};
    } else {
        const Placement& p = node_.placement;
        quad.anchor = toScreen(where.center());
        quad.size = {std::fabs(where.size.x * p.scale.x), std::fabs(where.size.y * p.scale.y)};
        // Own space has y up and the screen has y down, so the same turn has the opposite sign
        // there. Mirroring travels in the flip flags because the size above is made positive.
        quad.angle = -p.rotation;
        quad.flipX = p.scale.x < 0;
        quad.flipY = p.scale.y < 0;
    }
    draw_.drawTexture(texture, source, quad, color);
}

void PaintContext::drawTextureAtPixelSize(Texture& texture, Vec2 localTopLeft, Color color) {
    if (clippedOut() || color.a <= 0) return;
    ScreenQuad quad;
    // The placement's scale is not applied: the texture must already have been made at the wanted
    // pixel size.
    quad.size = {static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    const Vec2 at = toScreen(localTopLeft);
    if (axisAligned()) {
        quad.anchor = {std::round(at.x), std::round(at.y)};
        quad.pivot = {0, 0};
    } else {
        quad.anchor = at;
        quad.pivot = {0, 0};
        quad.angle = -node_.placement.rotation;
    }
    draw_.drawTexture(texture, {0, 0, texture.width(), texture.height()}, quad, color);
}

SDL_Rect PaintContext::pixelRect(const Rect& where) const {
    const Vec2 a = toScreen(where.min), b = toScreen(where.max());
    // The y flip swaps top and bottom, and a negative scale swaps sides, hence the min and max. On
    // a screen 720 high, own y 100 to 130 maps to 620 and 590, giving y0 = 590 and a height of 30.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x))),
              x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y))),
              y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void PaintContext::fillRect(const Rect& where, Color color) {
    if (clippedOut() || color.a <= 0) return;
    SDL_Renderer* r = draw_.target().sdl();
    if (axisAligned()) {
        // SDL's own rectangle fill: far cheaper than triangles in the software renderer.
        const SDL_Rect px = pixelRect(where);
        // A sliver can round away: edges 10.1 and 10.4 both become 10, and nothing is drawn.
        if (px.w <= 0 || px.h <= 0) return;
        setFillColor(r, color);
        SDL_RenderFillRect(r, &px);
        return;
    }
    // Corners run top-left, top-right, bottom-right, bottom-left in own space, so the two
    // triangles share the diagonal from 0 to 2.
    const Vec2 c[4] = {toScreen({where.min.x, where.max().y}), toScreen(where.max()),
                       toScreen({where.max().x, where.min.y}), toScreen(where.min)};
    const Rgba sc = toRgba(color);
    const Vertex v[4] = {{c[0], sc, {}}, {c[1], sc, {}}, {c[2], sc, {}}, {c[3], sc, {}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    draw_.drawTriangles(v, indices);
}

void PaintContext::fillRoundedRect(const Rect& where, float radius, Color color) {
    if (clippedOut() || color.a <= 0) return;
    const Placement& p = node_.placement;
    if (axisAligned()) {
        // Four unscaled disc quarters and three rectangles, each pixel covered once.
        const SDL_Rect px = pixelRect(where);
        // Capped at half of each side so that opposite corners cannot overlap.
        const int r = std::min({static_cast<int>(std::lround(radius * pixelScale())), px.w / 2, px.h / 2});
        if (px.w <= 0 || px.h <= 0) return;
        std::shared_ptr<Texture> disc = r > 0 ? corners_.disc(r) : nullptr;
        // Without a disc for a positive radius, control falls through to the general path at the
        // end.
        if (r <= 0 || disc) {
            SDL_Renderer* sdl = draw_.target().sdl();
            setFillColor(sdl, color);
            // For 100 x 40 pixels and r = 8 these are 84 x 8, 100 x 24 and 84 x 8, leaving four 8
            // x 8 gaps for the corners. An overlap would show as a darker or denser patch with a
            // translucent colour.
            const SDL_Rect body[3] = {{px.x + r, px.y, px.w - 2 * r, r},
                                      {px.x, px.y + r, px.w, px.h - 2 * r},
                                      {px.x + r, px.y + px.h - r, px.w - 2 * r, r}};
            for (const SDL_Rect& b : body)
                if (b.w > 0 && b.h > 0) SDL_RenderFillRect(sdl, &b);
            if (r > 0) {
                const float fr = static_cast<float>(r);
                const float left = static_cast<float>(px.x), top = static_cast<float>(px.y);
                const float right = static_cast<float>(px.x + px.w) - fr,
                            bottom = static_cast<float>(px.y + px.h) - fr;
                const struct {
                    PixelRect src;
                    Vec2 at;
                } corners[4] = {{{0, 0, r, r}, {left, top}},
                                {{r, 0, r, r}, {right, top}},
                                {{0, r, r, r}, {left, bottom}},
                                {{r, r, r, r}, {right, bottom}}};
                for (const auto& c : corners) {
                    ScreenQuad quad;
                    quad.anchor = c.at;
                    quad.size = {fr, fr};
                    quad.pivot = {0, 0};
                    draw_.drawTexture(*disc, c.src, quad, color);
                }
            }
            return;
        }
    }
    const Vec2 size{std::fabs(where.size.x * p.scale.x), std::fabs(where.size.y * p.scale.y)};
    draw_.fillRoundedRect(toScreen(where.center()), size, radius * pixelScale(), -p.rotation, color);
}

void PaintContext::pushClip(const Rect& where) {
    SDL_Renderer* r = draw_.target().sdl();
    Saved saved{};
    saved.enabled = SDL_RenderIsClipEnabled(r) == SDL_TRUE;
    SDL_RenderGetClipRect(r, &saved.rect);
    const Vec2 a = toScreen(where.min), b = toScreen(where.max());
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    // A nested clip can only shrink the outer one, so it is intersected with what was in force.
    if (saved.enabled) {
        const SDL_Rect& s = saved.rect;
        x0 = std::max(x0, s.x), y0 = std::max(y0, s.y);
        x1 = std::min(x1, s.x + s.w), y1 = std::min(y1, s.y + s.h);
    }
    // SDL takes an empty clip as "no clip": an empty one is kept as a flag instead.
    saved.empty = x1 <= x0 || y1 <= y0;
    // Saved even when empty, so that every push has an entry for its pop.
    saved_.push_back(saved);
    if (saved.empty) {
        // SDL's clip stays as it was. A later push inside this one may come out non-empty, but the
        // counter keeps drawing off until the empty entry is popped.
        ++clippedOut_;
        return;
    }
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(r, &clip);
}

void PaintContext::popClip() {
    if (saved_.empty()) return;
    const Saved s = saved_.back();
    saved_.pop_back();
    // An empty entry never changed SDL's clip, so there is only the counter to undo.
    if (s.empty) {
        --clippedOut_;
        return;
    }
    SDL_RenderSetClipRect(draw_.target().sdl(), s.enabled ? &s.rect : nullptr);
}

}  // namespace eng::ui
