// Arena art: an arc of a ring about the object, counter-clockwise from `from` to `to` degrees
// (local, y up), its outer edge at `radius` local units, `thickness` wide inwards, anti-aliased,
// ends square or capped round. Drawn from the ring's cached texture: turning costs nothing.
#pragma once

#include "engine/render/renderable.h"
#include "engine/tween/alpha_target.h"

namespace eng {

class ArcRenderer : public Renderable, public AlphaTarget {
public:
    void setArc(float radius, float thickness, float fromDegrees, float toDegrees) {
        radius_ = radius;
        thickness_ = thickness;
        from_ = fromDegrees;
        to_ = toDegrees;
    }
    float radius() const { return radius_; }
    float thickness() const { return thickness_; }
    float fromDegrees() const { return from_; }
    float toDegrees() const { return to_; }
    bool roundCaps() const { return roundCaps_; }
    void setRoundCaps(bool round) { roundCaps_ = round; }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    void draw(DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

private:
    float radius_ = 1, thickness_ = 0.1f, from_ = 0, to_ = 360;
    bool roundCaps_ = true;
    Color color_{1, 1, 1, 1};
};

}  // namespace eng
