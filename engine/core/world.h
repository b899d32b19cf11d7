// The world: owns every scene object, the clock, the routine scheduler, the main-thread queue,
// the random engine and the systems other subsystems plug in (physics, tweens, rendering,
// audio). One tick, in order:
//   1. the clock begins the tick; the main-thread queue is drained
//   2. pending onStart calls
//   3. physics: while a fixed step is due: onPhysicsStep to components, then each system's
//      physicsStep (Box2D steps, contacts are dispatched after it)
//   4. onTick to components
//   5. systems' tick (tweens, ...), then routines waiting on time, ticks and predicates
//   6. routines waiting for the end of the tick; systems' endOfTick
//   7. deferred destruction: onDisable/onDestroy, children before parents, memory freed
// Components added during a pass are not visited by that pass; components destroyed during a
// pass are skipped from then on. A system added during a tick is found at once (system<T>) and
// takes part from the next tick.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/detail/run_list.h"
#include "engine/core/handle.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

// A subsystem that lives in the world and takes part in the tick. The base versions of the
// three phase calls tell the world that this type does not need the call, so the world stops
// making it: override to receive them.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void physicsStep(float step) {
        (void)step;
        unusedPhases_ |= kPhysicsPhase;
    }
    virtual void tick(const Clock& clock) {
        (void)clock;
        unusedPhases_ |= kTickPhase;
    }
    virtual void endOfTick() { unusedPhases_ |= kEndPhase; }
    // The subtree under `root` changed its active state in the hierarchy.
    virtual void objectActivationChanged(Object& root) { (void)root; }
    // `object` moved to another parent (its subtree moved with it).
    virtual void objectReparented(Object& object) { (void)object; }
    // Ticks lower first within each phase.
    virtual int order() const { return 0; }

private:
    friend class World;
    enum Phase : std::uint8_t { kPhysicsPhase = 1 << 0, kTickPhase = 1 << 1, kEndPhase = 1 << 2 };
    std::uint8_t unusedPhases_ = 0;
};

class World {
public:
    explicit World(std::uint64_t seed = 0x5EEDull);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    Object* createObject(std::string name, Object* parent = nullptr);
    // Template building: objects made this way get no life-cycle calls until finishBuilding,
    // and discardBuilding frees them without any (nothing half-built is left behind).
    Object* createBuildingObject(std::string name, Object* parent);
    void finishBuilding(Object* root);
    void discardBuilding(Object* root);
    // Marks the object (and its subtree) destroyed at once; destruction takes effect at the
    // end of the tick. Safe to call twice and during any callback.
    void destroy(Object* object);
    void destroy(Component* component);
    // Destroys every root that is not persistent.
    void unloadScene();
    const std::vector<Object*>& roots() const { return roots_; }

    template <class T>
    T* findObjectOfType() const {
        for (auto& o : objects_)
            if (o && o->alive() && o->activeInHierarchy())
                if (T* t = o->getComponent<T>(); t && t->enabled()) return t;
        return nullptr;
    }
    template <class T>
    int countObjectsOfType() const {
        int n = 0;
        std::vector<T*> found;
        for (auto& o : objects_)
            if (o && o->alive() && o->activeInHierarchy()) {
                found.clear();
                o->getComponents<T>(found);
                for (T* t : found) n += t->enabled() ? 1 : 0;
            }
        return n;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out, found;
        for (auto& o : objects_)
            if (o && o->alive() && o->activeInHierarchy()) {
                found.clear();
                o->getComponents<T>(found);
                for (T* t : found)
                    if (t->enabled()) out.push_back(t);
            }
        return out;
    }
    Object* findObject(std::string_view path) const;

    // --- time and the loop ---
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    void tick();
    // Ticks until `done` holds or `maxTicks` ran; returns the number of ticks run.
    std::uint64_t runUntil(const std::function<bool()>& done, std::uint64_t maxTicks);
    std::uint64_t runTicks(std::uint64_t ticks) { return runUntil(nullptr, ticks); }
    // Forwards the app going to the background and back to every active component.
    void setAppPaused(bool paused);
    bool inTick() const { return inTick_; }
    // Components enabled but not started yet (they start at the beginning of the next tick).
    std::size_t pendingStartCount() const { return startList_.size(); }

