// Singleton base for services that are components of scene objects.
//
// Instance finds the active T among the world's objects or makes one (on an object named after
// T that persists for the whole run). A placed copy with AlreadyCreated set takes care of itself
// in its creation hook; a second placed copy destroys itself there. Once a T is destroyed its
// type is quitting: Instance returns none and nothing re-creates it. Per-type state is forgotten
// when a new world is bound (ServiceWorld::Bind).
#pragma once

#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/ServiceWorld.h"
#include "game/core/TypeName.h"
#include "game/sdk/util/SLogger.h"

namespace decider {

template <class T>
class SSingleton : public eng::Component {
public:
    // Editor-set on a placed service: it initialises itself when created.
    bool AlreadyCreated = false;

    static T* Instance() {
        registerReset();
        if (applicationIsQuitting) return nullptr;
        std::lock_guard lock(_lock);  // released on every exit, exceptions included
        T* current = _instance.get();
        if (!current) {
            eng::World* world = ServiceWorld::Get();
            if (!world) return nullptr;
            current = world->findObjectOfType<T>();
            _instance = current;
            const int count = world->countObjectsOfType<T>();
            if (count <= 1) {
                if (!current) {
                    eng::Object* object = world->createObject(FullTypeName<T>());
                    object->setPersistent(true);
                    current = object->addComponent<T>();
                    _instance = current;
                } else {
                    SLogger::Log(Channel::Tessarin,
                                 "[Singleton] Using instance already created: " + current->object().name());
                }
            }
        }
        return current;
    }

    static bool HasInstance() {
        registerReset();
        if (applicationIsQuitting) return false;
        if (!_instance.get()) Instance();
        return _instance.get() != nullptr;
    }

    static bool IsQuitting() { return applicationIsQuitting; }

    bool IsInited() const { return isInited; }

    void Init(bool forceInit) {
        if (!isInited || forceInit) {
            isInited = true;
            ServiceWorld::NotifyInited(FullTypeName<T>());
            OnInited();
        }
    }

    virtual void OnInited() {}

protected:
    void onCreate() override {
        registerReset();
        if (!AlreadyCreated) return;
        eng::World& w = world();
        if (w.countObjectsOfType<T>() > 1) {
            // The copy that was there first survives and T's state stays as it was: the dying
            // copy's destruction hook must not mark T as quitting.
            isDuplicate_ = true;
            w.destroy(&object());
            applicationIsQuitting = false;
            return;
        }
        object().setParent(nullptr, true);
        object().setPersistent(true);
        object().setName(FullTypeName<T>());
        if (!isInited) {
            isInited = true;
            ServiceWorld::NotifyInited(FullTypeName<T>());
            OnInited();
        }
    }

    void onDestroy() override {
        registerReset();
        if (!isDuplicate_) applicationIsQuitting = true;
    }

    bool isInited = false;

private:
    static void registerReset() {
        static const bool registered = [] {
            ServiceWorld::AddReset([] {
                std::lock_guard lock(_lock);
                _instance.reset();
                applicationIsQuitting = false;
            });
            return true;
        }();
        (void)registered;
    }

    bool isDuplicate_ = false;
    inline static eng::Handle<T> _instance;
    inline static std::recursive_mutex _lock;  // Instance may re-enter through a creation hook
    inline static bool applicationIsQuitting = false;
};

}  // namespace decider
