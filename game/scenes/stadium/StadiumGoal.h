// The stadium's goal: slides sideways by code, from its start to DistanceX right, to DistanceX
// left, back to its start and on, at Speed units a second of scaled time. A ball touching it
// that is not already being processed is marked and reported on the game bus.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/scenes/MoverPlacement.h"
#include "game/scenes/PatrolRoute.h"

namespace decider {

class StadiumGoal : public eng::Component {
public:
    const char* typeName() const override { return "StadiumGoal"; }

    // Set in the template.
    float Speed = 2;
    float DistanceX = 2;

    void InitData();
    void ReadyMatch();
    void StartMatch();
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch() { halt(); }
    void Clear() { halt(); }
    // Sliding (from its start until the end, a clear or its object going inactive).
    bool Sliding() const { return route.running(); }

    eng::Vec3 PosStart() const { return vcPosStart; }
    eng::Vec3 TargetRight() const { return vcTargetRight; }
    eng::Vec3 TargetLeft() const { return vcTargetLeft; }

protected:
    void onContactBegin(const eng::Collision2D& contact) override;
    void onTick(float dt) override;
    void onDisable() override;

private:
    // One frame of the slide; a move ends on the frame that finds the goal at its
    // destination, and the next move takes its first step in that same frame.
    void slide();
    void halt() { route.stop(); }

    eng::Vec3 vcPosStart;
    eng::Vec3 vcTargetRight;
    eng::Vec3 vcTargetLeft;
    MoverPlacement placement;
    PatrolRoute route;
    std::uint64_t startTick = 0;  // its first step is taken at the start, not again that tick
};

}  // namespace decider
