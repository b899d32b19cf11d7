/*
 * Walks the keeper in an endless routine and turns its hand in the physics step. InitData records
 * the start and the turning point, so it has to run before ReadyMatch and StartMatch use them.
 */
#include "game/scenes/keeper/KeeperKeeper.h"

#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace decider {

void KeeperKeeper::InitData() {
    vcPosStart = object().position();
    vcTarget = vcPosStart + eng::Vec3{0, DistanceY, 0};
    stop();
}

void KeeperKeeper::ReadyMatch() {
    object().setPosition(vcPosStart);
    if (eng::Object* hand = gHand.get()) hand->setLocalEulerAngles({0, 0, 0});
    isActived = false;
}

void KeeperKeeper::StartMatch() {
    stopAllRoutines();
    isActived = true;
    startRoutine(MoveToTargetAndBack());
}

void KeeperKeeper::stop() {
    stopAllRoutines();
    isActived = false;
}

bool KeeperKeeper::MoveToPosition(eng::Vec3 destination, float distance) {
    return !placement.step(object(), [&](eng::Vec3 at) -> std::optional<eng::Vec3> {
        const eng::Vec3 left = destination - at;
        const float squared = left.x * left.x + left.y * left.y + left.z * left.z;
        // No new position means arrived, which the negation above turns into true. The limit is
        // 1e-5 units, squared, and also keeps a zero length out of the division below.
        if (squared < 1e-10f) return std::nullopt;
        const float length = std::sqrt(squared);
        // With 0.03 left, a step of 0.05 lands exactly on the destination; with 4 left, it covers
        // 0.05 along the line.
        return distance >= length ? destination : at + left * (distance / length);
    });
}

eng::Routine KeeperKeeper::MoveToTargetAndBack() {
    for (bool out = true;; out = !out) {
        for (;;) {
            // Waiting comes first so that even a walk of length 0 uses up a tick per leg;
            // otherwise the endless loop would never yield.
            co_await eng::wait::nextTick();
            if (MoveToPosition(out ? vcTarget : vcPosStart, SpeedMove * world().clock().deltaTime())) break;
        }
    }
}

void KeeperKeeper::onPhysicsStep(float step) {
    if (!isActived) return;
    if (eng::Object* hand = gHand.get())
        hand->setLocalEulerAngles({0, 0, hand->localEulerAngles().z + SpeedRot * step});
}

}  // namespace decider
