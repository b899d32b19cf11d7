/*
 * Walks a canvas's object tree from the root down and hands active nodes to a walker, with
 * rectangle, screen placement, group effect and clip worked out. walkCanvas sets up the root and
 * walkChildren recurses, each child building on its parent's values.
 */
#include "engine/ui/detail/ui_walk.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace eng::ui {

Clip Clip::intersect(const Rect& r) const {
    if (!active) return {true, r};
    const Vec2 lo{std::max(rect.min.x, r.min.x), std::max(rect.min.y, r.min.y)};
    const Vec2 hi{std::min(rect.max().x, r.max().x), std::min(rect.max().y, r.max().y)};
    // Areas that do not meet give a size of zero, but the clip stays active: an empty area, not a
    // missing limit.
    return {true, {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}}};
}

Rect UiNode::worldBounds() const {
    const Vec2 c[4] = {placement.apply(rect.min), placement.apply({rect.min.x, rect.max().y}),
                       placement.apply(rect.max()), placement.apply({rect.max().x, rect.min.y})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

namespace {

// Needs rect and placement set first, as worldBounds reads both. A rotated mask clips to its
// upright bounds.
void finishNode(UiNode& node, const UiNode* parent) {
    node.group = CanvasGroup::combine(*node.object, parent ? parent->group : CanvasGroup::Effect{});
    node.clip = parent ? parent->clip : Clip{};
    if (const auto* mask = node.object->getComponent<RectMask>(); mask && mask->enabled())
        node.clip = node.clip.intersect(node.worldBounds());
}

void walkChildren(const UiNode& parent, UiWalker& walker) {
    for (Object* child : parent.object->children()) {
        // activeSelf is enough here, as the walk arrives only through active parents.
        if (!child->alive() || !child->activeSelf()) continue;
        UiNode node;
        node.object = child;
        node.depth = parent.depth + 1;
        node.rectTransform = RectTransform::of(*child);
        Vec2 local;
        if (node.rectTransform) {
            node.rect = node.rectTransform->rectIn(parent.rect);
            local = node.rectTransform->localPointIn(parent.rect);
        } else {
            local = child->localPosition().xy();
        }
        const Vec3 s = child->localScale();
        node.placement = parent.placement.child(local, child->localRotation(), {s.x, s.y});
        finishNode(node, &parent);
        if (walker.enter(node)) walkChildren(node, walker);
        // Runs even when enter turned the children down, so the calls stay paired.
        walker.leave(node);
    }
}

}  // namespace

void walkCanvas(const Canvas& canvas, PixelSize screen, UiWalker& walker) {
    Object& root = canvas.object();
    if (!root.activeInHierarchy() || screen.empty()) return;
    const float k = canvas.scaleFactorFor(screen);
    UiNode node;
    node.object = &root;
    node.rectTransform = &canvas.rectTransform();
    const Vec2 size = sizeOf(screen) / k;
    // The rectangle is centred on its origin, which the placement puts mid-screen: at 540 x 960
    // with k = 0.5 the size is 1080 x 1920, and the corner at -540, -960 lands on pixel 0, 0.
    node.rect = {size * -0.5f, size};
    node.placement = {sizeOf(screen) * 0.5f, 0, {k, k}};
    finishNode(node, nullptr);
    if (walker.enter(node)) walkChildren(node, walker);
    walker.leave(node);
}

}  // namespace eng::ui
