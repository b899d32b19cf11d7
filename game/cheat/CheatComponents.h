// The developer console's component types, for its templates.
#pragma once

#include "engine/resources/resources.h"

namespace decider {

void RegisterCheatComponents(eng::ComponentRegistry& registry);

}  // namespace decider
