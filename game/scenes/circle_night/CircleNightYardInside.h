/*
 * Adds nothing to TurningYard but a type name of its own.
 */
#pragma once

#include "game/scenes/circle/TurningYard.h"

namespace decider {

class CircleNightYardInside : public TurningYard {
public:
    const char* typeName() const override { return "CircleNightYardInside"; }
};

}  // namespace decider
