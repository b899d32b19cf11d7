// The grandstand (match id 2): one neutral ball dropped again and again through the stands'
// obstacles into scoring slots; the slot it lands in scores for its participant, and 0.2 s of
// game time later the next drop begins.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/core/BusHandler.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/grandstand/GrandstandBall.h"
#include "game/scenes/grandstand/GrandstandGoal.h"

namespace decider {

class SceneGrandstand : public BaseScene {
public:
    static constexpr const char* kClassName = "SceneGrandstand";
    const char* typeName() const override { return kClassName; }

    // Set in the template.
    eng::Handle<GrandstandBall> gbBall;
    std::vector<eng::Handle<GrandstandGoal>> grandstandScores;

    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time

    void InitData() override;
    void Draw(const BusValue& data) override;
    void ReadyMatch(const BusValue& data) override;
    void StartMatch(const BusValue& data) override;
    void EndMatch(const BusValue& data) override;
    void Clear() override;

    // A landing: `data` is the slot's Index.
    void OnListen_GetScore(const BusValue& data);
    // A new drop.
    void ReadyNewFall();

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    void registerHandler();
    void showBall(bool show);
    void clearSlots();
};

}  // namespace decider
