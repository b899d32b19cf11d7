// The handlers of one event id, in registration order, without duplicates.
#pragma once

#include <vector>

#include "game/core/BusHandler.h"

namespace decider {

class GroupListenter {
public:
    void Attach(const BusHandler& handler) {
        for (const auto& a : actions)
            if (a == handler) return;
        actions.push_back(handler);
    }

    void Detach(const BusHandler& handler) {
        for (auto it = actions.begin(); it != actions.end(); ++it)
            if (*it == handler) {
                actions.erase(it);
                return;
            }
    }

    // Walks by position, reading the length again before every step: a handler added during
    // the walk is called in it, and one that removes itself makes the next one skip this walk.
    // A failure in a handler leaves the walk and reaches the sender.
    void Broadcast(const BusValue& value) {
        for (std::size_t i = 0; i < actions.size(); ++i) {
            const BusHandler handler = actions[i];  // a copy: the handler may change the list
            handler(value);
        }
    }

    std::vector<BusHandler> actions;
};

using SGroupListenter = GroupListenter;

}  // namespace decider
