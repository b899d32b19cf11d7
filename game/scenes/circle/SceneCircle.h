// The circle arena (match id 1 by day).
#pragma once

#include "game/scenes/circle/CircleArena.h"
#include "game/scenes/circle/CircleBall.h"
#include "game/scenes/circle/CircleYardInside.h"

namespace decider {

class SceneCircle : public CircleArena<CircleBall, CircleYardInside, ListenType::CIRCLE_GETSCORE> {
public:
    static constexpr const char* kClassName = "SceneCircle";
    const char* typeName() const override { return kClassName; }
};

}  // namespace decider
