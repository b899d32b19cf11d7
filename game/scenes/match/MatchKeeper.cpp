#include "game/scenes/match/MatchKeeper.h"

#include <cmath>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/data/DataManager.h"

namespace decider {

eng::Vec3 MatchKeeper::StepTowards(eng::Vec3 from, eng::Vec3 to, float step) {
    const eng::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= step || length <= 0) return to;
    const float k = step / length;
    return {from.x + d.x * k, from.y + d.y * k, from.z + d.z * k};
}

void MatchKeeper::onCreate() {
    vcPosStart = object().localPosition();
}

void MatchKeeper::InitData(int v) {
    vcTargetRight = {vcPosStart.x + DistanceX, vcPosStart.y, vcPosStart.z};
    vcTargetLeft = {vcPosStart.x - DistanceX, vcPosStart.y, vcPosStart.z};
    stopAllRoutines();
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
    stopAllRoutines();
    object().setLocalPosition(vcPosStart);
}

void MatchKeeper::StartMatch() {
    stopAllRoutines();
    startRoutine(MoveToTargetAndBack());
}

eng::Routine MatchKeeper::MoveToTargetAndBack() {
    for (;;) {
        co_await startRoutine(MoveToPosition(vcTargetRight));
        co_await startRoutine(MoveToPosition(vcTargetLeft));
        co_await startRoutine(MoveToPosition(vcPosStart));
    }
}

eng::Routine MatchKeeper::MoveToPosition(eng::Vec3 destination) {
    auto next = [&](eng::Vec3 at) -> std::optional<eng::Vec3> {
        const float dx = at.x - destination.x, dy = at.y - destination.y, dz = at.z - destination.z;
        if (dx * dx + dy * dy + dz * dz < 1e-10f) return std::nullopt;
        const float dt = world().clock().deltaTime();
        return StepTowards(at, destination, Speed * dt);
    };
    while (placement.step(object(), next)) co_await eng::wait::nextTick();
}

}  // namespace decider
