/*
 * Runs the grandstand as a loop: ReadyNewFall re-arms the slots and drops the ball, the slot it
 * touches broadcasts its Index, and OnListen_GetScore counts the point, lights the slot and
 * schedules the next ReadyNewFall. Only the delay routine links one drop to the next, so stopping
 * the scene's routines after a landing ends the loop.
 */
#include "game/scenes/grandstand/SceneGrandstand.h"

#include <any>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/DelayToHandle.h"

namespace decider {

void SceneGrandstand::registerHandler() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Register(ListenType::GRANDSTAND_GETSCORE,
                                              BusHandler::Make(this, &SceneGrandstand::OnListen_GetScore));
}

void SceneGrandstand::onCreate() {
    registerHandler();
}

void SceneGrandstand::onDestroy() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Unregister(ListenType::GRANDSTAND_GETSCORE,
                                                BusHandler::Make(this, &SceneGrandstand::OnListen_GetScore));
}

void SceneGrandstand::showBall(bool show) {
    if (GrandstandBall* ball = gbBall.get()) ball->object().setActive(show);
}

void SceneGrandstand::clearSlots() {
    for (auto& s : grandstandScores)
        if (GrandstandGoal* slot = s.get()) slot->Clear();
}

void SceneGrandstand::InitData() {
    BaseScene::InitData();
    if (GrandstandBall* ball = gbBall.get()) ball->Clear();
    showBall(false);
    for (auto& s : grandstandScores)
        if (GrandstandGoal* slot = s.get()) {
            slot->InitData();
            slot->SetLit(false);
        }
}

void SceneGrandstand::Draw(const BusValue& data) {
    BaseScene::Draw(data);
}

void SceneGrandstand::ReadyMatch(const BusValue& data) {
    BaseScene::ReadyMatch(data);
    stopAllRoutines();
    // The ball is put back before it is shown, so it does not appear where the last drop ended.
    if (GrandstandBall* ball = gbBall.get()) ball->ReadyMatch();
    showBall(true);
    for (auto& s : grandstandScores)
        if (GrandstandGoal* slot = s.get()) {
            slot->Clear();
            slot->ShowParticipant();
            // EndMatch leaves the last landing's light on, so it is put out here for the new
            // match.
            slot->SetLit(false);
        }
}

void SceneGrandstand::StartMatch(const BusValue& data) {
    (void)data;
    if (MatchInfo* m = matchInfo.get()) m->StartMatch();
    registerHandler();
    ReadyNewFall();
}

void SceneGrandstand::ReadyNewFall() {
    // A slot still latched from the last landing would ignore the ball, so the slots are re-armed
    // before the drop. Their lights are left as they are.
    clearSlots();
    showBall(true);
    if (GrandstandBall* ball = gbBall.get()) ball->StartMatch();
}

void SceneGrandstand::OnListen_GetScore(const BusValue& data) {
    // A payload that is not an int gives null and is ignored.
    const int* index = std::any_cast<int>(&data);
    if (!index) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayGoalSound();
    showBall(false);
    if (GrandstandBall* ball = gbBall.get()) ball->Clear();
    if (MatchInfo* m = matchInfo.get()) m->UpdateScore(*index, false);
    // The slot that took this drop stays lit until another one takes a drop.
    for (auto& s : grandstandScores)
        if (GrandstandGoal* slot = s.get()) slot->SetLit(slot->IsProcessing());
    // If two slots report in the same drop, both score, but only the later delay survives, so a
    // single new drop follows.
    stopAllRoutines();
    startRoutine(DelayToHandle(kRelaunchDelay, [this] { ReadyNewFall(); }));
}

void SceneGrandstand::EndMatch(const BusValue& data) {
    BaseScene::EndMatch(data);
    // Without this, a landing just before the end would still bring the ball back 0.2 s later.
    stopAllRoutines();
    if (GrandstandBall* ball = gbBall.get()) ball->Clear();
    showBall(false);
}

void SceneGrandstand::Clear() {
    if (MatchInfo* m = matchInfo.get()) m->Clear();
    clearSlots();
    if (GrandstandBall* ball = gbBall.get()) ball->Clear();
    stopAllRoutines();
}

}  // namespace decider
