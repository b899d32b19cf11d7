/*
 * Ties the shared goal contact handling to CircleBall and to the event SceneCircle listens for.
 */
#pragma once

#include "game/scenes/circle/BallGoal.h"
#include "game/scenes/circle/CircleBall.h"

namespace decider {

class CircleGoal : public BallGoal<CircleBall, ListenType::CIRCLE_GETSCORE> {
public:
    const char* typeName() const override { return "CircleGoal"; }
};

}  // namespace decider
