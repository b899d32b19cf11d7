// Graphic: a UI component that draws inside its object's rectangle (Image, Text) and can be
// the target of raycasts. Its colour's alpha fades it (AlphaTarget); a second colour, the
// tint, is what button and toggle transitions drive, so they never overwrite the colour a
// template or the game set. Drawn colour = colour x tint x the canvas groups' alpha.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_context.h"
#include "engine/tween/alpha_target.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

// What a graphic gets to draw with: the frame, its node's layout and helpers that map its own
// space to screen pixels. Valid during the paint call only.
class CornerTextures;

class PaintContext {
public:
    PaintContext(DrawContext& draw, const UiNode& node, CornerTextures& corners)
        : draw_(draw), node_(node), corners_(corners) {}

    DrawContext& draw() { return draw_; }
    const UiNode& node() const { return node_; }
    const Rect& rect() const { return node_.rect; }
    float screenHeight() const { return static_cast<float>(draw_.size().height); }
    // Screen pixels (y down) of a point in the graphic's own space.
    Vec2 toScreen(Vec2 local) const {
        const Vec2 w = node_.placement.apply(local);
        return {w.x, screenHeight() - w.y};
    }
    // Pixels per own unit along y (fonts are rendered at this scale).
    float pixelScale() const { return std::fabs(node_.placement.scale.y); }
    bool axisAligned() const { return node_.placement.axisAligned(); }

    // Draws the source rectangle of a texture over a rectangle of own space; edges are put on
    // whole pixels when nothing is turned.
    void drawTexture(Texture& texture, const PixelRect& source, const Rect& where, Color color);
    // A texture at its own pixel size with its top-left corner at a point of own space, on a
    // whole pixel when nothing is turned: text stays sharp.
    void drawTextureAtPixelSize(Texture& texture, Vec2 localTopLeft, Color color);
    void fillRect(const Rect& where, Color color);
    // Anti-aliased; the radius is in own units.
    void fillRoundedRect(const Rect& where, float radius, Color color);

    // Narrows the clip to a rectangle of own space until the matching pop.
    void pushClip(const Rect& where);
    void popClip();
    // Nothing would show: the clip is empty.
    bool clippedOut() const { return clippedOut_ > 0; }

private:
    struct Saved {
        SDL_Rect rect;
        bool enabled;
        bool empty;
    };
    // Whole pixels of a rectangle of own space (axis-aligned placements only).
    SDL_Rect pixelRect(const Rect& where) const;

    DrawContext& draw_;
    const UiNode& node_;
    CornerTextures& corners_;
    std::vector<Saved> saved_;
    int clippedOut_ = 0;
};

class Graphic : public Component, public AlphaTarget {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }

    // Whether the pointer can hit it (alpha plays no part: a transparent target still
    // catches the pointer).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const { return RectTransform::of(object()); }

    // Called by the canvas for each frame the graphic is visible.
    virtual void paint(PaintContext& context) = 0;

    // For a graphic whose picture is a pure function of its settings and its node: a hash of
    // them all (see PictureKey). The canvas keeps the leading graphics whose keys hold still
    // as one picture. nullopt (the default): painted every frame. A class that overrides
    // paint() must override this too (or keep the default).
    virtual std::optional<std::uint64_t> pictureKey(const UiNode& node) const {
        (void)node;
        return std::nullopt;
    }
    // What the key names by address (a texture), kept alive while a picture shows it.
    virtual std::shared_ptr<const void> pictureHold() const { return {}; }

    // The colour to draw with, before the canvas groups' alpha.
    Color drawColor() const { return multiplyColor(color_, tint_); }

protected:
    friend void registerUiComponents(ComponentRegistry&);
    Color color_{1, 1, 1, 1};
    Color tint_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace eng::ui
