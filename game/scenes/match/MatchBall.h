// The football match's ball. It has a collider and no body: free, it rests at its kick-off
// spot; a player that touches it takes it, and it rides on that player's edge, 1.2 from its
// centre on the side where it touched, as part of the player's body (so the goals see the
// carrier). For 0.15 s of game time after each change of carrier nobody else can take it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace decider {

class MatchPlayer;

class MatchBall : public eng::Component {
public:
    const char* typeName() const override { return "MatchBall"; }

    static constexpr float kCarryRadius = 1.2f;  // world units from the carrier's origin
    static constexpr float kBlockTime = 0.15f;   // seconds of game time

    void InitData() { Clear(); }
    void ReadyMatch() { Clear(); }
    void StartMatch() {}
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch() { Clear(); }
    // Free at its spot: no carrier, not blocked, under its first parent again.
    void Clear();
    void AttachPlayer(MatchPlayer* player);

    bool IsBlocked() const { return isBlocked; }
    MatchPlayer* AttachedPlayer() const { return attachedPlayer.get(); }
    eng::Vec2 StartSpot() const { return vcStart; }

    // `d` scaled to length t; (0, 0) when d is too short to have a direction.
    static eng::Vec2 GetPositionOnDiameter(float t, eng::Vec2 d);

protected:
    void onCreate() override;
    void onContactBegin(const eng::Collision2D& contact) override;

private:
    eng::Vec2 vcStart;
    eng::Handle<eng::Object> tfParent;
    bool isBlocked = false;
    eng::Handle<MatchPlayer> attachedPlayer;
};

}  // namespace decider
