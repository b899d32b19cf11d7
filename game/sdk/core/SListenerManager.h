// The in-house event bus: advertising state, analytics records, cross-promotion visibility.
#pragma once

#include "game/core/EventBus.h"
#include "game/core/ListenType.h"
#include "game/core/SSingleton.h"

namespace decider {

class SListenerManager : public SSingleton<SListenerManager>, public EventBus<SListenType> {
public:
    const char* typeName() const override { return "SListenerManager"; }

    void UnregisterAll(const BusHandler& handler) {
        for (auto& [id, group] : listeners) group->Detach(handler);
    }
};

}  // namespace decider
