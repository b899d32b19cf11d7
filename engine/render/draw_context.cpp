#include "engine/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Vertex matches SDL's layout field by field, so batches go to SDL as they are built.
static_assert(sizeof(Rgba) == sizeof(SDL_Color));

// Larger stretched copies are left to SDL rather than kept.
constexpr int kMaxScaledPixels = 1024 * 1024;

constexpr Rgba kUntinted{255, 255, 255, 255};

// The middle of the texture for every vertex of a flat batch (a stride of 0 repeats it).
constexpr float kMiddle[2] = {0.5f, 0.5f};

void renderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, std::span<const Vertex> vertices,
                    std::span<const int> indices, bool flat = false) {
    const auto* first = vertices.data();
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer, texture, &first->position.x, stride,
                          reinterpret_cast<const SDL_Color*>(&first->color), stride,
                          flat ? kMiddle : &first->uv.x, flat ? 0 : stride, static_cast<int>(vertices.size()),
                          indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()),
                          static_cast<int>(sizeof(int)));
}

Vec2 direction(float degrees) {
    const float a = degrees * kDegToRad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

void DrawContext::drawTexture(Texture& texture, const PixelRect& source, const ScreenQuad& quad, Color tint) {
    if (quad.size.x <= 0 || quad.size.y <= 0 || tint.a <= 0) return;
    const Rgba c = toRgba(tint);
    if (quad.angle != 0 || quad.flipX || quad.flipY) {
        drawTurnedTexture(texture, source, quad, c);
        return;
    }
    SDL_Texture* t = texture.forTarget(target_, c);
    if (!t) return;
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    const float sw = static_cast<float>(source.w), sh = static_cast<float>(source.h);
    if (std::fabs(quad.size.x - sw) <= std::max(0.5f, sw * 0.01f) &&
        std::fabs(quad.size.y - sh) <= std::max(0.5f, sh * 0.01f)) {
        // At its own size give or take a step of the shape cache: a plain blit, far cheaper
        // than SDL's software stretch, and no temporary surface at the screen's edge.
        const SDL_Rect at{static_cast<int>(std::lround(quad.anchor.x - quad.pivot.x * sw)),
                          static_cast<int>(std::lround(quad.anchor.y - quad.pivot.y * sh)), source.w,
                          source.h};
        SDL_RenderCopy(target_.sdl(), t, &src, &at);
        ++drawCalls_;
        return;
    }
    // Stretched: from a copy resampled to the size it is drawn at, kept for later frames.
    const int w = static_cast<int>(std::lround(quad.size.x)), h = static_cast<int>(std::lround(quad.size.y));
    Texture* copy = nullptr;
    if (w * h <= kMaxScaledPixels)
        copy = kept_    ? texture.scaledNow(source, w, h)
               : frame_ ? texture.scaled(source, w, h, frame_)
                        : texture.scaled(source, w, h);
    if (copy) {
        if (SDL_Texture* ct = copy->forTarget(target_, c)) {
            const SDL_Rect at{static_cast<int>(std::lround(quad.anchor.x - quad.pivot.x * quad.size.x)),
                              static_cast<int>(std::lround(quad.anchor.y - quad.pivot.y * quad.size.y)), w,
                              h};
            SDL_RenderCopy(target_.sdl(), ct, nullptr, &at);
            ++drawCalls_;
            return;
        }
    }
    const SDL_FRect dst{quad.anchor.x - quad.pivot.x * quad.size.x,
                        quad.anchor.y - quad.pivot.y * quad.size.y, quad.size.x, quad.size.y};
    SDL_RenderCopyF(target_.sdl(), t, &src, &dst);
    ++drawCalls_;
}

void DrawContext::drawTurnedTexture(Texture& texture, const PixelRect& source, const ScreenQuad& quad,
                                    Rgba tint) {
    SDL_Texture* t = texture.forTarget(target_, kUntinted);
    if (!t || texture.width() <= 0 || texture.height() <= 0) return;
    const float c = std::cos(quad.angle * kDegToRad), s = std::sin(quad.angle * kDegToRad);
    // A mirrored picture keeps its pivot on the anchor: the mirror axis goes through it.
    const Vec2 pivot{quad.flipX ? 1 - quad.pivot.x : quad.pivot.x,
                     quad.flipY ? 1 - quad.pivot.y : quad.pivot.y};
    auto place = [&](float fx, float fy) {
        // Corners relative to the pivot, turned clockwise on screen (y down).
        const float x = (fx - pivot.x) * quad.size.x, y = (fy - pivot.y) * quad.size.y;
        return Vec2{quad.anchor.x + c * x - s * y, quad.anchor.y + s * x + c * y};
    };
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.w) / tw;
    const float v0 = static_cast<float>(source.y) / th, v1 = static_cast<float>(source.y + source.h) / th;
    const float ul = quad.flipX ? u1 : u0, ur = quad.flipX ? u0 : u1;
    const float vt = quad.flipY ? v1 : v0, vb = quad.flipY ? v0 : v1;
    Vertex v[4] = {{place(0, 0), tint, {ul, vt}},
                   {place(1, 0), tint, {ur, vt}},
                   {place(1, 1), tint, {ur, vb}},
                   {place(0, 1), tint, {ul, vb}}};
    // The software renderer takes an axis-aligned quad (mirrored, or turned a right angle) for
    // a stretched, flipped copy, which makes temporary surfaces; a corner moved by far less
    // than its rounding to whole pixels keeps it two triangles.
    if (target_.software()) v[2].position += Vec2{1.0f / 256, 1.0f / 256};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    renderGeometry(target_.sdl(), t, v, indices);
    ++drawCalls_;
}

