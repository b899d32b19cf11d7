/*
 * Makes tween and sequence records in a shared TweenPool and hands back handles that name a record
 * by index and generation. Each factory takes a fresh record, then fills in its end values and its
 * setter or target before returning, so the record is ready when the next update first steps it.
 * Stepping, killing and counting go straight to the pool, which holds all the tween state.
 */
#include "engine/tween/tween_manager.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/detail/tween_pool.h"

namespace eng {

using tween_detail::Kind;
using tween_detail::Property;

std::string tweenIdOf(const Instance& instance) {
    return std::to_string(instance.instanceId());
}

// The pool gets the world for its activity epoch; without one it would never sleep and would walk
// on every update.
TweenManager::TweenManager(World& world) : world_(&world), pool_(std::make_shared<TweenPool>(&world)) {}

// Records go without their callbacks: the world is being torn down around them.
TweenManager::~TweenManager() = default;

void TweenManager::tick(const Clock& clock) {
    const double scaled = clock.deltaTime(), unscaled = clock.unscaledDeltaTime();
    // skip() succeeds only while every record sleeps or holds still, and then has already noted
    // the deltas. Calling update() as well would count the same time twice.
    if (!pool_->skip(scaled, unscaled)) pool_->update(scaled, unscaled);
}

void TweenManager::update(float scaledDelta, float unscaledDelta) {
    // Does not try skip(), so a direct call walks the pool even when it is asleep.
    pool_->update(scaledDelta, unscaledDelta);
}

Ease TweenManager::defaultEase() const {
    return pool_->defaultEase();
}
void TweenManager::setDefaultEase(Ease curve) {
    pool_->setDefaultEase(curve);
}

Sequence TweenManager::sequence(std::string id) {
    const std::uint32_t index = pool_->make(Kind::Sequence, Property::Float);
    // The reference stays good while other tweens are made, because the pool's chunks never move
    // their records.
    TweenPool::Node& n = pool_->at(index);
    n.id = std::move(id);
    return Sequence(pool_, index, n.generation);
}

Tween TweenManager::makeTween(Property property, float duration) {
    const std::uint32_t index = pool_->make(Kind::Tween, property);
    TweenPool::Node& n = pool_->at(index);
    // NaN, infinite, zero and negative durations all become 0. Such a tween has no room left in
    // step(), so once its delay is over it shows its end value at once; playback also never
    // divides by a bad duration.
    n.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0;
    return Tween(pool_, index, n.generation);
}

Tween TweenManager::value(float from, float to, float duration, std::function<void(float)> setter) {
    Tween t = makeTween(Property::Float, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.fromValue = from;
    n.toValue = to;
    n.setter = std::move(setter);
    return t;
}

Tween TweenManager::value(double from, double to, float duration, std::function<void(double)> setter) {
    Tween t = makeTween(Property::Double, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.fromValue = from;
    n.toValue = to;
    n.setter = std::move(setter);
    return t;
}

Tween TweenManager::value(int from, int to, float duration, std::function<void(int)> setter) {
    Tween t = makeTween(Property::Int, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.fromInt = from;
    n.toInt = to;
    n.setter = std::move(setter);
    return t;
}

Tween TweenManager::value(std::int64_t from, std::int64_t to, float duration,
                          std::function<void(std::int64_t)> setter) {
    Tween t = makeTween(Property::Long, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.fromInt = from;
    n.toInt = to;
    n.setter = std::move(setter);
    return t;
}

// Shared by all the object tweens. The start value is not read here, since the object may still
// move before the tween begins; only the target and the end value are stored.
Tween TweenManager::objectTween(Property property, Object* target, Vec3 to, float duration) {
    Tween t = makeTween(property, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.object = target;  // a null or destroyed target leaves the handle empty: ends at the first step
    n.to = to;
    n.owned = true;
    n.ownerObject = target;
    return t;
}

Tween TweenManager::move(Object* target, Vec3 to, float duration) {
    return objectTween(Property::Position, target, to, duration);
}
Tween TweenManager::moveX(Object* target, float to, float duration) {
    return objectTween(Property::PositionX, target, {to, 0, 0}, duration);
}
Tween TweenManager::moveY(Object* target, float to, float duration) {
    // A single number travels in the x slot whatever its axis, and the property says which axis it
    // means. Rotations pass their degrees the same way.
    return objectTween(Property::PositionY, target, {to, 0, 0}, duration);
}
Tween TweenManager::moveLocal(Object* target, Vec3 to, float duration) {
    return objectTween(Property::LocalPosition, target, to, duration);
}
Tween TweenManager::moveLocalX(Object* target, float to, float duration) {
    return objectTween(Property::LocalX, target, {to, 0, 0}, duration);
}
Tween TweenManager::moveLocalY(Object* target, float to, float duration) {
    return objectTween(Property::LocalY, target, {to, 0, 0}, duration);
}
Tween TweenManager::scale(Object* target, Vec3 to, float duration) {
    return objectTween(Property::LocalScale, target, to, duration);
}
Tween TweenManager::scale(Object* target, float uniform, float duration) {
    return objectTween(Property::LocalScale, target, {uniform, uniform, uniform}, duration);
}
Tween TweenManager::rotate(Object* target, float degrees, float duration) {
    return objectTween(Property::Rotation, target, {degrees, 0, 0}, duration);
}
Tween TweenManager::rotateLocal(Object* target, float degrees, float duration) {
    return objectTween(Property::LocalRotation, target, {degrees, 0, 0}, duration);
}

Tween TweenManager::fade(Component* target, float to, float duration) {
    Tween t = makeTween(Property::Alpha, duration);
    TweenPool::Node& n = pool_->at(t.index_);
    n.to.x = to;
    // A null target returns without a warning and leaves the record with neither a target nor an
    // owner.
    if (!target) return t;
    // A sideways cast from Component to the AlphaTarget interface, so it works only when the
    // object's real class derives from both.
    if (auto* alpha = dynamic_cast<AlphaTarget*>(target)) {
        n.component = target;
        n.alphaTarget = alpha;
        // The target's object, not the target: a fade runs on while a hidden canvas group or
        // a disabled graphic waits for it.
        n.owned = true;
        n.ownerObject = &target->object();
    } else {
        logWarning("tweens: fade target is not an AlphaTarget; the fade does nothing");
    }
    return t;
}

int TweenManager::killById(std::string_view id, bool complete) {
    return pool_->killWhere(id, false, complete);
}
int TweenManager::killAll(bool complete) {
    // The true is anyId: it asks for every top-level record, so no id has to match.
    return pool_->killWhere({}, true, complete);
}
bool TweenManager::isActive(std::string_view id) const {
    return pool_->anyActive(id);
}
int TweenManager::activeCount() const {
    return pool_->activeCount();
}

}  // namespace eng
