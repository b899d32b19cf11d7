// Arena light: `inner` out to `innerRadius` (local units), blending on a smooth curve to
// `outer` at `radius`, about the object. A spotlight has a transparent outer colour, a
// vignette a transparent inner one. Drawn from a cached texture made per size and colours.
#pragma once

#include "engine/render/renderable.h"

namespace eng {

class GlowRenderer : public Renderable {
public:
    void setRadii(float radius, float innerRadius) {
        radius_ = radius;
        innerRadius_ = innerRadius;
    }
    void setColors(Color inner, Color outer) {
        inner_ = inner;
        outer_ = outer;
    }
    // The outer colour goes on beyond the radius to the screen's edges (a vignette that fades
    // into its backdrop at any shape of screen).
    void setFillsBeyond(bool fills) { fillsBeyond_ = fills; }
    bool fillsBeyond() const { return fillsBeyond_; }
    float radius() const { return radius_; }
    float innerRadius() const { return innerRadius_; }
    Color innerColor() const { return inner_; }
    Color outerColor() const { return outer_; }

    void draw(DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

private:
    float radius_ = 1, innerRadius_ = 0;
    Color inner_{1, 1, 1, 1}, outer_{1, 1, 1, 0};
    bool fillsBeyond_ = false;
};

}  // namespace eng
