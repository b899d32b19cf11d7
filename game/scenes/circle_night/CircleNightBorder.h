// The night arena's ring: its art (gCircle) pulses to 1.015 and back whenever a night ball
// hits it; a hit during a pulse restarts it from the current scale.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics.h"

namespace decider {

class CircleNightBorder : public eng::Component {
public:
    const char* typeName() const override { return "CircleNightBorder"; }

    eng::Handle<eng::Object> gCircle;  // set in the template

    void Clear();
    void DoAnimation();

protected:
    void onContactBegin(const eng::Collision2D& contact) override;
};

}  // namespace decider
