// The stadium's goal: slides sideways by code, from its start to DistanceX right, to DistanceX
// left, back to its start and on, at Speed units a second of scaled time. A ball touching it
// that is not already being processed is marked and reported on the game bus.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/scenes/MoverPlacement.h"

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
    void EndMatch() { stopAllRoutines(); }
    void Clear() { stopAllRoutines(); }

    eng::Vec3 PosStart() const { return vcPosStart; }
    eng::Vec3 TargetRight() const { return vcTargetRight; }
    eng::Vec3 TargetLeft() const { return vcTargetLeft; }

    // One frame of a move: `at` taken straight towards `destination` by at most `maxStep`,
    // never past it.
    static eng::Vec3 StepTowards(eng::Vec3 at, eng::Vec3 destination, float maxStep);

protected:
    void onContactBegin(const eng::Collision2D& contact) override;

private:
    eng::Routine MoveToTargetAndBack();
    static bool at(eng::Vec3 position, eng::Vec3 destination);

    eng::Vec3 vcPosStart;
    eng::Vec3 vcTargetRight;
    eng::Vec3 vcTargetLeft;
    MoverPlacement placement;
};

}  // namespace decider