void DrawContext::drawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    // Drawn from a white texel, so the vertex colours are what shows.
    SDL_Texture* t = shapes_.white().forTarget(target_, kUntinted);
    if (!t) return;
    renderGeometry(target_.sdl(), t, vertices, indices, true);
    ++drawCalls_;
}

void DrawContext::drawTriangles(Texture& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_Texture* t = texture.forTarget(target_, kUntinted);
    if (!t) return;
    renderGeometry(target_.sdl(), t, vertices, indices);
    ++drawCalls_;
}
void DrawContext::drawShape(const ShapeParams& params, Vec2 centre, Vec2 drawnBox, float angle, Color color) {
    ShapeParams wanted = params;
    const Rgba c = toRgba(color);
    if (c.a == 0) return;
    wanted.color = {c.r, c.g, c.b, 255};
    // A shape turned by a right angle is the same shape upright, its box's sides swapped: drawn
    // unturned it is exact and cheap.
    if (angle != 0) {
        const float a = angle - 180 * std::floor(angle / 180);
        constexpr float kRightAngle = 1e-3f;
        if (a < kRightAngle || a > 180 - kRightAngle) {
            angle = 0;
        } else if (std::fabs(a - 90) < kRightAngle) {
            angle = 0;
            std::swap(drawnBox.x, drawnBox.y);
            if (params.kind == ShapeKind::RoundedRect) std::swap(wanted.a, wanted.b);
        }
    }
    if (angle != 0) {
        wanted.fineness = 2;
        wanted.a *= 2;
        wanted.b *= 2;
        wanted.c *= 2;
    }
    const ShapeTexture shape = shapes_.get(wanted);
    if (!shape.texture || shape.shapeSize.x <= 0 || shape.shapeSize.y <= 0) return;
    // Stretch the generated picture so its shape box covers the requested one.
    const Vec2 k{drawnBox.x / shape.shapeSize.x, drawnBox.y / shape.shapeSize.y};
    const auto w = static_cast<float>(shape.texture->width()),
               h = static_cast<float>(shape.texture->height());
    ScreenQuad quad{centre, {w * k.x, h * k.y}, {0.5f, 0.5f}, angle};
    if (angle == 0 && std::fabs(k.x - 1) < 0.01f && std::fabs(k.y - 1) < 0.01f &&
        (params.kind == ShapeKind::RoundedRect || (params.kind == ShapeKind::Disc && k.x == k.y))) {
        // The core is filled flat, with only the edges around it blended from the texture (big
        // panels and floors are most of a frame's pixels): an opaque core needs no blending, and
        // a translucent one blends far faster as a fill than as a texture with its alpha
        // modulated.
        SDL_Texture* t = shape.texture->forTarget(target_, Rgba{255, 255, 255, c.a});
        if (!t) return;
        const int tw = shape.texture->width(), th = shape.texture->height();
        const SDL_Rect at{static_cast<int>(std::lround(centre.x - w * 0.5f)),
                          static_cast<int>(std::lround(centre.y - h * 0.5f)), tw, th};
        // Inset from the texture's edge: its clear margin, the soft edge, the corners.
        const float box = params.kind == ShapeKind::Disc ? shape.shapeSize.x * 0.70710678f : 0;
        const int mx = params.kind == ShapeKind::Disc
                           ? static_cast<int>(std::ceil((static_cast<float>(tw) - box) * 0.5f)) + 1
                           : static_cast<int>(std::ceil((w - shape.shapeSize.x) * 0.5f +
                                                        std::min(wanted.c, shape.shapeSize.y * 0.5f))) +
                                 1;
        const int my = params.kind == ShapeKind::Disc
                           ? mx
                           : static_cast<int>(std::ceil((h - shape.shapeSize.y) * 0.5f)) + 1;
        const SDL_Rect core{at.x + mx, at.y + my, tw - 2 * mx, th - 2 * my};
        if (core.w >= 32 && core.h >= 32) {
            SDL_Renderer* sdl = target_.sdl();
            SDL_Rect savedClip{};
            const bool clipped = SDL_RenderIsClipEnabled(sdl);
            if (clipped) SDL_RenderGetClipRect(sdl, &savedClip);
            const SDL_Rect edges[4] = {{at.x, at.y, tw, my},
                                       {at.x, core.y + core.h, tw, th - my - core.h},
                                       {at.x, core.y, mx, core.h},
                                       {core.x + core.w, core.y, tw - mx - core.w, core.h}};
            for (const SDL_Rect& e : edges) {
                SDL_Rect clip = e;
                if (clipped && !SDL_IntersectRect(&e, &savedClip, &clip)) continue;
                SDL_RenderSetClipRect(sdl, &clip);
                SDL_RenderCopy(sdl, t, nullptr, &at);
            }
            SDL_RenderSetClipRect(sdl, clipped ? &savedClip : nullptr);
            SDL_Rect fill = core;
            if (!clipped || SDL_IntersectRect(&core, &savedClip, &fill)) {
                SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(sdl, &fill);
            }
            drawCalls_ += 5;
            return;
        }
    }
    drawTexture(*shape.texture, {0, 0, shape.texture->width(), shape.texture->height()}, quad,
                {1, 1, 1, color.a});
}

