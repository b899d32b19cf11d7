/*
 * A coroutine that waits once, then runs its own copy of the action.
 */
#include "game/scenes/DelayToHandle.h"

namespace decider {

eng::Routine DelayToHandle(float dt, std::function<void()> action) {
    co_await eng::wait::seconds(dt);
    if (action) action();
}

}  // namespace decider
