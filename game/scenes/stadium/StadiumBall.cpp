#include "game/scenes/stadium/StadiumBall.h"

#include <cmath>

namespace decider {

eng::Vec2 StadiumBall::LaunchVelocity(eng::Random& random) const {
    const float u = random.real(0.4f, 0.6f);
    const float s = random.range(0, 2) == 1 ? 10.0f : -10.0f;
    const float y = random.range(0, 2) == 1 ? 7.0f : -7.0f;
    return {u * s, y};
}

eng::Vec2 StadiumBall::AntiStall(eng::Vec2 velocity) {
    if (std::fabs(velocity.x) < kStall) velocity.x = kKickX;
    if (std::fabs(velocity.y) < kStall) velocity.y = kKickY;
    return velocity;
}

void StadiumBall::onTick(float dt) {
    ParticipantBall::onTick(dt);
    eng::Rigidbody2D* rb = Rb();
    if (!rb || !rb->simulated()) return;
    const eng::Vec2 v = rb->velocity();
    const eng::Vec2 kicked = AntiStall(v);
    if (kicked.x != v.x || kicked.y != v.y) rb->setVelocity(kicked);
}

}  // namespace decider
