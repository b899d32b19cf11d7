// The scene contract: every match scene is driven through these steps.
#pragma once

#include "engine/core/component.h"
#include "game/core/BusHandler.h"

namespace decider {

class BaseScene : public eng::Component {
public:
    virtual void InitData() {}
    virtual void Draw(const BusValue& data) { (void)data; }
    virtual void ReadyMatch(const BusValue& data) { (void)data; }
    virtual void StartMatch(const BusValue& data) { (void)data; }
    virtual void PauseMatch(bool paused) { (void)paused; }
    virtual void EndMatch(const BusValue& data) { (void)data; }
    virtual void Clear() {}
};

}  // namespace decider
