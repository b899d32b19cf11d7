/*
 * Keeps the started routines in a list and steps each one when its wait is over. start runs the
 * first step at once; after that resumeDue handles the ordinary waits and resumeEndOfTick those
 * for the end of the tick. Each step leaves a new wait in the promise, which the next passes test.
 * Routines may start or stop others while running, so ended entries only lose their frame at
 * first, and compact erases them once no pass or step is active.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {
// Sums of 1/60 s land a hair short of round numbers; a wait of 0.2 s must end on tick 12.
constexpr double kTimeSlack = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto frame = routine.release();
    if (!frame) return {};
    if (!owner.alive() || !owner.object().activeInHierarchy()) {
        logWarning("routine not started: its owner on '", owner.object().name(),
                   "' is inactive or destroyed");
        frame.destroy();
        return {};
    }
    // Must be set before the first step, since the first co_await arms its wait through this
    // pointer.
    frame.promise().scheduler = this;
    Entry entry;
    entry.id = nextId_++;
    entry.frame = frame;
    entry.owner = Handle<Component>(&owner);
    entry.ownerRaw = &owner;
    entry.done = std::make_shared<bool>(false);
    // Built before the entry is moved into the list, which empties entry.done. If the routine ends
    // in its first step, the returned handle already reports done().
    RoutineHandle handle(entry.id, entry.done);
    entries_.push_back(std::move(entry));
    step(entries_.size() - 1);
    return handle;
}

// Turns a relative wait into a deadline: 0.2 s begun at time 3.0 gives until = 3.2. afterTick is
// recorded for every kind, because due() uses it to keep a wait from ending in the tick it began.
void RoutineScheduler::arm(RoutineWait& wait) const {
    wait.afterTick = clock_.tickCount();
    switch (wait.kind) {
        case RoutineWait::Kind::ScaledTime:
            wait.until += clock_.time();
            break;
        case RoutineWait::Kind::UnscaledTime:
            wait.until += clock_.unscaledTime();
            break;
        default:
            break;
    }
}

void RoutineScheduler::step(std::size_t index) {
    {
        Entry& e = entries_[index];
        e.running = true;
        // Recorded before resuming, so that an end-of-tick wait made during this step knows which
        // pass it was made in.
        e.armedInEndPass = inEndPass_;
        if (e.countedAtEnd) {
            e.countedAtEnd = false;
            --endWaiters_;
        }
    }
    // The frame is copied and the entry looked up again by index afterwards, because a reference
    // would dangle if entries_ grew. The index itself stays valid since compact() does nothing
    // while stepping_ is above 0.
    auto frame = entries_[index].frame;
    ++stepping_;
    frame.resume();  // may start routines, which can reallocate entries_
    --stepping_;
    Entry& e = entries_[index];
    e.running = false;
    // A stop asked for during the step takes effect here, now that the coroutine is suspended and
    // its frame can be destroyed.
    if (e.frame.done() || e.stopRequested) {
        finish(e);
    } else if (e.frame.promise().wait.kind == RoutineWait::Kind::EndOfTick) {
        e.countedAtEnd = true;
        ++endWaiters_;
    }
}

// Clears e.frame before destroying it, so a local's destructor that calls stop() finds the routine
// already ended. Destroying comes last because those destructors may start routines and move the
// entries, after which e must not be touched.
void RoutineScheduler::finish(Entry& e) {
    if (!e.frame) return;
    auto frame = e.frame;
    e.frame = {};
    if (e.countedAtEnd) {
        e.countedAtEnd = false;
        --endWaiters_;
    }
    finished_ = true;
    *e.done = true;
    frame.destroy();
}

void RoutineScheduler::stop(const RoutineHandle& routine) {
    for (auto& e : entries_) {
        if (e.id != routine.id() || !e.frame) continue;
        if (e.running)
            e.stopRequested = true;  // ends when it suspends
        else
            finish(e);
        return;
    }
}

void RoutineScheduler::stopAllOwnedBy(const Component& owner) {
    // Goes by index and fetches e afresh each turn, as finish() can run destructors that add
    // entries.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.ownerRaw != &owner || !e.frame) continue;
        if (e.running)
            e.stopRequested = true;
        else
            finish(e);
    }
}

void RoutineScheduler::stopAll() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.frame) continue;
        if (e.running)
            e.stopRequested = true;
        else
            finish(e);
    }
}

// Example: an end-of-tick wait armed in tick 7's routine pass is due at the end of tick 7; one
// armed in tick 7's end pass has afterTick 7 and is due at the end of tick 8.
bool RoutineScheduler::due(const Entry& e, bool endOfTickPass) const {
    const RoutineWait& w = e.frame.promise().wait;
    if (w.kind == RoutineWait::Kind::EndOfTick) {
        // A wait armed in the end pass belongs to the next tick's end.
        return endOfTickPass && (!e.armedInEndPass || clock_.tickCount() > w.afterTick);
    }
    if (endOfTickPass) return false;
    // No wait ends in the tick it began.
    if (clock_.tickCount() <= w.afterTick) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextTick:
            return true;
        case RoutineWait::Kind::ScaledTime:
            return clock_.time() + kTimeSlack >= w.until;
        case RoutineWait::Kind::UnscaledTime:
            return clock_.unscaledTime() + kTimeSlack >= w.until;
        case RoutineWait::Kind::Predicate:
            return !w.predicate || w.predicate();
        case RoutineWait::Kind::Routine:
            return !w.otherDone || *w.otherDone;
        case RoutineWait::Kind::EndOfTick:
            return false;
    }
    return false;
}

void RoutineScheduler::resumeDue() {
    if (entries_.empty()) return;
    ++passDepth_;
    // Fixed up front, so routines started during the pass, which have already taken their first
    // step, are not visited until the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.frame || e.running) continue;
        Component* owner = e.owner.get();
        // A missing owner or inactive object ends the routine for good, whereas a merely disabled
        // owner only holds it.
        if (!owner || !owner->object().activeInHierarchy()) {
            finish(e);
            continue;
        }
        if (!owner->enabled()) continue;  // a disabled owner's routines are held
        // The common waits decided here; the rest by due().
        const RoutineWait& w = e.frame.promise().wait;
        if (w.kind == RoutineWait::Kind::EndOfTick || clock_.tickCount() <= w.afterTick) continue;
        const bool now =
            w.kind == RoutineWait::Kind::NextTick || w.kind == RoutineWait::Kind::None ||
            (w.kind == RoutineWait::Kind::ScaledTime ? clock_.time() + kTimeSlack >= w.until : due(e, false));
        if (now) step(i);
    }
    --passDepth_;
    compact();
}

void RoutineScheduler::resumeEndOfTick() {
    // Only a routine waiting for the end of the tick steps here; one whose owner went away
    // without stopping it is ended by the next routine pass, before it could step.
    if (endWaiters_ == 0) return;
    ++passDepth_;
    // Set for the whole pass so that step() marks the waits armed in it; cleared before compact().
    inEndPass_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.frame || e.running) continue;
        Component* owner = e.owner.get();
        if (!owner || !owner->object().activeInHierarchy()) {
            finish(e);
            continue;
        }
        if (owner->enabled() && due(e, true)) step(i);
    }
    inEndPass_ = false;
    --passDepth_;
    compact();
}

// Erasing shifts indices, so it waits until no pass or step is using one. Entries finished outside
// a pass stay, without a frame, until a later pass ends.
void RoutineScheduler::compact() {
    if (!finished_ || passDepth_ > 0 || stepping_ > 0) return;
    finished_ = false;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.frame; }),
                   entries_.end());
}

// Counts entries that still have a frame, including routines held by a disabled owner, but not
// ended ones awaiting compact().
int RoutineScheduler::runningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.frame; }));
}

}  // namespace eng
