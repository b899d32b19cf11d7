/*
 * Implements frame ownership and the waits a routine can suspend on. A factory such as seconds
 * fills an Awaiter, co_await copies its wait into the promise, and the scheduler arms it and later
 * reads it there to decide when to resume.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

// Rethrows to learn the type. Returning normally sends the coroutine on to final_suspend, where
// the scheduler finds it done and destroys the frame.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        logError("routine ended by an exception: ", e.what());
    } catch (...) {
        logError("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Empty after release(), so a frame handed to the scheduler is not destroyed twice.
    if (handle_) handle_.destroy();
}

namespace wait {

void Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& promise = h.promise();
    RoutineWait& to = promise.wait;
    to.kind = wait.kind;
    to.until = wait.until;
    to.afterTick = wait.afterTick;
    // Most waits carry neither: only a predicate or routine wait, or the one it replaces, moves.
    if (wait.predicate || to.predicate) to.predicate = std::move(wait.predicate);
    // Also runs when only the old wait had a flag, so that a stale one is dropped.
    if (wait.otherDone || to.otherDone) to.otherDone = std::move(wait.otherDone);
    if (promise.scheduler) promise.scheduler->arm(to);
}

// until holds a length here; arm() adds the clock's time to make it a deadline.
Awaiter seconds(double s) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::ScaledTime;
    a.wait.until = s;
    return a;
}

Awaiter unscaledSeconds(double s) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::UnscaledTime;
    a.wait.until = s;
    return a;
}

Awaiter nextTick() {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::NextTick;
    return a;
}

Awaiter endOfTick() {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::EndOfTick;
    return a;
}

Awaiter until(std::function<bool()> predicate) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::Predicate;
    a.wait.predicate = std::move(predicate);
    return a;
}

Awaiter routine(const RoutineHandle& other) {
    Awaiter a;
    a.wait.kind = RoutineWait::Kind::Routine;
    // Shares the end flag rather than the handle, so the wait still resolves after the other
    // routine's entry is gone. An empty handle gives a null flag, which counts as ended.
    a.wait.otherDone = other.status();
    return a;
}

}  // namespace wait
}  // namespace eng
