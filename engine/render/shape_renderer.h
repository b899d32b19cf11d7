// Anti-aliased arena art: a filled circle, a ring, a rounded rectangle or a thick line, in the
// object's local units and drawn with its world transform.
#pragma once

#include "engine/render/renderable.h"
#include "engine/tween/alpha_target.h"

namespace eng {

enum class Shape { Circle, Ring, RoundedRect, Line };

class ShapeRenderer : public Renderable, public AlphaTarget {
public:
    Shape shape() const { return shape_; }

    // Circle of `radius` about the object's position.
    void setCircle(float radius) {
        shape_ = Shape::Circle;
        radius_ = radius;
    }
    // Ring whose outer edge is at `radius`, `thickness` wide inwards.
    void setRing(float radius, float thickness) {
        shape_ = Shape::Ring;
        radius_ = radius;
        thickness_ = thickness;
    }
    // Rectangle of `size` centred on the object, corners rounded by `cornerRadius`.
    void setRoundedRect(Vec2 size, float cornerRadius) {
        shape_ = Shape::RoundedRect;
        size_ = size;
        cornerRadius_ = cornerRadius;
    }
    // Line between two local points.
    void setLine(Vec2 from, Vec2 to, float width, bool roundCaps = true) {
        shape_ = Shape::Line;
        from_ = from;
        to_ = to;
        thickness_ = width;
        roundCaps_ = roundCaps;
    }

    float radius() const { return radius_; }
    float thickness() const { return thickness_; }
    Vec2 size() const { return size_; }
    float cornerRadius() const { return cornerRadius_; }

    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float alpha() const override { return color_.a; }
    void setAlpha(float alpha) override { color_.a = alpha; }

    void draw(DrawContext& context) override;
    std::optional<std::uint64_t> pictureKey() const override;

private:
    Shape shape_ = Shape::Circle;
    float radius_ = 0.5f;
    float thickness_ = 0.1f;
    Vec2 size_{1, 1};
    float cornerRadius_ = 0.1f;
    Vec2 from_, to_{1, 0};
    bool roundCaps_ = true;
    Color color_{1, 1, 1, 1};
};

}  // namespace eng
