// The shared design of the two buses: a map from an event id to its group of handlers. A group
// is made on the first registration for its id and stays, even when empty, until Clear().
#pragma once

#include <map>
#include <memory>

#include "game/core/GroupListenter.h"

namespace decider {

template <class Id>
class EventBus {
public:
    void Register(Id type, const BusHandler& handler) {
        auto& group = listeners[type];
        if (!group) group = std::make_shared<GroupListenter>();
        group->Attach(handler);
    }

    void Unregister(Id type, const BusHandler& handler) {
        if (auto it = listeners.find(type); it != listeners.end()) it->second->Detach(handler);
    }

    void Broadcast(Id type, const BusValue& value = {}) {
        auto it = listeners.find(type);
        if (it == listeners.end()) return;
        // Held for the walk, so a handler that clears the bus does not pull the group away.
        std::shared_ptr<GroupListenter> group = it->second;
        group->Broadcast(value);
    }

    void Clear() { listeners.clear(); }

    bool HasGroup(Id type) const { return listeners.count(type) != 0; }

protected:
    std::map<Id, std::shared_ptr<GroupListenter>> listeners;
};

}  // namespace decider
