// The goalkeeper scene's participant ball: launched sideways at U[0.4, 0.6] x (+5 or -5) and
// up at 5 or down at 3, each choice one half; only the ball-to-ball contact sounds. Without
// gravity a ball that a collision has nearly stopped would creep along a wall for the rest of
// the match (contacts under 1 unit per second do not bounce), so it keeps at least minSpeed.
#pragma once

#include "game/scenes/ParticipantBall.h"

namespace decider {

class KeeperBall : public ParticipantBall {
public:
    float minSpeed = 0;  // set in the template; 0 leaves the pace alone

    const char* typeName() const override { return "KeeperBall"; }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float s = random.range(0, 2) == 1 ? 5.0f : -5.0f;
        const float y = random.range(0, 2) == 1 ? 5.0f : -3.0f;
        return {random.real(0.4f, 0.6f) * s, y};
    }
    bool HasWallSound() const override { return false; }

    // A slower ball in play is brought up to minSpeed, direction kept (a ball at rest stays so).
    bool Steer(eng::Vec2& velocity) const override {
        if (minSpeed <= 0) return false;
        const float speed = velocity.length();
        if (!(speed < minSpeed && speed > 0)) return false;
        velocity = velocity * (minSpeed / speed);
        return true;
    }
};

}  // namespace decider
