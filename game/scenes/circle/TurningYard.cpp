/*
 * Turns the yard a little at each physics step once SetActive(true) is called; StartMatch alone
 * leaves it still.
 */
#include "game/scenes/circle/TurningYard.h"

#include "engine/core/object.h"

namespace decider {

void TurningYard::Clear() {
    isActive = false;
    object().setLocalEulerAngles({0, 0, 0});
}

void TurningYard::onPhysicsStep(float step) {
    if (!isActive) return;
    // With SpeedRot 45, direction -1 and a step of 0.02 s, z changes by -0.9 degrees.
    const float z = object().localEulerAngles().z + SpeedRot * static_cast<float>(direction) * step;
    object().setLocalEulerAngles({0, 0, z});
}

}  // namespace decider
