#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

namespace eng {

World::World(std::uint64_t seed)
    : registry_(std::make_shared<InstanceRegistry>()), random_(seed), routines_(clock_) {}

World::~World() {
    for (Object* root : std::vector<Object*>(roots_)) destroy(root);
    flushDestroyed();
    routines_.stopAll();
    pendingSystems_.clear();
    physicsSystems_.clear();
    tickSystems_.clear();
    endSystems_.clear();
    while (!systems_.empty()) systems_.pop_back();  // reverse of their tick order
}

// --- objects ---

Object* World::createObject(std::string name, Object* parent) {
    Object* o = createBuildingObject(std::move(name), parent);
    o->building_ = false;
    return o;
}

Object* World::createBuildingObject(std::string name, Object* parent) {
    if (parent && !parent->alive()) {
        logWarning("object '", name, "' made under a destroyed parent; placed at the root instead");
        parent = nullptr;
    }
    std::unique_ptr<Object> owned(new Object(*this, std::move(name)));
    Object* o = owned.get();
    o->bindRegistry(registry_);
    o->building_ = true;
    o->worldSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    o->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(o);
    o->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return o;
}

void World::finishBuilding(Object* root) {
    // The built components, taken before any hook runs: a component a hook adds is attached by
    // addComponent itself (the tree no longer builds), and attaching it again would list it
    // twice for ticks, leaving a dangling entry once it is destroyed. Each is told apart from a
    // later one at the same address by its registry slot, as a handle would, without one.
    struct Built {
        Component* component;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    std::vector<Built> built;
    // Clear the flag on the whole tree first so callbacks see a complete tree.
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->building_ = false;
        for (auto& c : o->components_) built.push_back({c.get(), c->slot_, c->generation_});
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    ++activityEpoch_;
    root->refreshActiveInHierarchy(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    for (const Built& b : built) {
        Component* c = b.component;
        if (registry_->find(b.slot, b.generation) == c && c->object_->alive()) componentAttached(*c);
    }
    for (auto& s : systems_) s->objectActivationChanged(*root);
}

void World::discardBuilding(Object* root) {
    if (!root || !root->building_) return;
    ++activityEpoch_;
    detachFromHierarchy(*root);
    std::vector<std::unique_ptr<Object>> freed;
    std::vector<Object*> stack{root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (Object* c : o->children_) stack.push_back(c);
        for (auto& c : o->components_) c->unbindRegistry();
        o->unbindRegistry();
        releaseSlot(*o, freed);
    }
    // Children are freed with their parents; no callbacks ever ran on them.
}

void World::releaseSlot(Object& object, std::vector<std::unique_ptr<Object>>& into) {
    auto& slot = objects_[object.worldSlot_];
    assert(slot.get() == &object);
    into.push_back(std::move(slot));
    listsDirty_ = true;
}

void World::detachFromHierarchy(Object& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find(list.begin(), list.end(), &object);
    if (it != list.end()) list.erase(it);
}

Object* World::findObject(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* found = r->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::destroy(Object* object) {
    if (!object || !object->alive()) return;
    if (object->building_) {
        discardBuilding(object);
        return;
    }
    detachFromHierarchy(*object);
    markDestroyed(*object);
    destroyedObjects_.push_back(object);
}

void World::markDestroyed(Object& object) {
    ++activityEpoch_;
    for (auto& c : object.components_)
        if (c->alive()) markDestroyed(*c);
    object.unbindRegistry();
    for (Object* child : object.children_) markDestroyed(*child);
    releaseSlot(object, graveyard_);
}

void World::destroy(Component* component) {
    if (!component || !component->alive()) return;
    markDestroyed(*component);
    destroyedComponents_.push_back(component);
}

void World::markDestroyed(Component& c) {
    ++activityEpoch_;
    c.flags_ |= Component::kDestroyed;
    ++placementEpoch_;
    ++poseEpoch_;
    routines_.stopAllOwnedBy(c);
    unlist(c);
    c.unbindRegistry();
}

void World::listRunning(Component& c) {
    if ((c.flags_ & Component::kWantsTick) && !(c.listed_ & Component::kTickListed)) {
        c.listed_ |= Component::kTickListed;
        tickList_.insert(&c, c.attachOrder_);
    }
    if ((c.flags_ & Component::kWantsPhysics) && !(c.listed_ & Component::kPhysicsListed)) {
        c.listed_ |= Component::kPhysicsListed;
        physicsList_.insert(&c, c.attachOrder_);
    }
}

void World::unlistRunning(Component& c) {
    if (c.listed_ & Component::kTickListed) tickList_.remove(c.attachOrder_);
    if (c.listed_ & Component::kPhysicsListed) physicsList_.remove(c.attachOrder_);
    c.listed_ = 0;
}

void World::unlistTicks(Component& c) {
    if (!(c.listed_ & Component::kTickListed)) return;
    c.listed_ &= static_cast<std::uint8_t>(~Component::kTickListed);
    tickList_.remove(c.attachOrder_);
}

void World::unlist(Component& c) {
    unlistRunning(c);
    if (c.flags_ & Component::kStartQueued) {
        auto it = std::find(startList_.begin(), startList_.end(), &c);
        if (it != startList_.end()) {
            *it = nullptr;
            startHoles_ = true;
        }
        c.flags_ &= static_cast<std::uint8_t>(~Component::kStartQueued);
    }
}

void World::unloadScene() {
    for (Object* root : std::vector<Object*>(roots_))
        if (!root->persistent()) destroy(root);
}

// --- life cycle ---

void World::componentAttached(Component& c) {
    if (c.attachOrder_ == 0) c.attachOrder_ = ++attachCount_;  // its list key: never changes
    if (c.object_->activeInHierarchy_) deliverEnable(c);
}

void World::deliverEnable(Component& c) {
    if (!c.alive() || !c.object_->activeInHierarchy_) return;
    if (!(c.flags_ & Component::kCreated)) {
        c.flags_ |= Component::kCreated;
        c.onCreate();
        if (!c.alive() || !c.object_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !(c.flags_ & Component::kEnabledState)) {
        c.flags_ |= Component::kEnabledState;
        listRunning(c);
        if (!(c.flags_ & (Component::kStarted | Component::kStartQueued))) {
            c.flags_ |= Component::kStartQueued;
            startList_.push_back(&c);
        }
        c.onEnable();
    }
}

void World::enableComponent(Component& c) {
    deliverEnable(c);
}

void World::disableComponent(Component& c) {
    if (!(c.flags_ & Component::kEnabledState)) return;
    c.flags_ &= static_cast<std::uint8_t>(~Component::kEnabledState);
    unlistRunning(c);
    c.onDisable();
}

void World::activationChanged(Object& root) {
    const bool nowActive = root.activeInHierarchy_;
    // Parent first; a callback may change the tree, so each visit re-checks the state.
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->alive() || o->activeInHierarchy_ != nowActive) continue;
        // A template still being built under this tree waits for finishBuilding; it may hold
        // a finished object that was moved in, visited below.
        for (std::size_t i = 0; !o->building_ && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.alive()) continue;
            if (nowActive) {
                deliverEnable(c);
            } else {
                routines_.stopAllOwnedBy(c);
                disableComponent(c);
            }
        }
        // Going inactive, a child that a hook switched off on the way down still holds enabled
        // components: it is visited too (one that was off before holds none).
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (!nowActive || (*it)->activeSelf_) stack.push_back(*it);
    }
    for (auto& s : systems_) s->objectActivationChanged(root);
}

void World::runStarts() {
    startScratch_.swap(startList_);  // onStart may enqueue more; they start next tick
    startHoles_ = false;             // the nulled entries are in the list being run
    for (Component* c : startScratch_) {
        if (!c) continue;  // destroyed
        c->flags_ &= static_cast<std::uint8_t>(~Component::kStartQueued);
        // One that went inactive before its first tick is listed again when it is enabled.
        if ((c->flags_ & Component::kStarted) || !c->isActiveAndEnabled()) continue;
        c->flags_ |= Component::kStarted;
        c->onStart();
    }
    startScratch_.clear();
}

// Started and isActiveAndEnabled(), asked of every listed component every step and tick. A
// listed component is alive, enabled and on a built object: its destruction and disabling take
// it out of the lists, and only a built object's components are enabled. Its object's activity
// is asked, as a finished object moved under a template being built follows the template's.
inline bool World::runsNow(const Component& c) {
    return (c.flags_ & Component::kStarted) && c.object_->activeInHierarchy_;
}

void World::dispatchPhysicsStep(float step) {
    physicsList_.pass(attachCount_ + 1, [this, step](Component& c) {
        if (!runsNow(c)) return;
        c.onPhysicsStep(step);
        if (!(c.flags_ & Component::kWantsPhysics) && (c.listed_ & Component::kPhysicsListed)) {
            c.listed_ &= static_cast<std::uint8_t>(~Component::kPhysicsListed);
            physicsList_.remove(c.attachOrder_);
        }
    });
}

void World::dispatchTick(float dt) {
    tickList_.pass(attachCount_ + 1, [this, dt](Component& c) {
        if (!runsNow(c)) return;
        c.onTick(dt);  // stopTicks unlists it there
    });
}

void World::tick() {
    inTick_ = true;
    clock_.beginTick();
    mainQueue_.drain();
    if (!startList_.empty()) runStarts();
    while (clock_.takePhysicsStep()) {
        const auto step = static_cast<float>(Clock::kPhysicsStepSeconds);
        if (!physicsList_.empty()) dispatchPhysicsStep(step);
        runPhase(physicsSystems_, WorldSystem::kPhysicsPhase,
                 [step](WorldSystem& s) { s.physicsStep(step); });
    }
    dispatchTick(clock_.deltaTime());
    runPhase(tickSystems_, WorldSystem::kTickPhase, [this](WorldSystem& s) { s.tick(clock_); });
    routines_.resumeDue();
    routines_.resumeEndOfTick();
    runPhase(endSystems_, WorldSystem::kEndPhase, [](WorldSystem& s) { s.endOfTick(); });
    if (flushDue()) flushDestroyed();
    inTick_ = false;
    if (!pendingSystems_.empty()) {
        for (auto& pending : pendingSystems_) insertSystem(std::move(pending));
        pendingSystems_.clear();
    }
    if (phaseListsStale_) refreshPhaseLists();
}

template <class Call>
void World::runPhase(std::vector<WorldSystem*>& list, std::uint8_t phase, Call&& call) {
    // Systems only join between ticks, so the list holds still during the walk.
    for (WorldSystem* s : list) {
        call(*s);
        if (s->unusedPhases_ & phase) phaseListsStale_ = true;
    }
}

void World::refreshPhaseLists() {
    physicsSystems_.clear();
    tickSystems_.clear();
    endSystems_.clear();
    for (auto& s : systems_) {
        if (!(s->unusedPhases_ & WorldSystem::kPhysicsPhase)) physicsSystems_.push_back(s.get());
        if (!(s->unusedPhases_ & WorldSystem::kTickPhase)) tickSystems_.push_back(s.get());
        if (!(s->unusedPhases_ & WorldSystem::kEndPhase)) endSystems_.push_back(s.get());
    }
    phaseListsStale_ = false;
}

std::uint64_t World::runUntil(const std::function<bool()>& done, std::uint64_t maxTicks) {
    std::uint64_t ran = 0;
    while (ran < maxTicks && !(done && done())) {
        tick();
        ++ran;
    }
    return ran;
}

void World::setAppPaused(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object* o = objects_[i].get();
        if (!o || !o->alive() || !o->activeInHierarchy_) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k)
            if (o->components_[k]->isActiveAndEnabled()) o->components_[k]->onAppPause(paused);
    }
}

