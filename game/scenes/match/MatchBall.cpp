/*
 * Hands one ball from player to player by contact. AttachPlayer takes it from its carrier, makes
 * it a child of the new player and blocks further contact pickups for a short time, so that two
 * touching players do not swap it back and forth at once. Clear returns it to the parent and
 * position recorded at creation.
 */
#include "game/scenes/match/MatchBall.h"

#include "game/audio/AudioManager.h"
#include "game/scenes/DelayToHandle.h"
#include "game/scenes/match/MatchPlayer.h"

namespace decider {

// Scales d to length t: t = 2 and d = (3, 4) give (1.2, 1.6). A d of almost no length has no
// usable direction and gives (0, 0).
eng::Vec2 MatchBall::GetPositionOnDiameter(float t, eng::Vec2 d) {
    const float length = d.length();
    if (length > 0.00001f) return d * (t / length);
    return {0, 0};
}

void MatchBall::onCreate() {
    vcStart = object().position().xy();
    tfParent = eng::Handle<eng::Object>(object().parent());
}

void MatchBall::Clear() {
    stopAllRoutines();
    // Stopping the routines also ends the timer that lifts the block, so the flag has to be reset
    // by hand or contacts would stay ignored.
    isBlocked = false;
    object().setParent(tfParent.get(), true);
    object().setPosition({vcStart.x, vcStart.y, 0});
    attachedPlayer = {};
}

void MatchBall::onContactBegin(const eng::Collision2D& contact) {
    MatchPlayer* player = contact.other ? contact.other->getComponent<MatchPlayer>() : nullptr;
    if (!player || isBlocked || player == attachedPlayer.get()) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(SoundGame::Sound_Ball_Hit);
    AttachPlayer(player);
}

void MatchBall::AttachPlayer(MatchPlayer* p) {
    if (MatchPlayer* carrier = attachedPlayer.get()) {
        carrier->DispatchBall();
        attachedPlayer = {};
    }
    attachedPlayer = eng::Handle<MatchPlayer>(p);
    p->AttachBall(this);
    isBlocked = true;
    object().setParent(&p->object(), true);
    // Read after the change of parent, so it is an offset from the player: its direction is kept
    // and its length becomes kCarryRadius.
    const eng::Vec2 on = GetPositionOnDiameter(kCarryRadius, object().localPosition().xy());
    object().setLocalPosition({on.x, on.y, 0});
    // An older timer still running would lift the new block too early.
    stopAllRoutines();
    startRoutine(DelayToHandle(kBlockTime, [this] { isBlocked = false; }));
}

}  // namespace decider
