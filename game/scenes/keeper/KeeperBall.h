// The goalkeeper scene's participant ball: launched sideways at U[0.4, 0.6] x (+5 or -5) and
// up at 5 or down at 3, each choice one half; only the ball-to-ball contact sounds.
#pragma once

#include "game/scenes/ParticipantBall.h"

namespace decider {

class KeeperBall : public ParticipantBall {
public:
    const char* typeName() const override { return "KeeperBall"; }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float s = random.range(0, 2) == 1 ? 5.0f : -5.0f;
        const float y = random.range(0, 2) == 1 ? 5.0f : -3.0f;
        return {random.real(0.4f, 0.6f) * s, y};
    }
    bool HasWallSound() const override { return false; }
};

}  // namespace decider
