/*
 * Runs one stadium match by passing each lifecycle call first to BaseScene, then to the balls and
 * the goal, skipping handles that are empty. Scores arrive by another route: the goal broadcasts
 * STADIUM_GETSCORE on the listener bus, and this scene, registered from creation to destruction,
 * hides the ball, credits its index and schedules a relaunch. That relaunch is a routine that can
 * outlast the match, so ReadyMatch, EndMatch and Clear stop all routines.
 */
#include "game/scenes/stadium/SceneStadium.h"

#include <any>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/DelayToHandle.h"

namespace decider {

void SceneStadium::onCreate() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Register(ListenType::STADIUM_GETSCORE,
                                              BusHandler::Make(this, &SceneStadium::OnListen_GetScore));
}

void SceneStadium::onDestroy() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Unregister(ListenType::STADIUM_GETSCORE,
                                                BusHandler::Make(this, &SceneStadium::OnListen_GetScore));
}

void SceneStadium::InitData() {
    BaseScene::InitData();
    for (auto& b : balls)
        if (StadiumBall* ball = b.get()) {
            ball->Clear();
            ball->object().setActive(false);
        }
    if (StadiumGoal* g = goal.get()) g->InitData();
}

void SceneStadium::Draw(const BusValue& data) {
    BaseScene::Draw(data);
}

void SceneStadium::ReadyMatch(const BusValue& data) {
    BaseScene::ReadyMatch(data);
    // A relaunch still waiting from the previous match would otherwise start its ball before
    // StartMatch.
    stopAllRoutines();
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (StadiumBall* ball = balls[i].get()) {
            // The list position becomes the ball's participant slot, so reordering the balls in
            // the template changes who scores.
            ball->InitData(static_cast<int>(i));
            ball->object().setActive(true);
        }
    if (StadiumGoal* g = goal.get()) g->ReadyMatch();
}

void SceneStadium::StartMatch(const BusValue& data) {
    BaseScene::StartMatch(data);
    for (auto& b : balls)
        if (StadiumBall* ball = b.get()) ball->StartMatch();
    if (StadiumGoal* g = goal.get()) g->StartMatch();
}

void SceneStadium::PauseMatch(bool paused) {
    BaseScene::PauseMatch(paused);
    for (auto& b : balls)
        if (StadiumBall* ball = b.get()) ball->PauseMatch(paused);
    if (StadiumGoal* g = goal.get()) g->PauseMatch(paused);
}

void SceneStadium::OnListen_GetScore(const BusValue& v) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it
    // matches only the exact StadiumBall* that the goal sends.
    StadiumBall* const* held = std::any_cast<StadiumBall*>(&v);
    StadiumBall* ball = held ? *held : nullptr;
    if (!ball) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayGoalSound();
    ball->Clear();
    ball->object().setActive(false);
    if (MatchInfo* m = matchInfo.get()) m->UpdateScore(ball->Index(), false);
    // The routine keeps a handle, not the raw pointer, because the ball may be gone when the delay
    // ends.
    const eng::Handle<StadiumBall> again(ball);
    startRoutine(DelayToHandle(kRelaunchDelay, [again] {
        if (StadiumBall* b = again.get()) {
            b->object().setActive(true);
            b->StartMatch();
        }
    }));
}

void SceneStadium::EndMatch(const BusValue& data) {
    BaseScene::EndMatch(data);
    stopAllRoutines();
    for (auto& b : balls)
        if (StadiumBall* ball = b.get()) {
            ball->EndMatch();
            ball->object().setActive(false);
        }
    if (StadiumGoal* g = goal.get()) g->EndMatch();
}

void SceneStadium::Clear() {
    BaseScene::Clear();
    for (auto& b : balls)
        if (StadiumBall* ball = b.get()) ball->Clear();
    if (StadiumGoal* g = goal.get()) g->Clear();
    stopAllRoutines();
}

}  // namespace decider
