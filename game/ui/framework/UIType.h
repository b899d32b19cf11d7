#pragma once

#include <cstdint>

#include "game/ui/framework/BaseParameter.h"

namespace decider {

// The layer an element lives in; every element records its layer's value when initialised.
enum class UIType : std::uint8_t { Unknown = 0, Screen = 1, Hud = 5, Popup = 10, Notify = 15, Overlap = 20 };

}  // namespace decider
