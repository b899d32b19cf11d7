// The boot service: when it is created it sets the frame rate and input mode and then
// initialises the other services in their fixed order.
#pragma once

#include "game/core/SSingleton.h"

namespace decider {

class GameManager : public SSingleton<GameManager> {
public:
    const char* typeName() const override { return "GameManager"; }
    void OnInited() override;
};

}  // namespace decider
