// The stadium's participant ball: launched at (U[0.4, 0.6] x (+10 or -10), +7 or -7), and
// kicked out of a stall: a horizontal speed under 0.3 becomes -4, then a vertical one +4.
#pragma once

#include "game/scenes/ParticipantBall.h"

namespace decider {

class StadiumBall : public ParticipantBall {
public:
    const char* typeName() const override { return "StadiumBall"; }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override;

    // The kick on its own: `velocity` with a stalled axis set going.
    static eng::Vec2 AntiStall(eng::Vec2 velocity);

    static constexpr float kStall = 0.3f;
    static constexpr float kKickX = -4.0f;
    static constexpr float kKickY = 4.0f;

    bool Steer(eng::Vec2& velocity) const override;
};

}  // namespace decider
