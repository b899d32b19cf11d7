/*
 * Keeps the world the singleton services live in, along with one reset callback per registered
 * type and an optional observer of initialisations. Binding a world stores it first and then runs
 * the resets.
 */
#include "game/core/ServiceWorld.h"

#include <mutex>
#include <vector>

namespace decider {
namespace {

// The singleton services' shared state: the bound world and how to reset each type.
struct State {
    std::mutex mutex;
    eng::World* world = nullptr;
    std::vector<std::function<void()>> resets;
    std::function<void(const std::string&)> initObserver;
};

State& state() {
    // Built on first use, so it is ready however early a service registers.
    static State s;
    return s;
}

}  // namespace

eng::World* ServiceWorld::Get() {
    return state().world;
}

void ServiceWorld::Bind(eng::World* world) {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard lock(state().mutex);
        state().world = world;
        resets = state().resets;
    }
    // Run on a copy outside the lock: the mutex is not recursive, and a reset takes its
    // singleton's own lock, which Instance may hold while it waits for this mutex in NotifyInited.
    for (auto& r : resets) r();
}

void ServiceWorld::AddReset(std::function<void()> reset) {
    std::lock_guard lock(state().mutex);
    state().resets.push_back(std::move(reset));
}

}  // namespace decider

namespace decider {

void ServiceWorld::SetInitObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(state().mutex);
    state().initObserver = std::move(observer);
}

void ServiceWorld::NotifyInited(const std::string& name) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(state().mutex);
        observer = state().initObserver;
    }
    // Called after unlocking, so the observer may use this class itself.
    if (observer) observer(name);
}

}  // namespace decider