void DrawContext::blitAround(SDL_Texture* texture, const SDL_Rect& at, const SDL_Rect& hole) {
    SDL_Renderer* sdl = target_.sdl();
    SDL_Rect savedClip{};
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    if (clipped) SDL_RenderGetClipRect(sdl, &savedClip);
    const int right = at.x + at.w, bottom = at.y + at.h;
    const SDL_Rect pieces[4] = {{at.x, at.y, at.w, hole.y - at.y},
                                {at.x, hole.y + hole.h, at.w, bottom - hole.y - hole.h},
                                {at.x, hole.y, hole.x - at.x, hole.h},
                                {hole.x + hole.w, hole.y, right - hole.x - hole.w, hole.h}};
    for (const SDL_Rect& piece : pieces) {
        SDL_Rect clip = piece;
        if (piece.w <= 0 || piece.h <= 0 || (clipped && !SDL_IntersectRect(&piece, &savedClip, &clip)))
            continue;
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_RenderCopy(sdl, texture, nullptr, &at);
        ++drawCalls_;
    }
    SDL_RenderSetClipRect(sdl, clipped ? &savedClip : nullptr);
}

void DrawContext::fillEllipse(Vec2 centre, Vec2 radii, float angle, Color color) {
    const float r = std::max(std::fabs(radii.x), std::fabs(radii.y));
    if (std::fabs(radii.x) == std::fabs(radii.y)) angle = 0;  // a circle looks the same turned
    drawShape({ShapeKind::Disc, r}, centre, {2 * std::fabs(radii.x), 2 * std::fabs(radii.y)}, angle, color);
}

