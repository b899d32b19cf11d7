// The world the service singletons live in. The app binds its world once at start; binding a
// new world (a test's fresh app) forgets every singleton of the previous one.
#pragma once

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace decider {

class ServiceWorld {
public:
    static eng::World* Get();
    // Binds `world` (or none) and resets every singleton type's state.
    static void Bind(eng::World* world);
    // Singleton types register how to forget their state; called once per type.
    static void AddReset(std::function<void()> reset);
    // Told each service's name as its OnInited runs (the --verbose boot trace, tests).
    static void SetInitObserver(std::function<void(const std::string&)> observer);
    static void NotifyInited(const std::string& name);
};

}  // namespace decider
