// The game event bus: goal events from the scene actors to their scene.
#pragma once

#include "game/core/EventBus.h"
#include "game/core/ListenType.h"
#include "game/core/SSingleton.h"

namespace decider {

class ListenerManager : public SSingleton<ListenerManager>, public EventBus<ListenType> {
public:
    const char* typeName() const override { return "ListenerManager"; }
};

}  // namespace decider
