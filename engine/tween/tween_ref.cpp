/*
 * Turns calls on tween handles into changes to the records they name. lockLive first resolves the
 * weak pool pointer, slot and generation to a live node, so a call through a stale handle falls
 * through to a no-op or an empty result. Setters then write into the node; those that could upset
 * a sleeping record's plan wake it first, and the timing ones ask timingOpen. The sequence
 * builders pass slots and times on to the pool, which does the placing.
 */
#include "engine/tween/tween_ref.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/detail/tween_pool.h"

namespace eng {

namespace {

// The live record a handle names, with the pool kept alive for the call.
struct Locked {
    // Stays the first member: lockLive fills it by position.
    std::shared_ptr<TweenPool> pool;
    TweenPool::Node* node = nullptr;
    explicit operator bool() const { return node != nullptr; }
};

// A default handle stops at the lock, since its weak pointer is empty. Otherwise the node must
// match by slot and generation and also be live, or node stays null.
Locked lockLive(const std::weak_ptr<TweenPool>& weak, std::uint32_t index, std::uint32_t generation) {
    Locked l{weak.lock()};
    if (l.pool)
        if (TweenPool::Node* n = l.pool->find(index, generation); n && TweenPool::live(*n)) l.node = n;
    return l;
}

// NaN, infinities, zero and negatives all become 0: -2 gives 0, 0.5 stays 0.5.
double seconds(float s) {
    return std::isfinite(s) && s > 0 ? s : 0.0;
}

bool timingOpen(const TweenPool::Node& n, const char* what) {
    if (!n.locked) return true;
    logWarning("tweens: ", what, " set after the tween started or joined a sequence; ignored");
    return false;
}

}  // namespace

bool TweenRef::isActive() const {
    return static_cast<bool>(lockLive(pool_, index_, generation_));
}

bool TweenRef::isPlaying() const {
    const Locked l = lockLive(pool_, index_, generation_);
    return l && !l.node->paused;
}

void TweenRef::pause() {
    if (Locked l = lockLive(pool_, index_, generation_)) {
        // Left asleep, the record would still get skipped deltas added to its time by catchUp
        // while paused.
        l.pool->wake(index_);
        l.node->paused = true;
    }
}

void TweenRef::play() {
    if (Locked l = lockLive(pool_, index_, generation_)) {
        // Also clears the pool-wide sleep, under which updates only note their deltas and would
        // not step the resumed tween.
        l.pool->wake(index_);
        l.node->paused = false;
    }
}

void TweenRef::kill(bool complete) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.pool->kill(index_, complete);
}

std::string TweenRef::id() const {
    const Locked l = lockLive(pool_, index_, generation_);
    return l ? l.node->id : std::string();
}

void TweenRef::assignId(std::string id) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.node->id = std::move(id);
}

void TweenRef::assignDelay(float s) {
    Locked l = lockLive(pool_, index_, generation_);
    if (!l || !timingOpen(*l.node, "delay")) return;
    l.node->delay = static_cast<float>(seconds(s));
    // delayLeft is the part that counts down; delay keeps the full length, which the sequence
    // timing reads.
    l.node->delayLeft = l.node->delay;
}

void TweenRef::assignLoops(int count, LoopType type) {
    Locked l = lockLive(pool_, index_, generation_);
    if (!l || !timingOpen(*l.node, "loops")) return;
    // Any negative count means endless and 0 means one run: -5 gives -1, 0 gives 1, 3 stays 3.
    l.node->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    l.node->loopType = type;
}

void TweenRef::assignUnscaled(bool unscaled) {
    Locked l = lockLive(pool_, index_, generation_);
    if (!l || !timingOpen(*l.node, "unscaled time")) return;
    l.node->unscaled = unscaled;
}

void TweenRef::assignOnComplete(std::function<void()> action) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.node->onComplete = std::move(action);
}

void TweenRef::assignOnKill(std::function<void()> action) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.node->onKill = std::move(action);
}

void TweenRef::assignOwner(Object* object, Component* component) {
    Locked l = lockLive(pool_, index_, generation_);
    if (!l) return;
    l.pool->wake(index_);
    l.node->ownerEpoch = tween_detail::kNoEpoch;
    // Set even when both pointers are null, so a null owner counts as gone rather than as having
    // no owner.
    l.node->owned = true;
    l.node->ownerObject = object;
    l.node->ownerComponent = component;
}

Tween Tween::setEase(Ease curve) {
    if (Locked l = lockLive(pool_, index_, generation_)) {
        // A sleeping whole-number tween chose its wake time from the old curve, so it has to step
        // again.
        l.pool->wake(index_);
        l.node->curve = curve;
        // The stretch a whole number holds for was worked out on the old curve.
        l.node->holdFrom = 1;
        // From 1 to 0 is an empty range, which the sleep code reads as no hold.
        l.node->holdTo = 0;
    }
    return *this;
}

// With a duration of 3 and the last insert at 2, End places the child at 3, WithLast at 2, and At
// uses the given time.
Sequence Sequence::place(Place where, float time, const TweenRef& child) {
    Locked l = lockLive(pool_, index_, generation_);
    if (!l) return *this;
    // A slot number means something only within its own pool, so the pools are compared before the
    // child is looked up.
    if (child.pool_.lock() != l.pool || !l.pool->find(child.index_, child.generation_)) {
        logWarning("tweens: a sequence was given a tween that is gone or from another world; ignored");
        return *this;
    }
    const double at = where == Place::End        ? l.node->duration
                      : where == Place::WithLast ? l.node->lastInsert
                                                 : static_cast<double>(time);
    l.pool->addChild(index_, at, child.index_);
    return *this;
}

Sequence Sequence::append(const TweenRef& child) {
    return place(Place::End, 0, child);
}
Sequence Sequence::join(const TweenRef& child) {
    return place(Place::WithLast, 0, child);
}
Sequence Sequence::insert(float time, const TweenRef& child) {
    return place(Place::At, time, child);
}

Sequence Sequence::appendInterval(float s) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.pool->appendInterval(index_, seconds(s));
    return *this;
}

Sequence Sequence::prependInterval(float s) {
    if (Locked l = lockLive(pool_, index_, generation_)) l.pool->prependInterval(index_, seconds(s));
    return *this;
}

Sequence Sequence::appendCallback(std::function<void()> callback) {
    if (Locked l = lockLive(pool_, index_, generation_))
        l.pool->addCallback(index_, l.node->duration, std::move(callback));
    return *this;
}

Sequence Sequence::insertCallback(float time, std::function<void()> callback) {
    if (Locked l = lockLive(pool_, index_, generation_))
        l.pool->addCallback(index_, time, std::move(callback));
    return *this;
}

float Sequence::duration() const {
    const Locked l = lockLive(pool_, index_, generation_);
    return l ? static_cast<float>(l.node->duration) : 0.0f;
}

}  // namespace eng
