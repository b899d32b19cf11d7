// Generation-checked references to scene objects and components.
//
// Every Object and Component is an Instance registered with its world. A Handle<T> names an
// instance by slot and generation, so once the target is destroyed (from the moment destroy()
// is called, not when memory is freed at the end of the tick) get() returns nullptr. Handles
// may outlive their world: they then read as empty. Use handles for anything held across ticks.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

class Instance;

class InstanceRegistry {
public:
    // Registers and returns the instance's engine instance number (unique in the run, never 0).
    int add(Instance* instance);
    void remove(Instance* instance);
    Instance* find(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.instance : nullptr;
    }

private:
    struct Slot {
        Instance* instance = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    int nextInstanceId_ = 1;
};

// Base of everything a handle can name.
class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    // The engine instance number: unique for the whole run, stable while the instance lives.
    int instanceId() const { return instanceId_; }
    // False from the moment the instance is destroyed.
    bool alive() const { return registered_; }

private:
    friend class InstanceRegistry;
    template <class T>
    friend class Handle;
    std::weak_ptr<InstanceRegistry> registry_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    int instanceId_ = 0;
    bool registered_ = false;

protected:
    friend class World;
    void bindRegistry(const std::shared_ptr<InstanceRegistry>& registry) {
        registry_ = registry;
        instanceId_ = registry->add(this);
    }
    void unbindRegistry() {
        if (auto r = registry_.lock()) r->remove(this);
    }
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {  // NOLINT: implicit on purpose, handles are made from pointers everywhere
        if (target && target->alive()) {
            const Instance* base = target;
            registry_ = base->registry_;
            raw_ = registry_.lock().get();
            slot_ = base->slot_;
            generation_ = base->generation_;
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    // The target, or nullptr once it has been destroyed. Main thread only: the registry is
    // checked for expiry without taking a reference, which keeps this cheap in hot loops.
    T* get() const {
        if (generation_ == 0 || registry_.expired()) return nullptr;
        return static_cast<T*>(raw_->find(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }

private:
    std::weak_ptr<InstanceRegistry> registry_;
    InstanceRegistry* raw_ = nullptr;  // valid while registry_ has not expired
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
