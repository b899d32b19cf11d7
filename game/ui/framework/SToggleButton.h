// A two-state switch look: `gEnable` shows while on, `gDisable` while off. Writing IsEnable
// changes the state only; Init and SwitchState change the looks too.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace decider {

class SToggleButton : public eng::Component {
public:
    const char* typeName() const override { return "SToggleButton"; }

    // Editor-set: the looks of the on and off states.
    eng::Handle<eng::Object> gEnable;
    eng::Handle<eng::Object> gDisable;

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool on) { isEnable = on; }

    void Init(bool isOn);
    void SwitchState() { Init(!isEnable); }

private:
    bool isEnable = false;
};

}  // namespace decider
