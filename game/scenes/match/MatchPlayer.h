// A player of the football match: a participant ball launched upwards, (5 U[-0.98, 0.98],
// 5 U[0.5, 0.9]), that kicks a stalled axis every frame (left, then up) and may carry the
// match ball on its edge. It plays the wall sound only while it carries the ball.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/shape_renderer.h"
#include "game/scenes/ParticipantBall.h"

namespace decider {

class MatchBall;

class MatchPlayer : public ParticipantBall {
public:
    const char* typeName() const override { return "MatchPlayer"; }

    // Set in the template: the ring round the icon, coloured by the slot the player plays for.
    eng::Handle<eng::ShapeRenderer> sprRim;
    eng::Color clRimSlot0{1.0f, 0.69f, 0.23f, 1}, clRimSlot1{1, 1, 1, 0.95f};

    void InitData(int v);
    void Clear() override;

    MatchBall* AttachedBall() const;
    // Nothing in the game calls it: the ball attaches itself (MatchBall::AttachPlayer).
    void AttachBall(MatchBall* b);
    void DispatchBall() { attachedBall = {}; }

    eng::Vec2 LaunchVelocity(eng::Random& random) const override {
        const float x = 5.0f * random.real(-0.98f, 0.98f);
        const float y = 5.0f * random.real(0.5f, 0.9f);
        return {x, y};
    }
    bool HasWallSound() const override { return AttachedBall() != nullptr; }

    // An axis slower than this, in world units per second, is kicked to kStallKick.
    static constexpr float kStallSpeed = 0.3f;
    static constexpr float kStallKick = 4.0f;
    // The anti-stall on its own: horizontal first (to the left), then vertical (upwards).
    static eng::Vec2 KickStalled(eng::Vec2 velocity);

    bool Steer(eng::Vec2& velocity) const override;

private:
    eng::Handle<MatchBall> attachedBall;
};

}  // namespace decider
