// ScrollView: a content rectangle larger than its viewport, moved by dragging (with inertia
// after the release), by the wheel, or from code. Elastic movement lets the content be pulled
// past its edges with growing resistance and springs it back over about `elasticity` seconds;
// clamped stops at the edges; unrestricted does neither. Content smaller than the viewport
// stays at the side its pivot names. All motion runs on unscaled time.
//
// Positions: normalized 0..1 per axis, x from the left edge, y from the bottom edge (1 is
// the top). onValueChanged gets the normalized position whenever the content moved.
//
// The drag handlers are public so that an element inside the content that takes drags itself
// can pass them on (a pass-through on list items); `above(object)` finds the view to pass to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace eng::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public PointerHandler {
public:
    // Reference units the content moves per wheel step (times scrollSensitivity).
    static constexpr float kWheelStep = 60;

    const char* typeName() const override { return "ScrollView"; }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    // The view's own rectangle unless set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType type) { movement_ = type; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    // The share of the speed left after one second of gliding.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float rate) { deceleration_ = rate; }
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float s) { sensitivity_ = s; }

    // Reference units per second, in the content's parent space.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);

    // The content's anchored position; moving it raises onValueChanged.
    Vec2 contentPosition() const;
    void setContentPosition(Vec2 position);

    Event<Vec2>& onValueChanged() { return onValueChanged_; }

    // The two rectangles in the viewport's space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    // --- pointer (and pass-through) ---
    void beginDrag(const PointerEventData& event);
    void drag(const PointerEventData& event);
    void endDrag(const PointerEventData& event);
    void scroll(const PointerEventData& event);
    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;
    void onPressForDrag(const PointerEventData& event) override;

    // The nearest scroll view above `object` (not on it).
    static ScrollView* above(const Object& object);

protected:
    void onTick(float dt) override;
    void onDisable() override;

private:
    friend void registerUiComponents(ComponentRegistry&);
    // How far the content must move to sit inside the view, were it moved by `delta`.
    Vec2 offsetFor(Vec2 delta) const;
    Rect adjustedContentBounds() const;
    Vec2 pointerInContentParent(Vec2 world) const;
    // Viewport-space length to the content parent's space.
    Vec2 viewToContentParent(Vec2 delta) const;
    void notifyIfMoved();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 1;

    Vec2 velocity_{};
    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 previous_{};  // where onValueChanged last reported
    bool hasPrevious_ = false;
    Vec2 tickPosition_{};  // where the content was at the end of the last tick
    bool hasTickPosition_ = false;
    Event<Vec2> onValueChanged_;
};

}  // namespace eng::ui
