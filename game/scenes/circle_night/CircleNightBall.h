// The night arena's participant ball: the circle ball with a trail, erased whenever the ball
// leaves play so a relaunch starts clean.
#pragma once

#include "engine/render/trail_renderer.h"
#include "game/scenes/ParticipantBall.h"

namespace decider {

class CircleNightBall : public ParticipantBall {
public:
    const char* typeName() const override { return "CircleNightBall"; }

    eng::Handle<eng::TrailRenderer> trail;  // set in the template

    void Clear() override {
        ParticipantBall::Clear();
        if (eng::TrailRenderer* t = trail.get()) t->clear();
    }
    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float x = 6.0f * random.real(-4.0f, 4.0f);
        const float y = 6.0f * random.real(0.4f, 0.9f);
        return {x, y};
    }
};

}  // namespace decider
