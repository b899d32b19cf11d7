/*
 * Gives the day arena's yard a type and name of its own; all behaviour is TurningYard's.
 */
#pragma once

#include "game/scenes/circle/TurningYard.h"

namespace decider {

class CircleYardInside : public TurningYard {
public:
    const char* typeName() const override { return "CircleYardInside"; }
};

}  // namespace decider
