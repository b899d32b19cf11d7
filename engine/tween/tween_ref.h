// Handles to tweens and sequences. A handle is a small value naming one record by slot and
// generation: copy it freely and keep it across ticks. Once its tween has finished or been
// killed (or the manager is gone) isActive() is false and every call on it does nothing.
//
// Setters chain and return a copy of the handle:
//     tweens.moveLocalY(box, y, 2).setEase(Ease::OutBack).setDelay(0.5f).onComplete(done);
// Timing setters (delay, loops, unscaled) only take effect before the tween's first step and
// before it is added to a sequence; later calls are ignored with a log line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/ease.h"

namespace eng {

class Component;
class Object;
class TweenPool;

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the start values
    Yoyo,     // odd loops run backwards
};

// What tweens and sequences share.
class TweenRef {
public:
    TweenRef() = default;

    // From creation until it finishes or is killed. A sequence's child is active while its
    // sequence is.
    bool isActive() const;
    // Active and not paused.
    bool isPlaying() const;
    // A paused tween keeps its place and takes no steps until play().
    void pause();
    void play();
    // Ends it now: onKill runs. With complete it first jumps to its end, so what is left of its
    // values and callbacks lands and onComplete runs. A sequence's children end with it only.
    void kill(bool complete = false);
    // "" when it has none.
    std::string id() const;

    bool operator==(const TweenRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }

protected:
    friend class Sequence;
    friend class TweenManager;
    TweenRef(std::weak_ptr<TweenPool> pool, std::uint32_t index, std::uint32_t generation)
        : pool_(std::move(pool)), index_(index), generation_(generation) {}

    void assignId(std::string id);
    void assignDelay(float seconds);
    void assignLoops(int count, LoopType type);
    void assignUnscaled(bool unscaled);
    void assignOnComplete(std::function<void()> action);
    void assignOnKill(std::function<void()> action);
    void assignOwner(Object* object, Component* component);

    std::weak_ptr<TweenPool> pool_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: names nothing
};

template <class Self>
class TweenOptions : public TweenRef {
public:
    using TweenRef::TweenRef;

    // What the tween belongs to: while the owner is inactive (an object not active in the
    // hierarchy, a component not active and enabled) a top-level tween or sequence takes no
    // steps; once the owner is destroyed it is killed without completing (onKill runs) before
    // its next step, so its callbacks may use the owner without checking. Inside a sequence a
    // child whose owner is gone is skipped and the sequence goes on. Object and fade tweens
    // belong to their target's object until told otherwise; value tweens and sequences belong
    // to nothing. A null owner is gone.
    Self setOwner(Object* owner) {
        assignOwner(owner, nullptr);
        return self();
    }
    Self setOwner(Component* owner) {
        assignOwner(nullptr, owner);
        return self();
    }
    // kill-by-id finds it under this id.
    Self setId(std::string id) {
        assignId(std::move(id));
        return self();
    }
    // Seconds before it starts (its start values are taken when the delay is over).
    Self setDelay(float seconds) {
        assignDelay(seconds);
        return self();
    }
    // count -1 loops forever. Inside a sequence a tween loops a finite count only, and a sequence
    // does not loop at all (it runs once, with a log line).
    Self setLoops(int count, LoopType type = LoopType::Restart) {
        assignLoops(count, type);
        return self();
    }
    // Runs on real time, ignoring the time scale.
    Self setUpdateUnscaled(bool unscaled = true) {
        assignUnscaled(unscaled);
        return self();
    }
    // When it reaches its end by itself or by kill(true); not when killed otherwise.
    Self onComplete(std::function<void()> action) {
        assignOnComplete(std::move(action));
        return self();
    }
    // Whenever it ends: after onComplete, when killed, when its target is destroyed.
    Self onKill(std::function<void()> action) {
        assignOnKill(std::move(action));
        return self();
    }

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

// One value running from a start to an end over a duration.
class Tween final : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;
    Tween setEase(Ease curve);
};

// A timeline of tweens, intervals and callbacks. Build it in the call that makes it: once it
// has taken its first step, adding to it is ignored with a log line. A tween or sequence added
// to it must not have started yet; the sequence then owns it. Times are seconds from the start
// of the sequence; a negative time counts as 0.
class Sequence final : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    // At the end of the sequence so far.
    Sequence append(const TweenRef& child);
    // At the same time as the child added last.
    Sequence join(const TweenRef& child);
    Sequence insert(float time, const TweenRef& child);
    Sequence appendInterval(float seconds);
    // Shifts everything added so far later by `seconds`.
    Sequence prependInterval(float seconds);
    Sequence appendCallback(std::function<void()> callback);
    Sequence insertCallback(float time, std::function<void()> callback);
    // Seconds of one loop, without the delay.
    float duration() const;

private:
    enum class Place { End, WithLast, At };
    Sequence place(Place where, float time, const TweenRef& child);
};

}  // namespace eng
