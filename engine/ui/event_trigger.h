// EventTrigger: listeners for pointer events on any element. It takes only the kinds it has
// listeners for, so an element with, say, down and up listeners still lets drags go on to
// the scroll view above it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace eng::ui {

class EventTrigger : public Component, public PointerHandler {
public:
    using Listener = std::function<void(const PointerEventData&)>;

    const char* typeName() const override { return "EventTrigger"; }

    // Returns an id for removeListener.
    int addListener(PointerEventType type, Listener listener);
    void removeListener(int id);
    void clear() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    bool handlesPointer(PointerEventType type) const override;
    void onPointer(const PointerEventData& event) override;

private:
    struct Entry {
        int id;
        PointerEventType type;
        Listener call;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace eng::ui
