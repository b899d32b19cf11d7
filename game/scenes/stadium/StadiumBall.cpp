/*
 * Picks a ball's random diagonal launch and restarts an axis that has nearly stopped, so the ball
 * does not settle into a purely horizontal or vertical path.
 */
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

// Returns true only when it changed the velocity: (0.1, 7) becomes (-4, 7), while a speed of
// exactly 0.3 is left alone.
bool StadiumBall::Steer(eng::Vec2& velocity) const {
    if (std::fabs(velocity.x) >= kStall && std::fabs(velocity.y) >= kStall) return false;
    const eng::Vec2 kicked = AntiStall(velocity);
    if (kicked.x == velocity.x && kicked.y == velocity.y) return false;
    velocity = kicked;
    return true;
}

}  // namespace decider
