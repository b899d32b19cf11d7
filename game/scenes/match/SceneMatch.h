// The football match (match id 5): two teams of two players and a keeper, one per participant
// slot, and one ball. A player that touches the ball carries it; one that reaches a goal with
// it scores, an own goal at its own. Which team plays which side is drawn at every ready.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/MoverPlacement.h"
#include "game/scenes/match/MatchBall.h"
#include "game/scenes/match/MatchGoal.h"
#include "game/scenes/match/MatchKeeper.h"
#include "game/scenes/match/MatchPlayer.h"

namespace decider {

class SceneMatch : public BaseScene {
public:
    static constexpr const char* kClassName = "SceneMatch";
    const char* typeName() const override { return kClassName; }

    // Set in the template. Players 0 and 1, keeper 0 and goal 0 are the first team; players 2
    // and 3, keeper 1 and goal 1 the second.
    std::vector<eng::Handle<MatchPlayer>> players;
    std::vector<eng::Handle<MatchKeeper>> keepers;
    std::vector<eng::Handle<MatchGoal>> goals;
    eng::Handle<MatchBall> ball;

    static constexpr float kRelaunchDelay = 0.2f;  // seconds of game time
    // While the ball lies free, the player nearest to it heads straight for it at least this
    // fast (world units per second), so a loose ball never waits long for a bouncing player.
    static constexpr float kChaseSpeed = 6.0f;

    void InitData() override;
    void Draw(const BusValue& data) override { BaseScene::Draw(data); }
    void ReadyMatch(const BusValue& data) override;
    void StartMatch(const BusValue& data) override;
    void PauseMatch(bool paused) override;
    void EndMatch(const BusValue& data) override;
    void Clear() override;

    // The goal: v is (scoring slot, own goal); anything else is ignored.
    void OnListen_GetScore(const BusValue& v);

    // The slot the first team plays for in this match (drawn at ready).
    int FirstTeamSlot() const { return firstTeamSlot; }

protected:
    void onCreate() override;
    void onDestroy() override;
    void onTick(float dt) override;

private:
    template <class F>
    void eachPlayer(F f) {
        for (auto& p : players)
            if (MatchPlayer* player = p.get()) f(*player);
    }
    template <class F>
    void eachKeeper(F f) {
        for (auto& k : keepers)
            if (MatchKeeper* keeper = k.get()) f(*keeper);
    }

    int firstTeamSlot = 0;
    // The free ball's and the players' parents' world frames, kept while they stand, so the
    // chase reads their positions without a walk up each tick.
    MoverPlacement ballFrame, playerFrame;
};

}  // namespace decider
