// The delayed action every scene starts on itself to bring a ball back after a goal: waits
// `dt` seconds of scaled game time (frozen while paused), then runs `action` if it is set.
// Stopping the scene's routines cancels it.
#pragma once

#include <functional>

#include "engine/core/routine.h"

namespace decider {

eng::Routine DelayToHandle(float dt, std::function<void()> action);

}  // namespace decider