void DrawContext::drawRing(Vec2 centre, Vec2 radii, float thickness, float angle, Color color) {
    const float r = std::max(std::fabs(radii.x), std::fabs(radii.y));
    if (std::fabs(radii.x) == std::fabs(radii.y)) angle = 0;
    drawShape({ShapeKind::Ring, r, std::min(thickness, r)}, centre,
              {2 * std::fabs(radii.x), 2 * std::fabs(radii.y)}, angle, color);
}

void DrawContext::fillRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float angle, Color color) {
    const Vec2 s{std::fabs(size.x), std::fabs(size.y)};
    drawShape({ShapeKind::RoundedRect, s.x, s.y, std::max(cornerRadius, 0.0f)}, centre, s, angle, color);
}

void DrawContext::drawLine(Vec2 from, Vec2 to, float width, Color color, bool roundCaps) {
    const Vec2 d = to - from;
    const float length = d.length() + (roundCaps ? width : 0);
    const float angle = std::atan2(d.y, d.x) * kRadToDeg;  // y down: atan2 is already clockwise
    fillRoundedRect((from + to) * 0.5f, {length, width}, roundCaps ? width * 0.5f : 0, angle, color);
}

void DrawContext::drawSprite(const Sprite& sprite, const WorldPlacement& at, Color tint, bool flipX,
                             bool flipY) {
    if (sprite.empty()) return;
    const float k = view_.pixelsPerUnit();
    const Vec2 world = sprite.worldSize();
    ScreenQuad quad;
    quad.anchor = view_.worldToScreen(at.position);
    quad.size = {world.x * std::fabs(at.scale.x) * k, world.y * std::fabs(at.scale.y) * k};
    quad.pivot = {sprite.pivot.x, 1 - sprite.pivot.y};
    quad.angle = -at.rotation;
    // A negative scale mirrors along that local axis.
    quad.flipX = flipX != (at.scale.x < 0);
    quad.flipY = flipY != (at.scale.y < 0);
    drawTexture(*sprite.texture, sprite.rect, quad, tint);
}

