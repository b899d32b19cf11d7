/*
 * Keeps listeners tagged with a pointer event kind; an event kind is claimed while some entry has
 * it, and onPointer calls the matching entries in the order they were added.
 */
#include "engine/ui/event_trigger.h"

#include <algorithm>

namespace eng::ui {

int EventTrigger::addListener(PointerEventType type, Listener listener) {
    const int id = nextId_++;
    entries_.push_back({id, type, std::move(listener)});
    return id;
}

void EventTrigger::removeListener(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool EventTrigger::handlesPointer(PointerEventType type) const {
    return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
}

void EventTrigger::onPointer(const PointerEventData& event) {
    const std::vector<Entry> snapshot = entries_;  // a listener may add or remove listeners
    for (const Entry& e : snapshot) {
        if (e.type != event.type || !e.call) continue;
        // An earlier listener may have removed this one during the same event. Ids are not reused,
        // so a match means the same entry.
        const bool still =
            std::any_of(entries_.begin(), entries_.end(), [&](const Entry& now) { return now.id == e.id; });
        if (still) e.call(event);
    }
}

}  // namespace eng::ui
