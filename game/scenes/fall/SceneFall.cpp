/*
 * Runs a cycle of launch, report and relaunch for the participant balls. The goal and the
 * out-of-play surface report a ball over the game bus; both handlers clear and hide it and start a
 * delayed relaunch, but only the goal's handler plays a sound and updates the score. The delays
 * are routines of the scene, so readying, ending or clearing the match cancels those still
 * waiting.
 */
#include "game/scenes/fall/SceneFall.h"

#include <any>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/DelayToHandle.h"

namespace decider {
namespace {

FallBall* ballOf(const BusValue& v) {
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so both handlers simply ignore such a value.
    FallBall* const* held = std::any_cast<FallBall*>(&v);
    return held ? *held : nullptr;
}

}  // namespace

void SceneFall::onCreate() {
    if (!ListenerManager::HasInstance()) return;
    ListenerManager::Instance()->Register(ListenType::FALL_GETSCORE,
                                          BusHandler::Make(this, &SceneFall::OnListen_GetScore));
    ListenerManager::Instance()->Register(ListenType::FALL_OUTSIDE,
                                          BusHandler::Make(this, &SceneFall::OnListen_OutSide));
}

void SceneFall::onDestroy() {
    if (!ListenerManager::HasInstance()) return;
    // These pairs of event and method mirror onCreate; the two lists have to be kept in step.
    ListenerManager::Instance()->Unregister(ListenType::FALL_GETSCORE,
                                            BusHandler::Make(this, &SceneFall::OnListen_GetScore));
    ListenerManager::Instance()->Unregister(ListenType::FALL_OUTSIDE,
                                            BusHandler::Make(this, &SceneFall::OnListen_OutSide));
}

void SceneFall::InitData() {
    BaseScene::InitData();
    for (auto& b : balls)
        if (FallBall* ball = b.get()) {
            ball->Clear();
            ball->object().setActive(false);
        }
}

void SceneFall::ReadyMatch(const BusValue& data) {
    BaseScene::ReadyMatch(data);
    stopAllRoutines();
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (FallBall* ball = balls[i].get()) {
            // The list position is handed over as the participant slot, so the order of `balls`
            // decides whom a goal counts for.
            ball->InitData(static_cast<int>(i));
            ball->object().setActive(true);
        }
}

void SceneFall::StartMatch(const BusValue& data) {
    (void)data;
    if (MatchInfo* m = matchInfo.get()) m->StartMatch();
    for (auto& b : balls)
        if (FallBall* ball = b.get()) ball->StartMatch();
}

void SceneFall::EndMatch(const BusValue& data) {
    BaseScene::EndMatch(data);
    // A relaunch still waiting would show its ball and launch it again after the match.
    stopAllRoutines();
    for (auto& b : balls)
        if (FallBall* ball = b.get()) {
            ball->Clear();
            ball->object().setActive(false);
        }
}

void SceneFall::Clear() {
    if (MatchInfo* m = matchInfo.get()) m->Clear();
    for (auto& b : balls)
        if (FallBall* ball = b.get()) ball->Clear();
    stopAllRoutines();
}

void SceneFall::relaunchLater(FallBall& ball) {
    // The routine keeps a handle and resolves it only when the delay is over, so a ball that is
    // gone by then is skipped.
    const eng::Handle<FallBall> again(&ball);
    // The scene runs the delay, not the ball, which is inactive meanwhile.
    startRoutine(DelayToHandle(kRelaunchDelay, [again] {
        if (FallBall* b = again.get()) {
            b->object().setActive(true);
            b->StartMatch();
        }
    }));
}

void SceneFall::OnListen_GetScore(const BusValue& v) {
    FallBall* ball = ballOf(v);
    if (!ball) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayGoalSound();
    ball->Clear();
    ball->object().setActive(false);
    if (MatchInfo* m = matchInfo.get()) m->UpdateScore(ball->Index(), false);
    relaunchLater(*ball);
}

void SceneFall::OnListen_OutSide(const BusValue& v) {
    FallBall* ball = ballOf(v);
    if (!ball) return;
    ball->Clear();
    ball->object().setActive(false);
    relaunchLater(*ball);
}

}  // namespace decider
