/*
 * Hands each match step to the scoreboard and switches its object on at ReadyMatch and off at
 * EndMatch. The handle is looked up afresh at every step, so a scene without a scoreboard still
 * runs.
 */
#include "game/scenes/BaseScene.h"

#include "engine/core/object.h"
#include "game/ui/framework/UIManager.h"
#include "game/ui/screens/ScreenStubs.h"

namespace decider {

void BaseScene::showScoreboard(bool show) {
    if (MatchInfo* m = matchInfo.get()) m->object().setActive(show);
}

void BaseScene::InitData() {
    if (MatchInfo* m = matchInfo.get()) m->Clear();
    showScoreboard(false);
}

void BaseScene::Draw(const BusValue& data) {
    (void)data;
    if (MatchInfo* m = matchInfo.get()) m->Clear();
    showScoreboard(false);
}

void BaseScene::ReadyMatch(const BusValue& data) {
    (void)data;
    if (MatchInfo* m = matchInfo.get()) m->ReadyMatch();
    showScoreboard(true);
}

void BaseScene::StartMatch(const BusValue& data) {
    (void)data;
    if (MatchInfo* m = matchInfo.get()) m->StartMatch();
}

void BaseScene::EndMatch(const BusValue& data) {
    (void)data;
    // The popup gets this same pointer after the match has stopped, so it can read the scores; it
    // may be null and the popup is shown even then.
    MatchInfo* m = matchInfo.get();
    if (m) m->EndMatch();
    showScoreboard(false);
    if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup<PopupComplete>(BusValue(m), false);
}

void BaseScene::Clear() {
    if (MatchInfo* m = matchInfo.get()) m->Clear();
}

}  // namespace decider
