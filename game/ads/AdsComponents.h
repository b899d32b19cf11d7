// The advertising views' component types, for their templates.
#pragma once

#include "engine/resources/resources.h"

namespace decider {

void RegisterAdsComponents(eng::ComponentRegistry& registry);

}  // namespace decider
