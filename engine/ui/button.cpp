/*
 * Adds clicks to Selectable's pointer handling, raising onClick_ while interactable and passing
 * the other pointer events to the base class.
 */
#include "engine/ui/button.h"

namespace eng::ui {

bool Button::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::handlesPointer(type);
}

void Button::onPointer(const PointerEventData& event) {
    if (event.type != PointerEventType::Click) {
        Selectable::onPointer(event);
        return;
    }
    if (isInteractable()) onClick_.invoke();
}

}  // namespace eng::ui
