/*
 * Takes one ball in and out of physics around a single push with a random sideways part. The start
 * position is recorded once at creation, and each drop returns there before the push. isActived
 * marks the ball as in play and gates the speed limit in onTick. The rigidbody is looked up on
 * first use and kept in a handle; Rb() can still give null, so callers check it.
 */
#include "game/scenes/grandstand/GrandstandBall.h"

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/scenes/ParticipantBall.h"

namespace decider {

eng::Vec2 GrandstandBall::DropForce(eng::Random& random) {
    return {static_cast<float>(random.range(-60, 60)), 100.0f};
}

eng::Rigidbody2D* GrandstandBall::Rb() {
    if (eng::Rigidbody2D* rb = rgMine.get()) return rb;
    rgMine = object().getComponent<eng::Rigidbody2D>();
    return rgMine.get();
}

void GrandstandBall::onCreate() {
    vcDefaultPos = object().localPosition().xy();
}

void GrandstandBall::Clear() {
    if (eng::Rigidbody2D* rb = Rb()) {
        rb->setSimulated(false);
        rb->setVelocity({0, 0});
        // A spin kept from the last drop would make the same push fall another way.
        rb->setAngularVelocity(0);
    }
    isActived = false;
}

void GrandstandBall::ReadyMatch() {
    isActived = false;
    object().setLocalPosition({vcDefaultPos.x, vcDefaultPos.y, 0});
}

void GrandstandBall::StartMatch() {
    Drop(DropForce(LevelManager::Instance()->MatchRandom()));
}

void GrandstandBall::Drop(eng::Vec2 force) {
    object().setLocalPosition({vcDefaultPos.x, vcDefaultPos.y, 0});
    isActived = true;
    eng::Rigidbody2D* rb = Rb();
    if (!rb) return;
    // Clear and EndMatch leave simulation off, so it is switched on again before the push.
    rb->setSimulated(true);
    rb->addForce(force, eng::ForceMode2D::Force);
}

void GrandstandBall::EndMatch() {
    isActived = false;
    if (eng::Rigidbody2D* rb = Rb()) rb->setSimulated(false);
}

void GrandstandBall::onTick(float) {
    if (!isActived) return;
    eng::Rigidbody2D* rb = rgMine.get();
    if (!rb && !(rb = Rb())) return;
    const eng::Vec2 v = rb->velocity();
    // Squares are compared to spare a square root: with maxSpeed 5, a velocity of (6, 8) gives 100
    // against 25 and is limited.
    if (v.lengthSquared() > maxSpeed * maxSpeed) rb->setVelocity(LimitSpeed(v, maxSpeed));
}

void GrandstandBall::onContactBegin(const eng::Collision2D& contact) {
    if (contact.other && contact.other->layer() == kWallLayer && AudioManager::HasInstance())
        AudioManager::Instance()->PlaySound(SoundGame::Sound_Ball_Hit);
}

}  // namespace decider
