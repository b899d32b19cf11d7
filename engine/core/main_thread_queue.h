// A queue any thread may feed; the world drains it on the main thread at the start of every
// tick, oldest first. An action enqueued during the drain (by an action) runs in the same
// drain. Exceptions thrown by plain actions are logged; enqueueWithResult hands them to the
// waiting side instead.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <type_traits>

namespace eng {

class MainThreadQueue {
public:
    void enqueue(std::function<void()> action);

    // The completion handle holds the action's value, or the exception it threw.
    template <class F>
    auto enqueueWithResult(F&& action) -> std::future<std::invoke_result_t<F>> {
        using R = std::invoke_result_t<F>;
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        enqueue([promise, fn = std::forward<F>(action)]() mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    fn();
                    promise->set_value();
                } else {
                    promise->set_value(fn());
                }
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
        });
        return future;
    }

    // Runs queued actions until the queue is empty; returns how many ran. Main thread only.
    int drain() { return pending_.load(std::memory_order_acquire) ? drainPending() : 0; }
    bool empty() const;

private:
    int drainPending();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
    // Set under the lock with every action, cleared under it once the queue is empty: the
    // drain of an idle tick reads it without taking the lock.
    std::atomic<bool> pending_{false};
};

}  // namespace eng
