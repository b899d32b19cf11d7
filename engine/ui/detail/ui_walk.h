// Private to engine/ui: the walk over a canvas tree that drawing and raycasting share. It lays
// the tree out from scratch for a given screen (pure: nothing in the world is written), so a
// frame drawn at another size than the screen, or between ticks, is still laid out right.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/pixel_types.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

class Canvas;

constexpr Vec2 sizeOf(PixelSize s) {
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}
constexpr Color multiplyColor(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Where an object's own space lands in canvas world space; composed like Object transforms.
struct Placement {
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};

    Vec2 apply(Vec2 local) const { return position + rotated(componentMul(local, scale), rotation); }
    Vec2 inverse(Vec2 world) const {
        const Vec2 v = rotated(world - position, -rotation);
        return {scale.x != 0 ? v.x / scale.x : 0, scale.y != 0 ? v.y / scale.y : 0};
    }
    Placement child(Vec2 localPosition, float localRotation, Vec2 localScale) const {
        return {apply(localPosition), rotation + localRotation, componentMul(scale, localScale)};
    }
    bool axisAligned() const { return rotation == 0 && scale.x > 0 && scale.y > 0; }
};

// A clip in canvas world space.
struct Clip {
    bool active = false;
    Rect rect;
    Clip intersect(const Rect& r) const;
    bool allows(Vec2 world) const { return !active || rect.contains(world); }
};

struct UiNode {
    Object* object = nullptr;
    RectTransform* rectTransform = nullptr;  // null for plain objects
    Rect rect;                               // own space
    Placement placement;
    CanvasGroup::Effect group;
    Clip clip;  // what this node and its subtree are clipped to
    int depth = 0;

    Rect worldBounds() const;
};

class UiWalker {
public:
    virtual ~UiWalker() = default;
    // Return false to skip the node's children.
    virtual bool enter(const UiNode& node) = 0;
    virtual void leave(const UiNode& node) { (void)node; }
};

// Walks the active objects of the canvas's tree, parents before children, siblings in order.
void walkCanvas(const Canvas& canvas, PixelSize screen, UiWalker& walker);

}  // namespace eng::ui
