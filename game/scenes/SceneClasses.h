// The seven scene classes. Each grows into its own folder as it is built; until then it is the
// contract with its name, and drawing it fails for want of a template.
#pragma once

#include "game/scenes/BaseScene.h"
#include "game/scenes/circle/SceneCircle.h"
#include "game/scenes/circle_night/SceneCircleNight.h"
#include "game/scenes/grandstand/SceneGrandstand.h"
#include "game/scenes/stadium/SceneStadium.h"

namespace decider {

#define DECIDER_SCENE_SHELL(Name)                        \
    class Name : public BaseScene {                      \
    public:                                              \
        static constexpr const char* kClassName = #Name; \
    };

DECIDER_SCENE_SHELL(SceneKeeper)
DECIDER_SCENE_SHELL(SceneMatch)
DECIDER_SCENE_SHELL(SceneFall)

#undef DECIDER_SCENE_SHELL

}  // namespace decider
