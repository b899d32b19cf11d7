/*
 * Passes a component's own switches on to its world: enabling and disabling, routines, and the
 * flags that say which calls it still wants. The base callbacks each flip their own flag when
 * first run, so a type that overrides none of them drops out of those calls by itself.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The epoch moves even when the next line returns early, for an object still building or a
    // component no longer alive.
    if (object_) ++object_->world_->activityEpoch_;
    if (!object_ || object_->building_ || !alive()) return;
    if (enabled)
        object_->world().enableComponent(*this);
    else
        object_->world().disableComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return world().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& routine) {
    world().routines().stop(routine);
}

void Component::stopAllRoutines() {
    world().routines().stopAllOwnedBy(*this);
}

void Component::onTick(float) {
    stopTicks();
}

void Component::stopTicks() {
    // A repeated stop ends here, so the component is unlisted once per resume.
    if (!(flags_ & kWantsTick)) return;
    flags_ &= static_cast<std::uint8_t>(~kWantsTick);
    if (object_ && alive()) object_->world().unlistTicks(*this);
}

void Component::resumeTicks() {
    if (flags_ & kWantsTick) return;
    flags_ |= kWantsTick;
    if (object_ && alive() && (flags_ & kEnabledState)) object_->world().listRunning(*this);
}

void Component::onPhysicsStep(float) {
    flags_ &= static_cast<std::uint8_t>(~kWantsPhysics);
}

void Component::onContactBegin(const Collision2D&) {
    flags_ |= kIgnoresContacts;
}

}  // namespace eng
