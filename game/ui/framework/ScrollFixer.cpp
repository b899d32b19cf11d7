/*
 * Relays an item's drags and wheel steps to the scroll view found above it at start, and watches
 * pointer releases to tell a tap from a drag. A tap sets a flag that turns away each later
 * BeginDrag.
 */
#include "game/ui/framework/ScrollFixer.h"

#include "engine/core/object.h"

namespace decider {

using eng::PointerEventType;

void ScrollFixer::onStart() {
    _scrollRect = eng::ui::ScrollView::above(object());
}

bool ScrollFixer::handlesPointer(PointerEventType type) const {
    switch (type) {
        case PointerEventType::BeginDrag:
        case PointerEventType::Drag:
        case PointerEventType::EndDrag:
        case PointerEventType::Scroll:
        // Up is taken to detect taps; it is not passed on to the view.
        case PointerEventType::Up:
            return true;
        default:
            return false;
    }
}

void ScrollFixer::onPointer(const eng::ui::PointerEventData& event) {
    eng::ui::ScrollView* view = _scrollRect.get();
    switch (event.type) {
        case PointerEventType::BeginDrag:
            if (_preventScrollRectDrag) return;
            if (view) view->beginDrag(event);
            _isDragging = true;
            break;
        case PointerEventType::Drag:
            if (view) view->drag(event);
            break;
        case PointerEventType::Scroll:
            if (view) view->scroll(event);
            break;
        case PointerEventType::EndDrag:
            if (view) view->endDrag(event);
            _isDragging = false;
            break;
        case PointerEventType::Up:
            // Both the own flag and the event's must deny a drag, so a release that ends a scroll
            // does not count as a tap.
            if (!_isDragging && !event.dragging) _preventScrollRectDrag = true;
            break;
        default:
            break;
    }
}

}  // namespace decider
