/*
 * Ties the shared ball goal to KeeperBall and to the keeper scene's score event.
 */
#pragma once

#include "game/scenes/circle/BallGoal.h"
#include "game/scenes/keeper/KeeperBall.h"

namespace decider {

class KeeperGoal : public BallGoal<KeeperBall, ListenType::KEEPER_GETSCORE> {
public:
    const char* typeName() const override { return "KeeperGoal"; }
};

}  // namespace decider
