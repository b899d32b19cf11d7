/*
 * Puts a ball in and out of play by switching its rigid body's simulation, and keeps its speed
 * within the limit on each tick. InitData binds it to a slot at its start position, StartMatch
 * launches it, and Clear brings it back to rest. Contacts choose the sound by the other object's
 * layer.
 */
#include "game/scenes/ParticipantBall.h"

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/data/DataManager.h"

namespace decider {

// A velocity of (12, 16) has speed 20, so with a limit of 10 it is halved to (6, 8). A resting
// ball returns early, before the division.
eng::Vec2 LimitSpeed(eng::Vec2 velocity, float maxSpeed) {
    const float speed = velocity.length();
    if (speed <= maxSpeed || speed <= 0) return velocity;
    return velocity * (maxSpeed / speed);
}

// Looks the body up on first use and again if the handle has gone empty; null when the object has
// none.
eng::Rigidbody2D* ParticipantBall::Rb() {
    if (eng::Rigidbody2D* rb = myRb.get()) return rb;
    myRb = object().getComponent<eng::Rigidbody2D>();
    return myRb.get();
}

void ParticipantBall::onCreate() {
    // Taken once at creation, before any launch moves the ball; InitData and Clear return it here.
    defaultPos = object().localPosition().xy();
}

void ParticipantBall::InitData(int v) {
    Clear();
    index = v;
    if (eng::SpriteRenderer* icon = sprIcon.get()) {
        SpriteRef sprite;
        if (DataManager::HasInstance()) {
            DataManager* data = DataManager::Instance();
            UDModelApp* app = data->UdmApp();
            if (app && v >= 0 && v < static_cast<int>(app->Participants.size()))
                sprite = app->Participants[static_cast<std::size_t>(v)].Icon(data->AppConfigSO);
            else
                sprite = data->AppConfigSO.sprNoneIcon;
        }
        icon->setSprite(WorldIconSprite(sprite));
    }
    object().setLocalPosition({defaultPos.x, defaultPos.y, 0});
}

void ParticipantBall::Clear() {
    if (eng::Rigidbody2D* rb = Rb()) {
        rb->setSimulated(false);
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    object().setLocalPosition({defaultPos.x, defaultPos.y, 0});
    // Releases the scoring guard, so the ball can score again after it is put back.
    isProcessing = false;
    isBlockSound = false;
}

void ParticipantBall::StartMatch() {
    eng::Rigidbody2D* rb = Rb();
    if (!rb) return;
    rb->setSimulated(true);
    isBlockSound = false;
    rb->setVelocity(LaunchVelocity(LevelManager::Instance()->MatchRandom()));
}

void ParticipantBall::onTick(float) {
    eng::Rigidbody2D* rb = myRb.get();
    if (!rb && !(rb = Rb())) return;
    if (!rb->simulated()) return;
    eng::Vec2 v = rb->velocity();
    bool set = false;
    // Comparing squares spares a square root on ticks where the ball is within its limit.
    if (v.lengthSquared() > maxSpeed * maxSpeed) {
        v = LimitSpeed(v, maxSpeed);
        set = true;
    }
    // Steer sees the limited velocity, and what it sets is not limited again until the next tick.
    if (Steer(v)) set = true;
    if (set) rb->setVelocity(v);
}

void ParticipantBall::onContactBegin(const eng::Collision2D& contact) {
    eng::Object* other = contact.other;
    if (!other) return;
    auto play = [](SoundGame s) {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(s);
    };
    if (other->layer() == kWallLayer) {
        if (HasWallSound()) play(SoundGame::Sound_Ball_Hit);
    } else if (other->layer() == kBallLayer) {
        if (isBlockSound) {
            isBlockSound = false;  // the other ball already played this contact's sound
            return;
        }
        ParticipantBall* ball = other->getComponent<ParticipantBall>();
        if (!ball || ball->isBlockSound) return;
        // When two balls touch, the one told first marks the other and plays the sound; the other
        // finds its mark, removes it and stays silent, giving one sound for the pair.
        ball->isBlockSound = true;
        play(SoundGame::Sound_Ball_Hit_Ball);
    }
}

}  // namespace decider