void DrawContext::drawArc(Vec2 centre, float radius, float thickness, float startDegrees, float sweepDegrees,
                          Color color, bool roundCaps) {
    thickness = std::min(thickness, radius);
    if (radius <= 0 || thickness <= 0 || sweepDegrees == 0 || color.a <= 0) return;
    if (sweepDegrees < 0) {
        startDegrees += sweepDegrees;
        sweepDegrees = -sweepDegrees;
    }
    sweepDegrees = std::min(sweepDegrees, 360.0f);
    const Rgba c = toRgba(color);
    const ShapeTexture ring = shapes_.get({ShapeKind::Ring, radius, thickness, 0, 1, {c.r, c.g, c.b, 255}});
    if (!ring.texture || ring.shapeSize.x <= 0) return;
    SDL_Texture* t = ring.texture->forTarget(target_, Rgba{255, 255, 255, c.a});
    if (!t) return;
    // The whole ring drawn unturned (a plain blit, its anti-aliasing intact),
    // clipped to the arc's sector in rectangles: rows where a cut crosses the band get their
    // own, the rest merge into a few.
    // The cache's sizes are steps of under 1 %: the ring is blitted at its own size.
    const int w = ring.texture->width(), h = ring.texture->height();
    const SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(w) * 0.5f)),
                       static_cast<int>(std::lround(centre.y - static_cast<float>(h) * 0.5f)), w, h};
    SDL_Renderer* sdl = target_.sdl();
    if (sweepDegrees >= 360) {
        SDL_RenderCopy(sdl, t, nullptr, &dst);
        ++drawCalls_;
    } else {
        SDL_Rect savedClip{};
        const bool clipped = SDL_RenderIsClipEnabled(sdl);
        if (clipped) SDL_RenderGetClipRect(sdl, &savedClip);
        const float inner = radius - thickness - 2, outer = radius + 2;
        const float x0 = static_cast<float>(dst.x), x1 = static_cast<float>(dst.x + dst.w);
        auto inSector = [&](float dx, float dy) {
            const float a = std::atan2(dy, dx) * kRadToDeg - startDegrees;
            return a - 360 * std::floor(a / 360) <= sweepDegrees;
        };
        const float cuts[2] = {startDegrees, startDegrees + sweepDegrees};
        // One row's clip pieces, at most three, as [from, to) pairs.
        struct Pieces {
            int n = 0;
            int x[12] = {};
            bool exact = false;  // a cut crosses the band on this row: it shares no rectangle
        };
        auto rowPieces = [&](int y) {
            const float dy = static_cast<float>(y) + 0.5f - centre.y;
            bool crossed = false;
            // Where the cuts cross the row, and where the clip may put them.
            float exact[4] = {x0, x1, x1, x1}, moved[4] = {x0, x1, x1, x1};
            int m = 1;
            for (float cut : cuts) {
                const Vec2 d = direction(cut);
                if (std::fabs(d.y) < 1e-6f || (dy > 0) != (d.y > 0)) continue;
                const float dx = dy * d.x / d.y;
                const float dist = std::sqrt(dx * dx + dy * dy);
                // A cut inside the hole or beyond the rim may move anywhere there: rows then
                // look alike and merge.
                float at = centre.x + dx;
                exact[m] = at;
                if (dist < inner)
                    at = centre.x;
                else if (dist > outer)
                    at = d.x < 0 ? x0 : x1;
                moved[m++] = std::clamp(at, x0, x1);
            }
            exact[m] = moved[m] = x1;
            if (m == 3 && exact[2] < exact[1]) {
                std::swap(exact[1], exact[2]);
                std::swap(moved[1], moved[2]);
            }
            Pieces p;
            for (int i = 0; i < m; ++i) {
                if (!inSector((exact[i] + exact[i + 1]) * 0.5f - centre.x, dy)) continue;
                const float from = moved[i], to = moved[i + 1];
                const int a = static_cast<int>(std::lround(from)), b = static_cast<int>(std::lround(to));
                if (b <= a) continue;
                if (p.n > 0 && p.x[2 * p.n - 1] >= a) {
                    p.x[2 * p.n - 1] = std::max(b, p.x[2 * p.n - 1]);
                } else {
                    p.x[2 * p.n] = a;
                    p.x[2 * p.n + 1] = b;
                    ++p.n;
                }
            }
            // Only the band holds anything: the hole and the corners are left out.
            Pieces out;
            out.exact = crossed;
            if (std::fabs(dy) >= outer) return out;
            const float half = std::sqrt(outer * outer - dy * dy);
            float band[4] = {centre.x - half, centre.x + half, 0, 0};
            int bands = 1;
            if (std::fabs(dy) < inner) {
                const float hole = std::sqrt(inner * inner - dy * dy);
                band[1] = centre.x - hole;
                band[2] = centre.x + hole;
                band[3] = centre.x + half;
                bands = 2;
            }
            for (int i = 0; i < p.n; ++i)
                for (int j = 0; j < bands; ++j) {
                    const int from = std::max(p.x[2 * i], static_cast<int>(std::floor(band[2 * j])));
                    const int to = std::min(p.x[2 * i + 1], static_cast<int>(std::ceil(band[2 * j + 1])));
                    if (to <= from) continue;
                    out.x[2 * out.n] = from;
                    out.x[2 * out.n + 1] = to;
                    ++out.n;
                }
            return out;
        };
        auto flush = [&](const Pieces& p, int top, int bottom) {
            for (int i = 0; i < p.n; ++i) {
                const SDL_Rect clip{p.x[2 * i], top, p.x[2 * i + 1] - p.x[2 * i], bottom - top};
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(sdl, &clip);
                SDL_RenderCopy(sdl, t, nullptr, &dst);
                ++drawCalls_;
            }
        };
        // Rows without a cut share rectangles that cover each of their pieces (the texture is
        // clear around the band, so covering a little more shows nothing).
        constexpr int kBandRows = 16;
        Pieces run;
        int runTop = dst.y;
        for (int y = dst.y; y <= dst.y + dst.h; ++y) {
            const bool last = y == dst.y + dst.h;
            Pieces p = last ? Pieces{} : rowPieces(y);
            const bool joins =
                !last && y > runTop && !run.exact && !p.exact && p.n == run.n && y - runTop < kBandRows;
            if (joins) {
                for (int i = 0; i < p.n; ++i) {
                    run.x[2 * i] = std::min(run.x[2 * i], p.x[2 * i]);
                    run.x[2 * i + 1] = std::max(run.x[2 * i + 1], p.x[2 * i + 1]);
                }
                continue;
            }
            if (y > runTop) flush(run, runTop, y);
            run = p;
            runTop = y;
        }
        SDL_RenderSetClipRect(sdl, clipped ? &savedClip : nullptr);
    }
    if (roundCaps && sweepDegrees < 360) {
        const float mid = radius - thickness * 0.5f;
        for (float deg : {startDegrees, startDegrees + sweepDegrees})
            fillCircle(centre + direction(deg) * mid, thickness * 0.5f, color);
    }
}

