/*
 * Computes UI rectangles from anchors and keeps each object's local position in step with them.
 * Most setters settle the current position, change a field and call applyLayout, which places the
 * object from its parent's rectangle and then descends through the children. written_ remembers
 * the position last accounted for, so a different local position reveals a move from elsewhere,
 * which is converted to an anchored position using ref_. Rectangles are not cached: rect() works
 * them out through the chain of parents on each call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace eng::ui {
namespace {

struct AnchorBox {
    Vec2 min, max;
};

// A box wider than maxAspect (width / height, 0: no cap) is narrowed about its centre.
AnchorBox anchorBox(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, float maxAspect) {
    AnchorBox box{parent.min + componentMul(anchorMin, parent.size),
                  parent.min + componentMul(anchorMax, parent.size)};
    const float width = box.max.x - box.min.x;
    const float widest = (box.max.y - box.min.y) * maxAspect;
    // A box 1000 wide and 500 high with a cap of 1 shrinks to 500, spanning x 250 to 750. The test
    // for zero matters, since widest would then be 0 and collapse the box.
    if (maxAspect > 0 && width > widest) {
        const float centre = (box.min.x + box.max.x) * 0.5f;
        box.min.x = centre - widest * 0.5f;
        box.max.x = centre + widest * 0.5f;
    }
    return box;
}

Vec2 referencePoint(const AnchorBox& box, Vec2 pivot) {
    return box.min + componentMul(box.max - box.min, pivot);
}

}  // namespace

Rect RectTransform::parentRectOf(const Object& object) {
    const Object* parent = object.parent();
    if (!parent) return {};
    const RectTransform* p = of(*parent);
    return p ? p->rect() : Rect{};
}

Rect RectTransform::rectIn(const Rect& parentRect) const {
    const AnchorBox box = anchorBox(parentRect, anchorMin_, anchorMax_, maxAspect_);
    const Vec2 size = box.max - box.min + sizeDelta_;
    // The pivot is the origin, so a size of 200 by 100 with pivot (0.5, 1) has its minimum at
    // (-100, -100).
    return {-componentMul(pivot_, size), size};
}

bool RectTransform::movedOutside() const {
    // The comparison is exact, so even the smallest difference counts as a move.
    return bound_ && object().localPosition().xy() != written_;
}

// A move by anything but the layout counts against the reference point the layout used last,
// so it survives the parent changing size afterwards.
Vec2 RectTransform::anchoredPosition() const {
    const Vec2 local = object().localPosition().xy();
    if (!bound_) return anchored_ + local;
    if (local == written_) return anchored_;
    // If the layout wrote x = 110 against reference 100 and a tween moved it to 130, the anchored
    // x is now 30.
    return local - ref_;
}

Vec2 RectTransform::localPointIn(const Rect& parentRect) const {
    if (driven_) return object().localPosition().xy();
    return referencePoint(anchorBox(parentRect, anchorMin_, anchorMax_, maxAspect_), pivot_) +
           anchoredPosition();
}

Rect RectTransform::rect() const {
    return rectIn(parentRectOf(object()));
}

void RectTransform::layoutFrom(const Rect& parentRect) {
    if (!driven_) {
        // Must be read before ref_ is replaced, because an outside move is measured against the
        // old reference. An anchored x of 30 then gives 180 once the reference moves from 100 to
        // 150.
        anchored_ = anchoredPosition();
        ref_ = referencePoint(anchorBox(parentRect, anchorMin_, anchorMax_, maxAspect_), pivot_);
        bound_ = true;
        const Vec2 placed = ref_ + anchored_;
        // Only x and y belong to the layout; z is carried over.
        Vec3 local = object().localPosition();
        local.x = placed.x;
        local.y = placed.y;
        object().setLocalPosition(local);
        written_ = placed;
    }
    // A driven object is not placed here, but its children still are.
    layoutChildren(rectIn(parentRect));
}

void RectTransform::adoptParent() {
    // Reparenting that kept the world placement rewrote the local position for the new
    // parent: that is where the object is, against the new parent's reference point.
    if (bound_ && !driven_ && movedOutside()) {
        ref_ = referencePoint(anchorBox(parentRectOf(object()), anchorMin_, anchorMax_, maxAspect_), pivot_);
        anchored_ = object().localPosition().xy() - ref_;
        written_ = object().localPosition().xy();
    }
    // Without an outside move anchored_ is kept, and the object is placed afresh in the new
    // parent.
    applyLayout();
}

void RectTransform::layoutChildren(const Rect& ownRect) {
    for (Object* child : object().children())
        if (RectTransform* rt = of(*child)) rt->layoutFrom(ownRect);
}

void RectTransform::applyLayout() {
    layoutFrom(parentRectOf(object()));
}

// Setters first settle any outside move into anchored_, so changing the anchors or the pivot
// keeps the anchored position the caller sees.
void RectTransform::settle() {
    // Once written_ matches the local position, layoutFrom takes anchored_ as it stands and does
    // not derive it again from the old reference.
    anchored_ = anchoredPosition();
    bound_ = true;
    written_ = object().localPosition().xy();
}

void RectTransform::setAnchorMin(Vec2 v) {
    settle();
    anchorMin_ = v;
    applyLayout();
}

void RectTransform::setAnchorMax(Vec2 v) {
    settle();
    anchorMax_ = v;
    applyLayout();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    settle();
    anchorMin_ = min;
    anchorMax_ = max;
    applyLayout();
}

void RectTransform::setPivot(Vec2 v) {
    settle();
    pivot_ = v;
    applyLayout();
}

void RectTransform::setMaxAspect(float aspect) {
    settle();
    maxAspect_ = std::max(0.0f, aspect);
    applyLayout();
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    anchored_ = v;
    bound_ = true;
    // An earlier outside move is overridden, not settled. Marking the current position as written
    // stops layoutFrom from taking it for a move and discarding v.
    written_ = object().localPosition().xy();
    applyLayout();
}

void RectTransform::setSizeDelta(Vec2 v) {
    settle();
    sizeDelta_ = v;
    applyLayout();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - componentMul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + componentMul(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Read before sizeDelta_ changes, as the opposite offset depends on it. With pivot 0.5,
    // keeping 10 and setting -30 gives size delta 40 and anchored position -10, so the far edge is
    // still 10.
    const Vec2 keep = offsetMax();
    settle();
    sizeDelta_ = keep - v;
    anchored_ = v + componentMul(sizeDelta_, pivot_);
    applyLayout();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 keep = offsetMin();
    settle();
    sizeDelta_ = v - keep;
    anchored_ = keep + componentMul(sizeDelta_, pivot_);
    applyLayout();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    const Vec2 parent = parentRectOf(object()).size;
    Vec2 delta = sizeDelta_;
    // In a parent 800 wide with anchors at 0.25 and 0.75, a size of 500 needs a delta of 500 - 400
    // = 100. The other axis keeps its delta.
    if (axis == Axis::Horizontal)
        delta.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(delta);
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Object& o = object();
    return {o.transformPoint(r.min), o.transformPoint({r.min.x, r.max().y}), o.transformPoint(r.max()),
            o.transformPoint({r.max().x, r.min.y})};
}

Rect RectTransform::worldRect() const {
    const auto c = worldCorners();
    Vec2 lo = c[0], hi = c[0];
    // All four corners are needed, since rotation can make any of them the extreme one.
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    // Testing in the object's own space follows its rotation, where worldRect would also take in
    // the empty corners of the bounding box. Points on the edge count as inside.
    return rect().contains(object().inverseTransformPoint(world));
}

}  // namespace eng::ui
