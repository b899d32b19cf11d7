// The in-house layer's component types, by the names its templates use.
#pragma once

#include "engine/resources/resources.h"

namespace decider {

void RegisterSdkComponents(eng::ComponentRegistry& registry);

}  // namespace decider