void DrawContext::fillGlow(Vec2 centre, float radius, float innerRadius, Color inner, Color outer,
                           bool fillBeyond) {
    if (radius <= 0 || (inner.a <= 0 && outer.a <= 0)) return;
    const ShapeTexture glow = shapes_.glow({radius, std::clamp(innerRadius, 0.0f, radius), toRgba(inner),
                                            toRgba(outer), fillBeyond && outer.a > 0});
    if (!glow.texture || glow.shapeSize.x <= 0) return;
    Texture& t = *glow.texture;
    const float k = 2 * radius / glow.shapeSize.x;
    if (fillBeyond && outer.a > 0) {
        // The target outside the texture's square in the outer colour, blended as a fill.
        // Where the glow lands, worked out as the blit below does.
        const float kk = std::fabs(k - 1) < 0.02f ? 1 : k;
        const float w = static_cast<float>(t.width()) * kk, h = static_cast<float>(t.height()) * kk;
        const int x0 = static_cast<int>(std::lround(centre.x - w * 0.5f)),
                  y0 = static_cast<int>(std::lround(centre.y - h * 0.5f));
        const int x1 = x0 + static_cast<int>(std::lround(w)), y1 = y0 + static_cast<int>(std::lround(h));
        const PixelSize s = size();
        const Rgba o = toRgba(outer);
        SDL_Renderer* sdl = target_.sdl();
        SDL_SetRenderDrawBlendMode(sdl, o.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, o.r, o.g, o.b, o.a);
        const SDL_Rect rest[4] = {{0, 0, s.width, y0},
                                  {0, y1, s.width, s.height - y1},
                                  {0, y0, x0, y1 - y0},
                                  {x1, y0, s.width - x1, y1 - y0}};
        for (const SDL_Rect& r : rest)
            if (r.w > 0 && r.h > 0) {
                SDL_RenderFillRect(sdl, &r);
                ++drawCalls_;
            }
    }
    if (std::fabs(k - 1) < 0.02f) {
        // Drawn at its own size: a plain blit, the software renderer's fastest way.
        SDL_Texture* sdl = t.forTarget(target_, kUntinted);
        if (!sdl) return;
        const SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(t.width()) * 0.5f)),
                           static_cast<int>(std::lround(centre.y - static_cast<float>(t.height()) * 0.5f)),
                           t.width(), t.height()};
        // A vignette's clear middle changes nothing: the square inside it is left out (a
        // full-screen vignette is a good part of a frame's blended pixels).
        const int half =
            toRgba(inner).a == 0 ? static_cast<int>(std::floor(innerRadius / k * 0.70710678f)) - 2 : 0;
        if (half >= 16) {
            const SDL_Rect hole{dst.x + t.width() / 2 - half, dst.y + t.height() / 2 - half, 2 * half,
                                2 * half};
            blitAround(sdl, dst, hole);
            return;
        }
        SDL_RenderCopy(target_.sdl(), sdl, nullptr, &dst);
        ++drawCalls_;
        return;
    }
    const ScreenQuad quad{centre, {static_cast<float>(t.width()) * k, static_cast<float>(t.height()) * k}};
    drawTexture(t, {0, 0, t.width(), t.height()}, quad, {1, 1, 1, 1});
}

}  // namespace eng
