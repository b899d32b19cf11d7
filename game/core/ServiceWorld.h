// The world the service singletons live in. The app binds its world once at start; binding a
// new world (a test's fresh app) forgets every singleton of the previous one.
#pragma once

#include <functional>

#include "engine/core/world.h"

namespace decider {

class ServiceWorld {
public:
    static eng::World* Get();
    // Binds `world` (or none) and resets every singleton type's state.
    static void Bind(eng::World* world);
    // Singleton types register how to forget their state; called once per type.
    static void AddReset(std::function<void()> reset);
};

}  // namespace decider
