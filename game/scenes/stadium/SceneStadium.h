// The stadium (match id 3): two balls, one per participant slot, bounce around a pitch whose
// one goal slides sideways along the top; a ball reaching it scores for its own participant
// and comes back from its start 0.2 s of game time later.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/BusHandler.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/stadium/StadiumBall.h"
#include "game/scenes/stadium/StadiumGoal.h"

namespace decider {

class SceneStadium : public BaseScene {
public:
    static constexpr const char* kClassName = "SceneStadium";
    const char* typeName() const override { return kClassName; }

    // Set in the template; the ball at position i plays for participant slot i.
    eng::Handle<StadiumGoal> goal;
    std::vector<eng::Handle<StadiumBall>> balls;

    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time

    void InitData() override;
    void Draw(const BusValue& data) override;
    void ReadyMatch(const BusValue& data) override;
    void StartMatch(const BusValue& data) override;
    void PauseMatch(bool paused) override;
    void EndMatch(const BusValue& data) override;
    void Clear() override;

    void OnListen_GetScore(const BusValue& v);

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace decider
