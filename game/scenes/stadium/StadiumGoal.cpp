#include "game/scenes/stadium/StadiumGoal.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/stadium/StadiumBall.h"

namespace decider {

void StadiumGoal::InitData() {
    vcPosStart = object().localPosition();
    vcTargetRight = vcPosStart + eng::Vec3{DistanceX, 0, 0};
    vcTargetLeft = vcPosStart - eng::Vec3{DistanceX, 0, 0};
    stopAllRoutines();
}

void StadiumGoal::ReadyMatch() {
    stopAllRoutines();
    object().setLocalPosition(vcPosStart);
}

void StadiumGoal::StartMatch() {
    stopAllRoutines();
    startRoutine(MoveToTargetAndBack());
}

eng::Vec3 StadiumGoal::StepTowards(eng::Vec3 at, eng::Vec3 destination, float maxStep) {
    const eng::Vec3 d = destination - at;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance <= maxStep || distance <= 0) return destination;
    return at + d * (maxStep / distance);
}

bool StadiumGoal::at(eng::Vec3 position, eng::Vec3 destination) {
    const eng::Vec3 d = position - destination;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

// Each move ends on the frame that finds the goal at its destination, and the next move takes
// its first step in that same frame.
eng::Routine StadiumGoal::MoveToTargetAndBack() {
    const std::array<eng::Vec3, 3> route{vcTargetRight, vcTargetLeft, vcPosStart};
    for (;;) {
        for (const eng::Vec3 destination : route) {
            while (placement.step(object(), [&](eng::Vec3 position) -> std::optional<eng::Vec3> {
                if (at(position, destination)) return std::nullopt;
                const float step = Speed * world().clock().deltaTime();
                return StepTowards(position, destination, step);
            }))
                co_await eng::wait::nextTick();
        }
    }
}

void StadiumGoal::onContactBegin(const eng::Collision2D& contact) {
    StadiumBall* ball = contact.other ? contact.other->getComponent<StadiumBall>() : nullptr;
    if (!ball || ball->IsProcessing()) return;
    ball->SetProcessing(true);
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Broadcast(ListenType::STADIUM_GETSCORE, BusValue(ball));
}

}  // namespace decider
