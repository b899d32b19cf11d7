#include "game/scenes/stadium/StadiumGoal.h"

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
    halt();
}

void StadiumGoal::ReadyMatch() {
    halt();
    object().setLocalPosition(vcPosStart);
}

void StadiumGoal::StartMatch() {
    halt();
    if (!alive() || !object().activeInHierarchy()) return;
    route.start({vcTargetRight, vcTargetLeft, vcPosStart}, PatrolRoute::Turn::SameFrame);
    startTick = world().clock().tickCount();
    slide();
    resumeTicks();
}

void StadiumGoal::slide() {
    const float step = Speed * world().clock().deltaTime();
    placement.step(object(), [&](eng::Vec3 position) { return route.next(position, step); });
}

// After the physics of each later tick, as a routine waiting a tick at a time would be; at
// rest it takes no ticks at all.
void StadiumGoal::onTick(float) {
    if (!route.running()) {
        stopTicks();
        return;
    }
    if (world().clock().tickCount() != startTick) slide();
}

void StadiumGoal::onDisable() {
    // A deactivated goal stops where it is, like a routine of an inactive owner; a goal only
    // disabled holds its slide until it is enabled again.
    if (!object().activeInHierarchy()) halt();
}

void StadiumGoal::onContactBegin(const eng::Collision2D& contact) {
    StadiumBall* ball = contact.other ? contact.other->getComponent<StadiumBall>() : nullptr;
    if (!ball || ball->IsProcessing()) return;
    ball->SetProcessing(true);
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Broadcast(ListenType::STADIUM_GETSCORE, BusValue(ball));
}

}  // namespace decider
