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

protected:
    // After the speed limit, every frame: a slower ball in play is brought up to minSpeed,
    // direction kept (a ball at rest stays so).
    void onTick(float dt) override {
        ParticipantBall::onTick(dt);
        eng::Rigidbody2D* rb = Rb();
        if (!rb || !rb->simulated() || minSpeed <= 0) return;
        const eng::Vec2 v = rb->velocity();
        const float speed = v.length();
        if (speed < minSpeed && speed > 0) rb->setVelocity(v * (minSpeed / speed));
    }
};

}  // namespace decider
