// What the two circle arenas share: two balls, one per participant slot, bouncing in a yard
// that is still until the first goal and turns from then on; a ball reaching the goal scores
// for its own participant and comes back from its start 0.2 s of game time later.
#pragma once

#include <any>
#include <vector>

#include "engine/core/object.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelManager.h"
#include "game/core/ListenerManager.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/DelayToHandle.h"

namespace decider {

template <class Ball, class Yard, ListenType kEvent>
class CircleArena : public BaseScene {
public:
    // Set in the template; the ball at position i plays for participant slot i.
    eng::Handle<Yard> yardInside;
    std::vector<eng::Handle<Ball>> balls;

    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time

    void InitData() override {
        BaseScene::InitData();
        for (auto& b : balls)
            if (Ball* ball = b.get()) ball->object().setActive(false);
        if (Yard* yard = yardInside.get()) yard->Clear();
    }

    void Draw(const BusValue& data) override { BaseScene::Draw(data); }

    void ReadyMatch(const BusValue& data) override {
        BaseScene::ReadyMatch(data);
        stopAllRoutines();
        for (std::size_t i = 0; i < balls.size(); ++i)
            if (Ball* ball = balls[i].get()) {
                ball->InitData(static_cast<int>(i));
                ball->object().setActive(true);
            }
        if (Yard* yard = yardInside.get()) {
            yard->ReadyMatch();
            yard->SetDirection(LevelManager::Instance()->MatchRandom().chance(0.5) ? 1 : -1);
        }
    }

    void StartMatch(const BusValue& data) override {
        (void)data;
        if (MatchInfo* m = matchInfo.get()) m->StartMatch();
        for (auto& b : balls)
            if (Ball* ball = b.get()) ball->StartMatch();
        if (Yard* yard = yardInside.get()) yard->StartMatch();
    }

    void PauseMatch(bool paused) override { (void)paused; }

    void EndMatch(const BusValue& data) override {
        BaseScene::EndMatch(data);
        stopAllRoutines();
        for (auto& b : balls)
            if (Ball* ball = b.get()) {
                ball->Clear();
                ball->object().setActive(false);
            }
        if (Yard* yard = yardInside.get()) yard->EndMatch();
    }

    void Clear() override {
        if (MatchInfo* m = matchInfo.get()) m->Clear();
        if (Yard* yard = yardInside.get()) yard->Clear();
        for (auto& b : balls)
            if (Ball* ball = b.get()) ball->Clear();
        stopAllRoutines();
    }

    void OnListen_GetScore(const BusValue& v) {
        Ball* const* held = std::any_cast<Ball*>(&v);
        Ball* ball = held ? *held : nullptr;
        if (!ball) return;
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlayGoalSound();
        ball->Clear();
        ball->object().setActive(false);
        if (MatchInfo* m = matchInfo.get()) m->UpdateScore(ball->Index(), false);
        OnGoal(*ball);
        const eng::Handle<Ball> again(ball);
        const eng::Handle<Yard> yard = yardInside;
        startRoutine(DelayToHandle(kRelaunchDelay, [again, yard] {
            if (Yard* y = yard.get()) y->SetActive(true);
            if (Ball* b = again.get()) {
                b->object().setActive(true);
                b->StartMatch();
            }
        }));
    }

protected:
    // After the goal is counted, before the relaunch is scheduled.
    virtual void OnGoal(Ball& ball) { (void)ball; }

    void onCreate() override {
        if (ListenerManager::HasInstance())
            ListenerManager::Instance()->Register(kEvent,
                                                  BusHandler::Make(this, &CircleArena::OnListen_GetScore));
    }
    void onDestroy() override {
        if (ListenerManager::HasInstance())
            ListenerManager::Instance()->Unregister(kEvent,
                                                    BusHandler::Make(this, &CircleArena::OnListen_GetScore));
    }
};

}  // namespace decider
