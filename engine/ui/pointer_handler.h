// How pointer events reach UI components. The UI system raycasts each press to the top-most
// raycast target under it, then offers every event to the first object from that target up
// through its parents that has an enabled component taking that kind of event; all such
// components of that object get it. Targets are fixed when the pointer goes down:
//   Down, Up      the first object taking them above the pressed target
//   Click         the first object taking clicks above the pressed target, delivered only if
//                 the press did not drag and the release is over the same click taker
//   BeginDrag, Drag, EndDrag
//                 the first object taking drags above the pressed target
//   Scroll        the first object taking it above the target under the wheel
// So a drag on a button inside a scroll view scrolls the view and does not click.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input_events.h"

namespace eng::ui {

class Canvas;

// What a handler is told. The data is transient: do not keep a reference to it.
struct PointerEventData {
    PointerEventType type = PointerEventType::Down;
    int pointerId = kMousePointerId;
    // Screen pixels, origin top-left, y down, as the input system reports them.
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;   // Drag: movement since the previous drag event
    Vec2 scroll;  // Scroll: wheel steps, +y away from the user
    // Canvas world space (screen pixels, origin bottom-left, y up): what RectTransforms and
    // object positions of the UI are in.
    Vec2 worldPosition;
    Vec2 pressWorldPosition;
    Vec2 worldDelta;
    // The press has moved far enough to be a drag (set from BeginDrag on, and on its Up).
    bool dragging = false;
    Handle<Object> pressTarget;  // the raycast target the pointer went down on
    Handle<Object> hit;          // the raycast target under the pointer now (may be empty)
    Canvas* canvas = nullptr;    // the canvas of the pressed (or, for Scroll, hit) target
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which kinds of events this component takes; it may depend on its state (an event
    // trigger takes the kinds it has listeners for).
    virtual bool handlesPointer(PointerEventType type) const = 0;
    virtual void onPointer(const PointerEventData& event) = 0;
    // The pointer went down on something whose drags this component would take (type Down):
    // a scroll view stops gliding when touched.
    virtual void onPressForDrag(const PointerEventData& event) { (void)event; }
};

}  // namespace eng::ui
