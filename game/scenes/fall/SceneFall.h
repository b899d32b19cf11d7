// The fall scene (match id 6): two balls, one per slot, drop through a board of ramps and pegs.
// The goal at the bottom scores for the ball's own participant; the out-of-play surface beside
// it scores nothing. Either way the ball comes back from its start 0.2 s of game time later.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/fall/FallBall.h"

namespace decider {

class SceneFall : public BaseScene {
public:
    static constexpr const char* kClassName = "SceneFall";
    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time

    // Set in the template; the ball at position i plays for participant slot i.
    std::vector<eng::Handle<FallBall>> balls;

    const char* typeName() const override { return kClassName; }

    void InitData() override;
    void Draw(const BusValue& data) override { BaseScene::Draw(data); }
    void ReadyMatch(const BusValue& data) override;
    void StartMatch(const BusValue& data) override;
    void PauseMatch(bool paused) override { (void)paused; }
    void EndMatch(const BusValue& data) override;
    void Clear() override;

    void OnListen_GetScore(const BusValue& v);
    void OnListen_OutSide(const BusValue& v);

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    // Back from its start after the delay.
    void relaunchLater(FallBall& ball);
};

}  // namespace decider
