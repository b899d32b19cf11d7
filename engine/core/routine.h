// Resumable routines: C++20 coroutines that run across ticks, owned by a component.
//
//   Routine DelayToHandle(float dt, std::function<void()> action) {
//       co_await wait::seconds(dt);   // scaled time: frozen while the time scale is 0
//       if (action) action();
//   }
//   component.startRoutine(DelayToHandle(0.2f, ...));   // first step runs at once
//
// Waits: wait::seconds (scaled), wait::unscaledSeconds, wait::nextTick, wait::endOfTick,
// wait::until(predicate), and co_await on another routine's handle. While its owner is disabled
// (setEnabled(false)) a routine is held: it takes no steps, its waits go on counting, and it
// goes on once the owner is enabled again. A routine stops when it is stopped by handle, when
// its owner stops all its routines, or when the owner's object is deactivated or the owner is
// destroyed; a stopped routine's frame is destroyed (its locals' destructors run) and never
// resumes. Exceptions escaping a routine are logged and end that routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class RoutineScheduler;

// What a suspended routine waits for; read by the scheduler.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        None,
        ScaledTime,
        UnscaledTime,
        NextTick,
        EndOfTick,
        Predicate,
        Routine
    };
    Kind kind = Kind::None;
    double until = 0;                       // Scaled/UnscaledTime: the clock value to reach
    std::uint64_t afterTick = 0;            // NextTick: resume in a tick later than this one
    std::function<bool()> predicate;        // Predicate
    std::shared_ptr<const bool> otherDone;  // Routine
};

// The coroutine type. Move-only; hand it to Component::startRoutine.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineScheduler* scheduler = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the frame (the scheduler takes it).
    std::coroutine_handle<promise_type> release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Names a started routine. Tells whether it has ended (finished or stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool done() const { return !status_ || *status_; }
    explicit operator bool() const { return static_cast<bool>(status_); }
    std::uint64_t id() const { return id_; }
    bool operator==(const RoutineHandle& o) const { return id_ == o.id_; }
    // Shared end flag: true once the routine finished or was stopped.
    const std::shared_ptr<const bool>& status() const { return status_; }

private:
    friend class RoutineScheduler;
    RoutineHandle(std::uint64_t id, std::shared_ptr<const bool> status)
        : id_(id), status_(std::move(status)) {}
    std::uint64_t id_ = 0;
    std::shared_ptr<const bool> status_;
};

namespace wait {

// Awaitable that stores its wait in the promise and suspends. Built by the functions below.
struct Awaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Seconds of scaled game time (time scale 0 holds it).
Awaiter seconds(double s);
// Seconds of real time since the wait began, ignoring the time scale.
Awaiter unscaledSeconds(double s);
// Resumes in the routine pass of the next tick.
Awaiter nextTick();
// Resumes at the end of the current tick, after every tick callback, tween and routine.
Awaiter endOfTick();
// Resumes in the first routine pass where the predicate holds (checked once per tick).
Awaiter until(std::function<bool()> predicate);
// Resumes once the other routine has ended.
Awaiter routine(const RoutineHandle& other);

}  // namespace wait

// co_await on a handle waits for that routine.
inline wait::Awaiter operator co_await(const RoutineHandle& other) {
    return wait::routine(other);
}

}  // namespace eng