// --- deferred destruction ---

void World::finalizeObject(Object& object) {
    for (Object* child : object.children_) finalizeObject(*child);
    for (auto& c : object.components_) {
        if (c->flags_ & Component::kEnabledState) {
            c->flags_ &= static_cast<std::uint8_t>(~Component::kEnabledState);
            c->onDisable();
        }
        if (c->flags_ & Component::kCreated) {
            c->flags_ &= static_cast<std::uint8_t>(~Component::kCreated);
            c->onDestroy();
        }
    }
}

void World::flushDestroyed() {
    // Callbacks may destroy more; repeat until nothing new is pending.
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        for (Component* c : components) {
            if (c->flags_ & Component::kEnabledState) {
                c->flags_ &= static_cast<std::uint8_t>(~Component::kEnabledState);
                c->onDisable();
            }
            if (c->flags_ & Component::kCreated) {
                c->flags_ &= static_cast<std::uint8_t>(~Component::kCreated);
                c->onDestroy();
            }
            auto& list = c->object_->components_;
            list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
        }
        std::vector<Object*> objects;
        objects.swap(destroyedObjects_);
        for (Object* o : objects) finalizeObject(*o);
    }
    graveyard_.clear();
    tickList_.compact();
    physicsList_.compact();
    if (listsDirty_) {
        std::size_t out = 0;
        for (auto& o : objects_)
            if (o) {
                o->worldSlot_ = out;
                objects_[out++] = std::move(o);
            }
        objects_.resize(out);
        listsDirty_ = false;
    }
    if (startHoles_) {
        startList_.erase(std::remove(startList_.begin(), startList_.end(), nullptr), startList_.end());
        startHoles_ = false;
    }
}

void World::insertSystem(std::unique_ptr<WorldSystem> system) {
    if (inTick_) {
        // The systems are being walked: it joins the tick at the end of this one.
        pendingSystems_.push_back(std::move(system));
        return;
    }
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                               [](int order, const auto& s) { return order < s->order(); });
    systems_.insert(at, std::move(system));
    refreshPhaseLists();
}

}  // namespace eng
