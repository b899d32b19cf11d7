// The tween system of a world: makes tweens and sequences and steps them once per tick, in the
// systems' pass after components' onTick (see engine/core/world.h).
//
//   auto& tweens = world.systemOrAdd<TweenManager>();
//   const std::string id = tweenIdOf(*this);
//   tweens.killById(id);                          // an earlier request is dropped, not completed
//   tweens.sequence(id)
//       .append(tweens.moveLocalY(panel, y, 2))
//       .join(tweens.fade(label, 0, 1.2f))
//       .appendCallback([] { ... })
//       .onComplete([] { ... });
//
// First step: whatever is made during a call (a tick callback, a tween's own callback, code
// outside any tick) takes its first step in the manager's next update, never inside that call;
// even a callback at time 0 waits for it. An update that is the first step of a tween also
// advances it by that tick's delta.
//
// Time: tweens run on scaled time (the clock's deltaTime, frozen at time scale 0) unless marked
// setUpdateUnscaled. Start values of target tweens are read when the tween (or its place in a
// sequence) starts playing, after any delay.
//
// Targets are held by handle: a tween whose target is destroyed ends without touching it
// (killed: onKill runs, onComplete does not); inside a sequence it is skipped and the sequence
// goes on.
//
// Owners: each tween and sequence may belong to the object or component that started it
// (setOwner; object and fade tweens belong to their target's object by default). It holds
// still while its owner is inactive and is killed, without completing, once the owner is
// destroyed, so its callbacks may use the owner freely:
//   tweens.sequence(tweenIdOf(*this)).setOwner(this).appendCallback([this] { ... });
// Hidden is not inactive: a fade runs on under a canvas group at alpha 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_ref.h"

namespace eng {

class Component;
class Instance;
class Object;
class TweenPool;
namespace tween_detail {
enum class Property : std::uint8_t;
}

// The id under which the game files an object's tweens: its instance number in decimal.
std::string tweenIdOf(const Instance& instance);

class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    World& world() const { return *world_; }

    void tick(const Clock& clock) override;
    // One update by the given deltas, seconds; tick() calls it with the clock's.
    void update(float scaledDelta, float unscaledDelta);

    // The ease new tweens start with (OutQuad until changed). Sequences are always linear.
    Ease defaultEase() const;
    void setDefaultEase(Ease curve);

    Sequence sequence(std::string id = {});

    // Value tweens: `setter` gets every new value, ending exactly on `to`. Whole numbers are
    // rounded to the nearest.
    Tween value(float from, float to, float duration, std::function<void(float)> setter);
    Tween value(double from, double to, float duration, std::function<void(double)> setter);
    Tween value(int from, int to, float duration, std::function<void(int)> setter);
    Tween value(std::int64_t from, std::int64_t to, float duration, std::function<void(std::int64_t)> setter);

    // Object tweens, from the value at start to `to`. World placement: move, moveX, moveY,
    // rotate (z, degrees). Local: moveLocal, moveLocalX, moveLocalY, scale, rotateLocal.
    Tween move(Object* target, Vec3 to, float duration);
    Tween moveX(Object* target, float to, float duration);
    Tween moveY(Object* target, float to, float duration);
    Tween moveLocal(Object* target, Vec3 to, float duration);
    Tween moveLocalX(Object* target, float to, float duration);
    Tween moveLocalY(Object* target, float to, float duration);
    Tween scale(Object* target, Vec3 to, float duration);
    Tween scale(Object* target, float uniform, float duration);  // all three axes
    Tween rotate(Object* target, float degrees, float duration);
    Tween rotateLocal(Object* target, float degrees, float duration);
    // The target must implement AlphaTarget (engine/tween/alpha_target.h); otherwise the tween
    // ends at its first step.
    Tween fade(Component* target, float to, float duration);

    // Kills the top-level tweens and sequences filed under `id` (a sequence's children are not
    // looked up by their own ids). Without complete: onKill only. With complete: each jumps to
    // its end, runs what is left of its callbacks, then onComplete and onKill. Returns how many.
    int killById(std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    // Whether a top-level tween or sequence filed under `id` is still running or waiting to.
    bool isActive(std::string_view id) const;
    // Top-level tweens and sequences still running or waiting to.
    int activeCount() const;

private:
    Tween makeTween(tween_detail::Property property, float duration);
    Tween objectTween(tween_detail::Property property, Object* target, Vec3 to, float duration);

    World* world_;
    std::shared_ptr<TweenPool> pool_;  // shared with handles through weak references
};

}  // namespace eng
