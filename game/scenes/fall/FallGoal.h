// The fall scene's goal and its out-of-play surface. Both test and set the ball's one
// IsProcessing flag, so a ball reported by either is not reported again before its relaunch.
#pragma once

#include "game/scenes/circle/BallGoal.h"
#include "game/scenes/fall/FallBall.h"

namespace decider {

class FallGoal : public BallGoal<FallBall, ListenType::FALL_GETSCORE> {
public:
    const char* typeName() const override { return "FallGoal"; }
};

class FallCover : public BallGoal<FallBall, ListenType::FALL_OUTSIDE> {
public:
    const char* typeName() const override { return "FallCover"; }
};

}  // namespace decider
