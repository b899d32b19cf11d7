// The goalkeeper: walks by code (not by physics) from its start DistanceY upwards and back,
// again and again, at SpeedMove units per second of scaled time, while its hand turns at
// SpeedRot degrees per second. Frozen where it is when the match ends.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/scenes/MoverPlacement.h"

namespace decider {

class KeeperKeeper : public eng::Component {
public:
    // Set in the template.
    float DistanceY = 4;   // the walk's length, upwards when positive
    float SpeedMove = 2;   // units per second
    float SpeedRot = 180;  // the hand's degrees per second, counter-clockwise positive
    eng::Handle<eng::Object> gHand;

    const char* typeName() const override { return "KeeperKeeper"; }

    void InitData();
    void ReadyMatch();
    void StartMatch();
    void PauseMatch(bool paused) { (void)paused; }
    void EndMatch() { stop(); }
    void Clear() { stop(); }

    bool IsActived() const { return isActived; }
    eng::Vec3 PosStart() const { return vcPosStart; }
    eng::Vec3 Target() const { return vcTarget; }

    // One frame's step of a move towards `destination`: true once the keeper stands there,
    // otherwise it moves straight towards it by at most `distance`, never past it.
    bool MoveToPosition(eng::Vec3 destination, float distance);

protected:
    void onPhysicsStep(float step) override;

private:
    eng::Routine MoveToTargetAndBack();
    void stop();

    eng::Vec3 vcPosStart;
    eng::Vec3 vcTarget;
    bool isActived = false;
    MoverPlacement placement;
};

}  // namespace decider
