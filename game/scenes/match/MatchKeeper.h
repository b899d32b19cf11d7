// A goalkeeper of the football match: moved by code, not by physics (a kinematic body that
// pushes the players it meets). From start to end it patrols sideways in front of its goal:
// right by DistanceX, left by DistanceX, back to its start, and again, at Speed.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/scenes/MoverPlacement.h"
#include "game/scenes/PatrolRoute.h"

namespace decider {

class MatchKeeper : public eng::Component {
public:
    const char* typeName() const override { return "MatchKeeper"; }

    // Set in the template.
    float Speed = 2;      // world units per second of game time
    float DistanceX = 1;  // world units each side of the start
    eng::Handle<eng::SpriteRenderer> sprIcon;

    // Targets from the start position, routines stopped, the icon of participant v.
    void InitData(int v);
    void ReadyMatch();
    void StartMatch();
    void PauseMatch(bool paused) { (void)paused; }
    // Stops patrolling where it stands.
    void EndMatch() { route.stop(); }
    void Clear() { route.stop(); }
    bool Patrolling() const { return route.running(); }

    eng::Vec3 PosStart() const { return vcPosStart; }
    eng::Vec3 TargetRight() const { return vcTargetRight; }
    eng::Vec3 TargetLeft() const { return vcTargetLeft; }

protected:
    void onCreate() override;
    void onTick(float dt) override;
    void onDisable() override;

private:
    // One frame of the patrol. Each move ends on the frame that finds the keeper at its
    // destination; the next one takes its first step a frame later.
    void patrol();

    eng::Vec3 vcPosStart, vcTargetRight, vcTargetLeft;
    MoverPlacement placement;
    PatrolRoute route;
    std::uint64_t startTick = 0;  // its first step is taken at the start, not again that tick
};

}  // namespace decider
