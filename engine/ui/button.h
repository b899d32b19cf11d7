// Button: raises onClick when a press on it is released over it without dragging, while it
// is interactable.
#pragma once

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

class Button : public Selectable {
public:
    const char* typeName() const override { return "Button"; }

    Event<>& onClick() { return onClick_; }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

private:
    Event<> onClick_;
};

}  // namespace eng::ui
