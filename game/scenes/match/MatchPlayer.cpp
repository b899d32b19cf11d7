/*
 * Adds ball carrying, a rim colour per slot and the stalled-axis kick to the shared participant
 * ball.
 */
#include "game/scenes/match/MatchPlayer.h"

#include <cmath>

#include "engine/core/object.h"
#include "game/scenes/match/MatchBall.h"

namespace decider {

eng::Vec2 MatchPlayer::KickStalled(eng::Vec2 v) {
    if (std::fabs(v.x) < kStallSpeed) v.x = -kStallKick;
    if (std::fabs(v.y) < kStallSpeed) v.y = kStallKick;
    return v;
}

void MatchPlayer::InitData(int v) {
    ParticipantBall::InitData(v);
    if (eng::ShapeRenderer* rim = sprRim.get()) rim->setColor(v == 0 ? clRimSlot0 : clRimSlot1);
}

void MatchPlayer::Clear() {
    ParticipantBall::Clear();
    attachedBall = {};
}

MatchBall* MatchPlayer::AttachedBall() const {
    return attachedBall.get();
}

void MatchPlayer::AttachBall(MatchBall* b) {
    attachedBall = eng::Handle<MatchBall>(b);
}

bool MatchPlayer::Steer(eng::Vec2& velocity) const {
    // An axis at exactly the stall speed still counts as moving. A velocity of (0.1, 2) becomes
    // (-4, 2), and (0.1, 0) becomes (-4, 4); the return value tells whether anything was changed.
    if (std::fabs(velocity.x) >= kStallSpeed && std::fabs(velocity.y) >= kStallSpeed) return false;
    velocity = KickStalled(velocity);
    return true;
}

}  // namespace decider
