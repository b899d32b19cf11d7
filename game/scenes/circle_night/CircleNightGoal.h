/*
 * Ties the shared goal contact handling to CircleNightBall, so contacts with other kinds of object
 * broadcast nothing.
 */
#pragma once

#include "game/scenes/circle/BallGoal.h"
#include "game/scenes/circle_night/CircleNightBall.h"

namespace decider {

class CircleNightGoal : public BallGoal<CircleNightBall, ListenType::CIRCLENIGHT_GETSCORE> {
public:
    const char* typeName() const override { return "CircleNightGoal"; }
};

}  // namespace decider
