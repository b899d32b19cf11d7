// A fresh app for one game test: a world bound for the services, a temporary data folder with
// its store (freshFolder, support/TestFolder.h), and platform services that the test may adjust.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/storage.h"
#include "game/core/GameComponents.h"
#include "game/core/Platform.h"
#include "game/core/ServiceWorld.h"
#include "game/data/PackagedData.h"
#include "support/TestFolder.h"

namespace decider::testing {

// One run of the app over a data folder; make a second one over the same folder for "the next
// start".
struct TestApp {
    explicit TestApp(const std::filesystem::path& dataFolder) {
        platform.folders = {dataFolder, dataFolder / "cache"};
        store = eng::DataStore::open(dataFolder);
        EXPECT_TRUE(store.has_value());
        platform.store = store ? &*store : nullptr;
        RegisterGameComponents(registry);
        RegisterDataLoaders(resources);
        platform.registry = &registry;
        platform.resources = &resources;
        world = std::make_unique<eng::World>(1);
        ServiceWorld::Bind(world.get());
        Platform::Bind(&platform);
    }
    ~TestApp() {
        world.reset();  // services' destruction hooks run while the store is still there
        ServiceWorld::Bind(nullptr);
        Platform::Bind(nullptr);
    }
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    PlatformServices platform;
    std::optional<eng::DataStore> store;
    // The app's component types and the installed resources, as the app binds them.
    eng::ComponentRegistry registry;
    eng::Resources resources;
    std::unique_ptr<eng::World> world;
};

}  // namespace decider::testing
