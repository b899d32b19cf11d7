/*
 * Turns the object about z by SpeedRot times the step while active; reset also restores rotation
 * 0.
 */
#include "game/scenes/keeper/KeeperShoe.h"

#include "engine/core/object.h"

namespace decider {

void KeeperShoe::reset() {
    isActived = false;
    object().setLocalEulerAngles({0, 0, 0});
}

void KeeperShoe::onPhysicsStep(float step) {
    if (!isActived) return;
    object().setLocalEulerAngles({0, 0, object().localEulerAngles().z + SpeedRot * step});
}

}  // namespace decider
