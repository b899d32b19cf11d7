#include "engine/render/draw_context.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawContext::drawTexture(Texture& texture, const PixelRect& source, const ScreenQuad& quad, Color tint) {
    if (quad.size.x <= 0 || quad.size.y <= 0 || tint.a <= 0) return;
    SDL_Texture* t = texture.forTarget(target_);
    if (!t) return;
    const Rgba c = toRgba(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    // SDL flips the picture inside the destination; the pivot must flip with it so the
    // mirror axis goes through the anchor.
    const Vec2 pivot{quad.flipX ? 1 - quad.pivot.x : quad.pivot.x,
                     quad.flipY ? 1 - quad.pivot.y : quad.pivot.y};
    const SDL_FPoint centre{pivot.x * quad.size.x, pivot.y * quad.size.y};
    const SDL_FRect dst{quad.anchor.x - centre.x, quad.anchor.y - centre.y, quad.size.x, quad.size.y};
    int flip = SDL_FLIP_NONE;
    if (quad.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (quad.flipY) flip |= SDL_FLIP_VERTICAL;
    if (quad.angle == 0 && flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(target_.sdl(), t, &src, &dst);
    else
        SDL_RenderCopyExF(target_.sdl(), t, &src, &dst, quad.angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    ++drawCalls_;
}

void DrawContext::drawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(target_.sdl(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(target_.sdl(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void DrawContext::drawShape(const ShapeParams& params, Vec2 centre, Vec2 drawnBox, float angle, Color color) {
    const ShapeTexture shape = shapes_.get(params);
    if (!shape.texture || shape.shapeSize.x <= 0 || shape.shapeSize.y <= 0) return;
    // Stretch the generated picture so its shape box covers the requested one.
    const Vec2 k{drawnBox.x / shape.shapeSize.x, drawnBox.y / shape.shapeSize.y};
    const auto w = static_cast<float>(shape.texture->width()),
               h = static_cast<float>(shape.texture->height());
    ScreenQuad quad{centre, {w * k.x, h * k.y}, {0.5f, 0.5f}, angle};
    drawTexture(*shape.texture, {0, 0, shape.texture->width(), shape.texture->height()}, quad, color);
}

void DrawContext::fillEllipse(Vec2 centre, Vec2 radii, float angle, Color color) {
    const float r = std::max(std::fabs(radii.x), std::fabs(radii.y));
    drawShape({ShapeKind::Disc, r}, centre, {2 * std::fabs(radii.x), 2 * std::fabs(radii.y)}, angle, color);
}

void DrawContext::drawRing(Vec2 centre, Vec2 radii, float thickness, float angle, Color color) {
    const float r = std::max(std::fabs(radii.x), std::fabs(radii.y));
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

}  // namespace eng
