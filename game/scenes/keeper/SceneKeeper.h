// The goalkeeper scene (match id 4): balls assigned alternately to the two slots bounce in front
// of one goal, defended by a walking keeper with a turning hand and a turning obstacle. A ball
// reaching the goal scores for its own participant and comes back from its start 0.2 s of game
// time later. Every ready shuffles the balls, so which starts play for which slot changes.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/keeper/KeeperBall.h"
#include "game/scenes/keeper/KeeperKeeper.h"
#include "game/scenes/keeper/KeeperShoe.h"

namespace decider {

class SceneKeeper : public BaseScene {
public:
    static constexpr const char* kClassName = "SceneKeeper";
    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time

    // Set in the template.
    eng::Handle<KeeperKeeper> keeper;
    eng::Handle<KeeperShoe> shoe;
    // Reordered at every ready: list position i plays for slot 1 when i is even, 0 when odd.
    std::vector<eng::Handle<KeeperBall>> balls;

    const char* typeName() const override { return kClassName; }

    void InitData() override;
    void Draw(const BusValue& data) override { BaseScene::Draw(data); }
    void ReadyMatch(const BusValue& data) override;
    void StartMatch(const BusValue& data) override;
    void PauseMatch(bool paused) override;
    void EndMatch(const BusValue& data) override;
    void Clear() override;

    void OnListen_GetScore(const BusValue& v);

    // The slot that list position i plays for.
    static int SlotOf(std::size_t i) { return i % 2 == 0 ? 1 : 0; }

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace decider
