// The fall scene's participant ball: a gentle push, (2 U[-0.98, 0.98], 2 U[0, 0.9]); only the
// ball-to-ball contact sounds.
#pragma once

#include "game/scenes/ParticipantBall.h"

namespace decider {

class FallBall : public ParticipantBall {
public:
    const char* typeName() const override { return "FallBall"; }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float x = 2.0f * random.real(-0.98f, 0.98f);
        const float y = 2.0f * random.real(0.0f, 0.9f);
        return {x, y};
    }
    bool HasWallSound() const override { return false; }
};

}  // namespace decider
