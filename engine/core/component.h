// Components: the behaviour attached to scene objects.
//
// Life cycle, in the order the world calls it (all on the main thread):
//   onCreate()        once, the first time the object is active in the hierarchy. For a tree
//                     (a template, or a subtree being activated) parents come before children
//                     and, on one object, components in the order they were added.
//   onEnable()        each time the component becomes active and enabled (right after onCreate
//                     the first time).
//   onStart()         once, at the beginning of the first tick in which it is active and enabled.
//   onPhysicsStep(s)  every fixed physics step (s = the fixed step, 0.02 s of scaled time),
//                     before the physics world steps.
//   onContactBegin(c) after the physics step, for each begin-contact its bodies took part in.
//   onTick(dt)        every tick, after physics; dt = 1/60 s times the time scale.
//   onAppPause(p)     when the app goes to the background (true) or comes back (false).
//   onDisable()       each time it stops being active and enabled, and before onDestroy.
//   onDestroy()       once, when destruction takes effect at the end of the tick; children
//                     before parents.
// A component that is inactive (its object or an ancestor inactive, or itself disabled) gets
// no onStart, onTick, onPhysicsStep or contacts. Its routines stop when its object is
// deactivated; while only the component is disabled they are held and go on once it is enabled
// again (see routine.h).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace eng {

class Object;
class World;
struct Collision2D;  // defined by the physics subsystem

class Component : public Instance {
public:
    ~Component() override;

    Object& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;  // defined in object.h: asked per contact and per tick
    // Takes onTick while it runs (false after stopTicks until resumeTicks).
    bool ticking() const { return flags_ & kWantsTick; }

    // Starts a routine owned by this component and runs its first step at once.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& routine);
    void stopAllRoutines();

    // The registered type name (templates) or empty for unregistered components.
    virtual const char* typeName() const { return ""; }

protected:
    Component() = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The base versions tell the world that this type does not need the call, so the world
    // stops making it: override to receive them.
    virtual void onTick(float dt);
    // This component has nothing to do per tick: the world stops calling onTick (at once, or
    // right after the onTick it is called from) until resumeTicks.
    void stopTicks();
    // The event that gives it work again puts it back, in its old place in the tick order; a
    // call during a tick pass is served by that pass when its place is still ahead. While
    // disabled or inactive it only takes effect once it runs again.
    void resumeTicks();

    virtual void onPhysicsStep(float step);
    // The base version tells physics that this type ignores contacts, so it delivers no more.
    virtual void onContactBegin(const Collision2D& contact);
    virtual void onAppPause(bool paused) { (void)paused; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Object;
    friend class World;
    friend class PhysicsWorld;  // delivers onContactBegin after each step

    enum Flags : std::uint8_t {
        kCreated = 1 << 0,
        kStarted = 1 << 1,
        kEnabledState = 1 << 2,  // onEnable delivered, onDisable owed
        kWantsTick = 1 << 3,
        kWantsPhysics = 1 << 4,
        kDestroyed = 1 << 5,
        kStartQueued = 1 << 6,  // listed in the world's start list
        kIgnoresContacts = 1 << 7,
    };

    enum Listed : std::uint8_t {
        kTickListed = 1 << 0,  // in the world's tick list
        kPhysicsListed = 1 << 1,
    };

    Object* object_ = nullptr;
    bool enabled_ = true;
    std::uint8_t flags_ = kWantsTick | kWantsPhysics;
    std::uint8_t listed_ = 0;
    std::uint64_t attachOrder_ = 0;  // the world's attach count when it was attached: tick order
};

}  // namespace eng
