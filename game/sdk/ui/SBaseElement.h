// The base of every in-house UI element (toast, popups, their container). These live under
// the SDK container, outside the game's UI layers.
#pragma once

#include "engine/core/component.h"
#include "game/core/BusHandler.h"

namespace decider {

class SBaseElement : public eng::Component {
public:
    virtual void Init() = 0;
    virtual void Show(const BusValue& data) = 0;
    virtual void Hide() = 0;
    virtual void Clear() = 0;
};

}  // namespace decider
