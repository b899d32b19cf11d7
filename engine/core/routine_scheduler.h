// Runs the world's routines. Owned by the World; components start and stop routines through
// Component::startRoutine and friends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class Clock;
class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(const RoutineHandle& routine);
    void stopAllOwnedBy(const Component& owner);
    void stopAll();

    // The tick's routine pass: time, next-tick, predicate and routine waits.
    void resumeDue();
    // The end-of-tick pass.
    void resumeEndOfTick();

    int runningCount() const;

    // Called by the awaiters: turns a relative wait into an absolute one.
    void arm(RoutineWait& wait) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        std::coroutine_handle<Routine::promise_type> frame;
        Handle<Component> owner;
        const Component* ownerRaw = nullptr;
        std::shared_ptr<bool> done;
        bool stopRequested = false;
        bool running = false;
        bool armedInEndPass = false;
        bool countedAtEnd = false;  // waits for the end of a tick: counted in endWaiters_
    };

    void step(std::size_t index);
    bool due(const Entry& entry, bool endOfTickPass) const;
    void finish(Entry& entry);
    void compact();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    // Live routines waiting for the end of a tick: the end pass has nothing to do without one.
    int endWaiters_ = 0;
    int passDepth_ = 0;
    int stepping_ = 0;
    bool inEndPass_ = false;
    bool finished_ = false;  // an entry ended since the last compaction
};

}  // namespace eng