    MainThreadQueue& mainThreadQueue() { return mainQueue_; }
    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }

    // --- systems ---
    template <class T>
    T* system() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systemIndex_[std::type_index(typeid(T))] = s.get();
        insertSystem(std::move(s));
        return ref;
    }
    template <class T>
    T& systemOrAdd() {
        if (T* s = system<T>()) return *s;
        return addSystem<T>(*this);
    }

    std::shared_ptr<InstanceRegistry> registry() const { return registry_; }

    // Count what may move what a system caches against watched objects (Object::watch).
    // placementEpoch: their sets and reparentings as watched, any object's layer change and
    // any component's destruction. poseEpoch: the same for objects watched for their pose,
    // and any component's destruction. While one stands, what it covers holds.
    std::uint64_t placementEpoch() const { return placementEpoch_; }
    std::uint64_t poseEpoch() const { return poseEpoch_; }
    void notePlacementChange() { ++placementEpoch_; }
    void notePoseChange() { ++poseEpoch_; }
    // Counts what may change whether an instance is alive, an object active in the hierarchy
    // or a component active and enabled: while it stands, each of those holds.
    std::uint64_t activityEpoch() const { return activityEpoch_; }

private:
    friend class Object;
    friend class Component;

    void insertSystem(std::unique_ptr<WorldSystem> system);
    // Calls one phase on the systems that take it; drops those that turn out not to.
    template <class Call>
    void runPhase(std::vector<WorldSystem*>& list, std::uint8_t phase, Call&& call);
    void refreshPhaseLists();
    void componentAttached(Component& c);
    // Delivers onCreate/onEnable or onDisable for the subtree whose active state just changed.
    void activationChanged(Object& root);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void markDestroyed(Object& object);
    void markDestroyed(Component& c);
    void unlist(Component& c);
    // In or out of the tick and physics lists as the component starts or stops running.
    void listRunning(Component& c);
    void unlistRunning(Component& c);
    void unlistTicks(Component& c);
    void runStarts();
    static bool runsNow(const Component& c);
    void dispatchPhysicsStep(float step);
    void dispatchTick(float dt);
    void flushDestroyed();
    // Anything for flushDestroyed to finish or tidy: most ticks destroy nothing.
    bool flushDue() const {
        return !destroyedComponents_.empty() || !destroyedObjects_.empty() || !graveyard_.empty() ||
               listsDirty_ || startHoles_ || tickList_.hasHoles() || physicsList_.hasHoles();
    }
    void finalizeObject(Object& object);
    void deliverEnable(Component& c);
    void detachFromHierarchy(Object& object);
    void releaseSlot(Object& object, std::vector<std::unique_ptr<Object>>& into);

    std::shared_ptr<InstanceRegistry> registry_;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order; null where destroyed
    std::vector<Object*> roots_;
    core_detail::RunList tickList_;  // active and enabled components that take onTick
    core_detail::RunList physicsList_;
    std::uint64_t attachCount_ = 0;  // components attached so far: each one's tick order
    std::vector<Component*> startList_;
    std::vector<Component*> startScratch_;
    std::vector<std::unique_ptr<Object>> graveyard_;            // destroyed, freed at the end of the tick
    std::vector<Object*> destroyedObjects_;                     // roots of destroyed subtrees, in order
    std::vector<Component*> destroyedComponents_;               // single components destroyed
    std::vector<std::unique_ptr<WorldSystem>> systems_;         // in tick order
    std::vector<std::unique_ptr<WorldSystem>> pendingSystems_;  // added during a tick
    // The systems in tick order that take each phase call.
    std::vector<WorldSystem*> physicsSystems_, tickSystems_, endSystems_;
    bool phaseListsStale_ = false;
    std::unordered_map<std::type_index, WorldSystem*> systemIndex_;
    Clock clock_;
    MainThreadQueue mainQueue_;
    Random random_;
    RoutineScheduler routines_;
    std::uint64_t placementEpoch_ = 0;
    std::uint64_t poseEpoch_ = 0;
    std::uint64_t activityEpoch_ = 0;
    bool inTick_ = false;
    bool listsDirty_ = false;
    bool startHoles_ = false;  // startList_ holds entries nulled by a destruction
};

}  // namespace eng
