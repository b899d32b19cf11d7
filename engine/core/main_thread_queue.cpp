#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace eng {

void MainThreadQueue::enqueue(std::function<void()> action) {
    // An empty function would throw when called, so it is not queued.
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
    pending_.store(true, std::memory_order_release);
}

int MainThreadQueue::drainPending() {
    int ran = 0;
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) {
                // Cleared under the same lock as the empty check. An enqueue from another thread
                // either comes before the check and is seen, or comes after and raises the flag
                // again, so no action is left behind unnoticed.
                pending_.store(false, std::memory_order_relaxed);
                return ran;
            }
            // Moved out before the pop destroys its place in the queue.
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        // The lock is released while the action runs, so it may enqueue more.
        try {
            action();
        } catch (const std::exception& e) {
            logError("main-thread action failed: ", e.what());
        } catch (...) {
            logError("main-thread action failed with an unknown exception");
        }
        ++ran;
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return actions_.empty();
}

}  // namespace eng
