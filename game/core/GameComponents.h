// The game's component types as templates name them.
#pragma once

#include "engine/resources/resources.h"

namespace decider {

void RegisterGameComponents(eng::ComponentRegistry& registry);

}  // namespace decider
