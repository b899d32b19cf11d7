// The circle arena's participant ball: launched upwards, (6 U[-4, 4], 6 U[0.4, 0.9]).
#pragma once

#include "game/scenes/ParticipantBall.h"

namespace decider {

class CircleBall : public ParticipantBall {
public:
    const char* typeName() const override { return "CircleBall"; }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float x = 6.0f * random.real(-4.0f, 4.0f);
        const float y = 6.0f * random.real(0.4f, 0.9f);
        return {x, y};
    }
};

}  // namespace decider
