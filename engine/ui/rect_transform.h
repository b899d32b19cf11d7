// RectTransform: the rectangle of a UI object, laid out inside its parent's rectangle.
//
// Units are reference units of the canvas (the canvas scales them to pixels). The parent's
// rectangle R is split by the anchors: the anchor box runs from R.min + anchorMin * R.size to
// R.min + anchorMax * R.size. The object's size is the anchor box's size plus sizeDelta, and
// its pivot sits at anchoredPosition from the point of the anchor box at the pivot's
// fraction. Equal anchors keep a fixed size; spread anchors stretch with the parent.
//   offsetMin = the rectangle's lower-left corner minus the anchor box's lower-left corner
//   offsetMax = the rectangle's upper-right corner minus the anchor box's upper-right corner
//
// The object's local position is kept equal to where the pivot lands in the parent's space
// (the parent's pivot being its origin); it is rewritten whenever the layout changes.
// Moving the object by other means (tweens, setPosition, reparenting) is taken over as a new
// anchored position, so tweens of local positions work on UI as on anything else. Scale and
// rotation are the object's own. An object without a RectTransform inside a UI tree counts
// as a rectangle of size zero at its position.
//
// Setters re-lay out the object and its descendants at once; a parent with no RectTransform
// stops that. Template fields (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta) are
// applied when the component is created; an object's template "position" adds to the
// anchored position.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

// An axis-aligned rectangle, y up.
struct Rect {
    Vec2 min;
    Vec2 size;
    constexpr Vec2 max() const { return min + size; }
    constexpr Vec2 center() const { return min + size * 0.5f; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    constexpr bool operator==(const Rect&) const = default;
};

enum class Axis { Horizontal, Vertical };

constexpr Vec2 componentMul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

class RectTransform : public Component {
public:
    const char* typeName() const override { return "RectTransform"; }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    // Fractions of the own rectangle from its lower-left corner.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // Each moves one edge pair and keeps the other corner where it is.
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // The widest the anchor box may be, as width / height; a wider one is narrowed about its
    // centre (a portrait column on a landscape screen). 0, the default: no cap.
    float maxAspect() const { return maxAspect_; }
    void setMaxAspect(float aspect);
    // Makes the size along `axis` equal to `size` under the current anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this object's own space (origin at the pivot, before the object's
    // scale), computed from the parents' layout now.
    Rect rect() const;
    Vec2 size() const { return rect().size; }
    // The corners in world space (canvas space for UI): lower-left, upper-left, upper-right,
    // lower-right.
    std::array<Vec2, 4> worldCorners() const;
    // Their bounding box.
    Rect worldRect() const;
    // Whether a world point lies inside the rectangle.
    bool containsWorldPoint(Vec2 world) const;

    // --- used by the layout, the canvas and the UI walk ---
    // The rectangle and the pivot's place given the parent's rectangle (parent space).
    Rect rectIn(const Rect& parentRect) const;
    Vec2 localPointIn(const Rect& parentRect) const;
    // Re-places this object from its parent's rectangle and lays out its descendants.
    void applyLayout();
    // After a move to another parent: a local position rewritten to keep the world placement
    // becomes the anchored position under the new parent.
    void adoptParent();
    // The canvas at the root sizes and places its own object; the layout leaves it be.
    bool drivenByCanvas() const { return driven_; }
    void setDrivenByCanvas(bool driven) { driven_ = driven; }

    static RectTransform* of(const Object& object) { return object.getComponent<RectTransform>(); }
    // The rectangle of `object`'s parent (zero at the origin without a RectTransform parent).
    static Rect parentRectOf(const Object& object);

protected:
    void onCreate() override { applyLayout(); }

private:
    friend void registerUiComponents(ComponentRegistry&);
    void layoutFrom(const Rect& parentRect);
    void layoutChildren(const Rect& ownRect);
    bool movedOutside() const;
    void settle();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{};
    Vec2 sizeDelta_{100, 100};
    float maxAspect_ = 0;
    Vec2 written_{};      // the local position the layout wrote last
    Vec2 ref_{};          // the reference point it was written against
    bool bound_ = false;  // written_ holds something
    bool driven_ = false;
};

}  // namespace eng::ui
