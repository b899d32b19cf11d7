/*
 * Passes each match phase on to the turning obstacle, the keeper and the balls, and brings scored
 * balls back. A ball in the goal is reported over the game bus, cleared, hidden, counted for its
 * own slot and launched again after a delay. InitData has to come before ReadyMatch, since the
 * keeper records its start position there. Waiting relaunches are routines of the scene, stopped
 * at ready, end and clear.
 */
#include "game/scenes/keeper/SceneKeeper.h"

#include <any>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/DelayToHandle.h"
#include "game/scenes/SUtil.h"

namespace decider {
namespace {

void show(eng::Component* c, bool shown) {
    if (c) c->object().setActive(shown);
}

}  // namespace

void SceneKeeper::onCreate() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Register(ListenType::KEEPER_GETSCORE,
                                              BusHandler::Make(this, &SceneKeeper::OnListen_GetScore));
}

void SceneKeeper::onDestroy() {
    if (ListenerManager::HasInstance())
        ListenerManager::Instance()->Unregister(ListenType::KEEPER_GETSCORE,
                                                BusHandler::Make(this, &SceneKeeper::OnListen_GetScore));
}

void SceneKeeper::InitData() {
    BaseScene::InitData();
    if (KeeperShoe* s = shoe.get()) {
        s->InitData();
        show(s, false);
    }
    if (KeeperKeeper* k = keeper.get()) {
        k->InitData();
        show(k, false);
    }
    for (auto& b : balls)
        if (KeeperBall* ball = b.get()) {
            ball->Clear();
            show(ball, false);
        }
}

void SceneKeeper::ReadyMatch(const BusValue& data) {
    BaseScene::ReadyMatch(data);
    if (KeeperShoe* s = shoe.get()) {
        s->ReadyMatch();
        show(s, true);
    }
    if (KeeperKeeper* k = keeper.get()) {
        k->ReadyMatch();
        show(k, true);
    }
    // SlotOf goes by list position, so the shuffle has to come before the balls get their slots:
    // with four balls, positions 0 and 2 play for slot 1, positions 1 and 3 for slot 0. The new
    // order stays in `balls` and is what the next ready shuffles.
    SUtil::Shuffle(balls, LevelManager::Instance()->MatchRandom());
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (KeeperBall* ball = balls[i].get()) {
            ball->InitData(SlotOf(i));
            show(ball, true);
        }
    // A relaunch left over from an earlier match would launch its ball before the start.
    stopAllRoutines();
}

void SceneKeeper::StartMatch(const BusValue& data) {
    BaseScene::StartMatch(data);
    if (KeeperShoe* s = shoe.get()) s->StartMatch();
    if (KeeperKeeper* k = keeper.get()) k->StartMatch();
    for (auto& b : balls)
        if (KeeperBall* ball = b.get()) ball->StartMatch();
}

void SceneKeeper::PauseMatch(bool paused) {
    BaseScene::PauseMatch(paused);
    if (KeeperShoe* s = shoe.get()) s->PauseMatch(paused);
    if (KeeperKeeper* k = keeper.get()) k->PauseMatch(paused);
    for (auto& b : balls)
        if (KeeperBall* ball = b.get()) ball->PauseMatch(paused);
}

void SceneKeeper::EndMatch(const BusValue& data) {
    BaseScene::EndMatch(data);
    if (KeeperShoe* s = shoe.get()) s->EndMatch();
    if (KeeperKeeper* k = keeper.get()) k->EndMatch();
    // A ball that scored in the last 0.2 s would otherwise be shown and launched again after the
    // end.
    stopAllRoutines();
    for (auto& b : balls)
        if (KeeperBall* ball = b.get()) {
            ball->EndMatch();
            show(ball, false);
        }
}

void SceneKeeper::Clear() {
    BaseScene::Clear();
    if (KeeperShoe* s = shoe.get()) s->Clear();
    if (KeeperKeeper* k = keeper.get()) k->Clear();
    for (auto& b : balls)
        if (KeeperBall* ball = b.get()) ball->Clear();
    stopAllRoutines();
}

void SceneKeeper::OnListen_GetScore(const BusValue& v) {
    // A payload of another type gives null here and is ignored.
    KeeperBall* const* held = std::any_cast<KeeperBall*>(&v);
    KeeperBall* ball = held ? *held : nullptr;
    if (!ball) return;
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayGoalSound();
    ball->Clear();
    show(ball, false);
    // The slot is read after the ball's Clear, so Clear has to leave Index() unchanged.
    if (MatchInfo* m = matchInfo.get()) m->UpdateScore(ball->Index(), false);
    // The handle is resolved when the delay ends; if the ball is gone by then, nothing happens.
    const eng::Handle<KeeperBall> again(ball);
    // Several balls can be waiting at once, each with its own routine, so earlier ones are not
    // stopped here.
    startRoutine(DelayToHandle(kRelaunchDelay, [again] {
        if (KeeperBall* b = again.get()) {
            b->object().setActive(true);
            b->StartMatch();
        }
    }));
}

}  // namespace decider
