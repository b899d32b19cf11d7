#include "game/scenes/match/MatchKeeper.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/data/DataManager.h"

namespace decider {

void MatchKeeper::onCreate() {
    vcPosStart = object().localPosition();
}

void MatchKeeper::InitData(int v) {
    vcTargetRight = {vcPosStart.x + DistanceX, vcPosStart.y, vcPosStart.z};
    vcTargetLeft = {vcPosStart.x - DistanceX, vcPosStart.y, vcPosStart.z};
    route.stop();
    eng::SpriteRenderer* icon = sprIcon.get();
    if (!icon || !DataManager::HasInstance()) return;
    DataManager* data = DataManager::Instance();
    UDModelApp* app = data->UdmApp();
    SpriteRef sprite = data->AppConfigSO.sprNoneIcon;
    if (app && v >= 0 && v < static_cast<int>(app->Participants.size()))
        sprite = app->Participants[static_cast<std::size_t>(v)].Icon(data->AppConfigSO);
    icon->setSprite(WorldIconSprite(sprite));
}

void MatchKeeper::ReadyMatch() {
    route.stop();
    object().setLocalPosition(vcPosStart);
}

void MatchKeeper::StartMatch() {
    route.stop();
    if (!alive() || !object().activeInHierarchy()) return;
    route.start({vcTargetRight, vcTargetLeft, vcPosStart}, PatrolRoute::Turn::NextFrame);
    startTick = world().clock().tickCount();
    patrol();
    resumeTicks();
}

void MatchKeeper::patrol() {
    const float step = Speed * world().clock().deltaTime();
    placement.step(object(), [&](eng::Vec3 at) { return route.next(at, step); });
}

// After the physics of each later tick, as a routine waiting a tick at a time would be; at
// rest it takes no ticks at all.
void MatchKeeper::onTick(float) {
    if (!route.running()) {
        stopTicks();
        return;
    }
    if (world().clock().tickCount() != startTick) patrol();
}

void MatchKeeper::onDisable() {
    // Deactivated, it stops where it is; only disabled, it holds its patrol until enabled.
    if (!object().activeInHierarchy()) route.stop();
}

}  // namespace decider
