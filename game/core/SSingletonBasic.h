// Singleton base for plain objects: created on first use with T's parameterless constructor.
#pragma once

#include <memory>
#include <mutex>

namespace decider {

template <class T>
class SSingletonBasic {
public:
    virtual ~SSingletonBasic() = default;

    static T* Instance() {
        std::lock_guard lock(singletonLock);
        if (!instance) instance = std::make_unique<T>();
        return instance.get();
    }
    static bool HasInstance() {
        std::lock_guard lock(singletonLock);
        return instance != nullptr;
    }
    static void DestroyInstance() {
        std::lock_guard lock(singletonLock);
        instance.reset();
    }

    // An initialisation hook for the subclass.
    virtual void Init() {}

private:
    inline static std::unique_ptr<T> instance;
    inline static std::mutex singletonLock;
};

}  // namespace decider
