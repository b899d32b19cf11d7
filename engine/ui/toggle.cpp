/*
 * Keeps an on/off flag and mirrors it in a graphic's alpha; a click goes through setIsOn, which
 * stores, redraws and then raises the event.
 */
#include "engine/ui/toggle.h"

namespace eng::ui {

void Toggle::onCreate() {
    Selectable::onCreate();
    showState();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showState();
}

void Toggle::showState() {
    if (Graphic* g = graphic_.get()) {
        Color t = g->tint();
        // Overwrites alpha alone: the tint keeps its colour, but a partial alpha is lost.
        t.a = isOn_ ? 1.0f : 0.0f;
        g->setTint(t);
    }
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setIsOn(bool on) {
    // Setting the current state again raises nothing.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged_.invoke(on);
}

bool Toggle::handlesPointer(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::handlesPointer(type);
}

void Toggle::onPointer(const PointerEventData& event) {
    if (event.type != PointerEventType::Click) {
        Selectable::onPointer(event);
        return;
    }
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace eng::ui
