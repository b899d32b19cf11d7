/*
 * Moves a content rectangle inside a view and keeps it against the view's edges. The geometry
 * helpers bring both rectangles into the viewport's space, and offsetFor turns a gap at an edge
 * into the correction that dragging, the wheel and the tick share. Pointer events set positions
 * directly; onTick measures speed during a drag, then glides or springs with it afterwards. These
 * moves go through setContentPosition, which leaves a switched-off axis alone and reports the
 * change through notifyIfMoved.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"

namespace eng::ui {
namespace {

// Resistance of elastic over-pull: the farther past the edge, the less the content follows.
float rubberDelta(float overStretch, float viewSize) {
    // Avoids dividing by an empty view below.
    if (viewSize <= 0) return 0;
    // The factor stays below 1, so the content is never shown more than one view size past the
    // edge. With a view of 100, an over-pull of 100 gives 1 - 1/1.55, about 0.355, so 35.5 units.
    const float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the Game Programming Gems 4 approximation).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has crossed the target, so the spring stops there with no speed instead
    // of swinging past.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// The axis-aligned box, in `space`, around the four world corners; rotated content therefore gives
// a box larger than itself.
Rect boundsIn(const Object& space, const RectTransform& rt) {
    const auto corners = rt.worldCorners();
    // Inverted extremes, so the first corner replaces both.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (const Vec2& c : corners) {
        const Vec2 p = space.inverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo, hi - lo};
}

}  // namespace

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::of(object());
}

ScrollView* ScrollView::above(const Object& object) {
    return object.parent() ? object.parent()->getComponentInParent<ScrollView>() : nullptr;
}

Rect ScrollView::viewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : Rect{};
}

Rect ScrollView::contentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    const Object& co = c->object();
    if (co.parent() == &v->object() && co.localRotation() == 0) {
        // The usual tree: exact, without a round trip through world space.
        const Rect r = c->rect();
        const Vec3 s = co.localScale();
        const Vec2 a = co.localPosition().xy() + componentMul(r.min, {s.x, s.y});
        const Vec2 b = co.localPosition().xy() + componentMul(r.max(), {s.x, s.y});
        // A negative scale swaps the corners, hence min and fabs: 0..100 scaled by -1 at position
        // 50 gives 50 and -50, stored as min -50 and size 100.
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::fabs(b.x - a.x), std::fabs(b.y - a.y)}};
    }
    return boundsIn(v->object(), *c);
}

// The bounds that edge tests and normalized positions work with. They are at least as large as the
// view on both axes, so content cannot leave a gap at two opposite edges at once.
Rect ScrollView::adjustedContentBounds() const {
    Rect content = contentBounds();
    const Rect view = viewBounds();
    const Vec2 pivot = content_.get() ? content_->pivot() : Vec2{0.5f, 0.5f};
    // Smaller than the view: grow it to the view's size about the side its pivot names.
    for (int axis = 0; axis < 2; ++axis) {
        float& size = axis == 0 ? content.size.x : content.size.y;
        float& min = axis == 0 ? content.min.x : content.min.y;
        const float viewSize = axis == 0 ? view.size.x : view.size.y;
        const float p = axis == 0 ? pivot.x : pivot.y;
        const float excess = viewSize - size;
        if (excess > 0) {
            // With a view of 100, content of 40 and pivot 1, the excess of 60 all goes below, so
            // the top edge stays put; pivot 0.5 puts 30 on either side.
            min -= excess * p;
            size = viewSize;
        }
    }
    return content;
}

Vec2 ScrollView::offsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movement_ == MovementType::Unrestricted) return offset;
    const Rect view = viewBounds();
    Rect content = adjustedContentBounds();
    const Vec2 d = delta;  // content-parent space; the same as viewport space in the usual tree
    // Only the origin shifts; the size stays, so max() follows along.
    content.min += d;
    if (horizontal_) {
        // A gap at the left edge gives a negative offset: view minimum -50 and content minimum -40
        // yield -10. Content that covers the view yields zero.
        if (content.min.x > view.min.x)
            offset.x = view.min.x - content.min.x;
        else if (content.max().x < view.max().x)
            offset.x = view.max().x - content.max().x;
    }
    if (vertical_) {
        if (content.max().y < view.max().y)
            offset.y = view.max().y - content.max().y;
        else if (content.min.y > view.min.y)
            offset.y = view.min.y - content.min.y;
    }
    return offset;
}

Vec2 ScrollView::contentPosition() const {
    RectTransform* c = content_.get();
    return c ? c->anchoredPosition() : Vec2{};
}

// Does not hold the position to the edges; callers that want that add offsetFor first.
void ScrollView::setContentPosition(Vec2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vec2 p = c->anchoredPosition();
    if (horizontal_) p.x = position.x;
    if (vertical_) p.y = position.y;
    // Compared after the switched-off axes are restored, so a request along such an axis alone
    // ends here.
    if (p == c->anchoredPosition()) return;
    c->setAnchoredPosition(p);
    notifyIfMoved();
}

void ScrollView::notifyIfMoved() {
    const Vec2 now = contentPosition();
    // Both setContentPosition and onTick come through here. Comparing with the last reported
    // position keeps one move from being reported twice, and lets the tick catch content moved by
    // other code.
    if (hasPrevious_ && now == previous_) return;
    // Stored before the event, so a handler that moves the content again compares against the new
    // position.
    previous_ = now;
    hasPrevious_ = true;
    onValueChanged_.invoke(normalizedPosition());
}

Vec2 ScrollView::viewToContentParent(Vec2 delta) const {
    RectTransform* v = viewport();
    RectTransform* c = content_.get();
    if (!v || !c || !c->object().parent()) return delta;
    const Object& parent = *c->object().parent();
    // Transforming two points and subtracting cancels the translation, leaving only the rotation
    // and scale that a length needs.
    const Vec2 a = parent.inverseTransformPoint(v->object().transformPoint({0, 0}));
    const Vec2 b = parent.inverseTransformPoint(v->object().transformPoint(delta));
    return b - a;
}

Vec2 ScrollView::normalizedPosition() const {
    const Rect view = viewBounds();
    const Rect content = adjustedContentBounds();
    Vec2 out;
    // The part of the content that does not fit. With content 300 and view 100 this is 200; a
    // content minimum 200 below the view's gives 1, an equal minimum gives 0. During an over-pull
    // the result can leave 0..1.
    const float hiddenX = content.size.x - view.size.x, hiddenY = content.size.y - view.size.y;
    out.x =
        hiddenX <= 0 ? (view.min.x > content.min.x ? 1.0f : 0.0f) : (view.min.x - content.min.x) / hiddenX;
    out.y =
        hiddenY <= 0 ? (view.min.y > content.min.y ? 1.0f : 0.0f) : (view.min.y - content.min.y) / hiddenY;
    return out;
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Rect view = viewBounds();
    const Rect content = adjustedContentBounds();
    Vec2 shift{};
    const float hiddenX = content.size.x - view.size.x, hiddenY = content.size.y - view.size.y;
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 before
    // the view's. The input is not clamped, so values outside 0..1 go past the edge until a later
    // tick corrects them, unless movement is unrestricted.
    if (horizontal_) shift.x = (view.min.x - position.x * std::max(0.0f, hiddenX)) - content.min.x;
    if (vertical_) shift.y = (view.min.y - position.y * std::max(0.0f, hiddenY)) - content.min.y;
    setContentPosition(c->anchoredPosition() + viewToContentParent(shift));
    // Otherwise a glide in progress would carry the content off the requested place.
    velocity_ = {};
}

void ScrollView::setHorizontalNormalizedPosition(float x) {
    // Passes the other axis its current value, though any velocity is cleared on both axes.
    setNormalizedPosition({x, normalizedPosition().y});
}

void ScrollView::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

// --- pointer ---

Vec2 ScrollView::pointerInContentParent(Vec2 world) const {
    // Measured in the parent's space because it stays still while the content is dragged; the
    // content's own space would move under the pointer.
    RectTransform* c = content_.get();
    if (c && c->object().parent()) return c->object().parent()->inverseTransformPoint(world);
    return world;
}

void ScrollView::onPressForDrag(const PointerEventData&) {
    // A press catches gliding content. During a drag the speed is kept, so a second pointer's
    // press does not spoil the release.
    if (!dragging_) velocity_ = {};
}

void ScrollView::beginDrag(const PointerEventData& event) {
    // The first pointer owns the drag until it ends; another one cannot take over.
    if (!isActiveAndEnabled() || !content_.get() || dragging_) return;
    dragging_ = true;
    dragPointer_ = event.pointerId;
    pointerStart_ = pointerInContentParent(event.worldPosition);
    contentStart_ = contentPosition();
    velocity_ = {};
}

void ScrollView::drag(const PointerEventData& event) {
    if (!dragging_ || event.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    const Vec2 delta = pointerInContentParent(event.worldPosition) - pointerStart_;
    // Computed from the start of the drag rather than from the last event, so a pointer that went
    // past an edge must come back the same distance before the content follows again.
    Vec2 position = contentStart_ + delta;
    // offsetFor expects a move relative to where the content is now, not to where the drag began.
    const Vec2 offset = offsetFor(position - contentPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        const Rect view = viewBounds();
        // The content was just placed on the edge; this lets part of the over-pull back in. An
        // offset of -100 in a view of 100 ends about 35.5 past the edge.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, view.size.x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, view.size.y);
    }
    setContentPosition(position);
}

void ScrollView::endDrag(const PointerEventData& event) {
    if (!dragging_ || event.pointerId != dragPointer_) return;
    // The velocity is kept: onTick built it up during the drag and now glides with it.
    dragging_ = false;
}

void ScrollView::scroll(const PointerEventData& event) {
    if (!isActiveAndEnabled() || !content_.get()) return;
    Vec2 steps{event.scroll.x, -event.scroll.y};
    // A one-axis view turns the wheel the way it can move.
    if (vertical_ && !horizontal_) {
        // The larger of the two wheel axes wins: a scroll of {3, 1} on a vertical view moves it by
        // 3 steps along y.
        if (std::fabs(steps.x) > std::fabs(steps.y)) steps.y = steps.x;
        steps.x = 0;
    } else if (horizontal_ && !vertical_) {
        if (std::fabs(steps.y) > std::fabs(steps.x)) steps.x = steps.y;
        steps.y = 0;
    }
    Vec2 position = contentPosition() + steps * (kWheelStep * sensitivity_);
    // Elastic views stop at the edge here too; only dragging and gliding go past it.
    if (movement_ != MovementType::Unrestricted) position += offsetFor(position - contentPosition());
    velocity_ = {};
    setContentPosition(position);
}

bool ScrollView::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
           type == PointerEventType::EndDrag || type == PointerEventType::Scroll;
}

void ScrollView::onPointer(const PointerEventData& event) {
    switch (event.type) {
        case PointerEventType::BeginDrag:
            beginDrag(event);
            break;
        case PointerEventType::Drag:
            drag(event);
            break;
        case PointerEventType::EndDrag:
            endDrag(event);
            break;
        case PointerEventType::Scroll:
            scroll(event);
            break;
        default:
            break;
    }
}

void ScrollView::onDisable() {
    // Further events of the interrupted drag are ignored until a new BeginDrag.
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::onTick(float) {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = world().clock().unscaledDeltaTime();
    // How far the content is outside the view right now, zero when it is in place.
    const Vec2 offset = offsetFor({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = contentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            const bool enabled = axis == 0 ? horizontal_ : vertical_;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float& p = axis == 0 ? position.x : position.y;
            const float o = axis == 0 ? offset.x : offset.y;
            if (!enabled) {
                v = 0;
                continue;
            }
            // A glide that ran over the edge in an earlier tick arrives here with its speed, which
            // the spring takes over.
            if (movement_ == MovementType::Elastic && o != 0) {
                const float target = p + o;
                p = smoothDamp(p, target, v, elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
                // Settle exactly on the edge once the spring is as good as there, so that
                // what is left of its speed does not glide past it.
                if (std::fabs(target - p) < 0.05f || (v == 0 && std::fabs(target - p) < 0.5f)) {
                    p = target;
                    v = 0;
                }
            } else if (inertia_) {
                // The power makes the slowdown independent of the tick rate: at 0.135, half a
                // second leaves about 0.367 of the speed, whether in one tick or many.
                v *= std::pow(deceleration_, dt);
                // The decay alone would only approach zero, so a crawl is cut off.
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        // A clamped glide has just been added to the position, so the edges are applied again
        // before it is shown.
        if (movement_ == MovementType::Clamped) position += offsetFor(position - contentPosition());
        setContentPosition(position);
    }
    const Vec2 now = contentPosition();
    if (dragging_ && inertia_ && dt > 0) {
        // The first tick has no earlier position to measure from and counts as standing still.
        const Vec2 moved = hasTickPosition_ ? (now - tickPosition_) / dt : Vec2{};
        // Blends rather than replaces, so one uneven tick does not decide the release speed. With
        // dt 0.02 the weight is 0.2: a move of 10 units is 500 per second and lifts the velocity
        // from 0 to 100. Holding still lets it fall again.
        velocity_ = lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    // Recorded outside drags as well, so the first tick of a drag measures only that tick's
    // movement.
    tickPosition_ = now;
    hasTickPosition_ = true;
    notifyIfMoved();
}

}  // namespace eng::ui
